#pragma once
// The options dialog template as its logic sees it. frmOptions is the real one.
#include <cstdint>

namespace kv {

class frmOptions_Shell {
public:
    virtual ~frmOptions_Shell() = default;

    // The screen's and the dialog's size, and the dialog's position, in pixels.
    virtual int32_t Screen_Width() const = 0;
    virtual int32_t Screen_Height() const = 0;
    virtual int32_t Width() const = 0;
    virtual int32_t Height() const = 0;
    virtual void Move_To(int32_t left, int32_t top) = 0;
    // The tab strip tbsOptions: its number of tabs and the selected one, counted from 1.
    // Selecting a tab raises the strip's click.
    virtual int16_t Tab_Count() const = 0;
    virtual int16_t Selected_Tab() const = 0;
    virtual void Select_Tab(int16_t index) = 0;
    // The page container picOptions(index): its left edge in twips and whether it takes input.
    virtual void Set_Page(int16_t index, int32_t left, bool enabled) = 0;
    // The dialog goes away.
    virtual void Unload_Window() = 0;
};

}  // namespace kv
