#pragma once
// The logic of the duplicate-entry dialog (frm_dualentry): the question what to do with a
// second entry for the same heat and competitor. It views the earlier entry's field and comes
// back, replaces the earlier entry, or leaves it; the time-entry window does each through
// Marathon_Entry_Window.
#include <string>

namespace kv {

// The time-entry window as the dialog sees it.
class Marathon_Entry_Window {
public:
    virtual ~Marathon_Entry_Window() = default;
    // Shows the earlier entry's recording and field; false when there is none to show (the
    // entry was made without a recording), after saying so.
    virtual bool See_Previous() = 0;
    // Back to the recording and field shown before See_Previous.
    virtual void See_Current() = 0;
    // Replaces the earlier entry by the shown field's; true when the entry was replaced and saved.
    virtual bool Override_Result() = 0;
};

// The dialog as its logic sees it: the two view buttons by name (Command_show_old,
// Command_show_current) and hiding the dialog.
class frm_dualentry_View {
public:
    virtual ~frm_dualentry_View() = default;
    virtual bool Button_Enabled(const std::string& name) const = 0;
    virtual void Set_Button_Enabled(const std::string& name, bool enabled) = 0;
    // Hides the dialog, which ends its modal showing; it keeps its state for the next one.
    virtual void Hide() = 0;
};

class frm_dualentry_Model {
public:
    frm_dualentry_Model(frm_dualentry_View& dialog, Marathon_Entry_Window& entry_window);

    // "Show earlier entry" and "Show current position".
    void Command_show_old_Click();
    void Command_show_current_Click();
    // "Override old entry": replaced, "New result saved", hidden.
    void Override_Click();
    // "Do nothing": hidden.
    void CancelButton_Click();
    // The close box: back to the current position when the earlier entry is shown; never cancels.
    void Form_QueryUnload();
    // Query-unload, then the dialog is hidden and its buttons are as designed for its next showing.
    void Unload();

private:
    frm_dualentry_View& dialog_;
    Marathon_Entry_Window& entry_window_;
};

}  // namespace kv
