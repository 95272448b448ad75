#pragma once
// The converter of older recordings: turns a vdv file into a qd2 recording in the same folder,
// written through a recording object of its own (never the program's Current_Recording()). The
// recording open in the main window is never its target: replacing that file would leave the
// window on a deleted file whose later stores are lost.
// The new recording holds every whole frame of the old file, the default header with the old
// record's goal line, lane flip, lane count and positions, heat start, event name and capture
// time, heat 1 named "h99", the picture rotated, the goal line shown and the lanes locked.
//
// The main window's Specials > "Convert file" runs item_convert_Click; its prompts go through
// the dialog seam, so the whole command runs without a window.
#include <cstdint>
#include <optional>
#include <string>

namespace kv {

class Binary_File;
class cls_AVI_handler;
struct Old_VDV_header;

class VDV_Converter {
public:
    // `open_recording`: the recording the main window has open, which is never replaced.
    explicit VDV_Converter(const cls_AVI_handler& open_recording) : open_recording_(open_recording) {}

    // The menu command: asks for the vdv file, converts it and shows the number of frames
    // converted. Failures are reported and end the command.
    void item_convert_Click();

    // Converts the vdv file at `vdv_path`; the number of frames written, or nothing when no
    // recording was made (an existing qd2 kept, the new file not created, the new path naming
    // the open recording, or the new recording could not take every frame and its header: then
    // the new file is removed again and the operator told why; the vdv file is only read).
    std::optional<int32_t> Convert(const std::string& vdv_path);

    // The old path with the text after the last "." of its file name replaced by "qd2"
    // (".qd2" added when the file name has no ".").
    static std::string QD2_Path_Of(const std::string& vdv_path);

    // "Converting <vdv> failed: <why>. No recording was made: <qd2> was removed. <vdv> is unchanged."
    static std::string Conversion_Failed_Text(const std::string& vdv_path, const std::string& new_path,
                                              const std::string& failure, bool removed);

private:
    // Lays out the new recording, copies every whole frame from `position` on and writes the
    // header; empty when the recording holds them all, else what could not be written. `frames`
    // counts the frames written.
    static std::string Fill_New_Recording(Binary_File& old_file, const Old_VDV_header& record, int64_t position,
                                          cls_AVI_handler& recording, int32_t& frames);
    // Asks before an existing file of the new name is deleted; true when the way is clear.
    static bool Make_Room_For(const std::string& new_path);

    const cls_AVI_handler& open_recording_;
};

}  // namespace kv
