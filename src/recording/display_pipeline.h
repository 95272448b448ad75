#pragma once
// The field display's pictures and what they hold, an object the recording object owns: per
// camera stream (1 to 3) the decoded frame and that frame's field as a full-height picture; the
// turned picture of the rotated view; the field and turned pictures still to be made from a
// decoded frame when something next needs them (the rotated view turns the field straight into
// the picture box and shows neither); and the field the box shows, which a repaint paints again
// without reading or decoding.
//
// The recording object reads the frames and decodes them (Take_Frame hands it the picture to
// decode into); everything after the decode happens here.
#include "support/cDIBSection.h"

#include <QRect>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class QPaintDevice;

namespace kv {

class Display_Pipeline {
public:
    static constexpr int16_t Streams = 3;

    // Error 9 for a stream outside 1 to 3; every member that takes a stream checks it.
    static void Check_Stream(int16_t stream);

    // ---- The decoded frame of each stream ----

    // Makes the stream's frame and field pictures for frames of `height` rows (720 wide);
    // pictures of another height are made anew and hold no frame.
    void Make_Stream_Pictures(int16_t stream, int32_t height);

    enum class Frame_Outcome {
        Kept,           // the picture held the frame already
        Decoded,        // the frame was decoded into the picture
        Read_Failed,    // no frame: the picture is black
        Decode_Failed,  // the frame did not decode: the picture is black
    };
    // Brings the stream's decoded frame to `frame`, the frame in the recording's buffer, or to
    // none (0: the read failed) with a black picture. A frame the picture holds is kept: a
    // stream's frame is decoded once however many of its fields are drawn. `decode` decodes the
    // buffer into the picture it is given and says whether that worked; a picture that did not
    // decode holds no frame. With `turned_now` the draw that changes the frame turns the new one
    // at once, so a turned picture still to be made from the old one is not made. The stream's
    // pictures must have been made (error 91).
    Frame_Outcome Take_Frame(int16_t stream, int32_t frame, bool turned_now,
                             const std::function<bool(cDIBSection&)>& decode);
    // The frame whose decoded picture the stream holds; 0 when none.
    int32_t Decoded_Frame(int16_t stream) const;
    // The stream's decoded-frame picture; null before the stream's first field.
    cDIBSection* Frame_Picture(int16_t stream);
    // Every stream decodes its next frame again (a forced reread, a close). What the pictures
    // hold can then no longer be made into a pending field or turned picture.
    void Forget_Decoded_Frames();

    // ---- Showing a field ----

    // Shows field `parity` (1 or 2) of the stream's decoded frame in the box. Unrotated, the
    // field picture is made and painted (Paint_Field). Rotated, the field goes turned into
    // `turned_place`; when `decoded` (the picture holds the frame), straight from the decoded
    // frame, and the field and turned pictures are made only when something next needs them.
    void Show_Field(QPaintDevice& box, int16_t stream, int16_t parity, bool rotate, bool decoded,
                    const QRect& turned_place, bool frame_size_box);
    // Paints the stream's field picture (made first when it is pending) over the whole box, or,
    // with `frame_size_box`, at 720 x 576 from its top left corner.
    void Paint_Field(QPaintDevice& box, int16_t stream, bool frame_size_box);
    // Paints the field drawn last again: the turned picture into `turned_place`, or the field
    // picture of the stream drawn last (stream 1 before any) over the whole box.
    void Repaint(QPaintDevice& box, bool rotate, const QRect& turned_place);
    // Makes the turned picture anew, empty and 576 x 720, so nothing of the recording before
    // shows in it (every open).
    void Renew_Turned_Picture();

    // ---- The field the box shows ----

    // The field drawn last and on the box whole (0 when none: nothing drawn yet, a failed draw,
    // a close), its stream, the frame that was in the buffer then, and whether the line-doubling
    // form (Draw_field) showed it.
    int32_t Shown_Field() const { return shown_.field; }
    int16_t Shown_Stream() const { return shown_.stream; }
    bool Shown_Line_Doubled() const { return shown_.line_doubled; }
    // True when field `field` of the stream is on the box, shown by Draw_field_3, and the buffer
    // still holds the frame it was drawn from (whose capture record gives the field's time).
    bool Shows(int32_t field, int16_t stream, int32_t frame_in_buffer) const;
    // Draw_field_3 drew a field (0: the draw failed and nothing is shown whole).
    void Field_Shown(int32_t field, int16_t stream, int32_t frame_in_buffer);
    // Draw_field drew a field.
    void Line_Doubled_Field_Shown(int32_t field, int16_t stream);
    // Until a field is on the box, nothing is repainted as if it were.
    void Forget_Shown_Field() { shown_.field = 0; }

private:
    // A picture still to be made from the stream's decoded frame.
    struct Pending_Picture {
        int16_t parity = 0;  // the field still to be made; 0 when the picture is up to date
        int32_t frame = 0;   // the decoded frame it is made from
    };
    struct Shown {
        int32_t field = 0;
        int16_t stream = 0;
        int32_t frame = 0;
        bool line_doubled = false;
    };

    static size_t Slot(int16_t stream);
    bool Pending_Valid(const Pending_Picture& pending, size_t slot) const;
    void Settle_Field_Picture(size_t slot);
    void Settle_Turned_Picture();
    // The decoded frame of a stream is about to change.
    void Frame_Changes(size_t slot, bool turned_now);
    void Turn_Into_Turned_Picture(cDIBSection& frame, int16_t parity);

    std::array<std::unique_ptr<cDIBSection>, Streams> frame_;  // per stream, made on use
    std::array<std::unique_ptr<cDIBSection>, Streams> field_;  // per stream, made on use
    std::array<int32_t, Streams> decoded_{};
    std::unique_ptr<cDIBSection> turned_;  // 576 x 720, made anew by every open
    std::array<Pending_Picture, Streams> field_pending_{};
    Pending_Picture turned_pending_{};
    int16_t turned_pending_stream_ = 0;
    Shown shown_;
};

}  // namespace kv
