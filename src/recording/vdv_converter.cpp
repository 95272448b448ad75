#include "recording/vdv_converter.h"

#include "platform/dialogs.h"
#include "recording/binary_file.h"
#include "recording/cls_AVI_handler.h"
#include "recording/qd_file_records.h"
#include "support/byte_helpers.h"
#include "support/errors.h"
#include "support/file_helpers.h"

#include <QCursor>
#include <QGuiApplication>
#include <algorithm>
#include <vector>

namespace kv {
namespace {

constexpr const char* Heat_1_ID = "h99";

// The hourglass while the frames are copied.
class Wait_Cursor {
public:
    Wait_Cursor() : shown_(qGuiApp != nullptr) {
        if (shown_) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~Wait_Cursor() {
        if (shown_) QGuiApplication::restoreOverrideCursor();
    }
    Wait_Cursor(const Wait_Cursor&) = delete;
    Wait_Cursor& operator=(const Wait_Cursor&) = delete;

private:
    bool shown_;
};

}  // namespace

void VDV_Converter::item_convert_Click() {
    guarded("item_convert_Click of Form Frm_kanot_2", [&] {
        platform::OpenFileRequest request;
        request.filter = "Kelvaron Files (*.vdv)|*.vdv";
        const std::string path = platform::dialogs().open_file(request);
        if (path.empty()) return;
        // A conversion that failed has said why; only a whole recording is counted.
        const std::optional<int32_t> frames = Convert(path);
        if (frames) MsgBox(std::to_string(*frames) + " frames converted!", platform::vbOKOnly);
    });
}

std::string VDV_Converter::QD2_Path_Of(const std::string& vdv_path) {
    const size_t name_start = vdv_path.find_last_of('/') == std::string::npos ? 0 : vdv_path.find_last_of('/') + 1;
    const size_t dot = vdv_path.rfind('.');
    if (dot == std::string::npos || dot < name_start) return vdv_path + ".qd2";
    return vdv_path.substr(0, dot + 1) + "qd2";
}

bool VDV_Converter::Make_Room_For(const std::string& new_path) {
    if (!FileExists(new_path)) return true;
    // An existing recording is never replaced without the operator's word.
    if (MsgBox(new_path + " already exists. Replace it?",
               platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2) != platform::vbYes)
        return false;
    return Kill_File(new_path, false);
}

std::optional<int32_t> VDV_Converter::Convert(const std::string& vdv_path) {
    Binary_File old_file(vdv_path, Binary_File::Mode::Read);
    Old_VDV_header record;
    old_file.read_filled(0, record.bytes.data(), record.bytes.size());
    int64_t position = record.Record_Length();
    if (position < 0) Raise(63);  // bad record number: no frame can begin there

    const std::string new_path = QD2_Path_Of(vdv_path);
    if (Same_File(vdv_path, new_path)) {
        MsgBox("Can't convert a file into itself: " + vdv_path, platform::vbOKOnly);
        return std::nullopt;
    }
    if (open_recording_.Holds_File_At(new_path)) {
        MsgBox("Can't convert into " + new_path + ": it is the recording open in the main window. Close it first.",
               platform::vbOKOnly | platform::vbExclamation);
        return std::nullopt;
    }
    if (!Make_Room_For(new_path)) return std::nullopt;

    cls_AVI_handler recording;
    recording.File_name(new_path);
    // Without the new file nothing is written anywhere (Create_File has said why).
    if (!recording.Create_File()) return std::nullopt;
    // From here the new file is this conversion's own: unless it holds every frame and its
    // header, it is given up again, so that no recording is left that would pass for the old one.
    std::string failure;
    int32_t frames = 0;
    try {
        failure = Fill_New_Recording(old_file, record, position, recording, frames);
    } catch (const std::exception&) {
        failure = As_Runtime_Error(std::current_exception()).description();
    }
    old_file.close();
    if (failure.empty()) return frames;
    const bool removed = recording.Discard_New_File();
    MsgBox(Conversion_Failed_Text(vdv_path, new_path, failure, removed), platform::vbOKOnly | platform::vbExclamation);
    return std::nullopt;
}

std::string VDV_Converter::Fill_New_Recording(Binary_File& old_file, const Old_VDV_header& record, int64_t position,
                                              cls_AVI_handler& recording, int32_t& frames) {
    const std::string header_not_written = "the header of the new recording could not be written";
    recording.Initiate_file();
    recording.Write_QDX_header();
    {
        const Wait_Cursor hourglass;
        std::vector<uint8_t> frame(static_cast<size_t>(PAL_Frame_Bytes));
        // Whole frames only: a part at the end of the file is dropped.
        while (old_file.read_at(position, frame.data(), frame.size()) == frame.size()) {
            Check_DV_Header(frame.data());
            const std::string frame_not_written = "frame " + std::to_string(int64_t{frames} + 1) + " could not be written";
            try {
                if (!recording.Append_frame(frame)) return frame_not_written;
            } catch (const std::exception&) {
                return frame_not_written + " (" + As_Runtime_Error(std::current_exception()).description() + ")";
            }
            frames = to_int32(int64_t{frames} + 1);
            position += PAL_Frame_Bytes;
        }
    }

    recording.Set_Goal_Line(record.Goal(0), record.Goal(1), record.Goal(2), record.Goal(3));
    if (!recording.rotated(true)) return header_not_written;
    recording.Show_goalline(true);
    recording.Lanes_flipped(record.Lanes_Flipped());
    if (!recording.Lanes_locked(true)) return header_not_written;
    // The old record holds ten lane positions, whatever its lane count says.
    const int16_t lanes = std::clamp<int16_t>(record.Lane_Count(), 0, Old_VDV_header::Lane_Slots);
    if (!recording.Lane_count(lanes)) return header_not_written;
    recording.Start_local_mill(1, record.Start_Local_Mill());
    recording.Heat_ID(1, Heat_1_ID);
    if (!recording.Event_name(record.Event_Name())) return header_not_written;
    // The capture time is the header's creation date; it is not written to the file until the
    // recording is closed.
    recording.Capture_time(record.Capture_Time());
    for (int16_t lane = 1; lane <= lanes; ++lane)
        recording.File_Lane_Pos(lane, record.Lane_X(lane), record.Lane_Y(lane));
    if (!recording.Close_File()) return header_not_written;
    return {};
}

std::string VDV_Converter::Conversion_Failed_Text(const std::string& vdv_path, const std::string& new_path,
                                                  const std::string& failure, bool removed) {
    return "Converting " + vdv_path + " failed: " + failure + ". No recording was made" +
           (removed ? ": " + new_path + " was removed." : ".") + " " + vdv_path + " is unchanged.";
}

}  // namespace kv
