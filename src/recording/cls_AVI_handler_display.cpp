// The recording object's pictures for decoding and display: a field of a stream decoded,
// taken as a full-height picture, turned for the rotated view and painted into the window's
// picture; whole frames for playback; and the overlay and line-doubling forms nothing switches on.
#include "recording/cls_AVI_handler.h"

#include "platform/dv_format.h"
#include "platform/field_turn.h"
#include "platform/picture_blit.h"
#include "platform/picture_ops.h"
#include "recording/race_time.h"
#include "support/byte_helpers.h"
#include "support/errors.h"
#include "support/globals.h"

#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace kv {
namespace {

constexpr int16_t Display_Streams = 3;

// The index of stream 1 to 3 among the per-stream pictures; error 9 for any other stream.
size_t Stream_Slot(int16_t stream) {
    if (stream < 1 || stream > Display_Streams) Raise(errSubscript);
    return static_cast<size_t>(stream - 1);
}

bool Has_Bitmap(const cDIBSection* picture) { return picture != nullptr && picture->hDib() != nullptr; }

platform::PictureView View_Of(cDIBSection& picture) {
    uint8_t* bits = picture.DIBSectionBitsPtr();
    if (bits == nullptr) Raise(errObjectNotSet);
    return platform::dib_view(bits, picture.Width(), picture.Height());
}

void Make_Picture(cDIBSection& picture, int32_t width, int32_t height) {
    if (!picture.Create(width, height)) Raise(errOutOfMemory);
}

// The painter of a picture box, which must be paintable now.
void Require_Active(const QPainter& painter) {
    if (!painter.isActive()) Raise(errObjectNotSet);
}

// Paints the whole picture stretched over `destination` of the picture box: straight into a
// 32-bit image, which is what the windows give, otherwise through the section's own painting.
// Both stretch to the nearest pixel, so the box shows the same either way.
void Paint_Into_Box(cDIBSection& picture, QPaintDevice& target, const QRect& destination) {
    if (target.devType() == QInternal::Image) {
        auto& image = static_cast<QImage&>(target);
        if (uint8_t* bits = picture.DIBSectionBitsPtr();
            bits != nullptr && platform::Stretch_Into_Image(platform::dib_view(static_cast<const uint8_t*>(bits),
                                                                               picture.Width(), picture.Height()),
                                                            image, destination))
            return;
    }
    QPainter painter(&target);
    picture.DIB_PaintPicture(&painter, destination.x(), destination.y(), destination.width(), destination.height(), 0,
                             0, SRCCOPY);
}

// The image of a picture box that the display paints into without a painter; null for any
// other box.
QImage* Blit_Target(QPaintDevice& target) {
    if (target.devType() != QInternal::Image) return nullptr;
    auto* image = static_cast<QImage*>(&target);
    return platform::Is_Blit_Target(*image) ? image : nullptr;
}

void Clear_Picture(cDIBSection& picture) {
    if (uint8_t* bits = picture.DIBSectionBitsPtr()) std::memset(bits, 0, static_cast<size_t>(picture.SizeImage()));
}

}  // namespace

void cls_AVI_handler::Clear_Bitmaps() {
    while (!m_Pre_Decoded_Pictures.empty()) m_Pre_Decoded_Pictures.erase(m_Pre_Decoded_Pictures.begin());
}

int32_t cls_AVI_handler::Decoded_Frame(int16_t stream) const { return m_Decoded_Frame[Stream_Slot(stream)]; }

// ---- Decoding ----

QSize cls_AVI_handler::Frame_Picture_Size() const {
    // The picture a frame decodes to follows from its byte count; anything else is decoded at
    // the size the decode format names (and fails).
    if (const auto system = platform::dv_system_of_size(Frame_Data().size()))
        return {platform::kDvWidth, platform::dv_frame_height(*system)};
    if (m_Decode_Format.biWidth > 0 && m_Decode_Format.biHeight > 0)
        return {m_Decode_Format.biWidth, std::abs(m_Decode_Format.biHeight)};
    return {platform::kDvWidth, platform::kDvPalHeight};
}

QRect cls_AVI_handler::Decode_Source() const {
    const int32_t width = m_Decode_Format.biWidth != 0 ? m_Decode_Format.biWidth : -1;
    const int32_t height = m_Decode_Format.biHeight != 0 ? m_Decode_Format.biHeight : -1;
    return {0, 0, width, height};
}

platform::DvDecodeStatus cls_AVI_handler::Decode_Whole_Frame(cDIBSection& picture) {
    ++m_Decodes_Made;
    platform::DvDecodeStatus status = platform::DvDecodeStatus::NoDecoder;
    if (m_DrawDib_Handle) {
        status = m_DrawDib_Handle->decode(Frame_Data(), View_Of(picture));
    } else {
        Clear_Picture(picture);
    }
    m_Last_Draw_Result = status == platform::DvDecodeStatus::Ok ? 1 : 0;
    return status;
}

platform::DvDecodeStatus cls_AVI_handler::DrawDib_Draw(cDIBSection& picture, const QRect& destination,
                                                       const QRect& source) {
    const QSize frame = Frame_Picture_Size();
    const QRect whole_picture(0, 0, picture.Width(), picture.Height());
    const QRect whole_frame(QPoint(0, 0), frame);
    // The usual case: the whole frame into a picture of its own size, decoded in place.
    if (Has_Bitmap(&picture) && destination == whole_picture && whole_picture.size() == frame &&
        (source == whole_frame || source.width() < 0 || source.height() < 0))
        return Decode_Whole_Frame(picture);
    QPainter* dc = picture.hDC();
    if (dc == nullptr) Raise(errObjectNotSet);
    const platform::DvDecodeStatus status = DrawDib_Draw(*dc, destination, source);
    picture.Flush();
    return status;
}

platform::DvDecodeStatus cls_AVI_handler::Decode_To_Scratch() {
    const QSize frame = Frame_Picture_Size();
    if (m_Decode_Picture.Width() != frame.width() || m_Decode_Picture.Height() != frame.height() ||
        !Has_Bitmap(&m_Decode_Picture))
        Make_Picture(m_Decode_Picture, frame.width(), frame.height());
    return Decode_Whole_Frame(m_Decode_Picture);
}

platform::DvDecodeStatus cls_AVI_handler::DrawDib_Draw(QPaintDevice& target, const QRect& destination,
                                                       const QRect& source) {
    const QSize frame = Frame_Picture_Size();
    if (source == QRect(QPoint(0, 0), frame) || source.width() < 0 || source.height() < 0) {
        const platform::DvDecodeStatus status = Decode_To_Scratch();
        Paint_Into_Box(m_Decode_Picture, target, destination);
        return status;
    }
    QPainter painter(&target);
    return DrawDib_Draw(painter, destination, source);
}

platform::DvDecodeStatus cls_AVI_handler::DrawDib_Draw(QPainter& dc, const QRect& destination, const QRect& source) {
    Require_Active(dc);
    const QSize frame = Frame_Picture_Size();
    const platform::DvDecodeStatus status = Decode_To_Scratch();
    // A source extent below 0 means the whole frame.
    const QRect cut(source.x(), source.y(), source.width() < 0 ? frame.width() : source.width(),
                    source.height() < 0 ? frame.height() : source.height());
    dc.save();
    dc.translate(destination.topLeft());
    m_Decode_Picture.DIB_DrawDib2(dc, destination.width(), destination.height(), to_int16(cut.y()), to_int16(cut.x()),
                                  to_int16(cut.width()), to_int16(cut.height()));
    dc.restore();
    return status;
}

bool cls_AVI_handler::Read_Or_Forget(int32_t frame, int16_t stream) {
    if (Read_Frame(frame, stream)) return true;
    // A frame that could not be read leaves nothing behind that could pass for it: neither the
    // bytes nor the capture record (and so the race time) of the frame read before.
    Forget_Frame_In_Store();
    return false;
}

// ---- The field display ----

auto cls_AVI_handler::Draw_field_3(int32_t field_no, QPaintDevice& target, bool /*reversed*/, int16_t stream_number,
                                   bool rotate) -> Draw_Result {
    return guarded("Draw_field_3 of Class Module cls_AVI_handler",
                   [&] { return Draw_Field_Body(field_no, target, stream_number, rotate); });
}

auto cls_AVI_handler::Draw_Field_Body(int32_t field_no, QPaintDevice& target, int16_t stream_number, bool rotate)
    -> Draw_Result {
    if (!File_open()) return Draw_Result::Nothing;
    m_Current_Field = field_no;
    if (field_no == 0) return Draw_Result::Nothing;
    const size_t slot = Stream_Slot(stream_number);
    // The same field again is only repainted while the buffer still holds its frame, whose
    // capture record gives the field's race time (playback reads other frames in between).
    if (field_no == m_Last_Field_Shown && stream_number == m_Last_Field_Stream && !m_Shown_By_Draw_field && !rotate &&
        m_Frame_in_store == m_Last_Field_Frame && m_Stream_In_Store == stream_number) {
        Paint_Field(target, slot);
        return Draw_Result::Repainted;
    }
    if (m_File_name.empty()) return Draw_Result::Nothing;

    // Until this field is on the picture, nothing is repainted as if it were.
    m_Last_Field_Shown = 0;
    m_eff_frameno = Frame_Of_Field(field_no);
    m_Field_To_Show = Parity_Of_Field(field_no);
    const bool read = Read_Or_Forget(m_eff_frameno, stream_number);
    Make_Stream_Pictures(slot);
    cDIBSection& frame = *m_Frame_DIB[slot];

    Draw_Result result = Draw_Result::Drawn;
    if (read && Kind() == Recording_Kind::QD) Read_Trace_Data();
    // A stream's frame is decoded once, however many of its fields are drawn.
    if (!read || m_Decoded_Frame[slot] != m_Frame_in_store) {
        Frame_Picture_Changes(slot, rotate);
        if (!read) {
            Clear_Picture(frame);
            m_Decoded_Frame[slot] = 0;
            result = Draw_Result::Read_Failed;
        } else {
            const platform::DvDecodeStatus status =
                DrawDib_Draw(frame, QRect(0, 0, m_Decode_Width, m_Decode_Height), Decode_Source());
            // A frame that did not decode left the picture black: it holds no frame now.
            m_Decoded_Frame[slot] = status == platform::DvDecodeStatus::Ok ? m_Frame_in_store : 0;
            if (status != platform::DvDecodeStatus::Ok) result = Draw_Result::Decode_Failed;
        }
    }

    if (rotate && result == Draw_Result::Drawn) {
        // The rotated view shows neither the field picture nor the turned one: both are made
        // from the decoded frame when something next needs them, and the field goes turned
        // straight into the box.
        m_Field_Pending[slot] = {m_Field_To_Show, m_Decoded_Frame[slot]};
        m_Rotated_Pending = {m_Field_To_Show, m_Decoded_Frame[slot]};
        m_Rotated_Pending_Stream = stream_number;
        const QRect place = Rotated_Place(target, stream_number);
        QImage* image = Blit_Target(target);
        if (image == nullptr || !platform::Turn_Field_Into_Image(View_Of(frame), m_Field_To_Show, *image, place)) {
            Settle_Rotated_Picture();
            Paint_Into_Box(*m_Rotated_DIB, target, place);
        }
    } else {
        platform::deinterlaceFrame2(View_Of(frame), View_Of(*m_Field_DIB[slot]), m_Field_To_Show);
        m_Field_Pending[slot] = {};
        if (rotate) {
            m_Rotated_Pending = {};
            m_Rotated_Pending_Stream = 0;
            Turn_Into_Rotated_Picture(frame, m_Field_To_Show);
            Paint_Into_Box(*m_Rotated_DIB, target, Rotated_Place(target, stream_number));
        } else {
            Paint_Field(target, slot);
        }
    }

    const int64_t first_field = m_Start_Field != 0 ? m_Start_Field : 1;
    m_Effective_time = static_cast<float>((int64_t{m_Current_Field} - first_field) * m_mill_per_field);
    // Only a field that is on the picture is repainted rather than drawn the next time.
    m_Last_Field_Shown = result == Draw_Result::Drawn ? field_no : 0;
    m_Last_Field_Frame = m_Frame_in_store;
    m_Stream_In_Store = stream_number;
    m_Last_Field_Stream = stream_number;
    m_Shown_By_Draw_field = false;
    return result;
}

void cls_AVI_handler::Make_Stream_Pictures(size_t slot) {
    const int32_t height = m_NTSC ? platform::kDvNtscHeight : platform::kDvPalHeight;
    auto& frame = m_Frame_DIB[slot];
    auto& field = m_Field_DIB[slot];
    if (Has_Bitmap(frame.get()) && Has_Bitmap(field.get()) && frame->Height() == height && field->Height() == height)
        return;
    if (!frame) frame = std::make_unique<cDIBSection>();
    if (!field) field = std::make_unique<cDIBSection>();
    Frame_Picture_Changes(slot, false);
    Make_Picture(*frame, platform::kDvWidth, height);
    Make_Picture(*field, platform::kDvWidth, height);
    m_Decoded_Frame[slot] = 0;
}

// ---- Pictures made when they are next needed ----

bool cls_AVI_handler::Pending_Valid(const Pending_Picture& pending, size_t slot) const {
    // Made from the stream's decoded frame, which must still be the one it was noted with (a
    // close, a failed decode or a forced reread leaves none).
    return pending.parity != 0 && pending.frame != 0 && m_Decoded_Frame[slot] == pending.frame &&
           Has_Bitmap(m_Frame_DIB[slot].get());
}

void cls_AVI_handler::Settle_Field_Picture(size_t slot) {
    Pending_Picture& pending = m_Field_Pending[slot];
    if (Pending_Valid(pending, slot) && Has_Bitmap(m_Field_DIB[slot].get()))
        platform::deinterlaceFrame2(View_Of(*m_Frame_DIB[slot]), View_Of(*m_Field_DIB[slot]), pending.parity);
    pending = {};
}

void cls_AVI_handler::Settle_Rotated_Picture() {
    if (m_Rotated_Pending_Stream != 0) {
        const size_t slot = Stream_Slot(m_Rotated_Pending_Stream);
        if (Pending_Valid(m_Rotated_Pending, slot))
            Turn_Into_Rotated_Picture(*m_Frame_DIB[slot], m_Rotated_Pending.parity);
    }
    m_Rotated_Pending = {};
    m_Rotated_Pending_Stream = 0;
    if (!m_Rotated_DIB) m_Rotated_DIB = std::make_unique<cDIBSection>();
}

void cls_AVI_handler::Frame_Picture_Changes(size_t slot, bool turned_now) {
    // The turned picture still to be made from this frame is made now, unless the draw that
    // changes the frame makes a new one anyway; the field picture is always made anew.
    if (m_Rotated_Pending_Stream == static_cast<int16_t>(slot + 1)) {
        if (!turned_now) Settle_Rotated_Picture();
        m_Rotated_Pending = {};
        m_Rotated_Pending_Stream = 0;
    }
    m_Field_Pending[slot] = {};
}

void cls_AVI_handler::Turn_Into_Rotated_Picture(cDIBSection& frame, int16_t parity) {
    if (!m_Rotated_DIB) m_Rotated_DIB = std::make_unique<cDIBSection>();
    // The turned field: frame height wide, frame width high (also for NTSC frames).
    if (!Has_Bitmap(m_Rotated_DIB.get()) || m_Rotated_DIB->Width() != frame.Height() ||
        m_Rotated_DIB->Height() != frame.Width())
        Make_Picture(*m_Rotated_DIB, frame.Height(), frame.Width());
    // What Rotate90 makes of the field picture, in one pass over the frame.
    platform::Turn_Field(View_Of(frame), View_Of(*m_Rotated_DIB), parity);
}

// ---- Painting ----

void cls_AVI_handler::Paint_Field(QPaintDevice& target, size_t slot) {
    Settle_Field_Picture(slot);
    cDIBSection& field = *m_Field_DIB[slot];
    if (Kind() == Recording_Kind::VDV) {
        field.DIB_DrawDib2(target, 0, 0, platform::kDvWidth, platform::kDvPalHeight);
        return;
    }
    Paint_Into_Box(field, target, QRect(0, 0, target.width(), target.height()));
}

QRect cls_AVI_handler::Rotated_Place(const QPaintDevice& target, int16_t stream_number) const {
    // Two streams stand side by side, stream 1 on the left; any other count fills the box.
    const bool halves = m_Num_Video_streams == 2;
    const int32_t width = halves ? CLng(target.width() / 2.0) : target.width();
    const int32_t left = halves && stream_number == 2 ? width : 0;
    return {left, 0, width, target.height()};
}

void cls_AVI_handler::Refresh_field(QPaintDevice& target, bool rotate) {
    const int16_t stream = m_Last_Field_Stream != 0 ? m_Last_Field_Stream : int16_t{1};
    if (rotate) {
        Settle_Rotated_Picture();
        Paint_Into_Box(*m_Rotated_DIB, target, Rotated_Place(target, stream));
        return;
    }
    const size_t slot = Stream_Slot(stream);
    auto& field = m_Field_DIB[slot];
    if (!field) field = std::make_unique<cDIBSection>();
    Settle_Field_Picture(slot);
    Paint_Into_Box(*field, target, QRect(0, 0, target.width(), target.height()));
}

void cls_AVI_handler::Read_Trace_Data() {
    const std::span<const uint8_t> data = Frame_Data();
    if (!Trap_Errors && !data.empty()) Check_DV_Header(data.data());
    if (data.size() >= Trace_Record_Offset + Trace_Record_Size)
        std::memcpy(m_Trace_Record.data(), data.data() + Trace_Record_Offset, Trace_Record_Size);
    else
        m_Trace_Record.fill(0);
}

// ---- Whole frames ----

auto cls_AVI_handler::Draw_frame(int32_t frameno, QPaintDevice* target, bool mirror, int16_t stream_number,
                                 QPainter* to_dc, bool rotate) -> Draw_Result {
    return guarded("Draw_frame of Class Module cls_AVI_handler",
                   [&] { return Draw_Frame_Body(frameno, target, mirror, stream_number, to_dc, rotate); });
}

auto cls_AVI_handler::Draw_Frame_Body(int32_t frameno, QPaintDevice* target, bool mirror, int16_t stream_number,
                                      QPainter* to_dc, bool rotate) -> Draw_Result {
    // A picture over the whole box, or at its own size into the given context without one.
    auto paint_whole = [&](cDIBSection& picture) {
        if (target != nullptr)
            Paint_Into_Box(picture, *target, QRect(0, 0, target->width(), target->height()));
        else
            picture.DIB_PaintPicture(to_dc, 0, 0, -1, -1, 0, 0, SRCCOPY);
    };
    auto whole_box = [&] {
        if (target == nullptr) Raise(errObjectNotSet);
        return QRect(0, 0, target->width(), target->height());
    };

    if (m_Pre_Decoded) {
        if (frameno < 1 || static_cast<size_t>(frameno) > m_Pre_Decoded_Pictures.size()) Raise(errSubscript);
        paint_whole(*m_Pre_Decoded_Pictures[static_cast<size_t>(frameno - 1)]);
        return Draw_Result::Drawn;
    }
    if (!File_open()) return Draw_Result::Nothing;
    if (!m_Overlay_DIBs_Ready && target != nullptr) Make_Overlay_Pictures(target->width(), target->height());

    if (frameno == 0) frameno = 1;
    m_Current_Frame = frameno;
    const bool read = Read_Or_Forget(frameno, stream_number);
    auto outcome = [&](platform::DvDecodeStatus status) {
        if (!read) return Draw_Result::Read_Failed;
        return status == platform::DvDecodeStatus::Ok ? Draw_Result::Drawn : Draw_Result::Decode_Failed;
    };

    platform::DvDecodeStatus status = platform::DvDecodeStatus::Ok;
    if (rotate) {
        const QSize frame = Frame_Picture_Size();
        if (!Has_Bitmap(&m_Whole_Frame_DIB) || m_Whole_Frame_DIB.Width() != frame.width() ||
            m_Whole_Frame_DIB.Height() != frame.height())
            Make_Picture(m_Whole_Frame_DIB, frame.width(), frame.height());
        if (!Has_Bitmap(&m_Whole_Frame_Rotated_DIB) || m_Whole_Frame_Rotated_DIB.Width() != frame.height() ||
            m_Whole_Frame_Rotated_DIB.Height() != frame.width())
            Make_Picture(m_Whole_Frame_Rotated_DIB, frame.height(), frame.width());
        const QRect whole(QPoint(0, 0), frame);
        status = DrawDib_Draw(m_Whole_Frame_DIB, whole, whole);
        platform::Rotate90(View_Of(m_Whole_Frame_DIB), View_Of(m_Whole_Frame_Rotated_DIB));
        paint_whole(m_Whole_Frame_Rotated_DIB);
        return outcome(status);
    }

    if (m_flip || mirror) {
        cDIBSection& mirrored = *m_Overlay_Target_DIB;
        if (!Has_Bitmap(&mirrored)) Make_Picture(mirrored, m_Width, m_Height);
        status = DrawDib_Draw(mirrored, QRect(0, 0, mirrored.Width(), mirrored.Height()), QRect(0, 0, m_Width, m_Height));
        platform::FlipImageRGB24(View_Of(mirrored));
        paint_whole(mirrored);
    } else if (m_Selection_Rect_On) {
        const Stream_Info& stream = Stream_Table(1);
        const QRect box = whole_box();
        status = DrawDib_Draw(*target, box, QRect(stream.left, stream.top, stream.width, stream.height));
    } else if (m_Overlay == 0) {
        // The road of playback.
        if (to_dc != nullptr)
            status = DrawDib_Draw(*to_dc, QRect(0, 0, m_Width, m_Height), Decode_Source());
        else
            status = DrawDib_Draw(*target, whole_box(), Decode_Source());
    } else {
        cDIBSection& blended = *m_Overlay_Target_DIB;
        cDIBSection& source = *m_Overlay_Source_DIB;
        if (frameno == 1) {
            status = DrawDib_Draw(blended, QRect(0, 0, blended.Width(), blended.Height()), Decode_Source());
            Read_ff();
        } else {
            status = DrawDib_Draw(source, QRect(0, 0, source.Width(), source.Height()), Decode_Source());
            switch (m_Overlay) {
                case 2: platform::LBlend(View_Of(source), View_Of(blended), platform::kBlendLighter); break;
                case 3: platform::LBlend(View_Of(source), View_Of(blended), platform::kBlendDarker); break;
                case 4:
                    platform::ABlend(View_Of(source), View_Of(blended), View_Of(*m_Overlay_Ref_DIB), m_Blend_faktor);
                    break;
                default: break;
            }
        }
        paint_whole(blended);
    }
    if (read) m_Effective_time = static_cast<float>((int64_t{m_Frame_in_store} - 1) * m_mill_per_frame);
    return outcome(status);
}

void cls_AVI_handler::Make_Overlay_Pictures(int32_t width, int32_t height) {
    for (auto* picture : {&m_Overlay_Source_DIB, &m_Overlay_Target_DIB, &m_Overlay_Ref_DIB}) {
        if (!*picture) *picture = std::make_unique<cDIBSection>();
        // A box of no size leaves them without bitmaps; the members that need one say so.
        (*picture)->Create(width, height);
    }
    m_Overlay_DIBs_Ready = true;
}

// ---- Members nothing in the workstation calls ----

void cls_AVI_handler::Read_ff() {
    if (!Has_Bitmap(m_Overlay_Ref_DIB.get())) return;
    Read_Or_Forget(1, 1);
    cDIBSection& reference = *m_Overlay_Ref_DIB;
    DrawDib_Draw(reference, QRect(0, 0, reference.Width(), reference.Height()), Decode_Source());
}

void cls_AVI_handler::Store_OL_source() {
    if (!m_Overlay_DIBs_Ready) Make_Overlay_Pictures(m_Width, m_Height);
    if (!m_Frame_DIB[0] || !m_Overlay_Ref_DIB) Raise(errObjectNotSet);
    platform::deinterlaceFrame2(View_Of(*m_Frame_DIB[0]), View_Of(*m_Overlay_Ref_DIB), m_Field_To_Show);
}

void cls_AVI_handler::Refresh_frame(int32_t /*index*/, QPaintDevice& target) {
    guarded("Refresh_frame of Class Module cls_AVI_handler", [&] {
        const QRect box(0, 0, target.width(), target.height());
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
    DrawDib_Draw(target, QRect(0, 0, target.width(), target.height()),
                 QRect(pan_x, pan_y, target.width(), target.height()));
}

void cls_AVI_handler::Restore_target(int32_t frameno) { Store_frame(frameno, "target"); }

void cls_AVI_handler::Store_frame(int32_t frameno, const std::string& which) {
    if (!m_Overlay_DIBs_Ready) Make_Overlay_Pictures(m_Width, m_Height);
    cDIBSection* chosen = nullptr;
    if (which == "source") chosen = m_Overlay_Source_DIB.get();
    if (which == "target") chosen = m_Overlay_Target_DIB.get();
    if (chosen == nullptr) Raise(errObjectNotSet);
    Read_Or_Forget(frameno == 0 ? 1 : frameno, 1);
    DrawDib_Draw(*chosen, QRect(0, 0, m_Width, m_Height), Decode_Source());
}

void cls_AVI_handler::Reset_Overlay(QPaintDevice& target) {
    if (m_Overlay == 0) return;
    cDIBSection* decoded = m_Overlay == 4 ? m_Overlay_Ref_DIB.get() : m_Overlay_Target_DIB.get();
    if (decoded == nullptr || !m_Overlay_Target_DIB) Raise(errObjectNotSet);
    DrawDib_Draw(*decoded, QRect(0, 0, decoded->Width(), decoded->Height()), Decode_Source());
    Paint_Into_Box(*m_Overlay_Target_DIB, target, QRect(0, 0, target.width(), target.height()));
}

void cls_AVI_handler::Draw_field(int32_t field_no, QPaintDevice& target, bool reversed, int16_t stream_number) {
    // The two frame-sized pictures the open made: the decoded frame and its field with every
    // line doubled.
    cDIBSection* decoded = m_Compatible_Bitmaps[0].get();
    cDIBSection* doubled = m_Compatible_Bitmaps[1].get();
    if (!Has_Bitmap(decoded) || !Has_Bitmap(doubled)) Raise(errObjectNotSet);
    QPainter painter(&target);
    Require_Active(painter);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);  // the halftone stretch
    if (m_Shown_By_Draw_field && field_no == m_Last_Field_Shown && stream_number == m_Last_Field_Stream) {
        doubled->DIB_PaintPicture(&painter, 0, 0, -1, -1, 0, 0, SRCCOPY);
        return;
    }
    int16_t parity = Parity_Of_Field(field_no);
    if (reversed) parity = static_cast<int16_t>(3 - parity);
    Read_Or_Forget(Frame_Of_Field(field_no), stream_number);
    DrawDib_Draw(*decoded, QRect(0, 0, decoded->Width(), decoded->Height()), Decode_Source());
    const platform::PictureView from = View_Of(*decoded);
    const platform::PictureView to = View_Of(*doubled);
    const auto row_bytes = static_cast<size_t>(std::min(from.width, to.width)) * platform::kBytesPerPixel;
    const int height = std::min(from.height, to.height);
    for (int y = parity; y <= height - 1; y += 2) {
        std::memcpy(to.row(y), from.row(y), row_bytes);
        if (y + 1 < height) std::memcpy(to.row(y + 1), from.row(y), row_bytes);
    }
    doubled->DIB_PaintPicture(&painter, 0, 0, target.width(), target.height(), 0, 0, SRCCOPY);
    m_Last_Field_Shown = field_no;
    m_Last_Field_Stream = stream_number;
    m_Shown_By_Draw_field = true;
}

}  // namespace kv
