// The field picture as the picture printouts take it.
#include "finish_window/Frm_kanot_2.h"

#include "finish_window/Picture_Box.h"

namespace kv {

QImage Frm_kanot_2::Take_Field_Picture() {
    QImage shown = Picture_large->Shown_Image();
    Picture_large->Set_Picture(shown);
    return shown;
}

}  // namespace kv
