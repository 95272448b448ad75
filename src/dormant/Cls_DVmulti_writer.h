#pragma once
// The capture side's writer of a multi-camera recording in the vdv layout: it drains the frame
// buffers of several capturing cameras into one file, interleaved (buffer 1 of every camera,
// then buffer 2 of every camera, ...), checks each frame's capture record, reports its progress
// and keeps the file's header record up to date.
//
// The file it writes is one the recording object opens: the 21974-byte header record ("VNDV",
// record length, stream count, frame count per stream, the heat's start field, the marker
// field and the heat block) comes first and the frames follow it. Every call, appending or
// not, writes the record with the counts of what the file now holds, so a recording written as
// one call or as a first call and appending calls opens with all its frames. A new file gets
// the writer's whole record; in a file that holds one, a call changes only the counts, the start,
// the marker and the heat IDs and heat starts this writer was told, so whatever else another
// writer stored (heat entries, corrections) and the clip's selection that the recording object
// stored stay.
#include "recording/binary_file.h"
#include "recording/qd_file_records.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace kv {

// A capturing camera as the writer sees it (the capture objects, which lie outside the
// workstation, answer these two members).
class Capture_Buffers {
public:
    virtual ~Capture_Buffers() = default;
    // How many frame buffers it holds.
    virtual int32_t Buff_num() = 0;
    // The DV frame of buffer `buffer` (1-based): at least 144000 bytes.
    virtual std::span<const uint8_t> get_Buffaddr(int32_t buffer) = 0;
};

// Who listens to the writer's progress.
class DVmulti_writer_Events {
public:
    virtual ~DVmulti_writer_Events() = default;
    // The percentage of buffers written, at every buffer whose rounded percentage is a
    // multiple of 10, once per camera.
    virtual void PercentDone(int16_t percent) = 0;
};

class Cls_DVmulti_writer {
public:
    // Sends "*Cls_DVmulti_writer Initialize"; the header record holds the magic, the record
    // length and the heat tag "HEID".
    explicit Cls_DVmulti_writer(DVmulti_writer_Events* events = nullptr);
    ~Cls_DVmulti_writer();
    Cls_DVmulti_writer(const Cls_DVmulti_writer&) = delete;
    Cls_DVmulti_writer& operator=(const Cls_DVmulti_writer&) = delete;

    // Writes every buffer of every camera into the named file: a new file unless `append`,
    // else behind the frames the file holds. The frame count of the first camera is used for
    // all. A frame whose capture record lacks "SSCD" shows "SSCD fail" and is written all the
    // same. The first buffer whose record marks the heat as started sets the start field (when
    // the file has none yet) and the last one with the marker flag the marker field, both as
    // field numbers of the file (twice the frame number); a marker beyond the field's 16 bits
    // is reported once the frames and the header record are written, and not stored. More
    // cameras than a recording holds, a buffer shorter than a frame and a file that holds no
    // such header record are refused. Failures go to the error report while error trapping is
    // on (the file is then left open until Close_File).
    void Write_DV_streams2(std::span<Capture_Buffers* const> captures, bool append);
    // Heat start tick := the millisecond tick now.
    void Set_Heat_start();
    // Heat entry 0 to 3 (error 9 for any other): the ID's bytes (zero-filled, and copied when
    // the text fits 10 bytes), the start tick, the start correction.
    void Heat_ID(int16_t heat, const std::string& id);
    void Heat_Start(int16_t heat, int32_t tick);
    int32_t Heat_Start_Correction(int16_t heat) const;
    void filename(const std::string& path) { m_filename = path; }
    const std::string& filename() const { return m_filename; }
    void Start_Cam(int16_t camera) { m_Start_Cam = camera; }
    void Club_Speed(int16_t speed) { m_Club_Speed = speed; }
    void Player_name(const std::string& name) { m_Player_name = name; }
    void Company_name(const std::string& name) { m_Company_name = name; }
    void Model_FileName(const std::string& name) { m_Model_FileName = name; }
    void DV_Comment_Text(const std::string& text) { m_DV_Comment_Text = text; }
    void rotated(bool on) { m_rotated = on; }
    void Lanes_flipped(bool on) { m_Lanes_flipped = on; }
    void Lanes_locked(bool on) { m_Lanes_locked = on; }
    void Show_goalline(bool on) { m_Show_goalline = on; }
    // Stored as four 16-bit values; error 6 beyond them.
    void goal_line(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    // The size of the named file; error 53 when it is missing.
    int64_t File_size() const;
    // Closes the file and gives its number back.
    void Close_File();
    void Trigger() {}

    // What the object holds, for its callers and tests.
    const VDV_header& Header_Record() const { return m_header; }
    int16_t File_Number() const { return m_file_num; }
    int64_t File_Length() const { return m_file_length; }
    int32_t Heat_Start_Tick() const { return m_heat_start_tick; }
    bool Is_Rotated() const { return m_rotated; }

private:
    void Write_Body(std::span<Capture_Buffers* const> captures, bool append);
    // The frames per stream that the open file holds whole behind its header record, and in
    // `record` the record to update: the one the file holds, or for a file that is still empty
    // the writer's own, which is then written into it.
    int64_t Frames_In_File(int16_t streams, VDV_header& record);
    // The object's record takes the counts, the start and the marker the file was given.
    void Take_Counts_And_Fields(const VDV_header& record);
    // The heat IDs and heat starts this writer was told go into `record`.
    void Put_Told_Heat_Entries(VDV_header& record) const;

    DVmulti_writer_Events* m_events;
    std::string m_DV_Comment_Text;
    int32_t m_heat_start_tick = 0;
    bool m_Lanes_locked = false;
    bool m_Lanes_flipped = false;
    bool m_rotated = false;
    bool m_Show_goalline = false;
    std::string m_Model_FileName;
    std::string m_Player_name;
    std::string m_Company_name;
    int16_t m_Club_Speed = 0;
    int16_t m_Start_Cam = 0;
    int16_t m_goal_line[4] = {0, 0, 0, 0};
    VDV_header m_header;
    // Which heat entries' ID and start tick this writer was told (an empty ID changes nothing).
    std::array<bool, VDV_header::Heat_Entries> m_heat_id_told{};
    std::array<bool, VDV_header::Heat_Entries> m_heat_start_told{};
    int16_t m_file_num = 0;
    int64_t m_file_length = 0;
    std::string m_filename;
    Binary_File m_file;
};

}  // namespace kv
