// Writing the cameras' buffers into the recording and keeping its header record.
#include "dormant/Cls_DVmulti_writer.h"

#include "platform/dialogs.h"
#include "recording/DV_extra_data.h"
#include "recording/file_numbers.h"
#include "support/byte_helpers.h"
#include "support/errors.h"
#include "support/file_helpers.h"
#include "support/globals.h"
#include "support/time_helpers.h"
#include "support/trace.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace kv {
namespace {

constexpr int64_t Frame_Bytes = PAL_Frame_Bytes;
constexpr int64_t Record_Bytes = VDV_header::Size;

// The capture record at Extra_Data_Offset of a frame.
DV_extra_data Capture_Record_Of(std::span<const uint8_t> frame) {
    if (Extra_Data_Offset < 0 || static_cast<size_t>(Extra_Data_Offset) + DV_extra_data::Size > frame.size())
        Raise(errSubscript);
    DV_extra_data record;
    std::memcpy(record.bytes.data(), frame.data() + Extra_Data_Offset, DV_extra_data::Size);
    return record;
}

bool Has_Tag(const DV_extra_data& record) { return std::memcmp(record.bytes.data(), DV_extra_data::Tag, 4) == 0; }

}  // namespace

Cls_DVmulti_writer::Cls_DVmulti_writer(DVmulti_writer_Events* events) : m_events(events) {
    Trace_Line("*Cls_DVmulti_writer Initialize");
    m_rotated = false;
    m_header.Magic("VNDV");
    m_header.Record_Length(static_cast<int32_t>(Record_Bytes));
    m_header.Heat_Tag("HEID");
}

Cls_DVmulti_writer::~Cls_DVmulti_writer() { Close_File(); }

void Cls_DVmulti_writer::Write_DV_streams2(std::span<Capture_Buffers* const> captures, bool append) {
    guarded("Write_DV_streams2 of Class Module Cls_DVmulti_writer", [&] { Write_Body(captures, append); });
}

void Cls_DVmulti_writer::Write_Body(std::span<Capture_Buffers* const> captures, bool append) {
    if (!append) {
        Kill_File(m_filename, true);
        // A new recording is never written into what is left of an old one.
        if (FileExists(m_filename)) Raise(errPermissionDenied);
    }
    if (captures.empty()) return;
    const int16_t cameras = to_int16(static_cast<int64_t>(captures.size()));
    // The recording object reads at most this many streams.
    if (cameras > Max_Video_Streams) Raise(errSubscript, "A recording holds at most 5 camera streams");

    int32_t first_started = 0;
    if (m_file_num == 0) m_file_num = Take_Free_File_Number();
    m_file = Binary_File(m_filename, FileExists(m_filename) ? Binary_File::Mode::Read_Write : Binary_File::Mode::Create_New);
    m_file_length = m_file.size();

    const int32_t buffers = captures.front()->Buff_num();
    if (buffers <= 0) return;

    // The record to write: a new file's is the writer's own; in a file that holds one already,
    // only the counts, the start, the marker and the heat entries' parts this writer was told
    // are this call's, and everything else in it (what another writer stored, the clip's
    // selection) stays as the file has it.
    VDV_header record;
    const int64_t frames_before = Frames_In_File(cameras, record);
    Put_Told_Heat_Entries(record);
    int64_t position = Record_Bytes + frames_before * cameras * Frame_Bytes;
    bool marker_found = false;
    bool marker_too_far = false;
    std::vector<uint8_t> frame(static_cast<size_t>(Frame_Bytes));

    for (int32_t d = 1; d <= buffers; ++d) {
        const int64_t field = 2 * (frames_before + d);
        for (int16_t c = 0; c < cameras; ++c) {
            const std::span<const uint8_t> buffer = captures[static_cast<size_t>(c)]->get_Buffaddr(d);
            if (buffer.size() < frame.size()) Raise(errSubscript);
            const DV_extra_data capture = Capture_Record_Of(buffer);
            if (!Has_Tag(capture)) {
                MsgBox("SSCD fail", platform::vbOKOnly);
            } else {
                if (capture.Started_count() > 0 && first_started == 0) first_started = d;
                if (capture.Marker_flag()) {
                    marker_found = true;
                    if (field > INT16_MAX)
                        marker_too_far = true;
                    else
                        record.Marker_Field(static_cast<int16_t>(field));
                }
            }
            std::memcpy(frame.data(), buffer.data(), frame.size());
            m_file.write_at(position, frame.data(), frame.size());
            position += Frame_Bytes;
            const int16_t percent = CInt(static_cast<double>(d) * 100.0 / buffers);
            if (percent % 10 == 0 && m_events != nullptr) m_events->PercentDone(percent);
        }
    }

    // A new file's start field is 0: a new recording takes its own start.
    if (first_started > 0 && record.Heat_Start_Field() == 0)
        record.Heat_Start_Field(to_int32(2 * (frames_before + first_started)));
    record.Stream_Count(cameras);
    record.Frame_Count(to_int32(frames_before + buffers));
    m_file.write_at(0, record.bytes.data(), record.bytes.size());
    Take_Counts_And_Fields(record);
    if (!append && (first_started > 0 || marker_found))
        Trace_Line("*Write_DV_streams2, rewritten DV_header ++++++++++++++++++++++++++");
    m_file.close();
    if (marker_too_far) Raise(errOverflow, "Marker beyond field 32767 not stored");
}

int64_t Cls_DVmulti_writer::Frames_In_File(int16_t streams, VDV_header& record) {
    if (m_file_length == 0) {
        // A new recording: its record comes first, and its start and marker are its own.
        record = m_header;
        record.Heat_Start_Field(0);
        record.Marker_Field(0);
        record.Stream_Count(streams);
        record.Frame_Count(0);
        m_file.write_at(0, record.bytes.data(), record.bytes.size());
        return 0;
    }
    if (m_file.read_filled(0, record.bytes.data(), record.bytes.size()) < record.bytes.size() ||
        record.Magic() != "VNDV" || record.Record_Length() != Record_Bytes || record.Stream_Count() != streams)
        Raise(errInvalidCall, "The file is no recording of " + std::to_string(streams) + " camera streams");
    // Only whole frames of every stream count: a part left by a write that failed is overwritten.
    return (m_file_length - Record_Bytes) / (streams * Frame_Bytes);
}

void Cls_DVmulti_writer::Take_Counts_And_Fields(const VDV_header& record) {
    m_header.Stream_Count(record.Stream_Count());
    m_header.Frame_Count(record.Frame_Count());
    m_header.Heat_Start_Field(record.Heat_Start_Field());
    m_header.Marker_Field(record.Marker_Field());
}

void Cls_DVmulti_writer::Put_Told_Heat_Entries(VDV_header& record) const {
    for (int16_t heat = 0; heat < VDV_header::Heat_Entries; ++heat) {
        const auto told = static_cast<size_t>(heat);
        if (m_heat_id_told[told])
            std::memcpy(record.Heat_ID_Bytes(heat), m_header.Heat_ID_Bytes(heat), VDV_header::Heat_ID_Size);
        if (m_heat_start_told[told]) record.Heat_Start_Tick(heat, m_header.Heat_Start_Tick(heat));
    }
}

void Cls_DVmulti_writer::Set_Heat_start() { m_heat_start_tick = Get_Mill_Tick(); }

void Cls_DVmulti_writer::Heat_ID(int16_t heat, const std::string& id) {
    String_To_Bytes(id, m_header.Heat_ID_Bytes(heat), VDV_header::Heat_ID_Size);
    // An empty ID leaves the entry's bytes as they are.
    if (!id.empty()) m_heat_id_told[static_cast<size_t>(heat)] = true;
}

void Cls_DVmulti_writer::Heat_Start(int16_t heat, int32_t tick) {
    m_header.Heat_Start_Tick(heat, tick);
    m_heat_start_told[static_cast<size_t>(heat)] = true;
}

int32_t Cls_DVmulti_writer::Heat_Start_Correction(int16_t heat) const { return m_header.Heat_Start_Correction(heat); }

void Cls_DVmulti_writer::goal_line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    const int16_t narrowed[4] = {to_int16(x1), to_int16(y1), to_int16(x2), to_int16(y2)};
    std::copy(std::begin(narrowed), std::end(narrowed), std::begin(m_goal_line));
}

int64_t Cls_DVmulti_writer::File_size() const { return Large_File_Size(m_filename); }

void Cls_DVmulti_writer::Close_File() {
    m_file.close();
    Release_File_Number(m_file_num);
    m_file_num = 0;
}

}  // namespace kv
