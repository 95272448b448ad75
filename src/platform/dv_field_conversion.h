#pragma once
// Colour conversion of a decoder's planar YUV frame into a 24-bit bottom-up BGR picture,
// one field at a time. DV is interlaced: in 4:2:0 the chroma rows belong to the fields as the
// luma rows do (chroma row 2k to the top field, 2k + 1 to the bottom field). Converting the
// whole frame at once would give each luma row the chroma of the neighbouring field's row and
// smear one field's colour into the other; converting each field as a picture of its own keeps
// them apart. Used by the DV decoder only.
#include "platform/picture_view.h"

extern "C" {
#include <libavutil/frame.h>
}

struct SwsContext;

namespace kv::platform {

class FieldConverter {
public:
    FieldConverter() = default;
    ~FieldConverter();
    FieldConverter(const FieldConverter&) = delete;
    FieldConverter& operator=(const FieldConverter&) = delete;

    // `frame` and `picture` have the same size; false when the frame's format cannot be
    // split into fields or the conversion fails.
    bool to_bgr(const AVFrame& frame, PictureView picture);

private:
    SwsContext* to_bgr_ = nullptr;
};

}  // namespace kv::platform
