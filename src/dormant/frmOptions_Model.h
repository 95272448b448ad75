#pragma once
// The logic of the options dialog template (frmOptions): four pages on a tab strip, of which the
// selected one stands in view and takes input, Ctrl+Tab to the next page, and "OK", "Cancel"
// and "Apply" that only say where the options would be set. Nothing in the workstation loads it.
#include <cstdint>

namespace kv {

class frmOptions_Shell;

// The left edge of the page in view and of the pages put out of sight, in twips.
inline constexpr int32_t Options_Page_Left = 210;
inline constexpr int32_t Options_Page_Hidden_Left = -20000;

class frmOptions_Model {
public:
    explicit frmOptions_Model(frmOptions_Shell& window) : window_(window) {}

    // Centred on the screen.
    void Form_Load();
    // Ctrl+Tab (key code 9 with the shift state 2) selects the next tab, after the last the first.
    void Form_KeyDown(int16_t KeyCode, int16_t Shift);
    // The selected tab's page at the left edge and enabled, every other one out of sight and
    // disabled.
    void tbsOptions_Click();
    void cmdApply_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

private:
    frmOptions_Shell& window_;
};

}  // namespace kv
