#pragma once
// The frame of every printed page, drawn first by each printout: a rectangle along the margins,
// the product logo at the top right, the event's name (or the event's own logo) at the top
// left, a box with the recording's file facts under the product logo, and the footer line. It
// sets Print_Table_Top, the y where the page's content begins.
//
// Page layout in twips (on the A4 page used without a printer, 11904 x 16834):
//   frame          (L, T) to (R, B), the margins          (595, 337) to (11309, 15992)
//   product logo   x = R - logo width - 100, y = 3 % of the page height
//   event band     x = L + 100, y = 3 % of the page height, as wide as the room left of the logo
//   file facts     x = R - box width - 100, y = 14 % of the page height
//   footer         (L + 100, B - 200), Arial 8
#include "results/print_picture.h"

namespace kv {

class cls_AVI_handler;
struct Print_State;

// The product logo's bitmap resource.
inline constexpr const char* Product_Logo_Resource = "KELVARON_LOGGA";
// The light grey behind the event name and inside the file facts box.
inline const QColor Page_Frame_Grey{224, 224, 224};

class Page_Frame {
public:
    Page_Frame(Print_State& print, cls_AVI_handler& recording);

    // Draws the frame on the print target; true when it was drawn. With error trapping on, a
    // printer failure (482) shows "Printer error" and any other failure is reported; both give
    // false. Without it a failure passes to the caller.
    bool Print_Static_Content();

    // The results window's scratch picture the frame's parts are composed on.
    Print_Picture Pict_temp{Page_Frame_Grey};

private:
    void Draw();
    // The event name in blue at the largest size that fits the band, or the event's logo
    // picture, painted into the band; gives the header's bottom.
    int16_t Draw_Event_Band(Twips_Canvas& page, double page_height, int16_t logo_x);
    // Gives the bottom from which the content may start below the box.
    int16_t Draw_File_Facts(Twips_Canvas& page, double page_height);

    Print_State& print_;
    cls_AVI_handler& recording_;
};

}  // namespace kv
