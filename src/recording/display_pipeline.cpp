/*
 * Keeps the pictures between a decoded DV frame and the picture box, and puts off making those the
 * box does not need yet. A frame comes in through Take_Frame, once Make_Stream_Pictures has made
 * its pictures; Show_Field then takes one field from it and paints that, turned or upright. The
 * pending notes name the frame a postponed picture comes from, and decoded_ tells whether that
 * frame is still held. Code that changes a frame's pixels must therefore call Frame_Changes first.
 * The caller records what the box shows through the Field_Shown functions; drawing does not.
 */
#include "recording/display_pipeline.h"

#include "platform/dv_format.h"
#include "platform/field_turn.h"
#include "platform/picture_ops.h"
#include "recording/display_pictures.h"
#include "support/errors.h"

#include <QImage>
#include <QPaintDevice>

namespace kv {

void Display_Pipeline::Check_Stream(int16_t stream) { Slot(stream); }

size_t Display_Pipeline::Slot(int16_t stream) {
    if (stream < 1 || stream > Streams) Raise(errSubscript);
    return static_cast<size_t>(stream - 1);
}

// ---- The decoded frame of each stream ----

void Display_Pipeline::Make_Stream_Pictures(int16_t stream, int32_t height) {
    const size_t slot = Slot(stream);
    auto& frame = frame_[slot];
    auto& field = field_[slot];
    if (Has_Bitmap(frame.get()) && Has_Bitmap(field.get()) && frame->Height() == height && field->Height() == height)
        return;
    if (!frame) frame = std::make_unique<cDIBSection>();
    if (!field) field = std::make_unique<cDIBSection>();
    // Comes before the pictures are remade: a turned picture still pending needs the old frame's
    // pixels, and the argument false has it made now.
    Frame_Changes(slot, false);
    Make_Picture(*frame, platform::kDvWidth, height);
    Make_Picture(*field, platform::kDvWidth, height);
    decoded_[slot] = 0;
}

auto Display_Pipeline::Take_Frame(int16_t stream, int32_t frame, bool turned_now,
                                  const std::function<bool(cDIBSection&)>& decode) -> Frame_Outcome {
    const size_t slot = Slot(stream);
    // Frame 0 never counts as kept, so a failed read blackens the picture even when decoded_ is
    // already 0.
    if (frame != 0 && decoded_[slot] == frame) return Frame_Outcome::Kept;
    if (!frame_[slot]) Raise(errObjectNotSet);
    cDIBSection& picture = *frame_[slot];
    Frame_Changes(slot, turned_now);
    if (frame == 0) {
        Clear_Picture(picture);
        decoded_[slot] = 0;
        return Frame_Outcome::Read_Failed;
    }
    // A frame that did not decode left the picture black: it holds no frame now.
    const bool decoded = decode(picture);
    decoded_[slot] = decoded ? frame : 0;
    return decoded ? Frame_Outcome::Decoded : Frame_Outcome::Decode_Failed;
}

int32_t Display_Pipeline::Decoded_Frame(int16_t stream) const { return decoded_[Slot(stream)]; }

cDIBSection* Display_Pipeline::Frame_Picture(int16_t stream) { return frame_[Slot(stream)].get(); }

void Display_Pipeline::Forget_Decoded_Frames() { decoded_ = {}; }

// ---- Pictures made when they are next needed ----

bool Display_Pipeline::Pending_Valid(const Pending_Picture& pending, size_t slot) const {
    // Made from the stream's decoded frame, which must still be the one it was noted with (a
    // close, a failed decode or a forced reread leaves none).
    return pending.parity != 0 && pending.frame != 0 && decoded_[slot] == pending.frame &&
           Has_Bitmap(frame_[slot].get());
}

// Makes the postponed field picture if its frame is still held. The note is dropped either way, so
// after Forget_Decoded_Frames the field picture keeps its old pixels.
void Display_Pipeline::Settle_Field_Picture(size_t slot) {
    Pending_Picture& pending = field_pending_[slot];
    if (Pending_Valid(pending, slot) && Has_Bitmap(field_[slot].get()))
        platform::deinterlaceFrame2(View_Of(*frame_[slot]), View_Of(*field_[slot]), pending.parity);
    pending = {};
}

// On return turned_ is not null, so callers can paint it at once; without a valid note it holds
// what it held before, or no bitmap if it is new.
void Display_Pipeline::Settle_Turned_Picture() {
    if (turned_pending_stream_ != 0) {
        const size_t slot = Slot(turned_pending_stream_);
        if (Pending_Valid(turned_pending_, slot)) Turn_Into_Turned_Picture(*frame_[slot], turned_pending_.parity);
    }
    turned_pending_ = {};
    turned_pending_stream_ = 0;
    if (!turned_) turned_ = std::make_unique<cDIBSection>();
}

void Display_Pipeline::Frame_Changes(size_t slot, bool turned_now) {
    // The turned picture still to be made from this frame is made now, unless the draw that
    // changes the frame makes a new one anyway; the field picture is always made anew.
    if (turned_pending_stream_ == static_cast<int16_t>(slot + 1)) {
        if (!turned_now) Settle_Turned_Picture();
        turned_pending_ = {};
        turned_pending_stream_ = 0;
    }
    field_pending_[slot] = {};
}

// A 720 x 480 frame needs a turned picture 480 wide and 720 high, so going from 576 rows to 480
// remakes the bitmap; frames of one size reuse it.
void Display_Pipeline::Turn_Into_Turned_Picture(cDIBSection& frame, int16_t parity) {
    if (!turned_) turned_ = std::make_unique<cDIBSection>();
    // The turned field: frame height wide, frame width high (also for NTSC frames).
    if (!Has_Bitmap(turned_.get()) || turned_->Width() != frame.Height() || turned_->Height() != frame.Width())
        Make_Picture(*turned_, frame.Height(), frame.Width());
    // What Rotate90 makes of the field picture, in one pass over the frame.
    platform::Turn_Field(View_Of(frame), View_Of(*turned_), parity);
}

void Display_Pipeline::Renew_Turned_Picture() {
    if (!turned_) turned_ = std::make_unique<cDIBSection>();
    turned_->Create(576, 720);
}

// ---- Showing a field ----

void Display_Pipeline::Show_Field(QPaintDevice& box, int16_t stream, int16_t parity, bool rotate, bool decoded,
                                  const QRect& turned_place, bool frame_size_box) {
    const size_t slot = Slot(stream);
    if (!frame_[slot] || !field_[slot]) Raise(errObjectNotSet);
    cDIBSection& frame = *frame_[slot];
    if (rotate && decoded) {
        // Both notes are written before the direct turn is tried, because the fallback below has
        // Settle_Turned_Picture make the picture from turned_pending_. After a successful direct
        // turn they stay, for a later Repaint or Paint_Field to use.
        field_pending_[slot] = {parity, decoded_[slot]};
        turned_pending_ = {parity, decoded_[slot]};
        turned_pending_stream_ = stream;
        QImage* image = Blit_Target(box);
        if (image == nullptr || !platform::Turn_Field_Into_Image(View_Of(frame), parity, *image, turned_place)) {
            Settle_Turned_Picture();
            Paint_Into_Box(*turned_, box, turned_place);
        }
        return;
    }
    // Upright, or with no decoded frame to note, the field picture is made at once; clearing its
    // note keeps a later settle from making an older field over it.
    platform::deinterlaceFrame2(View_Of(frame), View_Of(*field_[slot]), parity);
    field_pending_[slot] = {};
    if (rotate) {
        // The older note must go, or the next settle could turn a previous field over the one made
        // here.
        turned_pending_ = {};
        turned_pending_stream_ = 0;
        Turn_Into_Turned_Picture(frame, parity);
        Paint_Into_Box(*turned_, box, turned_place);
    } else {
        Paint_Field(box, stream, frame_size_box);
    }
}

void Display_Pipeline::Paint_Field(QPaintDevice& box, int16_t stream, bool frame_size_box) {
    const size_t slot = Slot(stream);
    if (!field_[slot]) Raise(errObjectNotSet);
    Settle_Field_Picture(slot);
    cDIBSection& field = *field_[slot];
    if (frame_size_box) {
        field.DIB_DrawDib2(box, 0, 0, platform::kDvWidth, platform::kDvPalHeight);
        return;
    }
    Paint_Into_Box(field, box, QRect(0, 0, box.width(), box.height()));
}

void Display_Pipeline::Repaint(QPaintDevice& box, bool rotate, const QRect& turned_place) {
    if (rotate) {
        Settle_Turned_Picture();
        Paint_Into_Box(*turned_, box, turned_place);
        return;
    }
    // The stream is 0 until a field has been shown; Forget_Shown_Field leaves it alone, so a
    // repaint stays on the same stream.
    const size_t slot = Slot(shown_.stream != 0 ? shown_.stream : int16_t{1});
    auto& field = field_[slot];
    if (!field) field = std::make_unique<cDIBSection>();
    Settle_Field_Picture(slot);
    Paint_Into_Box(*field, box, QRect(0, 0, box.width(), box.height()));
}

// ---- The field the box shows ----

bool Display_Pipeline::Shows(int32_t field, int16_t stream, int32_t frame_in_buffer) const {
    return field != 0 && field == shown_.field && stream == shown_.stream && !shown_.line_doubled &&
           frame_in_buffer == shown_.frame;
}

void Display_Pipeline::Field_Shown(int32_t field, int16_t stream, int32_t frame_in_buffer) {
    shown_ = {field, stream, frame_in_buffer, false};
}

// Leaves shown_.frame as it was: Shows answers false while line_doubled is set, so the old number
// cannot match, and Field_Shown replaces both.
void Display_Pipeline::Line_Doubled_Field_Shown(int32_t field, int16_t stream) {
    shown_.field = field;
    shown_.stream = stream;
    shown_.line_doubled = true;
}

}  // namespace kv
