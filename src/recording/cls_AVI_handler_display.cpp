// The recording object's field display and its decoding: a field of a stream read, decoded once
// per frame, and shown through the display pipeline (display_pipeline.h), which keeps the
// pictures; and the line-doubling form of the field display, which nothing switches on.
#include "recording/cls_AVI_handler.h"

#include "platform/dv_format.h"
#include "platform/picture_ops.h"
#include "recording/display_pictures.h"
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

// The painter of a picture box, which must be paintable now.
void Require_Active(const QPainter& painter) {
    if (!painter.isActive()) Raise(errObjectNotSet);
}

}  // namespace

void cls_AVI_handler::Clear_Bitmaps() {
    while (!m_Pre_Decoded_Pictures.empty()) m_Pre_Decoded_Pictures.erase(m_Pre_Decoded_Pictures.begin());
}

int32_t cls_AVI_handler::Decoded_Frame(int16_t stream) const { return m_Display.Decoded_Frame(stream); }

int32_t cls_AVI_handler::Last_Field_Shown() const { return m_Display.Shown_Field(); }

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
    Display_Pipeline::Check_Stream(stream_number);
    // The same field again is only repainted while the buffer still holds its frame, whose
    // capture record gives the field's race time (playback reads other frames in between).
    if (!rotate && m_Display.Shows(field_no, stream_number, m_Frame_in_store) && m_Stream_In_Store == stream_number) {
        m_Display.Paint_Field(target, stream_number, Kind() == Recording_Kind::VDV);
        return Draw_Result::Repainted;
    }
    if (m_File_name.empty()) return Draw_Result::Nothing;

    m_Display.Forget_Shown_Field();
    m_eff_frameno = Frame_Of_Field(field_no);
    m_Field_To_Show = Parity_Of_Field(field_no);
    const bool read = Read_Or_Forget(m_eff_frameno, stream_number);
    m_Display.Make_Stream_Pictures(stream_number, m_NTSC ? platform::kDvNtscHeight : platform::kDvPalHeight);
    if (read && Kind() == Recording_Kind::QD) Read_Trace_Data();

    const auto decode = [&](cDIBSection& picture) {
        return DrawDib_Draw(picture, QRect(0, 0, m_Decode_Width, m_Decode_Height), Decode_Source()) ==
               platform::DvDecodeStatus::Ok;
    };
    Draw_Result result = Draw_Result::Drawn;
    switch (m_Display.Take_Frame(stream_number, read ? m_Frame_in_store : 0, rotate, decode)) {
        case Display_Pipeline::Frame_Outcome::Kept:
        case Display_Pipeline::Frame_Outcome::Decoded: break;
        case Display_Pipeline::Frame_Outcome::Read_Failed: result = Draw_Result::Read_Failed; break;
        case Display_Pipeline::Frame_Outcome::Decode_Failed: result = Draw_Result::Decode_Failed; break;
    }
    m_Display.Show_Field(target, stream_number, m_Field_To_Show, rotate, result == Draw_Result::Drawn,
                         Rotated_Place(target, stream_number), Kind() == Recording_Kind::VDV);

    const int64_t first_field = m_Start_Field != 0 ? m_Start_Field : 1;
    m_Effective_time = static_cast<float>((int64_t{m_Current_Field} - first_field) * m_mill_per_field);
    // Only a field that is on the picture is repainted rather than drawn the next time.
    m_Display.Field_Shown(result == Draw_Result::Drawn ? field_no : 0, stream_number, m_Frame_in_store);
    m_Stream_In_Store = stream_number;
    return result;
}

QRect cls_AVI_handler::Rotated_Place(const QPaintDevice& target, int16_t stream_number) const {
    // Two streams stand side by side, stream 1 on the left; any other count fills the box.
    const bool halves = m_Num_Video_streams == 2;
    const int32_t width = halves ? CLng(target.width() / 2.0) : target.width();
    const int32_t left = halves && stream_number == 2 ? width : 0;
    return {left, 0, width, target.height()};
}

void cls_AVI_handler::Refresh_field(QPaintDevice& target, bool rotate) {
    const int16_t stream = m_Display.Shown_Stream() != 0 ? m_Display.Shown_Stream() : int16_t{1};
    m_Display.Repaint(target, rotate, Rotated_Place(target, stream));
}

void cls_AVI_handler::Read_Trace_Data() {
    const std::span<const uint8_t> data = Frame_Data();
    if (!Trap_Errors && !data.empty()) Check_DV_Header(data.data());
    if (data.size() >= Trace_Record_Offset + Trace_Record_Size)
        std::memcpy(m_Trace_Record.data(), data.data() + Trace_Record_Offset, Trace_Record_Size);
    else
        m_Trace_Record.fill(0);
}

// ---- The line-doubling form, which nothing calls ----

void cls_AVI_handler::Draw_field(int32_t field_no, QPaintDevice& target, bool reversed, int16_t stream_number) {
    // The two frame-sized pictures the open made: the decoded frame and its field with every
    // line doubled.
    cDIBSection* decoded = m_Compatible_Bitmaps[0].get();
    cDIBSection* doubled = m_Compatible_Bitmaps[1].get();
    if (!Has_Bitmap(decoded) || !Has_Bitmap(doubled)) Raise(errObjectNotSet);
    QPainter painter(&target);
    Require_Active(painter);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);  // the halftone stretch
    if (m_Display.Shown_Line_Doubled() && field_no == m_Display.Shown_Field() &&
        stream_number == m_Display.Shown_Stream()) {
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
    m_Display.Line_Doubled_Field_Shown(field_no, stream_number);
}

}  // namespace kv
