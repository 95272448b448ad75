#pragma once
// The file properties window: the header facts of the open recording as text (filled by the
// Specials menu's "File properties"), with "OK", which closes it, and "Print", which prints the
// text on the print target. Modeless; closing it discards it with its text, and the next
// "File properties" makes a fresh one.
#include "support/loaded_forms.h"

#include <QWidget>
#include <string>

class QPlainTextEdit;
class QPushButton;

namespace kv {

struct Print_State;

class Form_properties final : public QWidget {
    Q_OBJECT
public:
    explicit Form_properties(Print_State& print, QWidget* owner = nullptr);

    void Set_Text(const std::string& text);
    std::string Text() const;

    // "OK": the window goes away, its text with it.
    void Command_OK_Click();
    // "Print": the text on the print target, the job ended, then the focus on "OK".
    void Command_Print_Click();

    QPlainTextEdit* Text_properties;
    QPushButton* Command_OK;
    QPushButton* Command_Print;

private:
    Print_State& print_;
    // In the list of loaded windows while it exists.
    Loaded_Form_Registration registration_{this, "Form_properties", [this] { Command_OK_Click(); }};
};

}  // namespace kv
