// The recording object's whole-frame display (playback): Draw_frame with one function for each
// of its display modes, and the overlay members nothing in the workstation calls.
#include "recording/cls_AVI_handler.h"

#include "platform/picture_ops.h"
#include "recording/display_pictures.h"
#include "support/errors.h"

#include <QPaintDevice>
#include <QPainter>

namespace kv {
namespace {

// A picture over the whole box, or at its own size into the given context without one.
void Paint_Whole(cDIBSection& picture, QPaintDevice* target, QPainter* to_dc) {
    // The box wins when both are given: to_dc is looked at only when target is null.
    if (target != nullptr)
        Paint_Into_Box(picture, *target, QRect(0, 0, target->width(), target->height()));
    else
        picture.DIB_PaintPicture(to_dc, 0, 0, -1, -1, 0, 0, SRCCOPY);
}

// The whole box; error 91 without one.
QRect Whole_Box(const QPaintDevice* target) {
    if (target == nullptr) Raise(errObjectNotSet);
    return {0, 0, target->width(), target->height()};
}

// Makes the picture at this size unless it has it already.
void Picture_Of_Size(cDIBSection& picture, int32_t width, int32_t height) {
    // A picture that already has the right size keeps its bitmap, so drawing frame after frame
    // allocates nothing; a change of frame size makes a new one.
    if (!Has_Bitmap(&picture) || picture.Width() != width || picture.Height() != height)
        Make_Picture(picture, width, height);
}

}  // namespace

auto cls_AVI_handler::Draw_frame(int32_t frameno, QPaintDevice* target, bool mirror, int16_t stream_number,
                                 QPainter* to_dc, bool rotate) -> Draw_Result {
    return guarded("Draw_frame of Class Module cls_AVI_handler",
                   [&] { return Draw_Frame_Body(frameno, target, mirror, stream_number, to_dc, rotate); });
}

// The frame is read once into the buffer before a mode is chosen, and the mode functions decode
// from there. The first mode that applies wins: turned, mirrored, selected part, plain, overlay. A
// mirrored draw therefore ignores both the selection and the overlay.
auto cls_AVI_handler::Draw_Frame_Body(int32_t frameno, QPaintDevice* target, bool mirror, int16_t stream_number,
                                      QPainter* to_dc, bool rotate) -> Draw_Result {
    // Pre-decoded pictures need neither the open file nor the frame buffer, so they are served
    // before both are touched.
    if (m_Pre_Decoded) return Draw_Pre_Decoded_Frame(frameno, target, to_dc);
    if (!File_open()) return Draw_Result::Nothing;
    if (!m_Overlay_DIBs_Ready && target != nullptr) Make_Overlay_Pictures(target->width(), target->height());

    // Frame 0 stands for the first frame. The number is then kept as asked for, even if the read
    // below fails.
    if (frameno == 0) frameno = 1;
    m_Current_Frame = frameno;
    // A failed read does not end the draw: the chosen mode still runs, and the failure shows only
    // in the result.
    const bool read = Read_Or_Forget(frameno, stream_number);
    // A failed read outranks the decoder's status, so Read_Failed comes back even where decoding
    // reported Ok.
    const auto outcome = [&](platform::DvDecodeStatus status) {
        if (!read) return Draw_Result::Read_Failed;
        return status == platform::DvDecodeStatus::Ok ? Draw_Result::Drawn : Draw_Result::Decode_Failed;
    };
    // The turned frame leaves the clip time as it was.
    if (rotate) return outcome(Draw_Turned_Frame(target, to_dc));

    platform::DvDecodeStatus status;
    if (m_flip || mirror) status = Draw_Mirrored_Frame(target, to_dc);
    else if (m_Selection_Rect_On) status = Draw_Selected_Part(target);
    else if (m_Overlay == 0) status = Draw_Plain_Frame(target, to_dc);
    else status = Draw_Overlay_Frame(frameno, target, to_dc);
    // Start of the frame in milliseconds, counted from the frame in store because a read past the
    // end is cut to the last frame: asking for frame 500 of a 100-frame recording at 40 ms gives
    // 99 * 40 = 3960.
    if (read) m_Effective_time = static_cast<float>((int64_t{m_Frame_in_store} - 1) * m_mill_per_frame);
    return outcome(status);
}

auto cls_AVI_handler::Draw_Pre_Decoded_Frame(int32_t frameno, QPaintDevice* target, QPainter* to_dc)
    -> Draw_Result {
    // Frames count from 1 and the pictures from 0. This runs before frame 0 is mapped to 1, so 0
    // raises here like a number past the last picture.
    if (frameno < 1 || static_cast<size_t>(frameno) > m_Pre_Decoded_Pictures.size()) Raise(errSubscript);
    Paint_Whole(*m_Pre_Decoded_Pictures[static_cast<size_t>(frameno - 1)], target, to_dc);
    return Draw_Result::Drawn;
}

platform::DvDecodeStatus cls_AVI_handler::Draw_Turned_Frame(QPaintDevice* target, QPainter* to_dc) {
    const QSize frame = Frame_Picture_Size();
    Picture_Of_Size(m_Whole_Frame_DIB, frame.width(), frame.height());
    // Width and height change places: a 720 x 576 frame needs a 576 x 720 picture.
    Picture_Of_Size(m_Whole_Frame_Rotated_DIB, frame.height(), frame.width());
    const QRect whole(QPoint(0, 0), frame);
    // Decoded at its own size, with equal source and destination, so that the turn works on
    // unscaled pixels; any fitting to the box comes last.
    const platform::DvDecodeStatus status = DrawDib_Draw(m_Whole_Frame_DIB, whole, whole);
    platform::Rotate90(View_Of(m_Whole_Frame_DIB), View_Of(m_Whole_Frame_Rotated_DIB));
    Paint_Whole(m_Whole_Frame_Rotated_DIB, target, to_dc);
    return status;
}

// Decodes into the overlay target picture, flips it in place and paints it. A blend that the
// overlay mode has built up in that picture is overwritten.
platform::DvDecodeStatus cls_AVI_handler::Draw_Mirrored_Frame(QPaintDevice* target, QPainter* to_dc) {
    // Through the window-sized picture, whatever size the frame has.
    cDIBSection& mirrored = *m_Overlay_Target_DIB;
    // Drawing without a box made no overlay pictures, so the bitmap gets the frame's size here.
    if (!Has_Bitmap(&mirrored)) Make_Picture(mirrored, m_Width, m_Height);
    const platform::DvDecodeStatus status =
        DrawDib_Draw(mirrored, QRect(0, 0, mirrored.Width(), mirrored.Height()), QRect(0, 0, m_Width, m_Height));
    platform::FlipImageRGB24(View_Of(mirrored));
    Paint_Whole(mirrored, target, to_dc);
    return status;
}

// The part shown comes from stream 1's table entry, whichever stream was read. No painter is
// taken, so this mode needs a box.
platform::DvDecodeStatus cls_AVI_handler::Draw_Selected_Part(QPaintDevice* target) {
    const Stream_Info& stream = Stream_Table(1);
    const QRect box = Whole_Box(target);
    return DrawDib_Draw(*target, box, QRect(stream.left, stream.top, stream.width, stream.height));
}

// Here the painter wins over the box, the reverse of Paint_Whole, and gets the frame at its own
// size.
platform::DvDecodeStatus cls_AVI_handler::Draw_Plain_Frame(QPaintDevice* target, QPainter* to_dc) {
    // The road of playback.
    if (to_dc != nullptr) return DrawDib_Draw(*to_dc, QRect(0, 0, m_Width, m_Height), Decode_Source());
    return DrawDib_Draw(*target, Whole_Box(target), Decode_Source());
}

// The target picture carries the blend from call to call: each later frame joins what the calls
// before it left there, and drawing frame 1 starts the blend again.
platform::DvDecodeStatus cls_AVI_handler::Draw_Overlay_Frame(int32_t frameno, QPaintDevice* target, QPainter* to_dc) {
    // The first frame as it is; later ones blended into it (2 lighter, 3 darker, 4 against the
    // reference picture by the blend factor).
    cDIBSection& blended = *m_Overlay_Target_DIB;
    cDIBSection& source = *m_Overlay_Source_DIB;
    platform::DvDecodeStatus status;
    if (frameno == 1) {
        status = DrawDib_Draw(blended, QRect(0, 0, blended.Width(), blended.Height()), Decode_Source());
        // Prepares the reference for mode 4. It reads stream 1's first frame, so it must follow
        // the decode above, which may have used another stream.
        Read_ff();
    } else {
        status = DrawDib_Draw(source, QRect(0, 0, source.Width(), source.Height()), Decode_Source());
        switch (m_Overlay) {
            case 2: platform::LBlend(View_Of(source), View_Of(blended), platform::kBlendLighter); break;
            case 3: platform::LBlend(View_Of(source), View_Of(blended), platform::kBlendDarker); break;
            case 4: platform::ABlend(View_Of(source), View_Of(blended), View_Of(*m_Overlay_Ref_DIB), m_Blend_faktor); break;
            // Other modes leave the blended picture untouched, so what it held before is painted
            // again.
            default: break;
        }
    }
    Paint_Whole(blended, target, to_dc);
    return status;
}

void cls_AVI_handler::Make_Overlay_Pictures(int32_t width, int32_t height) {
    // The loop goes over the pointers themselves, so a missing picture can be put in place while
    // an existing one only gets a new bitmap.
    for (auto* picture : {&m_Overlay_Source_DIB, &m_Overlay_Target_DIB, &m_Overlay_Ref_DIB}) {
        if (!*picture) *picture = std::make_unique<cDIBSection>();
        // A box of no size leaves them without bitmaps; the members that need one say so.
        (*picture)->Create(width, height);
    }
    // Holds until Reset_Closed_State clears it: the size of the first box drawn serves for the
    // rest of the recording.
    m_Overlay_DIBs_Ready = true;
}

// ---- Members nothing in the workstation calls ----

void cls_AVI_handler::Read_ff() {
    if (!Has_Bitmap(m_Overlay_Ref_DIB.get())) return;
    // This replaces the frame in the buffer; a caller that still needs its own frame must decode
    // it first or read it again.
    Read_Or_Forget(1, 1);
    cDIBSection& reference = *m_Overlay_Ref_DIB;
    DrawDib_Draw(reference, QRect(0, 0, reference.Width(), reference.Height()), Decode_Source());
}

void cls_AVI_handler::Store_OL_source() {
    if (!m_Overlay_DIBs_Ready) Make_Overlay_Pictures(m_Width, m_Height);
    // Takes the picture already decoded for stream 1 instead of decoding the buffer, so a frame
    // must have been displayed before.
    cDIBSection* frame = m_Display.Frame_Picture(1);
    if (frame == nullptr || !m_Overlay_Ref_DIB) Raise(errObjectNotSet);
    platform::deinterlaceFrame2(View_Of(*frame), View_Of(*m_Overlay_Ref_DIB), m_Field_To_Show);
}

void cls_AVI_handler::Refresh_frame(int32_t /*index*/, QPaintDevice& target) {
    guarded("Refresh_frame of Class Module cls_AVI_handler", [&] {
        const QRect box(0, 0, target.width(), target.height());
        // Repaints without reading. With an overlay the kept blend is painted, since decoding the
        // buffer would show the single frame; an empty buffer takes the same road.
        if (m_Overlay == 0 && !Frame_Data().empty()) {
            DrawDib_Draw(target, box, Decode_Source());
        } else {
            if (!m_Overlay_Target_DIB) Raise(errObjectNotSet);
            Paint_Into_Box(*m_Overlay_Target_DIB, target, box);
        }
    });
}

void cls_AVI_handler::Blit_Frame(QPainter& hDC, int32_t width, int32_t height) {
    DrawDib_Draw(hDC, QRect(0, 0, width, height), Decode_Source());
}

void cls_AVI_handler::Draw_Panned_frame(int32_t frameno, QPaintDevice& target, int32_t pan_x, int32_t pan_y) {
    Read_Or_Forget(frameno, 1);
    // The source part has the box's size, so nothing is scaled: a pan of (100, 50) in a 300 x 200
    // box shows columns 100 to 399 and rows 50 to 249.
    DrawDib_Draw(target, QRect(0, 0, target.width(), target.height()),
                 QRect(pan_x, pan_y, target.width(), target.height()));
}

void cls_AVI_handler::Restore_target(int32_t frameno) { Store_frame(frameno, "target"); }

void cls_AVI_handler::Store_frame(int32_t frameno, const std::string& which) {
    if (!m_Overlay_DIBs_Ready) Make_Overlay_Pictures(m_Width, m_Height);
    cDIBSection* chosen = nullptr;
    if (which == "source") chosen = m_Overlay_Source_DIB.get();
    if (which == "target") chosen = m_Overlay_Target_DIB.get();
    // A name other than "source" or "target" ends here, before the frame in the buffer is
    // replaced.
    if (chosen == nullptr) Raise(errObjectNotSet);
    Read_Or_Forget(frameno == 0 ? 1 : frameno, 1);
    DrawDib_Draw(*chosen, QRect(0, 0, m_Width, m_Height), Decode_Source());
}

void cls_AVI_handler::Reset_Overlay(QPaintDevice& target) {
    if (m_Overlay == 0) return;
    // In mode 4 the buffer's frame becomes the new reference and the blend is painted as it
    // stands; in the other modes the frame replaces the blend itself, which starts again from it.
    cDIBSection* decoded = m_Overlay == 4 ? m_Overlay_Ref_DIB.get() : m_Overlay_Target_DIB.get();
    if (decoded == nullptr || !m_Overlay_Target_DIB) Raise(errObjectNotSet);
    DrawDib_Draw(*decoded, QRect(0, 0, decoded->Width(), decoded->Height()), Decode_Source());
    Paint_Into_Box(*m_Overlay_Target_DIB, target, QRect(0, 0, target.width(), target.height()));
}

}  // namespace kv
