#pragma once
// An interactive selection rectangle on a picture control: the owner forwards the picture's
// mouse events to it and calls Display_all_items to draw it. A press inside one of the four
// corner handles drags that corner, a press elsewhere inside moves the whole rectangle; the
// printable limits hold each edge back on its own, so a rectangle moved against a limit shrinks
// on that side, and a dragged corner may pass the opposite one. With a proportion above 0 the
// bottom edge follows the width after every drag. Nothing is drawn while dragging: the owner
// redraws its picture and then the rectangle.
#include "dormant/Picture_Control.h"
#include "support/colour_ref.h"
#include "support/device_context.h"

#include <array>
#include <cstdint>
#include <string>

namespace kv {

// What a drag moves.
enum Sel_Rect_Drag : int16_t {
    Drag_None = 0,
    Drag_Top_Right = 1,
    Drag_Bottom_Right = 2,
    Drag_Bottom_Left = 3,
    Drag_Top_Left = 4,
    Drag_Move = 9,
};

struct Rect_32 {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    bool operator==(const Rect_32&) const = default;
};

// Handles are squares of this side centred on the corners.
inline constexpr int32_t Selection_Box_Size = 10;

// The caption's font size for a rectangle `width` wide: the largest of 72, 70, ... 8 whose
// entry in `widths` (index size - 8) is below the width; 6 when none is.
int16_t Filling_Font_Size(const std::array<int16_t, 65>& widths, int16_t width);

class Cls_SelRect {
public:
    // Attaches to the picture, places the rectangle from 20 % to 80 % of its width and height,
    // makes it visible and draws it with its handles. A colour of 0 draws in yellow.
    void Initiate(Picture_Control& picture, Colour_Ref colour);
    // The picture's size; the printable limits become the whole picture.
    void Set_Dimensions(int16_t width, int16_t height);

    void MouseDown(float x, float y);
    void mouseup();
    void MouseMove(float x, float y);

    void Index(int16_t index) { index_ = index; }
    void xAlways_selected(bool always) { always_selected_ = always; }
    void Printable_top(int16_t limit) { printable_top_ = limit; }
    void Printable_left(int16_t limit) { printable_left_ = limit; }
    void Printable_bottom(int16_t limit) { printable_bottom_ = limit; }
    void Printable_right(int16_t limit) { printable_right_ = limit; }
    // The surface drawn on from now on (none: nothing is drawn).
    void Set_hdc(Device_Context* hdc) { hdc_ = hdc; }
    void Force_selection_boxes(bool force) { force_handles_ = force; }
    void Set_visible(bool visible) { visible_ = visible; }
    bool Visible() const { return visible_; }
    int32_t Size_fraction() const { return size_fraction_; }
    void Size_fraction(int32_t fraction) { size_fraction_ = fraction; }

    // Sizes and edges as 16-bit numbers: error 6 when one does not fit.
    int16_t Width() const;
    int16_t Height() const;
    int16_t Left() const;
    int16_t Right() const;
    int16_t Top() const;
    int16_t Bottom() const;
    int16_t SelRect_top() const { return Top(); }
    int16_t SelRect_left() const { return Left(); }
    int16_t SelRect_right() const { return Right(); }
    int16_t SelRect_bottom() const { return Bottom(); }

    void Set_Rect(int32_t bottom, int32_t left, int32_t right, int32_t top);
    bool Loaded() const { return loaded_; }
    void Show_text(bool show) { show_text_ = show; }
    void Set_Proportion(float proportion) { proportion_ = proportion; }
    void DeSelect() { drag_mode_ = Drag_None; }
    // Whether the last press or move was the rectangle's; reading it clears it.
    bool Mouse_Event_Taken();
    // "bottom,left,right,top", for example "460,144,576,115".
    std::string Rect_coords() const;
    void Set_Caption(const std::string& caption) { caption_ = caption; }
    void Set_name(const std::string& name) { name_ = name; }

    // The handles, while a drag is under way or when forced.
    void Draw_Selection_Boxes();
    // The outline, dashed in the rectangle's colour, hollow.
    void Draw_SelRect();
    // Starts a corner drag when (x, y) lies strictly inside a handle.
    void Check_Within_Selection_Boxes(float x, float y);
    // Without a corner drag: starts a move when (x, y) lies strictly inside the rectangle.
    void Check_within_SelRect(float x, float y);
    // The four handle squares around the corners.
    void Add_Selection_Boxes();
    // The caption centred at the top of the rectangle, while captions are shown.
    void Print_Caption();
    // When visible: the outline, the caption and the handles.
    void Display_all_items();

    // The drag under way and handle 1 to 4, for an owner that shows them.
    Sel_Rect_Drag Drag_Mode() const { return static_cast<Sel_Rect_Drag>(drag_mode_); }
    const Rect_32& Selection_Box(int handle) const { return handles_.at(static_cast<size_t>(handle - 1)); }

private:
    // The error location of a member: its name and " of Class Module Cls_SelRect".
    static std::string Location(const char* member);
    int16_t Calculate_Filling_Mess_Fontsize();
    // right - left; error 6 beyond 32 bits.
    int32_t Width_32() const;
    int32_t Draw_Rectangle(const Rect_32& box, Colour_Ref brush_colour, int32_t brush_style, int32_t pen_style,
                           Colour_Ref pen_colour);

    int16_t index_ = 0;
    bool always_selected_ = false;
    bool loaded_ = false;
    bool show_text_ = true;
    float proportion_ = 0;
    bool visible_ = false;
    bool event_taken_ = false;
    Rect_32 rect_;
    Device_Context* hdc_ = nullptr;
    int16_t drag_mode_ = Drag_None;
    bool inside_ = false;
    float press_x_ = 0;
    float press_y_ = 0;
    int16_t grab_x_ = 0;
    int16_t grab_y_ = 0;
    Rect_32 rect_at_press_;
    std::array<Rect_32, 12> handles_{};  // the corner handles 1 to 4 first
    int32_t last_draw_result_ = 0;
    int16_t picture_width_ = 0;
    int16_t picture_height_ = 0;
    Colour_Ref colour_ = 0;
    std::string caption_;
    std::string name_;
    std::array<int16_t, 65> font_widths_{};  // by font size 8 to 72
    bool busy_ = false;
    int16_t printable_top_ = 0;
    int16_t printable_left_ = 0;
    int16_t printable_bottom_ = 0;
    int16_t printable_right_ = 0;
    bool force_handles_ = false;
    int32_t size_fraction_ = 0;
};

}  // namespace kv
