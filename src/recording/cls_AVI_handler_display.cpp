// The recording object's pictures for decoding and display.
#include "recording/cls_AVI_handler.h"

namespace kv {

void cls_AVI_handler::Clear_Bitmaps() {
    while (!m_Pre_Decoded_Pictures.empty()) m_Pre_Decoded_Pictures.erase(m_Pre_Decoded_Pictures.begin());
}

}  // namespace kv
