/*
 * Shows a text in a fixed-size window and prints it on request. The constructor builds the box and
 * both buttons and wires them to their handlers. The box is the only store of the text: Set_Text
 * fills it, and printing reads it back through Text().
 */
#include "finish_window/Form_properties.h"

#include "results/print_on_target.h"
#include "support/errors.h"
#include "support/twips_canvas.h"

#include <QPlainTextEdit>
#include <QPushButton>

namespace kv {

namespace {
// The design in twips, shown at 15 twips to the pixel.
constexpr int pixels(int twips) { return twips / Twips_Per_Pixel; }
}  // namespace

Form_properties::Form_properties(Print_State& print, QWidget* owner) : QWidget(owner, Qt::Window), print_(print) {
    setObjectName("Form_properties");
    setWindowTitle("Kelvaron File properties");
    // Closing also deletes the object, so a pointer kept to this window must not be used
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    // Twips are divided as whole numbers: 8265 / 15 gives 551 pixels, 5220 / 15 gives 348.
    setFixedSize(pixels(8265), pixels(5220));

    Text_properties = new QPlainTextEdit(this);
    Text_properties->setObjectName("Text_properties");
    Text_properties->setGeometry(pixels(120), pixels(240), pixels(7935), pixels(3855));
    Text_properties->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text_properties->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text_properties->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    Command_OK = new QPushButton("OK", this);
    Command_OK->setObjectName("Command_OK");
    Command_OK->setGeometry(pixels(480), pixels(4320), pixels(1815), pixels(495));
    Command_OK->setDefault(true);
    Command_Print = new QPushButton("Print", this);
    Command_Print->setObjectName("Command_Print");
    Command_Print->setGeometry(pixels(2760), pixels(4320), pixels(1815), pixels(495));

    connect(Command_OK, &QPushButton::clicked, this, [this] { Command_OK_Click(); });
    connect(Command_Print, &QPushButton::clicked, this, [this] { Command_Print_Click(); });
}

void Form_properties::Set_Text(const std::string& text) {
    // The box shows a line break as LF alone.
    Text_properties->setPlainText(QString::fromStdString(text).replace("\r\n", "\n"));
}

// Line breaks come back as LF alone, also where Set_Text was given CR LF.
std::string Form_properties::Text() const { return Text_properties->toPlainText().toStdString(); }

void Form_properties::Command_OK_Click() { close(); }

void Form_properties::Command_Print_Click() {
    // A printer that fails is reported; the window stays.
    guarded("Command_Print_Click of Form Form_properties", [&] {
        const std::string text = Text();
        Print_On_Target(print_, [&](Twips_Canvas& page) { Print_Text_Lines(page, text); });
    });
    // Stands outside the guarded block, so the focus goes back to "OK" after a failed print as
    // well.
    Command_OK->setFocus();
}

}  // namespace kv
