#pragma once
// The frame-picture export window (Frm_export) as the Debug menu's "Export form" reaches it;
// the program connects the real one (app/main.cpp).
namespace kv {

class Export_Window {
public:
    virtual ~Export_Window() = default;

    // Whether the window is shown.
    virtual bool Visible() = 0;
    // Shows or hides the window; either loads it first when it is not loaded.
    virtual void Set_Visible(bool visible) = 0;
};

}  // namespace kv
