// Drawing the selection rectangle: its outline, its handles and its caption.
#include "dormant/Cls_SelRect.h"

#include "support/errors.h"
#include "support/gdi_text.h"
#include "support/modAPIDraw.h"

namespace kv {

namespace {

// The hatch value the drawing passes along with every brush; a hollow brush ignores it, and
// it is no pattern that a pattern brush could be made of.
constexpr int32_t Brush_Hatch = 8;

}  // namespace

int32_t Cls_SelRect::Draw_Rectangle(const Rect_32& box, Colour_Ref brush_colour, int32_t brush_style,
                                    int32_t pen_style, Colour_Ref pen_colour) {
    if (hdc_ == nullptr) return last_draw_result_ = 0;
    return last_draw_result_ = Draw_Rect_Brush_Pen(*hdc_, {box.left, box.top}, {box.right, box.bottom}, brush_colour,
                                                   Brush_Hatch, brush_style, pen_style, 1, pen_colour);
}

void Cls_SelRect::Draw_SelRect() {
    guarded_always(Location("Draw_SelRect"), [&] { Draw_Rectangle(rect_, RGB(255, 255, 255), BS_NULL, PS_DASH, colour_); });
}

void Cls_SelRect::Draw_Selection_Boxes() {
    guarded_always(Location("Draw_Selection_Boxes"), [&] {
        if (drag_mode_ == Drag_None && !force_handles_) return;
        // A pattern brush cannot be made without a pattern, so the handles are filled with the
        // surface's current brush.
        for (size_t handle = 0; handle < 4; ++handle)
            Draw_Rectangle(handles_[handle], RGB(0, 0, 255), BS_PATTERN, PS_SOLID, RGB(255, 0, 255));
    });
}

void Cls_SelRect::Print_Caption() {
    guarded_always(Location("Print_Caption"), [&] {
        if (!show_text_ || caption_.empty() || hdc_ == nullptr) return;
        Draw_Text(*hdc_, caption_, rect_.left, rect_.top, rect_.right, rect_.bottom, DT_CENTER);
    });
}

void Cls_SelRect::Display_all_items() {
    guarded(Location("Display_all_items"), [&] {
        if (!visible_) return;
        Draw_SelRect();
        Print_Caption();
        Draw_Selection_Boxes();
    });
}

}  // namespace kv
