#pragma once
// The frame-picture export window as its logic sees it. Frm_export is the real one.
#include <cstdint>
#include <string>

namespace kv {

class Frm_export_Shell {
public:
    virtual ~Frm_export_Shell() = default;

    // A label's caption, by its name (Lbl_inpoint, Lbl_outpoint).
    virtual void Set_Label(const std::string& name, const std::string& caption) = 0;
    virtual std::string Label_Text(const std::string& name) const = 0;
    // The window's position on the screen, in pixels.
    virtual void Move_To(int32_t left, int32_t top) = 0;
    virtual int32_t Left() const = 0;
    virtual int32_t Top() const = 0;
    // The screen's mouse pointer back to the default pointer.
    virtual void Default_Mouse_Pointer() = 0;
    virtual void Beep() = 0;
    // The window goes out of sight (it unloads).
    virtual void Hide_Window() = 0;
};

}  // namespace kv
