#pragma once
// The photo-finish window as its logic sees it: the controls it sets and the procedures that
// draw, lay out and open. Frm_kanot_2 is the real one; tests put a recording stand-in here.
#include "finish_window/recent_files.h"

#include <cstdint>
#include <string>

namespace kv {

class Finish_Window_Shell {
public:
    virtual ~Finish_Window_Shell() = default;

    // ---- The window and its controls (pixels) ----
    virtual void Set_Caption(const std::string& caption) = 0;
    // A control or menu item by its name.
    virtual void Set_Control_Enabled(const std::string& name, bool enabled) = 0;
    // A menu (shown or hidden in the menu bar) or a menu item, by its name.
    virtual void Set_Menu_Visible(const std::string& name, bool visible) = 0;
    virtual void Set_Check_Box(const std::string& name, bool ticked) = 0;
    // A label's caption, by its name.
    virtual void Set_Label(const std::string& name, const std::string& caption) = 0;
    virtual std::string Label_Text(const std::string& name) const = 0;
    // A menu item's check mark, by its name.
    virtual void Set_Menu_Checked(const std::string& name, bool checked) = 0;
    virtual bool Menu_Checked(const std::string& name) const = 0;
    // The field slider Slider_play: its range and value (field numbers).
    virtual int32_t Slider_Min() const = 0;
    virtual int32_t Slider_Max() const = 0;
    virtual void Set_Slider_Min(int32_t minimum) = 0;
    virtual void Set_Slider_Max(int32_t maximum) = 0;
    virtual int32_t Slider_Value() const = 0;
    // Sets the value without drawing; the caller draws when it wants the field shown.
    virtual void Set_Slider_Value(int32_t value) = 0;
    // The field picture without a picture and with its drawing cleared (not yet repainted).
    virtual void Clear_Field_Picture() = 0;
    // The screen's mouse pointer back to the default pointer.
    virtual void Default_Mouse_Pointer() = 0;
    virtual void Move_To(int32_t left, int32_t top) = 0;
    virtual int32_t Left() const = 0;
    virtual int32_t Top() const = 0;
    virtual int32_t Right_Edge() const = 0;
    virtual bool Is_Minimized() const = 0;
    virtual bool Is_Normal() const = 0;
    // The File menu's "Marathon" carries its check mark: marathon mode is on.
    virtual bool Marathon_Checked() const = 0;
    // The heat-time picture: as wide as "-11.22.33" in its font, 0.85 times its height.
    virtual void Size_Heat_Time_Picture() = 0;
    // The slider shows no value tip of its own.
    virtual void Switch_Off_Slider_Tip() = 0;
    virtual void Refresh_Field_Picture() = 0;
    virtual void Refresh_Window() = 0;
    // No Close command of the window's own: File > Exit ends the program.
    virtual void Remove_Close_Button() = 0;
    virtual Newest_Items Newest_Menu_Items() const = 0;
    virtual void Show_Newest_Menu_Items(const Newest_Items& items) = 0;
    // One pass of the event loop.
    virtual void Let_Events_Through() = 0;
    // The window goes away (after its query-unload).
    virtual void Close_Window() = 0;

    // ---- Procedures of the window ----
    virtual void Arrange_layout(bool rotated) = 0;
    virtual void Load_logo() = 0;
    virtual void Open_Recording(const std::string& path) = 0;
    virtual void Draw_Graphics(bool& refresh, bool start_cam) = 0;
    virtual void Slider_play_Scroll() = 0;
    virtual void Refresh_picture() = 0;
    // Gives the slider the keyboard focus when it is visible; never fails.
    virtual void SliderPlay_Focus() = 0;
    // Writes the text (a place number) large into the bottom-right corner of the field picture,
    // where it stays until the field is drawn again.
    virtual void Print_Place_string(const std::string& text) = 0;
    // The lane result box inside the field picture is hidden.
    virtual void Hide_Lane_Result_Box() = 0;
    // The "Result" menu pops up at the last press on the field picture and runs the chosen entry.
    virtual void Popup_Result_Menu() = 0;
    virtual void Run_Intro() = 0;

    // ---- Playback and the operator's tools ----
    // Draws whole frame `frame` of the shown stream into the field picture, turned with the view
    // (not yet repainted).
    virtual void Draw_Playback_Frame(int32_t frame) = 0;
    // The field picture's size in pixels.
    virtual int32_t Picture_Width() const = 0;
    virtual int32_t Picture_Height() const = 0;
    // Paints the field drawn last again from the recording's cache, turned when `rotate`; nothing
    // is read or decoded.
    virtual void Refresh_Field(bool rotate) = 0;
    // The screen's mouse pointer becomes the magnifier's own.
    virtual void Magnify_Mouse_Pointer() = 0;
    // Places the side panels (and the logo) again and sizes the window.
    virtual void Arrange_frames() = 0;
    // ---- The Specials menu ----
    // The file properties window (Form_properties) shows `text`, modeless, with the focus on its
    // "OK"; a fresh window when the last one was closed.
    virtual void Show_File_Properties(const std::string& text) = 0;
};

}  // namespace kv
