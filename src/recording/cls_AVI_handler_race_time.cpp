// Field numbering, frame timing and the race time of the field drawn last, from the capture
// record of the frame in the buffer and the heat's start in the header.
#include "recording/cls_AVI_handler.h"

#include "recording/race_time.h"
#include "support/errors.h"

#include <cmath>
#include <cstdio>

namespace kv {
namespace {

// Answers timing questions from state that other members leave in the object: the capture record
// in m_DV_extra_data, the header document, and the current and start positions. m_Frame_Based
// decides whether a position counts frames or fields. Synch_time and Synch_percentage turn a time
// or a percentage into such a position, store it in m_eff_frameno or m_Synch_Field and return it;
// they draw nothing. The readers of the capture record return no value when there is none.
constexpr int32_t Frames_Per_Second_PAL = 25;

}  // namespace

std::optional<int32_t> cls_AVI_handler::Multi_TimeStamp(int16_t heat) {
    // Without a capture record the frame has no race time; nothing else stands in for one.
    if (!m_DV_extra_data) return std::nullopt;
    // The header's start for this heat comes first; 0 counts as not set, and the start held in the
    // capture record is used in its place.
    int32_t start = Header_Document().Start_PC_mill(heat);
    if (start == 0) start = m_DV_extra_data->Old_HeatStart();
    return Race_Time_Of(m_DV_extra_data->Capture_mill_time(), start, m_Field_To_Show,
                        m_DV_extra_data->Goal_compensation());
}

std::optional<int32_t> cls_AVI_handler::Old_HeatStart() const {
    if (!m_DV_extra_data) return std::nullopt;
    return m_DV_extra_data->Old_HeatStart();
}

std::optional<int32_t> cls_AVI_handler::Frame_time() const {
    if (!m_DV_extra_data) return std::nullopt;
    return m_DV_extra_data->Frame_time();
}

std::optional<int32_t> cls_AVI_handler::Capture_mill_time() const {
    if (!m_DV_extra_data) return std::nullopt;
    return m_DV_extra_data->Capture_mill_time();
}

std::optional<int32_t> cls_AVI_handler::Timestamp_long() const {
    if (!m_DV_extra_data) return std::nullopt;
    return m_DV_extra_data->Timestamp_long();
}

// Empty without a capture record. Otherwise the text starts with its own line break, so it can be
// appended to other text as it is.
std::string cls_AVI_handler::Timestamp_string() const {
    const std::optional<int32_t> stamp = Timestamp_long();
    if (!stamp) return {};
    return "\r\nDV frame timestamp = " + std::to_string(*stamp);
}

// Milliseconds per step of the position: with 40 per frame, a recording stepped by fields gives
// 20. AVI is halved unless it is frame based, VDV and QD are halved in each case, and Raw_DV or no
// recording gives the whole frame time.
int16_t cls_AVI_handler::mill_per_frame() const {
    const int16_t per_frame = to_int16(m_mill_per_frame);
    const auto half = [&] { return CInt(per_frame / 2.0); };
    switch (Kind()) {
        case Recording_Kind::AVI: return m_Frame_Based ? per_frame : half();
        case Recording_Kind::VDV:
        case Recording_Kind::QD: return half();
        case Recording_Kind::Raw_DV:
        case Recording_Kind::None: break;
    }
    return per_frame;
}

std::string cls_AVI_handler::Capture_time() { return Header_Document().Creation_date(); }

void cls_AVI_handler::Capture_time(const std::string& text) { Header_Document().Creation_date(text); }

int32_t cls_AVI_handler::Start_local_Mill_Time(int16_t heat) {
    if (m_File_name.empty()) return 0;
    return Header_Document().Start_local_mill(heat);
}

int32_t cls_AVI_handler::Start_PC_Mill_time(int16_t heat) {
    if (m_File_name.empty()) return 0;
    return Header_Document().Start_PC_mill(heat);
}

// Uses the header's frame count, not m_num_frames. The division is done in double, so 260 frames
// reach CLng as 10.4.
int32_t cls_AVI_handler::Seconds() {
    return CLng(static_cast<double>(Header_Document().Frames_no()) / Frames_Per_Second_PAL);
}

int32_t cls_AVI_handler::xCurrent() const { return m_Frame_Based ? m_Current_Frame : m_Current_Field; }

int32_t cls_AVI_handler::Current_net() const {
    if (m_Frame_Based) return m_Current_Frame;
    // Counts from the start field as number 1: with start field 11, field 15 is 5. The 64-bit sum
    // cannot overflow before the conversion.
    return to_int32(int64_t{m_Current_Field} - m_Start_Field + 1);
}

// Takes the player time of this moment as the base; switching off puts the base back to 0.
void cls_AVI_handler::Set_Base_time(bool on) { m_Base_Time = on ? m_Player_Time : 0; }

int32_t cls_AVI_handler::Synch_time(double time) {
    if (m_Frame_Based) {
        // A double division by zero would give infinity or NaN instead of an error, so it is
        // raised here.
        if (m_mill_per_frame == 0) Raise(errDivisionByZero);
        m_eff_frameno = CLng(time / m_mill_per_frame);
        return m_eff_frameno;
    }
    if (m_mill_per_field == 0) Raise(errDivisionByZero);
    // Fields count from 1, hence the + 1: at 20 ms per field, time 100 is field 6. With start
    // field 11 the next line makes it 16.
    int64_t field = CLng(time / m_mill_per_field + 1);
    if (m_Start_Field > 0) field += m_Start_Field - 1;
    m_Synch_Field = to_int32(field);
    return m_Synch_Field;
}

int32_t cls_AVI_handler::Synch_percentage(double percent) {
    if (m_Frame_Based) {
        m_eff_frameno = CLng(percent * m_num_frames / 100.0);
        return m_eff_frameno;
    }
    m_Synch_Field = CLng(percent * m_Num_fields / 100.0);
    return m_Synch_Field;
}

int32_t cls_AVI_handler::Synch_model(int32_t model_frame) const {
    // Offset -5 and model frame 3 give -2, which becomes 1. The upper limit is applied last, so a
    // recording with no frames gives 0.
    int64_t frame = int64_t{m_Video_Offset} + model_frame;
    if (frame < 1) frame = 1;
    if (frame > m_num_frames) frame = m_num_frames;
    return static_cast<int32_t>(frame);
}

int32_t cls_AVI_handler::Effective_time() const { return CLng(static_cast<double>(m_Effective_time)); }

std::string cls_AVI_handler::Formatted_Time() const {
    // Seconds with two decimals ("#0.00"), a half hundredth rounded away from zero.
    const double hundredths = std::round(static_cast<double>(m_Effective_time) / 10.0);
    char text[32];
    // The value is already rounded to hundredths, so printf has no half to decide: 12345 ms is
    // 1234.5 hundredths, then 1235, then "12.35".
    std::snprintf(text, sizeof text, "%.2f", hundredths / 100.0);
    std::string result = text;
    // A small negative time such as -3 ms rounds to negative zero, which printf writes with its
    // sign.
    if (result == "-0.00") result = "0.00";
    return result;
}

}  // namespace kv
