#pragma once
// The lane result box: a small picture box inside the field picture that would show one lane's
// place and time under its marker. The window carries it hidden and nothing shows it.
#include "support/colour_ref.h"

#include <QRect>
#include <cstdint>
#include <string>

namespace kv {

class Heat_Results;
class Picture_Box;

struct Lane_Result_Box_Text {
    std::string text;
    Colour_Ref colour = 0;
};

// A finish: "Place: " + place + " Time : " + the untrimmed time, in blue. A status code: its
// long text ("Disqualified", "Did not start", "Did not finish"), in red; any other value: no
// text, in red.
Lane_Result_Box_Text Lane_Result_Box_Text_Of(int32_t marker_time, int16_t place);

// The box: 1.1 times the text's width wide, centred on the marker's x; its top 10 pixels under
// the marker, but no lower than the picture's height less the box's height less 10.
QRect Lane_Result_Box_Place(int32_t text_width, int32_t box_height, double marker_x, double marker_y,
                            int32_t picture_height);

// Fills the box with the result of lane marker `lane` (its position in the markers) and places
// it under the marker inside a picture `picture_height` pixels high.
void Display_Lane_Result(Picture_Box& box, int32_t picture_height, const Heat_Results& results, int16_t lane);

}  // namespace kv
