#pragma once
// The logic of the duplicate-entry dialog (frm_dualentry): the question what to do with a
// second entry for the same heat and competitor. It views the earlier entry's field and comes
// back, replaces the earlier entry, or leaves it; the time-entry window does each through
// Marathon_Entry_Window. However the dialog ends (Do nothing, Escape, Override, the close box),
// the position where "Set time" was pressed is shown again when the earlier entry was, and the
// next showing starts with "Show earlier entry" enabled and "Show current position" disabled.
#include <string>

namespace kv {

// The time-entry window as the dialog sees it.
class Marathon_Entry_Window {
public:
    virtual ~Marathon_Entry_Window() = default;
    // Shows the earlier entry's recording and field; false, after saying why, when it cannot be
    // shown (the position where "Set time" was pressed then stays shown).
    virtual bool See_Previous() = 0;
    // Back to the recording and field where "Set time" was pressed.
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
    // "Override old entry": back to the position where "Set time" was pressed, that position
    // stored in place of the earlier entry ("New result saved" only once it is), the dialog ended.
    void Override_Click();
    // "Do nothing" and the Escape key: the dialog ended.
    void CancelButton_Click();
    // The close box: back to the current position when the earlier entry is shown; never cancels.
    void Form_QueryUnload();
    // The close box: query-unload, then the dialog ended.
    void Unload();
    // The view buttons as designed, for a new showing.
    void Reset_View_Buttons();

private:
    // Back to the current position when the earlier entry is shown, the view buttons as
    // designed, and the dialog hidden.
    void End_Showing();

    frm_dualentry_View& dialog_;
    Marathon_Entry_Window& entry_window_;
};

}  // namespace kv
