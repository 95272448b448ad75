#pragma once
// The about box (frmAbout) as the Help menu reaches it; the program connects the real one
// (app/main.cpp).
namespace kv {

class About_Box {
public:
    virtual ~About_Box() = default;

    // Shows the about box.
    virtual void Show_About_Box() = 0;
};

}  // namespace kv
