/*
 * Scales the intro picture to a step's share and centres it, in one stateless calculation.
 */
#include "finish_window/intro_animation.h"

#include "support/errors.h"

namespace kv {

Intro_Rect Intro_Stage(int step, int32_t picture_width, int32_t picture_height, int32_t centre_x, int32_t centre_y) {
    const double share = static_cast<double>(step) / Intro_Step_Parts;
    Intro_Rect stage;
    stage.width = CLng(share * picture_width);
    stage.height = CLng(share * picture_height);
    // At step 7 a 700-wide picture is 140 wide; centred on 400, left is 330.
    stage.left = CLng(centre_x - stage.width / 2.0);
    stage.top = CLng(centre_y - stage.height / 2.0);
    return stage;
}

}  // namespace kv
