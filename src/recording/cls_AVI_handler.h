#pragma once
// The recording object: the program's only door to a recording file. It opens a recording of
// one of five kinds (qd2 and qd1, vdv, AVI, raw DV), keeps the file open for binary access while
// the operator works on it, fetches one frame of one camera stream on request together with the
// frame's capture record, and owns the recording's header document, the AVI structure reader
// and index, the frame buffers, the display pipeline of the field display and the pictures
// used for decoding and whole frames.
//
// The program holds one instance, Current_Recording(); the converter of older recordings makes
// a second one for the recording it writes.
//
// The members are spread over several source files by concern:
//   cls_AVI_handler.cpp          creation, destruction, the one instance, small state getters
//   cls_AVI_handler_open.cpp     opening and closing, renaming, whole-file loading, stream layout
//   cls_AVI_handler_qd.cpp       the qd and vdv files: their header areas and stream flags
//   cls_AVI_handler_frames.cpp   frame reading and the per-frame capture record
//   cls_AVI_handler_avi.cpp      the AVI and raw DV containers
//   cls_AVI_handler_writer.cpp   writing the header back into the file, laying out new recordings
//   cls_AVI_handler_properties.cpp         the header fields as typed properties
//   cls_AVI_handler_properties_streams.cpp stream flags, selection rectangle, camera data
//   cls_AVI_handler_properties_analysis.cpp the other programs' fields: weight data, player
//                                           comment, reference model, the selected clip
//   cls_AVI_handler_display.cpp  decoding and the field display, whose pictures the display
//                                pipeline keeps (display_pipeline.h)
//   cls_AVI_handler_frame_display.cpp  whole frames (playback), one function per display mode
//   cls_AVI_handler_race_time.cpp  field numbering, frame timing and the race time of a field
//   cls_AVI_handler_utilities.cpp  benchmarks and picture utilities (nothing calls them)
//   cls_AVI_handler_dormant_writers.cpp  appended AVI chunks, frames written back, the copy
//                                into a new qd2 file (nothing calls them)
//   cls_AVI_handler_dog_race.cpp, _swing_trace.cpp, _swing_clip.cpp  the other programs'
//                                recording properties (nothing calls them)
//   cls_AVI_handler_description.cpp  the recording described in text, the AVI text stream
//
// File positions that the members keep (Frame_Position, the AVI chunk positions, XML_Start)
// count the file's first byte as 1; offsets count it as 0. Positions and sizes are 64-bit, frame
// and field counts 32-bit, so recordings of several hours work.
#include "header/Cls_XML_header.h"
#include "platform/dv_decoder.h"
#include "recording/AVI_chunk_walk.h"
#include "recording/DV_extra_data.h"
#include "recording/binary_file.h"
#include "recording/cls_IDX.h"
#include "recording/display_pipeline.h"
#include "recording/qd_file_records.h"
#include "recording/recording_kind.h"
#include "support/bitmap_info.h"
#include "support/cDIBSection.h"

#include <QRect>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

class QPaintDevice;
class QPainter;

namespace kv {

class clsAVIInfo;

// The switch under which Open_File reads the whole file once in blocks (nothing sets it).
inline bool Preread_Switch = false;

class cls_AVI_handler {
public:
    cls_AVI_handler();   // Class_Initialize
    ~cls_AVI_handler();  // Class_Terminate
    cls_AVI_handler(const cls_AVI_handler&) = delete;
    cls_AVI_handler& operator=(const cls_AVI_handler&) = delete;

    // ---- Events; no window handles them ----
    std::function<void(int32_t percentage)> Prereadpct;  // -1 when the preread has ended
    std::function<void()> StartPreread;
    std::function<void()> EndPreread;
    std::function<void(int32_t percentage)> Appendpct;
    std::function<void()> AppendFinished;

    // ---- Opening and closing (cls_AVI_handler_open.cpp) ----

    // Opens the named recording, closing any open one first; True when it is open. Refusals
    // and failures are shown in plain message boxes. `No_play` is not used.
    bool Open_File(const std::string& File_name, bool No_play = false);
    // Closes the open recording and resets the file state; nothing when none is open. Keeps
    // File_name, the stream count, the field count, the frame size in bytes, the header
    // document and the capture record. False when the header could not take the count of the
    // frames appended since the file was made (reported); true otherwise.
    bool Close_File();
    // Renames the open file within its folder and opens it again under the new name. False for a
    // name that exists (with a message) or that is not a plain file name.
    bool rename_file(const std::string& New_filename);
    int16_t file_num() const { return m_file_num; }
    // Open_File loads the whole file into memory while this is on (nothing sets it).
    void Read_to_Memory(bool on) { m_Read_to_Memory = on; }
    // Keeps the count and stores it as the header's stream count.
    void Num_write_streams(int16_t count);
    // The picture size of several camera streams side by side.
    void Set_Multi_Stream_Size();
    // The highest stream whose camera position is `pos`; 0 when none.
    int16_t stream_from_pos(int16_t pos) const;
    void Read_File_to_Memory();
    void Preread_File();
    // Draws a box of colour 0 from the top left corner to the picture box's width and height.
    void Fill_PBox(QPaintDevice& p_box);
    // The screen's device context on which Open_File makes its screen-compatible pictures.
    void set_Screen_HDC(QPainter* hDC) { m_Screen_HDC = hDC; }

    // ---- qd and vdv files (cls_AVI_handler_qd.cpp) ----

    // Reads the qd file header and loads the header document from the XML text after it. A text
    // longer than any recording's header (Largest_Header_Text) is not loaded: that refusal
    // (error 5) passes to the caller, which ends an open with its one message; other failures
    // go to the error report.
    void Get_QDX_header();
    // Writes the vdv header record back at the start of the open vdv file. A failure, as well as
    // an open file that is no vdv recording (whose first bytes are its own header) and a file
    // that does not hold the whole record before its first frame (a shorter record, or a file
    // shorter than the record), is shown in a message box and nothing is written. True when the
    // record was written.
    bool Rewrite_DV_header();
    // Fills the stream table of streams 1 to Num_Video_streams from the header document.
    void Read_Stream_Info();

    // ---- Frames and the capture record (cls_AVI_handler_frames.cpp) ----

    // Reads frame `wanted_frameno` (1-based; a larger number reads the last frame) of stream
    // `Stream_Number` (1-based) into the frame buffer and, for qd recordings, takes its capture
    // record. True when the frame is in the buffer. A frame that the file does not hold whole,
    // a frame number below 1 and a stream the recording does not have are failed reads: False,
    // and the buffer holds no bytes that could pass for the frame.
    bool Read_Frame(int32_t wanted_frameno, int16_t Stream_Number);
    // Takes the capture record of the frame in the buffer (qd and vdv recordings).
    void Do_Read_DV_extra_data();
    // Copies entry `frame` of the per-frame trace table into the current trace record; entries
    // that are not there are ignored.
    void Get_Current_Trace_data(int32_t frame);
    // Where the capture record lies in the frame buffer when it sits at Extra_Data_Offset; null
    // when the buffer is shorter.
    const uint8_t* Extra_Data_Addr() const;
    // Makes the next field or frame drawn of every stream decode again.
    void Force_Reread_Frame();
    std::string Read_Comment() const;
    // Puts the first 80 characters of `text` into the capture record's comment and writes the
    // record back into the file.
    void Write_comment(const std::string& text);
    // Writes the capture record back where it was read; nothing when the frame has none.
    void Rewrite_DV_Extra_data();
    bool Linear_buffer() const;
    int32_t xTime_stamp() const { return 0; }
    int16_t Lap_Count() const;
    bool is_Start_Cam() const { return false; }

    // The capture record of the frame in the buffer; none when that frame carries none (every
    // vdv, AVI and raw DV frame, a qd frame without the tag, a failed read, a new recording).
    // Without it the frame has no race time.
    const std::optional<DV_extra_data>& Capture_Record() const { return m_DV_extra_data; }
    // The frame stamp of the frame in the buffer (its capture clock rounded to 40 ms, less 10);
    // none exactly when Capture_Record() is none.
    std::optional<int32_t> Frame_Stamp() const { return m_Frame_Stamp; }
    // The DV bytes of the frame in the buffer (AVI: the chunk's data); empty when none.
    std::span<const uint8_t> Frame_Data() const;

    // ---- AVI and raw DV containers (cls_AVI_handler_avi.cpp) ----

    // Walks the AVI file's top-level chunks, noting the capture station's chunks and loading the
    // header document from a "QDXM" chunk. A header text longer than any recording's header
    // (Largest_Header_Text) is refused with error 5 and not loaded; an open then ends with its
    // message.
    void Parse_Chunks();
    // Loads the header document from the "QDXM" chunk; refuses a text that long the same way.
    void read_AVI_XML_string();
    // Reads the standard header block (RIFF, hdrl, avih, main header, first strl, strh, strf).
    void Read_Headers();
    // Reads the first 1001 bytes of a raw DV file into the chunk buffer.
    void find_DV_offset(const std::string& file_name);
    bool Has_Text_Stream() const { return !m_Second_Index.empty(); }
    bool is_DV();
    // The flags of index entry `frameno` (1-based); error 9 when there is none.
    uint32_t Index_flag(int32_t frameno) const;
    uint32_t Text_Length() const;
    const uint8_t* text_adress() const;
    std::span<const uint8_t> get_AVI_strh() const { return m_strh_Data; }
    std::span<const uint8_t> get_AVI_strf() const { return m_strf_Data; }
    const uint8_t* AVI_Chunk_addr() const { return m_avih_Chunk_Header.data(); }
    const uint8_t* AVIInfo_addr() const { return m_Main_AVI_Header.data(); }
    // The name of data channel `channel` (1-based) in the "VNA3" chunk, trailing blanks removed.
    std::string Data_Channel_Name(int16_t channel);
    // Writes the first 40 characters of `name`, padded with blanks, as that channel's name;
    // nothing when the chunk has no room for the channel.
    void Write_channel_name(int16_t channel, const std::string& name);
    void Close_AVIFunctions() {}
    // Sets the main AVI header's microseconds per frame for `fr` frames per second and writes
    // the header block back (open AVI files only).
    void Force_Framerate(int32_t fr);
    const std::vector<cls_IDX>& Video_Index() const { return m_Video_Index; }
    const std::vector<cls_IDX>& Second_Index() const { return m_Second_Index; }
    enum class Index_Base { None, Movi_Relative, Absolute, Iavs };
    Index_Base AVI_Index_Base() const { return m_Index_Base; }
    const AVI_Chunk_Positions& Chunk_Positions() const { return m_Chunk_Positions; }

    // ==== Writing: header rewrites and new recordings (cls_AVI_handler_writer.cpp) ====
    //
    // Every member that stores into the open file (header, vdv record, frames, capture records,
    // texts, chunks) first checks that the file's path still names the open file: one renamed
    // over it or its removal refuses the store, with a message that names the file and asks for
    // it to be opened again, and the member reports that nothing was stored (False, or nothing
    // written for one without a result).
    //
    // A header rewrite never truncates or creates the file: the new text is encoded first and
    // written only when it fits (a qd file: text and its 100 zero bytes before the "hdrend"
    // marker and the data offset; an AVI file: inside the data of its "QDXM" chunk), the length
    // field goes last and the file is flushed. A text that does not fit is refused with a
    // message and the file stays as it was.
    //
    // A new recording: File_name(path); Create_File; Initiate_file; Write_QDX_header;
    // Append_DV_frame for every frame; header changes; Close_File (adds the appended frames to
    // the header's frame count and writes the header).

    // Makes File_name as a new file and opens it; never over an existing file ("File already
    // exists!"). True when the new file is open.
    bool Create_File();
    // Lays out the header area of the new file: default header document, file header, header
    // text, the marker "hdrend" at offset 99999, data offset 100005. Nothing without an open file.
    void Initiate_file();
    // Writes the 20-byte file header ("QDX1", data offset, header text length). Nothing without
    // an open file.
    void Write_QDX_header();
    // Writes the header document into the file (a qd file that is not open is opened for the
    // rewrite and closed again). True when the file now holds the document; false when the
    // recording has no header, when the text does not fit or the open file is no longer the
    // file at its path (each with a message) and when writing failed (reported, the file
    // unchanged: a read-only recording is refused before any byte).
    bool Write_XML_header();
    // A change of the header that is stored at once: `change` changes the header document
    // (through the properties below), then the header is written into the file; true when the
    // file took it. Every change written at once goes through here. When the change fails, or
    // the write fails or is refused (a full disk, a header too long, a file no longer at its
    // path, a read-only file), the document goes back to what it was before the change, so
    // the windows show what the file holds and no later store writes anything of it. Changes
    // kept in memory until a later store, made before this one, stay.
    template <class Change>
    bool Store_Header_Change(Change&& change) {
        const Cls_XML_header::Saved_Document before = Header_Document().Save_Document();
        bool written = false;
        try {
            change();
            written = Write_XML_header();
        } catch (...) {
            Header_Document().Restore_Document(before);
            throw;
        }
        if (!written) Header_Document().Restore_Document(before);
        return written;
    }
    // Appends one PAL DV frame (its first 144000 bytes) at the end of the file being written;
    // opens File_name first when no file is open. True when the frame was written.
    bool Append_DV_frame(std::span<const uint8_t> frame_addr);
    // The same, but a failure to write passes to the caller instead of being reported.
    bool Append_frame(std::span<const uint8_t> frame_addr);
    // Gives up a new recording that could not be completed: closes it without storing anything
    // more and removes it (with what an unfinished header rewrite left beside it), as long as its
    // path still names the file this object made. True when it is gone.
    bool Discard_New_File();
    // Write the frame's 144000 bytes at the write position; the first reports a failure, the
    // second lets it pass to the caller.
    void Write_DV_frame(std::span<const uint8_t> frame_addr);
    void Write_frame(std::span<const uint8_t> frame_addr);
    int32_t DV_frames_appended() const { return m_DV_frames_appended; }
    bool File_Initiated() const { return m_File_Initiated; }
    // Replaces the header document by the default one and writes it; true when written.
    bool ReCreate_XML_header();
    // The serialised header document.
    std::string Get_DOM_string();
    void xFix_starttime() {}
    // Where the next frame goes (offset from 0).
    int64_t Write_Position() const { return m_Write_Position; }

    // ==== Header-backed recording properties (cls_AVI_handler_properties*.cpp) ====
    //
    // Typed views of the header document's fields. Setters marked [file] rewrite the header in
    // the file at once and return whether it was written (a change the file did not take is
    // put back, Store_Header_Change); every other setter changes only the document, and the
    // caller writes the header when it wants the change kept. No handler of
    // their own: a field the header lacks fails to the caller (error 91, 13 or 6).

    void Show_goalline(bool show);
    bool Show_goalline();
    // Stream 1's rotated flag as read at the last open (never for an AVI recording).
    bool rotated() const;
    bool rotated(bool on);  // [file] stream 1
    void Lanes_flipped(bool flipped);
    bool Lanes_flipped();
    bool Lanes_Visible();  // true when it cannot be read
    void Lanes_Visible(bool visible);
    std::string Event_name();
    bool Event_name(const std::string& name);  // [file]
    void Get_Goalline(int16_t& x1, int16_t& y1, int16_t& x2, int16_t& y2);
    void Set_Goal_Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    bool Fix_Goal_Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2);  // [file]
    // Sets the path and its suffix (letter case kept); opens nothing.
    void File_name(const std::string& path);
    std::string Computer_name();
    std::string Program_ID();
    std::string Program_Major();
    std::string Program_Minor();
    std::string Program_Revision();
    std::string OS_version();
    bool Start_Lane_Zero();
    void Start_Lane_Zero(bool zero);
    int16_t Start_lane();
    // The size of the file named by File_name; 0 for an empty name.
    int64_t File_size() const;
    void Read_only(bool on) { m_Read_only = on; }
    // The first byte of the current frame's DV data; null when no frame is in the buffer.
    const uint8_t* Frame_address() const;
    int16_t Lane_count();
    bool Lane_count(int16_t count);  // [file]
    void Num_Lanes(int16_t count);
    void File_Lane_Pos(int16_t lane, int32_t x, int32_t y);
    int16_t LaneX(int16_t lane);  // error 6 beyond 16 bits
    int16_t LaneY(int16_t lane);
    bool Lanes_locked();
    bool Lanes_locked(bool locked);  // [file]
    bool Lanes_reversed();
    void Lanes_reversed(bool reversed);
    bool is_Kelvaron();
    void Pelking(bool attach);
    // qd recordings, and AVI recordings with a "QDXM" chunk; the suffix in any letter case.
    bool Has_XML_header();

    // Heats and lanes.
    void Heat_ID(int16_t heat, const std::string& id);
    std::string Heat_ID(int16_t heat);  // a text of one blank reads as empty
    bool Update_Heat_ID(int16_t heat, const std::string& id);  // [file]
    void Heat_comment(int16_t heat, const std::string& comment);
    std::string Heat_comment(int16_t heat);
    void Heat_result(int16_t heat, int16_t lane, int32_t ms);
    int32_t Heat_result(int16_t heat, int16_t lane);
    void Heat_time(int16_t heat, int16_t lane, int32_t ms);
    int32_t Heat_time(int16_t heat, int16_t lane);  // 0 while there is no file name
    void Heat_Clicktime(int16_t heat, int16_t lane, int32_t tick);
    int32_t Heat_Clicktime(int16_t heat, int16_t lane);
    void Heat_Goalfield(int16_t heat, int16_t lane, int32_t field);
    int32_t Heat_Goalfield(int16_t heat, int16_t lane);
    void Start_local_mill(int16_t heat, int32_t ms);
    void Start_PC_mill(int16_t heat, int32_t ms);
    bool Heat_Start_Correction(int16_t heat, int32_t ms);  // [file]
    int32_t Heat_Start_Correction(int16_t heat);
    // Heat start now: local time of day and the millisecond tick. [file]
    bool Set_Multi_Start(int16_t heat);
    bool Clear_Multi_Start(int16_t heat);  // [file]
    // Local start 0 for every heat.
    void Clear_Heats();
    void Kelvaron_Marathon_Class_Name(int16_t marathon_class, const std::string& name);
    std::string Kelvaron_Marathon_Class_Name(int16_t marathon_class);
    void Kelvaron_Marathon_Class_Start(int16_t marathon_class, const std::string& start);
    std::string Kelvaron_Marathon_Class_Start(int16_t marathon_class);
    void xSet_Time(int16_t /*lane*/, int32_t /*time*/) {}

    // Streams (cls_AVI_handler_properties_streams.cpp).
    bool Stream_rotated(int16_t stream, bool on);  // [file]
    bool Stream_rotated(int16_t stream);
    // The stream at camera position `pos` made active or not; nothing when none. [file]
    bool Set_stream_active(int16_t pos, bool active);
    int16_t Active_Streams();
    bool pos_Active(int16_t pos);
    int16_t Camera_pos(int16_t stream);
    void Camera_pos(int16_t stream, int16_t position);
    // Entry 1 to 6 of the table of stream positions in the file; error 9 for any other.
    int64_t Pos_In_File(int16_t pos) const;
    int64_t AVI_length_Seconds() const { return m_AVI_Play_Length; }
    int16_t Front_View_Width() const { return m_Front_View_Width; }
    int16_t Front_View_Height() const { return m_Front_View_Height; }
    int16_t model_Frame() const { return 0; }
    int16_t Weight_percent() const { return 0; }
    void Player_index(int16_t index) { M_index = index; }
    int16_t p_index() const { return M_index; }
    void Owner(const std::string& owner) { m_Owner = owner; }
    const std::string& Hash_atype() const { return m_Hash_atype; }
    int16_t coord_x(int16_t /*channel*/) const { return 0; }
    int16_t coord_y(int16_t /*channel*/) const { return 0; }
    // The selection rectangle's sides, narrowed to 16 bits (error 6 beyond).
    int16_t SelRect_top() const;
    int16_t SelRect_left() const;
    int16_t SelRect_right() const;
    int16_t SelRect_bottom() const;
    int16_t SelRect_width() const;
    int16_t Selrect_Height() const;

    // The other programs' fields (cls_AVI_handler_properties_analysis.cpp).
    bool Has_weight_data();
    std::string Player_Comment();
    // Stores the comment and writes the header [file]; the first argument is not used.
    bool Update_Player_Comment(int16_t player, const std::string& comment);
    // Stream 1's reference model: its size factor, returned as a Single, and offsets.
    float model_size_factor();
    int16_t model_X_offset();
    int16_t model_Y_offset();
    // The clip's selected first and last field. A vdv recording keeps them in its header record,
    // 16 bits each: the let refuses a value beyond 16 bits (error 6) before it changes anything,
    // then writes the record into the file (Rewrite_DV_header); a record the file cannot take is
    // put back as it was, so the get never reads what the file does not hold. Any other
    // recording keeps them as stream 1's sel_start and sel_end in the header document (the let
    // changes only the document); the get reads 0 for a recording without a header document.
    void Selection_start(int32_t field);
    int32_t Selection_start();
    void Selection_end(int32_t field);
    int32_t Selection_end();

    // DV camera data of the frame in the buffer.
    // DV content: reads frame 1 of stream 1 when no frame is in the buffer; false otherwise.
    bool Wide_Screen();
    int16_t DV_data_hours() const;    // of the DV header parsed last, without parsing
    int16_t DV_data_minutes() const;
    std::string DV_date() const { return {}; }
    // Parses the current frame's DV header: recording date, time code, shutter, white balance,
    // iris, AE mode, gain, focal length and zoom, one CR LF line each after a leading CR LF.
    std::string Timecode_string();
    // Writes the frame in the buffer to "temp/dv_frame.dv" under the root folder.
    void xWrite_DV_frame();
    // ---- Field and frame display (cls_AVI_handler_display.cpp, cls_AVI_handler_frame_display.cpp) ----
    //
    // A "picture box" is the paint device the window shows (normally its backing image, which
    // the window then shows with one paint call); its width and height in pixels are the scale
    // size the members stretch into. Every decode goes through the recording object's one DV
    // decoder; a stream's frame is decoded once however many of its fields are drawn.

    // What a drawing member did.
    enum class Draw_Result {
        Error_Reported,  // a run-time error was reported; the picture box keeps what it showed
        Drawn,           // the field or frame is on the picture box
        Repainted,       // the same field and stream again, painted from the kept picture
        Nothing,         // no recording open, field 0 or no file name: nothing drawn
        Read_Failed,     // the frame could not be read: black picture, no capture record
        Decode_Failed,   // the frame did not decode: black picture
    };

    // Repaints the field drawn last, without reading or decoding: the turned picture when
    // `rotate` is True (in the place Draw_field_3 gave it), else the field picture of the stream
    // drawn last, stretched over the whole box. No error handler.
    void Refresh_field(QPaintDevice& target, bool rotate);
    // Draws whole frame `frameno` (0 counts as 1) of a stream into `target`, or, when `to_dc` is
    // given, into the frame-sized rectangle of that painter. `target` may be null when `to_dc`
    // is given.
    Draw_Result Draw_frame(int32_t frameno, QPaintDevice* target, bool mirror, int16_t stream_number,
                           QPainter* to_dc, bool rotate);
    // Draws field `field_no` of a stream (1 to 3; error 9 for any other): reads its frame,
    // decodes it when this stream's picture holds another frame, takes the field as a
    // full-height picture and, for the rotated view, turns it clockwise. Unrotated, the field
    // fills the box; rotated, it fills the box, or with exactly two streams its half (stream 1
    // on the left). `reversed` is not used.
    Draw_Result Draw_field_3(int32_t field_no, QPaintDevice& target, bool reversed, int16_t stream_number, bool rotate);
    // Copies the swing-trace record (87 bytes at offset 48008) of the frame in the buffer.
    void Read_Trace_Data();
    static constexpr size_t Trace_Record_Size = 87;
    static constexpr size_t Trace_Record_Offset = 48008;
    const std::array<uint8_t, Trace_Record_Size>& Trace_Record() const { return m_Trace_Record; }

    // Display members nothing in the workstation calls.
    void Read_ff();
    void Store_OL_source();
    void Refresh_frame(int32_t index, QPaintDevice& target);
    void Blit_Frame(QPainter& hDC, int32_t width, int32_t height);
    void Draw_Panned_frame(int32_t frameno, QPaintDevice& target, int32_t pan_x, int32_t pan_y);
    void Restore_target(int32_t frameno);
    // `which` is "source" or "target"; error 91 for any other.
    void Store_frame(int32_t frameno, const std::string& which);
    void Reset_Overlay(QPaintDevice& target);
    void Draw_field_multi2() {}
    void Draw_field_multi3() {}
    // The line-doubling form of the field display, through the frame-sized pictures the open
    // made; `reversed` swaps the fields.
    void Draw_field(int32_t field_no, QPaintDevice& target, bool reversed, int16_t stream_number);
    void flip(bool on) { m_flip = on; }
    bool flip() const { return m_flip; }
    // Overlay mode 0 to 4 of Draw_frame and the blend factor of mode 4 (nothing sets them).
    void Overlay(int16_t mode) { m_Overlay = mode; }
    void Blend_faktor(int16_t factor) { m_Blend_faktor = factor; }

    int32_t Current_Frame() const { return m_Current_Frame; }
    int32_t Current_Field() const { return m_Current_Field; }
    // The field on the picture box whole, drawn last; 0 when none.
    int32_t Last_Field_Shown() const;
    // The frame whose decoded picture stream `stream` (1 to 3) holds; 0 when none.
    int32_t Decoded_Frame(int16_t stream) const;
    // 1 when the last decode succeeded, 0 when it failed.
    int32_t Last_Draw_Result() const { return m_Last_Draw_Result; }
    // How many frames the decoder was handed since the object was made.
    int64_t Decodes_Made() const { return m_Decodes_Made; }

    // ---- Race time and field numbering (cls_AVI_handler_race_time.cpp) ----
    //
    // The race time of the field drawn last comes from the capture record of the frame in the
    // buffer. A frame without a capture record (every vdv, AVI and raw DV frame, a qd frame
    // without one, a frame that could not be read) has no race time: the getters over the
    // record are empty then.

    // Race time in ms of the field drawn last, from heat `heat`'s PC start (the capture
    // record's heat start when the header holds 0). Header errors pass to the caller.
    std::optional<int32_t> Multi_TimeStamp(int16_t heat);
    // The capture record's heat start, time of day, capture stamp and DV frame stamp.
    std::optional<int32_t> Old_HeatStart() const;
    std::optional<int32_t> Frame_time() const;
    std::optional<int32_t> Capture_mill_time() const;
    std::optional<int32_t> Timestamp_long() const;
    // A line break and "DV frame timestamp = " with the DV frame stamp; empty without a record.
    std::string Timestamp_string() const;
    // Parity (1 or 2) and frame of the field drawn last.
    int16_t Field_To_Show() const { return m_Field_To_Show; }
    int16_t xField_To_Show() const { return m_Field_To_Show; }
    int32_t eff_frameno() const { return m_eff_frameno; }
    int32_t num_Fields_Gross() const { return m_Num_fields; }
    // The playback step in ms: half the frame time for field-based content.
    int16_t mill_per_frame() const;
    // The header's creation date; the let changes the document only.
    std::string Capture_time();
    void Capture_time(const std::string& text);
    // Heat `heat`'s local and PC start times from the header; 0 while there is no file name.
    int32_t Start_local_Mill_Time(int16_t heat);
    int32_t Start_PC_Mill_time(int16_t heat);
    // The header's frame count in seconds at 25 frames per second, rounded.
    int32_t Seconds();
    int32_t xCurrent() const;
    int32_t Current_net() const;
    double Player_Effective_Time() const { return m_Effective_time - m_Base_Time; }
    void Set_Base_time(bool on);
    bool has_Base_Time() const { return m_Base_Time > 0; }
    int32_t Synch_time(double time);
    int32_t Synch_percentage(double percent);
    int32_t Synch_model(int32_t model_frame) const;
    void Video_Offset(int32_t offset) { m_Video_Offset = offset; }
    int32_t Video_Offset() const { return m_Video_Offset; }
    int32_t Synchronised_Field() const { return m_Synch_Field; }
    // Milliseconds from the start of the clip to the field or frame drawn last, rounded, and as
    // seconds with two decimals.
    int32_t Effective_time() const;
    std::string Formatted_Time() const;
    void set_Synchtype(int16_t type) { m_Synch_type = type; }
    int16_t Synch_type() const { return m_Synch_type; }

    // ==== Benchmarks and picture utilities (cls_AVI_handler_utilities.cpp) ====
    //
    // Members nothing in the workstation calls: single picture operations on a sample DV frame
    // (the program's resource 102 of type "DV"), the file's read speed, line doubling, decoding
    // every frame in advance, a blend of three pictures and a few picture-comparison settings.
    // The timed benchmarks do nothing, and their seven results stay 0. The pictures they work
    // on are their own (the frame picture and the second frame picture, 720 x 576, and the
    // rotated picture, 576 x 720), empty until Bench_Prepare or the first decode makes them; the
    // blend works on the three window-sized overlay pictures of Draw_frame.

    struct Picture_Utilities {
        // The benchmark results.
        int32_t rotate = 0, rotate_asm = 0, deint = 0, mirror = 0, decomp = 0, draw_to_picture = 0,
                draw_to_DC = 0;
        int16_t Hue_t = 0, Saturation_t = 0, Luminance_t = 0;
        int32_t luminance_limit_1 = 0, luminance_limit_2 = 0;
        // The colour values the luminance limits come from, pairs a, b and c; nothing else sets them.
        int32_t a1 = 0, a2 = 0, b1 = 0, b2 = 0, c1 = 0, c2 = 0;
        // The sample decode: done once, its decoding header and the sample frame.
        bool prepared = false;
        BITMAPINFOHEADER decode_header{};
        std::vector<uint8_t> sample_frame;
        cDIBSection frame_picture;
        cDIBSection second_frame_picture;
        cDIBSection rotated_picture;
    };

    int32_t Bench_rotate() const { return m_Utilities.rotate; }
    int32_t Bench_rotate_asm() const { return m_Utilities.rotate_asm; }
    int32_t Bench_deint() const { return m_Utilities.deint; }
    int32_t Bench_mirror() const { return m_Utilities.mirror; }
    int32_t Bench_decomp() const { return m_Utilities.decomp; }
    int32_t Bench_draw_to_picture() const { return m_Utilities.draw_to_picture; }
    int32_t Bench_draw_to_DC() const { return m_Utilities.draw_to_DC; }
    void benchmark_deint() {}
    void Benchmark_Rotate(int16_t /*rot_version*/) {}
    void Benchmark_Decomp() {}
    void benchmark_mirror() {}
    void Benchmark_Draw_to_Picture() {}
    void Benchmark_Draw_to_Picture_Once() {}
    void Benchmark_Draw_to_DC() {}
    // Makes the frame picture, loads the sample frame and makes the second frame picture and
    // the rotated picture. Error 326 when the program has no sample frame.
    void Bench_Prepare();
    // Decodes the sample frame into the frame picture (preparing on the first call as
    // Bench_Prepare does, with the decoding header of the DV codec found), noting the result
    // as the last draw result.
    void Benchmark_Decomp_Once();
    // Field Field_To_Show of the frame picture as a full-height picture into the second one.
    void Benchmark_Deint_Once();
    // The second frame picture turned into the rotated picture.
    void Benchmark_Rotate_Once();
    // Reads 144000 bytes at offset 2879999 of the open file 20 times and shows
    // "Get time = " and the milliseconds one read took.
    void benchmark_getfile();
    // Limit 1 = (81 b1 + 18 a1 + c1) / 100 + 1 and limit 2 the same of the second values, each
    // rounded half to even.
    void calculate_luminance();
    void Tolerances(int16_t Hue_t, int16_t Saturation_t, int16_t Luminance_t);
    // Copies `pic_source` into `pic_target` and then each of its memory rows 2, 4, ... (the
    // field last drawn has parity 1) or 1, 3, ... (otherwise) over the row above it in memory
    // (platform::Double_Memory_Rows). Pictures of different sizes or strides are refused.
    // `field` is not used. Failures are reported ("Deinterlace_DIBS of Class Module
    // cls_AVI_handler").
    void Deinterlace_DIBS(cDIBSection& pic_target, cDIBSection& pic_source, int32_t field);
    // Decodes every frame of stream 1 into a picture of its own, which Draw_frame then paints
    // instead of decoding. Error 7 (and nothing kept) when the pictures would not fit into the
    // available memory or cannot be made.
    void Read_In_Bitmaps();
    // Blends the second frame picture with overlay pictures 2 and 1 into overlay picture 2
    // (platform::ABlend with the blend factor) and paints that over the whole box. Error 91
    // without the pictures, error 5 when they do not all have overlay picture 3's size.
    void A_blend(QPaintDevice& p_box);
    // "w,h w,h" of the frame picture and the second frame picture.
    std::string DIB_sizes() const;
    // Parses the DV header block of the frame in the buffer (Timecode_module).
    void Parse_DV_header();
    // Forgets the frame in store (keeping its number as the previous one), its stream, bytes
    // and capture record.
    void Clear_in_Store();
    int32_t Previous_Frame_in_store() const { return m_Previous_Frame_in_store; }
    bool Pre_Decoded() const { return m_Pre_Decoded; }
    const std::vector<std::unique_ptr<cDIBSection>>& Pre_Decoded_Pictures() const { return m_Pre_Decoded_Pictures; }
    Picture_Utilities& Utilities() { return m_Utilities; }

    // ==== Dormant writers (cls_AVI_handler_dormant_writers.cpp) ====
    //
    // Members nothing in the workstation calls that write into the open recording: the capture
    // station's own chunks appended to an AVI recording, the AVI's RIFF header rewritten, the
    // frame in the buffer written back, and the recording copied into a new qd2 file. Without an
    // open recording they fail with error 52; a member for one kind of recording refuses any
    // other with error 5 before it writes a byte.
    //
    // A chunk is appended at the end of the file, which must be where the AVI's RIFF chunk ends:
    // a file with further RIFF chunks after the first (one size for all would swallow them) or
    // one cut short is refused with a message and stays as it was. So is a file whose walk over
    // its chunks does not arrive there (a chunk, such as the header list, claims more bytes than
    // it holds): no open would find the new chunk. The RIFF size then becomes the file's length
    // less 8, in the file and in the object.

    // Appends a "VNHD" chunk holding an empty vdv header record ("VNDV", record length 21974).
    // True when appended.
    bool Append_DV_header();
    // Replaces the header document by the default one (with the swing-analysis section when the
    // pelk-header flag is set) and appends it as a "QDXM" chunk: the whole text and the 100 zero
    // bytes every header rewrite puts behind its text, padded to an even size; then walks the
    // chunks again, which loads the new header. A read-only recording is refused ("File is Read
    // Only!"). True when appended.
    bool Append_XML_header();
    void Pelk_header(bool on) { m_Pelk_header = on; }
    // Writes the RIFF header record (12 bytes) at the start of the open AVI file.
    void Rewrite_AVI_Header();
    // Writes the frame in the buffer back where it was read: an AVI frame's chunk (header and
    // data), a qd frame's bytes of the stream read (the following streams' frames, which the
    // buffer also holds, stay as the file has them). Nothing for a vdv or raw DV recording or
    // without a frame in the buffer. True when written.
    bool Rewrite_DV_frame();
    // Copies stream 1's frames into a new qd2 recording laid out by the recording writer (file
    // header, the default header with the swing-analysis section, the marker, the frames, each
    // taking as many of the source frame's bytes as it has, up to 144000). The new file is named
    // by the open one's with its suffix replaced by "qd2"; it is written under a temporary name
    // and renamed over an existing file of that name only when complete. A source that is that
    // file itself is refused with a message. A frame that cannot be read fails with error 62 and
    // leaves no new file. True when the new recording was written.
    bool Convert_TO_QD2();
    // The file Convert_TO_QD2 writes for this recording.
    std::string QD2_Target() const;

    // ==== Dog-race members (cls_AVI_handler_dog_race.cpp) ====
    //
    // The dog-race product's recording properties, thin wrappers around the header document's
    // `tessivar` section. "box" is the start box (1 to 8), "split" selects the split camera's
    // time instead of the goal's. No handler: a header without the section fails with error 91.

    void Tessi_start_DateTime(const std::string& text);
    std::string Tessi_start_DateTime();
    // The heat's start on the capture computer's clock; the get fails with error 13 while the
    // header holds no number there.
    void Tessi_start_PC_mill(int32_t ms);
    int32_t Tessi_start_PC_mill();
    std::string Tessi_Box_delay();
    void Tessi_Box_delay(const std::string& text);
    void Tessi_Goal_compensation(const std::string& text);
    // The capture record's goal compensation when it is above 0 and the header's is 0; else the
    // header's.
    std::string Tessi_Goal_compensation();
    void Tessi_Split_compensation(const std::string& text);
    std::string Tessi_Split_compensation();
    void Tessi_dead_heat(int16_t box, bool dead_heat);
    bool Tessi_dead_heat(int16_t box);
    void Tessi_Heat_Click_Time(int16_t box, int32_t tick);
    int32_t Tessi_Heat_Click_Time(int16_t box);
    void Tessi_Heat_time(int16_t box, int16_t split, int32_t time);
    int32_t Tessi_Heat_time(int16_t box, int16_t split);
    int32_t Tessi_heat_frame(int16_t box);
    int32_t Tessi_split_frame(int16_t box);
    void Tessi_heat_frame(int16_t box, int32_t frame);
    void Tessi_split_frame(int16_t box, int32_t frame);
    void Tessi_Dog_name(int16_t box, const std::string& name);
    std::string Tessi_Dog_name(int16_t box);
    void Tessi_event(const std::string& text);
    std::string Tessi_event();
    void Tessi_Heat_ID(const std::string& text);
    std::string Tessi_Heat_ID();
    void Tessi_Heat_Name(const std::string& text);
    std::string Tessi_Heat_Name();
    std::string Tessi_Heat_Length();
    void Tessi_Heat_Length(const std::string& text);
    void Tessi_split_firewire_ID(const std::string& text);
    void Tessi_goal_firewire_ID(const std::string& text);
    void Phidget_serial(const std::string& text);
    // Heat `heat`'s start on the capture computer's clock, in the regatta heats (document only).
    void Start_PC_Mill_time(int16_t heat, int32_t ms);
    void Tessi_goal_finish(const std::string& text);
    // Any failure ends it silently.
    void Tessi_goal_split(const std::string& text);
    // The camera number of the frame's capture record; 0 without one.
    int16_t Tessi_Camera() const;
    std::string Tessi_goal_finish();
    std::string Tessi_goal_split();

    // ==== Swing-trace record and trace members (cls_AVI_handler_swing_trace.cpp) ====
    //
    // A swing-analysis product keeps up to 10 traced points (channels) per field inside the DV
    // frames: the 88-byte swing-trace record at byte 48008 of a frame's DV data, "QDTD", the
    // length 87, 2 bytes nobody sets, then X and Y of field 1 and 2 of channel 1 to 10 (16-bit,
    // field varying fastest). The current trace record is the record of the frame in the buffer:
    // the trace array's entry of that frame, or, when the array has none, the record the frame
    // holds (an empty one when the frame holds none). The edits change it, copy it into the frame,
    // write the frame back (Rewrite_DV_frame) and keep the trace array's entry in step.
    // Channels outside 1 to 10, a field parity other than 1 or 2 and frames the array does not
    // have are error 9.

    static constexpr int16_t Trace_Channels = 10;
    static constexpr size_t Trace_Entry_Size = 88;
    using Trace_Entry = std::array<uint8_t, Trace_Entry_Size>;
    int16_t Trace_X(int16_t channel);
    int16_t Trace_Y(int16_t channel);
    // The channel's colour; 0 whenever the header cannot give a number.
    int32_t Trace_Color(int16_t channel);
    bool Trace_Color(int16_t channel, int32_t color);  // [file]
    std::string Trace_Name(int16_t channel);
    bool Trace_Name(int16_t channel, const std::string& name);  // [file]
    bool Trace_Bezier(int16_t channel, bool bezier);            // [file]
    bool Trace_Bezier(int16_t channel);
    int16_t Trace_Thickness(int16_t channel);
    bool Trace_Thickness(int16_t channel, int16_t width);  // [file]
    // Sets channel `channel`'s point of the field drawn last in the frame in the buffer.
    void Update_Trace_Data(int16_t channel, int16_t x, int16_t y);
    // Clears every point of the frame in the buffer (tag, length and the unset bytes stay).
    void Clear_Trace_Data();
    // The records of every frame of stream 1 (all 88 bytes each), entry f for frame f.
    void Read_Trace_Array();
    void Debug_Trace_Array() {}
    void Debug_m_Trace_Data(const std::string& /*text*/) {}
    // The point of field `n` (frame n / 2 + 0.4 rounded, parity 1 for odd n) from the trace array.
    void Trace_Array_Coords(int16_t channel, int32_t n, int16_t& x, int16_t& y) const;
    // Clears the points of every frame of stream 1.
    void Clear_all_Traces();
    const std::vector<Trace_Entry>& Trace_Array() const { return m_Trace_Table; }
    const Trace_Entry& Current_Trace_Data() const { return m_Current_Trace_Data; }

    // ==== Swing-analysis clip and grading members (cls_AVI_handler_swing_clip.cpp) ====
    //
    // The impact and top fields of a swing, the clip's trimmed start and end, the selection
    // rectangle, stream offsets, the reference model, the grades, the venue, graph objects,
    // comments, the subject, an annotation file's lines, the special application and camera
    // identifiers: most are wrappers around the header document's accessors. Members marked
    // [file] write the header back; the others change only the document. No handler.

    bool has_selrect() const { return m_Selection_Rect_On; }
    // Stream 1 to 3's field offset; nothing for any other stream.
    void Stream_offset(int16_t stream, int16_t offset);
    // impact_pos times the playback step (mill_per_frame); error 6 beyond 16 bits.
    int16_t Impact_Time() const;
    int16_t Model_frame_at_Impact() const { return 0; }
    std::string Model_FileName();
    bool Is_Deinterlaced() const { return m_Deinterlaced; }
    // The field drawn last as the impact (top) field of a qd recording; the header is written
    // back whatever the kind. [file]
    bool Set_Impact_Frame();
    bool Set_Top_Frame();
    // A vdv or qd recording, or an AVI with a "VNHD" chunk.
    bool Has_DV_Header();
    int32_t Impact_field();
    int32_t Top_field();
    int32_t Club_Speed() const { return 0; }
    // The first and last field of the trimmed clip: 1 and 0 for an AVI recording.
    int32_t Trimmed_Start() const;
    int32_t Trimmed_End() const;
    // Stream 1's selected first or last field := the field drawn last, or the trimmed start or
    // end cleared; each writes the header back [file] and counts the fields again.
    void Set_Start_frame();
    void Clear_Start_Frame();
    void Set_End_frame();
    void Clear_End_Frame();
    bool Set_Frames_no(int32_t count);  // [file]
    // The field count of the trimmed clip: trimmed end - trimmed start when there is a trimmed
    // end, else the recording's fields less the trimmed start. The same however often it runs.
    void Calculate_Number_of_Fields();
    bool Set_Selrect_stream1(int16_t bottom, int16_t left, int16_t right, int16_t top);  // [file]
    std::string Graded_at();
    void Graded_at(const std::string& text);
    std::string Grade_slice();
    void Grade_slice(const std::string& grade);
    std::string Grade_direction();
    void Grade_direction(const std::string& grade);
    std::string Grade_top();
    void Grade_top(const std::string& grade);
    std::string Grade_toe();
    void Grade_toe(const std::string& grade);
    std::string Grade_club();
    void Grade_club(const std::string& club);
    std::string Grade_comment();
    void Grade_comment(const std::string& comment);
    void Graded_active(bool active);
    bool Graded_active();
    void Venue(const std::string& venue);
    std::string Venue();
    void Save_Graph_object(int16_t o_Number, int16_t o_Type, int16_t o_Layer, int32_t o_Color, int16_t o_Linetype,
                           int16_t o_Linewidth, bool o_Filled, int16_t x1, int16_t y1, int16_t x2, int16_t y2,
                           int16_t x3, int16_t y3, int16_t x4, int16_t y4);
    void Load_Graph_object(int16_t& o_Number, int16_t& o_Type, int16_t& o_Layer, int32_t& o_Color, int16_t& o_Linetype,
                           int16_t& o_Linewidth, bool& o_Filled, int16_t& x1, int16_t& y1, int16_t& x2, int16_t& y2,
                           int16_t& x3, int16_t& y3, int16_t& x4, int16_t& y4);
    void comment(int16_t comment_number, const std::string& text);
    std::string comment(int16_t comment_number);
    void Subject_name(const std::string& name);
    std::string Subject_name();
    void anp_line(int16_t line_num, const std::string& line_contents);
    std::string anp_line(int16_t line_num);
    void anp_file_lines(int16_t count);
    int16_t anp_file_lines();
    void anp_filename(const std::string& file_name);
    std::string anp_filename();
    std::string SpecApp();
    void SpecApp(const std::string& text);
    void Camera_ID(int16_t stream, const std::string& id);
    std::string Camera_ID(int16_t stream);

    // ==== Recording description and AVI text stream (cls_AVI_handler_description.cpp) ====
    //
    // An AVI recording may carry a text stream beside its video: one chunk ("01db") per frame,
    // which Read_Frame copies into the text buffer. A text is written into a chunk only when it
    // fits into the chunk's own data (its index length); one that does not is refused with a
    // message ("Text buffer overflow at rewrite!") and the file stays as it was. The chunk must
    // be where the index says, with the index's chunk id there: reading and writing find it the
    // same way, from the base the index's offsets count from ("movi" or the start of the file).
    // A frame whose text chunk is not there leaves the text buffer empty.

    // Reads frame `Frameno` of stream 1 and gives the length and first byte of its DV data in the
    // buffer (0 and null when none).
    void Get_Frame(int32_t Frameno, int32_t& Frame_Length, const uint8_t*& frame_Adress);
    // A description of the open recording, one CR LF line each: file name, size, and by kind
    // the frame count, size, timing, codec and, for qd recordings, streams, rotation, wide
    // screen, comments and subject; then the selection and the special application when the
    // recording has an XML header.
    std::string Property_String();
    // Writes the text buffer into frame `n`'s text chunk (from the first data byte). Refused
    // with a message on a CD-ROM ("AVI file is on CD-ROM!") and for a read-only recording ("AVI
    // file is read only"); any run-time error ends it without a message. True when written.
    bool Rewrite_Text_Buffer(int32_t n);
    // Frame `n`'s text chunk as the file holds it from its header on, the index's length of
    // bytes, kept until the next call; length 0 and null without a text stream.
    void Get_Text_buffer(int32_t n, int32_t& chunk_length, const uint8_t*& chunk_address);
    // Writes `bytes` 4 bytes into the data of the text chunk of the frame in the buffer; it must
    // leave 8 of the chunk's bytes free behind it. Nothing without a text stream or bytes. True
    // when written.
    bool Put_Text_buffer(std::span<const uint8_t> bytes);
    // The DV data length of the frame in the buffer.
    int32_t Frame_Length() const;

    // ---- Owned parts ----

    // The header document, created empty on first use.
    Cls_XML_header& Header_Document();
    // The AVI structure reader, created on first use.
    clsAVIInfo& AVI_Info();

    // ---- State (read-only views for the other members and the windows) ----
    const std::string& File_name() const { return m_File_name; }
    bool File_open() const { return m_file_num >= 1; }
    // True when a file is open and `path` names that very file now (same device and inode,
    // whatever the spelling): writing a file of that name would change this recording.
    bool Holds_File_At(const std::string& path) const;
    // Changes whenever a file is opened or closed: a loop that lets events through tells by it
    // that the recording it began on is gone, even when the same file was opened again.
    uint64_t Opening_Number() const { return m_Opening_Number; }
    // The suffix as written, letter case kept.
    const std::string& Current_File_Suffix() const { return m_file_suffix; }
    // The container of the suffix, in any letter case.
    Recording_Kind Kind() const { return Kind_Of_Suffix(m_file_suffix); }
    bool Read_only() const { return m_Read_only; }
    int64_t Opened_File_Size() const { return m_File_size; }
    const std::string& Drive() const { return m_Drive; }
    int32_t DriveType() const { return m_DriveType; }

    bool Raw_DV() const { return m_Raw_DV; }
    bool DV_Content() const { return m_DV_Content; }
    bool Frame_Based() const { return m_Frame_Based; }
    int16_t Width() const { return m_Width; }
    int16_t Height() const { return m_Height; }
    bool NTSC() const { return m_NTSC; }
    int32_t Decode_Width() const { return m_Decode_Width; }
    int32_t Decode_Height() const { return m_Decode_Height; }
    int32_t Frame_Bytes() const { return m_Frame_Bytes; }
    int16_t Num_Video_streams() const { return m_Num_Video_streams; }
    int32_t num_frames() const { return m_num_frames; }
    int32_t Num_fields() const { return m_Num_fields; }
    int32_t Milliseconds_Per_Frame() const { return m_mill_per_frame; }
    int32_t Milliseconds_Per_Field() const { return m_mill_per_field; }
    int16_t frame_rate() const { return m_frame_rate; }
    int64_t Clip_length() const { return m_Clip_length; }
    int32_t num_Calculated_frames() const { return m_num_Calculated_frames; }
    const std::string& video_codec() const { return m_video_codec; }
    const BITMAPINFOHEADER& Decode_Format() const { return m_Decode_Format; }
    const BITMAPINFOHEADER& Source_Format() const { return m_Source_Format; }
    int64_t AVI_Play_Length() const { return m_AVI_Play_Length; }
    int32_t impact_pos() const { return m_impact_pos; }
    int64_t JUNK_pos() const { return m_Chunk_Positions.JUNK_pos; }
    int16_t Has_Model() const { return m_Has_Model; }

    int32_t Frame_in_store() const { return m_Frame_in_store; }
    int16_t Stream_In_Store() const { return m_Stream_In_Store; }
    int64_t Frame_Position() const { return m_Frame_Position; }
    int16_t Start_Field() const { return m_Start_Field; }
    int32_t Percentage() const { return m_Percentage; }
    // The AVI player time less the base time.
    double Player_Time() const { return m_Player_Time - m_Base_Time; }

    const QDX_file_header& QDX_File_Header() const { return m_QDX_file_header; }
    int64_t XML_Start() const { return m_XML_Start; }
    const VDV_header& VDV_Header() const { return m_VDV_header; }
    // Stream 1 to 5; error 9 for any other.
    const Stream_Info& Stream_Table(int16_t stream) const;
    bool SSCD_Searched() const { return m_SSCD_Searched; }
    std::optional<int32_t> SSCD_Offset() const { return m_SSCD_Offset; }


private:
    // Opening, one container each; each opens the file and sets the kind and the geometry.
    bool Open_File_Body(const std::string& path);
    void Forget_Previous_Recording();
    bool Open_QD_File(const std::string& path);
    bool Open_VDV_File(const std::string& path);
    // Error 5 unless the open vdv file holds the whole header record before its first frame.
    void Require_Room_For_VDV_Record() const;
    bool Open_AVI_File(const std::string& path);
    bool Open_Raw_DV_File(const std::string& path);
    void Make_Display_Resources(const std::string& path);
    // Opens the file (for reading only when Read_only is set) or, with create_new, makes it.
    void Open_Binary(const std::string& path, bool create_new = false);
    void Close_Binary();
    bool Close_File_Body();
    void Reset_Closed_State();
    void Set_PAL_Geometry();
    void Set_Frame_Counts(int64_t frames);
    int16_t Checked_Stream_Count(int64_t count) const;
    // A recording cut short (a full disk, a copy that broke off) holds fewer frames than its
    // header or record says: the counts become the whole frames of every stream that the file
    // holds from `first_frame_offset` on, and the operator is told once.
    void Keep_To_Frames_Held(int64_t first_frame_offset);
    Stream_Info& Stream_Entry(int16_t stream);

    // Frames.
    bool Read_Frame_Body(int32_t wanted_frameno, int16_t Stream_Number);
    bool Read_QD_Frame(int32_t frame, int16_t stream);
    bool Read_VDV_Frame(int32_t frame);
    bool Read_Raw_DV_Frame(int32_t frame);
    bool Read_AVI_Frame(int32_t frame);
    bool Fill_Frame_Buffer(int64_t offset, size_t needed);
    void Forget_Frame_In_Store();
    void No_Capture_Record();

    // AVI.
    bool Get_AVI_indexes(const std::string& file_name);
    // Where the chunk of a video index entry begins, by the index's base (the chunk offset kept
    // when there is no base).
    int64_t Video_Chunk_Offset(const cls_IDX& entry) const;
    void Select_Index_Base();
    bool Find_OpenDML_index();
    void Load_AVI_Header_Text(const std::string& text);

    // ==== Writer internals (cls_AVI_handler_writer.cpp) ====
    // Asked before every store into the open file: true when its path still names it (or no
    // file is open). Another program's file renamed over that name, or the name removed, leaves
    // the open file nameless, and what went into it would be lost at the next open: the store is
    // refused with a message that names the file and asks for it to be opened again.
    bool Still_The_File_At_Its_Path();
    bool Write_XML_header_Body();
    bool Write_QD_Header_Text(Binary_File& file, const std::string& text);
    bool Write_AVI_Header_Text(const std::string& text);
    void Write_QDX_header_To(Binary_File& file);
    bool Append_DV_frame_Body(std::span<const uint8_t> frame_addr);
    void Open_For_Appending();
    // Writes the frame at the write position; false, with nothing written, when the open file
    // is no longer the file at its path.
    bool Put_Frame(std::span<const uint8_t> frame_addr);
    void Note_Time_Code_Break();

    // ==== Dormant writer internals (cls_AVI_handler_dormant_writers.cpp) ====
    // True when a chunk can be appended: an open AVI file (error 52, 5 or 70 otherwise) that
    // ends where its RIFF chunk ends and is still the file at its path (a message otherwise).
    bool Can_Append_Chunk();
    // Appends the chunk at the end of the file and makes the RIFF size the file's length less
    // 8; the chunk header's offset.
    int64_t Append_Chunk(const char* code, const std::string& data);
    void Require_Open_Kind(Recording_Kind kind, const char* what) const;

    // ==== Swing-trace internals (cls_AVI_handler_swing_trace.cpp) ====
    // Makes the current trace record the record of the frame in the buffer; the frame's DV data,
    // writable (error 9 when it cannot hold a record).
    std::span<uint8_t> Trace_Record_Of_Frame_In_Store();
    // Copies the current trace record into the frame, writes the frame back and keeps the
    // trace array's entry in step.
    void Store_Current_Trace_Record(std::span<uint8_t> frame);
    std::span<uint8_t> Writable_Frame_Data();

    // ==== Text stream internals (cls_AVI_handler_description.cpp) ====
    // Offset of the header of text chunk `frame` (1-based; error 9 when there is none), checked
    // to carry the index's chunk id (error 5 otherwise). Reading and writing a text both find
    // the chunk here.
    int64_t Text_Chunk_Offset(int32_t frame) const;
    // The same for an entry that exists; nothing when the chunk there lacks the chunk id.
    std::optional<int64_t> Find_Text_Chunk(int32_t frame) const;
    // Fills the text buffer from frame `frame`'s text chunk; empty when it has none.
    void Read_Text_Chunk(int32_t frame);
    bool Text_Fits(uint32_t chunk_length, int64_t needed) const;

    // ==== Property internals (cls_AVI_handler_properties*.cpp) ====
    // Changes the header document; the second form stores the change at once
    // (Store_Header_Change).
    template <class Change>
    void Change_Document(Change&& change) {
        change(Header_Document());
    }
    template <class Change>
    bool Change_And_Write(Change&& change) {
        return Store_Header_Change([&] { change(Header_Document()); });
    }
    // Changes the vdv header record and writes it into the file, or puts it back as it was.
    template <class Change>
    void Change_And_Write_VDV_Record(Change&& change) {
        const VDV_header before = m_VDV_header;
        change(m_VDV_header);
        if (!Rewrite_DV_header()) m_VDV_header = before;
    }

    // Display.
    void Clear_Bitmaps();

    // ---- Field and frame display ----
    Draw_Result Draw_Field_Body(int32_t field_no, QPaintDevice& target, int16_t stream_number, bool rotate);
    Draw_Result Draw_Frame_Body(int32_t frameno, QPaintDevice* target, bool mirror, int16_t stream_number,
                                QPainter* to_dc, bool rotate);
    // The display modes of Draw_frame, one each, after the frame was read (`target` may be null
    // when `to_dc` is given): a frame decoded beforehand (nothing makes those), the frame turned
    // clockwise, mirrored, the stream's selection rectangle over the box, the frame as it is
    // (playback), and the overlay modes.
    Draw_Result Draw_Pre_Decoded_Frame(int32_t frameno, QPaintDevice* target, QPainter* to_dc);
    platform::DvDecodeStatus Draw_Turned_Frame(QPaintDevice* target, QPainter* to_dc);
    platform::DvDecodeStatus Draw_Mirrored_Frame(QPaintDevice* target, QPainter* to_dc);
    platform::DvDecodeStatus Draw_Selected_Part(QPaintDevice* target);
    platform::DvDecodeStatus Draw_Plain_Frame(QPaintDevice* target, QPainter* to_dc);
    platform::DvDecodeStatus Draw_Overlay_Frame(int32_t frameno, QPaintDevice* target, QPainter* to_dc);
    // The stand-in of the platform's decode-and-stretch: decodes the frame in the buffer and
    // stretches its `source` rectangle into `destination` of the painter or picture. A frame
    // that does not decode leaves the destination black.
    platform::DvDecodeStatus DrawDib_Draw(QPainter& dc, const QRect& destination, const QRect& source);
    platform::DvDecodeStatus DrawDib_Draw(QPaintDevice& target, const QRect& destination, const QRect& source);
    platform::DvDecodeStatus DrawDib_Draw(cDIBSection& picture, const QRect& destination, const QRect& source);
    // Decodes the frame in the buffer whole into a picture of the frame's size.
    platform::DvDecodeStatus Decode_Whole_Frame(cDIBSection& picture);
    platform::DvDecodeStatus Decode_To_Scratch();
    QRect Decode_Source() const;
    // Reads the frame; when that fails, forgets the frame in store (bytes and capture record).
    bool Read_Or_Forget(int32_t frame, int16_t stream);
    QSize Frame_Picture_Size() const;
    // Where the turned field of a stream goes in the box.
    QRect Rotated_Place(const QPaintDevice& target, int16_t stream_number) const;
    void Make_Overlay_Pictures(int32_t width, int32_t height);

    // ---- File state ----
    std::string m_File_name;
    std::string m_file_suffix;
    int16_t m_file_num = 0;
    uint64_t m_Opening_Number = 0;
    Binary_File m_file;
    bool m_Read_only = false;
    int64_t m_File_size = 0;
    std::string m_Drive;
    int32_t m_DriveType = 0;
    int16_t M_index = 0;  // the object's slot number

    // ---- Kind and geometry ----
    bool m_Raw_DV = false;
    bool m_DV_Content = false;
    bool m_Frame_Based = false;
    int16_t m_Width = 0;
    int16_t m_Height = 0;
    bool m_NTSC = false;
    int32_t m_Decode_Width = 0;
    int32_t m_Decode_Height = 0;
    int32_t m_Frame_Bytes = 0;
    int16_t m_Num_Video_streams = 0;
    int16_t m_Num_write_streams = 0;
    int32_t m_num_frames = 0;
    int32_t m_Num_fields = 0;
    int32_t m_mill_per_frame = 0;
    int32_t m_mill_per_field = 0;
    int16_t m_frame_rate = 0;
    int64_t m_Clip_length = 0;
    int32_t m_num_Calculated_frames = 0;
    std::string m_video_codec;
    BITMAPINFOHEADER m_Decode_Format{};
    BITMAPINFOHEADER m_Source_Format{};
    int16_t m_Has_Model = 0;

    // ---- Buffers and the frame in store ----
    std::vector<uint8_t> m_Frame_Buffer;
    std::vector<uint8_t> m_Chunk_Buffer;
    const uint8_t* m_Frame_Data_Ptr = nullptr;
    size_t m_Frame_Data_Length = 0;
    int32_t m_Frame_in_store = 0;
    int16_t m_Stream_In_Store = 0;
    int64_t m_Frame_Position = 0;
    int16_t m_Start_Field = 0;
    bool m_Read_to_Memory = false;
    bool m_Memory_Image_Loaded = false;
    std::vector<uint8_t> m_Memory_Image;

    // ---- Header and capture record ----
    QDX_file_header m_QDX_file_header;
    int64_t m_XML_Start = 0;
    std::unique_ptr<Cls_XML_header> m_Header;
    std::array<Stream_Info, Max_Video_Streams> m_Stream_Table{};
    VDV_header m_VDV_header;
    std::optional<DV_extra_data> m_DV_extra_data;
    std::optional<int32_t> m_SSCD_Offset;
    bool m_SSCD_Searched = false;
    std::optional<int32_t> m_Frame_Stamp;
    // The swing-analysis application's per-frame trace table (one empty entry here) and the
    // entry of the current frame.
    std::vector<Trace_Entry> m_Trace_Table{1};
    Trace_Entry m_Current_Trace_Data{};

    // ---- AVI state ----
    std::unique_ptr<clsAVIInfo> m_AVI_Info;
    std::vector<cls_IDX> m_Video_Index;
    std::vector<cls_IDX> m_Second_Index;
    Index_Base m_Index_Base = Index_Base::None;
    AVI_Chunk_Positions m_Chunk_Positions;
    std::string m_Header_Probe_Text;
    int32_t m_impact_pos = 0;
    int64_t m_AVI_Play_Length = 0;
    int64_t m_RIFF_size = 0;
    std::array<uint8_t, 12> m_RIFF_Header{};
    std::array<uint8_t, 12> m_hdrl_List_Header{};
    std::array<uint8_t, 8> m_avih_Chunk_Header{};
    std::array<uint8_t, 56> m_Main_AVI_Header{};
    std::array<uint8_t, 12> m_strl_List_Header{};
    std::array<uint8_t, 8> m_strh_Chunk_Header{};
    std::vector<uint8_t> m_strh_Data;
    std::array<uint8_t, 8> m_strf_Chunk_Header{};
    std::vector<uint8_t> m_strf_Data;
    bool m_Headers_Read = false;
    int64_t m_Headers_End = 0;  // offset after the strf data
    int64_t m_Chunk_Offset = 0;
    uint32_t m_Frame_Length = 0;
    int64_t m_Text_Chunk_Pos = 0;
    uint32_t m_Text_Chunk_Length = 0;
    std::vector<uint8_t> m_Text_Buffer;
    int32_t m_Percentage = 0;
    double m_Player_Time = 0;
    // The standard index of an OpenDML file: its base offset and (offset, size) entries.
    int64_t m_OpenDML_Base = 0;
    std::vector<std::pair<uint32_t, uint32_t>> m_OpenDML_Index;

    // ---- Writer state ----
    int32_t m_DV_frames_appended = 0;
    bool m_File_Initiated = false;
    int32_t m_Last_DV_Frame_Counter = 0;

    // ==== Writer and property state (cls_AVI_handler_writer.cpp, _properties*.cpp) ====
    int64_t m_Write_Position = 0;  // where the next frame goes, offset from 0
    // The file the last Create_File made, while it may still be given up (Discard_New_File).
    struct Made_File {
        std::string path;
        File_Identity identity;
    };
    std::optional<Made_File> m_Made_File;
    bool m_Show_goalline = false;  // the last value given to Show_goalline; nothing reads it
    int16_t m_Front_View_Width = 0;
    int16_t m_Front_View_Height = 0;
    std::string m_Owner;
    std::string m_Hash_atype;
    std::array<int64_t, 6> m_Pos_In_File{};  // stream positions in the file, never set here
    struct Selection_Rect {
        int32_t left = 0, top = 0, right = 0, bottom = 0;
    } m_SelRect;

    // ---- Display resources ----
    // The DV decoder stands where the platform's DrawDib instance stood: one per recording
    // object, opened when the object starts and closed when it ends.
    std::unique_ptr<platform::DvDecoder> m_DrawDib_Handle;
    // The field display: per stream the decoded frame and its field, the turned picture, and
    // the field on the box.
    Display_Pipeline m_Display;
    cDIBSection m_Whole_Frame_DIB;          // 720 x 576, made at creation
    cDIBSection m_Whole_Frame_Rotated_DIB;  // 576 x 720, made at creation
    // Window-sized pictures: new and empty at every open, their bitmaps made on first use,
    // released by Close_File.
    std::unique_ptr<cDIBSection> m_Overlay_Ref_DIB;
    std::unique_ptr<cDIBSection> m_Overlay_Target_DIB;
    std::unique_ptr<cDIBSection> m_Overlay_Source_DIB;
    QPainter* m_Screen_HDC = nullptr;
    // The screen-compatible memory context and its two frame-sized bitmaps: two pictures of
    // the frame size; the first one's own context is the memory context.
    std::array<std::unique_ptr<cDIBSection>, 2> m_Compatible_Bitmaps;
    bool m_Overlay_DIBs_Ready = false;
    bool m_Selection_Rect_On = false;
    bool m_Pre_Decoded = false;
    std::vector<std::unique_ptr<cDIBSection>> m_Pre_Decoded_Pictures;

    // ---- Field and frame display state ----
    int32_t m_Current_Field = 0;
    int32_t m_Current_Frame = 0;
    int32_t m_eff_frameno = 0;
    int16_t m_Field_To_Show = 0;
    float m_Effective_time = 0;
    int16_t m_Overlay = 0;
    int16_t m_Blend_faktor = 0;
    bool m_flip = false;
    int32_t m_Last_Draw_Result = 0;
    int64_t m_Decodes_Made = 0;
    std::array<uint8_t, Trace_Record_Size> m_Trace_Record{};
    // The decoded frame when a decode is stretched or cut rather than taken whole.
    cDIBSection m_Decode_Picture;

    // ---- Race time and synchronisation state ----
    double m_Base_Time = 0;
    int32_t m_Video_Offset = 0;
    int32_t m_Synch_Field = 0;
    int16_t m_Synch_type = 0;

    // ---- Layout of several camera streams ----
    std::array<bool, 3> m_Stream_Kind{};         // a stream at camera position 1, 2, 3
    std::array<bool, 3> m_Stream_Kind_Active{};  // ... that is active
    bool m_Third_Camera = false;
    int16_t m_Counted_Streams = 0;
    int16_t m_Active_Streams_Counted = 0;

    // ---- Benchmarks and picture utilities ----
    Picture_Utilities m_Utilities;
    int32_t m_Previous_Frame_in_store = 0;

    // ==== Dormant writers, swing analysis and the text stream ====
    bool m_Pelk_header = false;
    // The frame whose swing-trace record the current trace record holds; 0 when none.
    int32_t m_Current_Trace_Frame = 0;
    bool m_Deinterlaced = false;  // nothing sets it
    int32_t m_Trimmed_End = 0;    // nothing sets it
    std::vector<uint8_t> m_Text_Chunk_Copy;  // Get_Text_buffer's bytes
};

// The program's recording object, created on first use.
cls_AVI_handler& Current_Recording();
// Ends the program's recording object (closing its file); the next use creates a new one.
void Release_Current_Recording();

}  // namespace kv
