// The selection rectangle's state, hit tests and dragging.
#include "dormant/Cls_SelRect.h"

#include "support/errors.h"

#include <utility>

namespace kv {

namespace {

// The comparisons are strict, so a point on an edge is outside, and a rectangle of no size or with
// crossed edges holds no point.
bool strictly_inside(double x, double y, double left, double top, double right, double bottom) {
    return left < x && x < right && top < y && y < bottom;
}

}  // namespace

std::string Cls_SelRect::Location(const char* member) { return std::string(member) + " of Class Module Cls_SelRect"; }

// Walks down from 72, so the first entry that qualifies is the largest. An entry equal to the
// width does not: with 300 for size 72 and 280 for size 70, width 300 gives 70.
int16_t Filling_Font_Size(const std::array<int16_t, 65>& widths, int16_t width) {
    for (int16_t size = 72; size >= 8; size -= 2)
        if (widths[static_cast<size_t>(size - 8)] < width) return size;
    return 6;
}

void Cls_SelRect::Initiate(Picture_Control& picture, Colour_Ref colour) {
    guarded_always(Location("Initiate"), [&] {
        // Keeps only the address of the picture's surface, which must outlive the drawing or be
        // replaced through Set_hdc.
        hdc_ = &picture.hDC();
        colour_ = colour == 0 ? RGB(255, 255, 0) : colour;
        visible_ = true;
        const double width = picture.ScaleWidth();
        const double height = picture.ScaleHeight();
        // A 720 by 575 picture gives left 144, top 115, right 576 and bottom 460.
        rect_ = {CLng(0.2 * width), CLng(0.2 * height), CLng(0.8 * width), CLng(0.8 * height)};
        picture_width_ = CInt(width);
        picture_height_ = CInt(height);
        printable_top_ = 0;
        printable_left_ = 0;
        printable_right_ = CInt(width);
        printable_bottom_ = CInt(height);
        Add_Selection_Boxes();
        Draw_SelRect();
        Draw_Selection_Boxes();
        picture.Refresh();
    });
}

// Overwrites all four limits, so narrower ones have to be set after this call; rect_ stays where
// it is.
void Cls_SelRect::Set_Dimensions(int16_t width, int16_t height) {
    picture_width_ = width;
    picture_height_ = height;
    printable_top_ = 0;
    printable_left_ = 0;
    printable_right_ = width;
    printable_bottom_ = height;
}

void Cls_SelRect::MouseDown(float x, float y) {
    guarded(Location("MouseDown"), [&] {
        if (!visible_) return;
        event_taken_ = false;
        press_x_ = x;
        press_y_ = y;
        // The handles are tested first because they also cover part of the rectangle's inside; a
        // hit there makes the second check return at once.
        Check_Within_Selection_Boxes(x, y);
        Check_within_SelRect(x, y);
    });
}

// Ends the drag and leaves the rectangle where the last move put it. Clearing busy_ lets moves
// through again if one stopped before its own reset.
void Cls_SelRect::mouseup() {
    drag_mode_ = Drag_None;
    busy_ = false;
}

void Cls_SelRect::MouseMove(float x, float y) {
    guarded(Location("MouseMove"), [&] {
        event_taken_ = false;
        // A nested move is dropped while another is being handled, so a return added below has to
        // clear busy_ first.
        if (busy_) return;
        busy_ = true;
        if (!visible_) {
            busy_ = false;
            return;
        }
        // A corner's edges follow the pointer less the grab offset, each only while it stays
        // within its printable limit; nothing keeps it from passing the opposite edge.
        const auto top_edge = [&] {
            const float t = y - grab_y_;
            if (t >= printable_top_) rect_.top = CLng(t);
        };
        const auto bottom_edge = [&] {
            const float b = y - grab_y_;
            if (b <= printable_bottom_) rect_.bottom = CLng(b);
        };
        const auto right_edge = [&] {
            const float r = x - grab_x_;
            if (r <= printable_right_) rect_.right = CLng(r);
        };
        const auto left_edge = [&] {
            // The offset is added here because the left corners store it as edge minus pointer:
            // left 100 pressed at 98 stores 2, and a pointer at 80 then gives 82.
            const float l = x + grab_x_;
            if (l >= printable_left_) rect_.left = CLng(l);
        };
        switch (drag_mode_) {
            case Drag_Top_Right:
                top_edge();
                right_edge();
                break;
            case Drag_Bottom_Right:
                right_edge();
                bottom_edge();
                break;
            case Drag_Bottom_Left:
                left_edge();
                bottom_edge();
                break;
            case Drag_Top_Left:
                top_edge();
                left_edge();
                break;
            case Drag_Move: {
                // Each edge is held at its limit on its own: pressed against a limit the
                // rectangle shrinks on that side instead of stopping.
                const float dx = x - press_x_;
                const float dy = y - press_y_;
                // Measured from the rectangle at the press, not from the last move, so width lost
                // against a limit comes back when the pointer returns. With a left limit of 0,
                // left 100 and right 300 moved by -150 become 0 and 150.
                int16_t t = CInt(static_cast<double>(dy) + rect_at_press_.top);
                int16_t b = CInt(static_cast<double>(dy) + rect_at_press_.bottom);
                int16_t l = CInt(static_cast<double>(dx) + rect_at_press_.left);
                int16_t r = CInt(static_cast<double>(dx) + rect_at_press_.right);
                if (t < printable_top_) t = printable_top_;
                if (b > printable_bottom_) b = printable_bottom_;
                if (l < printable_left_) l = printable_left_;
                if (r > printable_right_) r = printable_right_;
                rect_ = {l, t, r, b};
                break;
            }
            default:
                event_taken_ = false;
                busy_ = false;
                return;
        }
        event_taken_ = true;
        // Runs after the edges are set and replaces whatever the drag gave the bottom: proportion
        // 0.75 with left 100, right 500 and top 50 gives 350.
        if (proportion_ > 0) rect_.bottom = CLng(proportion_ * static_cast<double>(Width_32()) + rect_.top);
        // Hit tests and drawing read handles_, not rect_, so the handles must be rebuilt after the
        // edges change.
        Add_Selection_Boxes();
        busy_ = false;
    });
}

void Cls_SelRect::Check_Within_Selection_Boxes(float x, float y) {
    guarded(Location("Check_Within_Selection_Boxes"), [&] {
        drag_mode_ = Drag_None;
        for (int16_t handle = 1; handle <= 4; ++handle) {
            const Rect_32& box = handles_[static_cast<size_t>(handle - 1)];
            if (strictly_inside(x, y, CInt(box.left), CInt(box.top), CInt(box.right), CInt(box.bottom))) {
                event_taken_ = true;
                // The handle number doubles as the drag mode, so the order in handles_ must match
                // Sel_Rect_Drag. Where handles overlap, the lowest number wins.
                drag_mode_ = handle;
                break;
            }
        }
        // The offset between the pointer and the grabbed corner, so the corner keeps it.
        switch (drag_mode_) {
            case Drag_Top_Right:
                grab_x_ = CInt(static_cast<double>(x) - rect_.right);
                grab_y_ = CInt(static_cast<double>(y) - rect_.top);
                break;
            case Drag_Bottom_Right:
                grab_x_ = CInt(static_cast<double>(x) - rect_.right);
                grab_y_ = CInt(static_cast<double>(y) - rect_.bottom);
                break;
            case Drag_Bottom_Left:
                grab_x_ = CInt(rect_.left - static_cast<double>(x));
                grab_y_ = CInt(static_cast<double>(y) - rect_.bottom);
                break;
            case Drag_Top_Left:
                grab_x_ = CInt(rect_.left - static_cast<double>(x));
                grab_y_ = CInt(static_cast<double>(y) - rect_.top);
                break;
            default: break;
        }
    });
}

void Cls_SelRect::Check_within_SelRect(float x, float y) {
    guarded_always(Location("Check_within_SelRect"), [&] {
        if (drag_mode_ > 0) return;
        inside_ = false;
        if (strictly_inside(x, y, rect_.left, rect_.top, rect_.right, rect_.bottom)) {
            event_taken_ = true;
            inside_ = true;
            drag_mode_ = Drag_Move;
            // MouseMove adds the pointer's travel since press_x_ and press_y_ to this copy, which
            // is why MouseDown stores those two before the check.
            rect_at_press_ = rect_;
        }
    });
}

void Cls_SelRect::Add_Selection_Boxes() {
    guarded_always(Location("Add_Selection_Boxes"), [&] {
        const int32_t half = Selection_Box_Size / 2;
        const auto box = [&](int32_t cx, int32_t cy) {
            // The sums are formed in 64 bits so that a corner near the 32-bit limits cannot
            // overflow before CLng narrows it. With half at 5, corner (100, 50) gets a box from 95
            // to 105 and 45 to 55.
            return Rect_32{CLng(static_cast<int64_t>(cx) - half), CLng(static_cast<int64_t>(cy) - half),
                           CLng(static_cast<int64_t>(cx) + half), CLng(static_cast<int64_t>(cy) + half)};
        };
        handles_[0] = box(rect_.right, rect_.top);
        handles_[1] = box(rect_.right, rect_.bottom);
        handles_[2] = box(rect_.left, rect_.bottom);
        handles_[3] = box(rect_.left, rect_.top);
    });
}

// Subtracts in 64 bits, since two 32-bit edges can lie further apart than 32 bits hold. Crossed
// edges give a negative width.
int32_t Cls_SelRect::Width_32() const { return CLng(static_cast<int64_t>(rect_.right) - rect_.left); }

int16_t Cls_SelRect::Width() const { return CInt(Width_32()); }
int16_t Cls_SelRect::Height() const { return CInt(CLng(static_cast<int64_t>(rect_.bottom) - rect_.top)); }
int16_t Cls_SelRect::Left() const { return CInt(rect_.left); }
int16_t Cls_SelRect::Right() const { return CInt(rect_.right); }
int16_t Cls_SelRect::Top() const { return CInt(rect_.top); }
int16_t Cls_SelRect::Bottom() const { return CInt(rect_.bottom); }

// The parameters run bottom, left, right, top, but Rect_32 is filled left, top, right, bottom; a
// mix-up would still compile. The printable limits are not applied here.
void Cls_SelRect::Set_Rect(int32_t bottom, int32_t left, int32_t right, int32_t top) {
    rect_ = {left, top, right, bottom};
    Add_Selection_Boxes();
    loaded_ = true;
}

bool Cls_SelRect::Mouse_Event_Taken() { return std::exchange(event_taken_, false); }

std::string Cls_SelRect::Rect_coords() const {
    return std::to_string(rect_.bottom) + "," + std::to_string(rect_.left) + "," + std::to_string(rect_.right) + "," +
           std::to_string(rect_.top);
}

int16_t Cls_SelRect::Calculate_Filling_Mess_Fontsize() {
    // Goes through Width(), so a width beyond 16 bits fails before the table is searched.
    return guarded_always(Location("Calculate_Filling_Mess_Fontsize"), [&] { return Filling_Font_Size(font_widths_, Width()); });
}

}  // namespace kv
