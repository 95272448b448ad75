#include "platform/dv_field_conversion.h"

extern "C" {
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

#include <array>

namespace kv::platform {
namespace {

constexpr int kFields = 2;
constexpr int kScaleFlags = SWS_BILINEAR;

// True when every plane of the planar format splits into two fields of whole chroma rows.
bool splits_into_fields(AVPixelFormat format, int height) {
    const AVPixFmtDescriptor* desc = av_pix_fmt_desc_get(format);
    if (desc == nullptr || (desc->flags & AV_PIX_FMT_FLAG_PLANAR) == 0 || (desc->flags & AV_PIX_FMT_FLAG_RGB) != 0)
        return false;
    const int rows_per_chroma_pair = kFields << desc->log2_chroma_h;
    return height % rows_per_chroma_pair == 0;
}

// The planes of one field of `frame`: every plane starts `parity` rows down and steps two rows.
struct FieldPlanes {
    std::array<std::uint8_t*, 4> data{};
    std::array<int, 4> linesize{};
};

FieldPlanes field_planes(const AVFrame& frame, int parity) {
    FieldPlanes planes;
    for (int p = 0; p < 4 && frame.data[p] != nullptr; ++p) {
        planes.data[p] = frame.data[p] + static_cast<std::ptrdiff_t>(parity) * frame.linesize[p];
        planes.linesize[p] = frame.linesize[p] * kFields;
    }
    return planes;
}

// Parity 0 is the top field (rows 0, 2, ... from the top), parity 1 the bottom field. The BGR
// rows run bottom-up in memory, so a field is walked from its top row with a negative step.
int field_step(std::ptrdiff_t stride) { return -static_cast<int>(stride) * kFields; }

}  // namespace

FieldConverter::~FieldConverter() {
    sws_freeContext(to_bgr_);
}

bool FieldConverter::to_bgr(const AVFrame& frame, PictureView picture) {
    const auto format = static_cast<AVPixelFormat>(frame.format);
    if (!is_usable(picture) || frame.width != picture.width || frame.height != picture.height ||
        !splits_into_fields(format, frame.height))
        return false;
    const int field_height = frame.height / kFields;
    to_bgr_ = sws_getCachedContext(to_bgr_, frame.width, field_height, format, picture.width, field_height,
                                   AV_PIX_FMT_BGR24, kScaleFlags, nullptr, nullptr, nullptr);
    if (to_bgr_ == nullptr) return false;
    for (int parity = 0; parity < kFields; ++parity) {
        const FieldPlanes planes = field_planes(frame, parity);
        std::uint8_t* out[4] = {picture.row(parity), nullptr, nullptr, nullptr};
        const int out_step[4] = {field_step(picture.stride), 0, 0, 0};
        if (sws_scale(to_bgr_, planes.data.data(), planes.linesize.data(), 0, field_height, out, out_step) !=
            field_height)
            return false;
    }
    return true;
}

}  // namespace kv::platform
