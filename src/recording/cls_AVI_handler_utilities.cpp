// The recording object's benchmarks and picture utilities, which nothing in the workstation
// calls: the sample-frame decode, turn and field benchmarks, the file read speed, line
// doubling, decoding every frame in advance, the three-picture blend and the comparison
// settings.
#include "recording/cls_AVI_handler.h"

#include "platform/dialogs.h"
#include "platform/picture_ops.h"
#include "platform/resources.h"
#include "recording/display_pictures.h"
#include "recording/recording_kind.h"
#include "support/Cls_memory_status.h"
#include "support/errors.h"
#include "support/globals.h"
#include "support/time_helpers.h"

#include <QPaintDevice>
#include <QString>
#include <initializer_list>
#include <new>

namespace kv {
namespace {

// Runs timing steps and picture operations on pictures kept between calls in m_Utilities. The
// benchmark steps form a chain: Benchmark_Decomp_Once makes the pictures on its first call and
// decodes the sample, Benchmark_Deint_Once works from that picture to the second, and
// Benchmark_Rotate_Once turns the second, so they must run in this order. A_blend also needs the
// second picture. Read_In_Bitmaps stands apart: it draws each frame into a picture of its own and
// sets m_Pre_Decoded when the set is complete.
constexpr int32_t Sample_Frame_Resource = 102;
constexpr const char* Sample_Frame_Type = "DV";
// The size of a PAL DV picture; the rotated picture is made with width and height exchanged.
constexpr int32_t Bench_Width = 720;
constexpr int32_t Bench_Height = 576;
// The read-speed measure reads the frame at file position 2880000 (offset 2879999) 20 times.
constexpr int64_t Getfile_Offset = 2880000 - 1;
constexpr int Getfile_Reads = 20;

std::vector<uint8_t> Load_Sample_Frame() {
    std::optional<std::vector<uint8_t>> frame = platform::Load_Resource_Data(Sample_Frame_Resource, Sample_Frame_Type);
    if (!frame) Raise(326, "Resource with identifier '" + std::to_string(Sample_Frame_Resource) + "' not found");
    // The move hands over the bytes; returning *frame alone would copy them out of the optional.
    return std::move(*frame);
}

}  // namespace

// Makes the pictures the three benchmark steps share, and loads the compressed sample they start
// from.
void cls_AVI_handler::Bench_Prepare() {
    Make_Picture(m_Utilities.frame_picture, Bench_Width, Bench_Height);
    m_Utilities.sample_frame = Load_Sample_Frame();
    Make_Picture(m_Utilities.second_frame_picture, Bench_Width, Bench_Height);
    Make_Picture(m_Utilities.rotated_picture, Bench_Height, Bench_Width);
}

void cls_AVI_handler::Benchmark_Decomp_Once() {
    if (!m_Utilities.prepared) {
        m_Utilities.decode_header =
            Bitmap_Info_Header(Bench_Width, Bench_Height, 24, FourCC_Of(DV_Codec_Name), PAL_Frame_Bytes);
        Bench_Prepare();
        // Set last: if the sample cannot be loaded, the error leaves the flag false and the next
        // call prepares again.
        m_Utilities.prepared = true;
    }
    // A missing decoder is treated as a status like a failed decode, so both end as 0 in
    // m_Last_Draw_Result.
    const platform::DvDecodeStatus status =
        m_DrawDib_Handle ? m_DrawDib_Handle->decode(m_Utilities.sample_frame, m_Utilities.frame_picture.Pixel_View())
                         : platform::DvDecodeStatus::NoDecoder;
    m_Last_Draw_Result = status == platform::DvDecodeStatus::Ok ? 1 : 0;
}

// Needs the pictures of Bench_Prepare, so Benchmark_Decomp_Once has to run before it.
// m_Field_To_Show selects the field.
void cls_AVI_handler::Benchmark_Deint_Once() {
    platform::deinterlaceFrame2(m_Utilities.frame_picture.Pixel_View(), m_Utilities.second_frame_picture.Pixel_View(),
                                m_Field_To_Show);
}

void cls_AVI_handler::Benchmark_Rotate_Once() {
    platform::Rotate90(m_Utilities.second_frame_picture.Pixel_View(), m_Utilities.rotated_picture.Pixel_View());
}

void cls_AVI_handler::benchmark_getfile() {
    const int32_t start = Get_Mill_Tick();
    std::vector<uint8_t> frame(PAL_Frame_Bytes);
    // The same place is read each time, so later reads may be served from the system's file cache
    // and the average is not that of the disk alone.
    for (int i = 0; i < Getfile_Reads; ++i) m_file.read_at(Getfile_Offset, frame.data(), frame.size());
    // Ticks on the 32-bit clock, modulo 2^32.
    const uint32_t elapsed = static_cast<uint32_t>(Get_Mill_Tick()) - static_cast<uint32_t>(start);
    // Dividing as double keeps fractions: 50 ticks over 20 reads show as 2.5.
    MsgBox("Get time = " + QString::number(elapsed / static_cast<double>(Getfile_Reads), 'g', 15).toStdString(),
           platform::vbOKOnly);
}

void cls_AVI_handler::calculate_luminance() {
    const Picture_Utilities& u = m_Utilities;
    // The weights 81, 18 and 1 add up to 100, so this is a weighted mean plus 1: b1 = 100, a1 = 50
    // and c1 = 0 give 91. The double factors keep the sum out of integer arithmetic.
    m_Utilities.luminance_limit_1 = CLng((81.0 * u.b1 + 18.0 * u.a1 + u.c1) / 100 + 1);
    m_Utilities.luminance_limit_2 = CLng((81.0 * u.b2 + 18.0 * u.a2 + u.c2) / 100 + 1);
}

// Stores the three values as given; the luminance limits are not worked out again here.
void cls_AVI_handler::Tolerances(int16_t Hue_t, int16_t Saturation_t, int16_t Luminance_t) {
    m_Utilities.Hue_t = Hue_t;
    m_Utilities.Saturation_t = Saturation_t;
    m_Utilities.Luminance_t = Luminance_t;
}

void cls_AVI_handler::Deinterlace_DIBS(cDIBSection& pic_target, cDIBSection& pic_source, int32_t /*field*/) {
    guarded_always("Deinterlace_DIBS of Class Module cls_AVI_handler", [&] {
        // Both pictures must have the source's size and stride: the copy moves the source's
        // whole image and its scan lines.
        const int first_row = m_Field_To_Show == 1 ? 2 : 1;
        // The source comes first in this call, the reverse of this method's own parameter order.
        // Field 1 starts at row 2, the other at row 1.
        platform::Double_Memory_Rows(pic_source.Pixel_View(), pic_target.Pixel_View(), first_row);
    });
}

void cls_AVI_handler::Read_In_Bitmaps() {
    // Pictures of an earlier run go first, so their memory is not held while the new set is
    // measured and made.
    Clear_Bitmaps();
    // While the pictures are made, Draw_frame decodes.
    m_Pre_Decoded = false;
    // Each row of 24-bit pixels is padded to a multiple of 4 bytes: width 350 needs 1050 and takes
    // 1052. A picture of 720 by 576 takes 2160 * 576 = 1244160 bytes.
    const int64_t picture_bytes = int64_t{(int32_t{m_Width} * 3 + 3) & ~3} * m_Height;
    const int64_t needed = picture_bytes * m_num_frames;
    const int64_t available = Available_Physical_Memory();
    // A recording of several minutes needs gigabytes: refuse before the memory runs out rather
    // than let the system end the program.
    if (available > 0 && needed > available)
        Raise(errOutOfMemory, "Not enough memory to decode " + std::to_string(m_num_frames) + " frames in advance");
    try {
        // A negative count would become a huge size_t, so it is raised to 0; the loop then makes
        // no pictures.
        m_Pre_Decoded_Pictures.reserve(static_cast<size_t>(std::max(m_num_frames, 0)));
        for (int32_t f = 1; f <= m_num_frames; ++f) {
            auto picture = std::make_unique<cDIBSection>();
            Make_Picture(*picture, m_Width, m_Height);
            QPainter* dc = picture->hDC();
            if (dc == nullptr) Raise(errOutOfMemory);
            Draw_frame(f, nullptr, false, 1, dc, false);
            picture->Flush();
            // The list takes ownership. Frames count from 1 and the list from 0, so frame f lies
            // at index f - 1.
            m_Pre_Decoded_Pictures.push_back(std::move(picture));
        }
    } catch (const std::bad_alloc&) {
        // A partial set is dropped before the error leaves, and running out of memory is reported
        // with the program's own error number. Other errors pass on unchanged after the same
        // clearing.
        Clear_Bitmaps();
        Raise(errOutOfMemory);
    } catch (...) {
        Clear_Bitmaps();
        throw;
    }
    // Reached only when the loop has stored a picture for each frame, so the flag never stands for
    // a partial set.
    m_Pre_Decoded = true;
}

// The pointers are borrowed from the overlay members. The bitmaps are checked before the sizes are
// read, and the sizes before the pixels are touched. Picture 3 supplies the size to compare with;
// its pixels are not passed to the blend.
void cls_AVI_handler::A_blend(QPaintDevice& p_box) {
    cDIBSection* blend_1 = m_Overlay_Ref_DIB.get();
    cDIBSection* blend_2 = m_Overlay_Target_DIB.get();
    cDIBSection* blend_3 = m_Overlay_Source_DIB.get();
    cDIBSection& second = m_Utilities.second_frame_picture;
    for (const cDIBSection* picture : std::initializer_list<const cDIBSection*>{blend_1, blend_2, blend_3, &second})
        if (!Has_Bitmap(picture)) Raise(errObjectNotSet);
    // The blend takes picture 3's size for all three: each must have it.
    for (const cDIBSection* picture : std::initializer_list<const cDIBSection*>{&second, blend_2, blend_1})
        if (picture->Width() != blend_3->Width() || picture->Height() != blend_3->Height())
            Raise(errInvalidCall, "The blend's pictures differ in size");
    platform::ABlend(second.Pixel_View(), blend_2->Pixel_View(), blend_1->Pixel_View(), m_Blend_faktor);
    // Picture 2 is the one shown, at its own size in the top left corner, so the drawing has to
    // follow the blend.
    blend_2->DIB_DrawDib2(p_box, 0, 0, to_int16(blend_2->Width()), to_int16(blend_2->Height()));
}

// Gives "720,576 720,576" once Bench_Prepare has made both pictures.
std::string cls_AVI_handler::DIB_sizes() const {
    const cDIBSection& first = m_Utilities.frame_picture;
    const cDIBSection& second = m_Utilities.second_frame_picture;
    return std::to_string(first.Width()) + "," + std::to_string(first.Height()) + " " + std::to_string(second.Width()) +
           "," + std::to_string(second.Height());
}

void cls_AVI_handler::Clear_in_Store() {
    // Copied before the frame is forgotten, so that the previous number still names the frame that
    // was in the buffer.
    m_Previous_Frame_in_store = m_Frame_in_store;
    Forget_Frame_In_Store();
    m_Stream_In_Store = 0;
}

}  // namespace kv
