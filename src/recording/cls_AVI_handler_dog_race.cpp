// The dog-race product's recording properties, which nothing in the workstation calls: the race's
// start, box delay, compensations, the boxes' dogs and times, the race's names and the camera
// and input-board identifiers, kept in the header document's `tessivar` section.
#include "recording/cls_AVI_handler.h"

#include "support/errors.h"

namespace kv {

// Setter and getter share one name and differ by their arguments. Both work directly on the header
// document, so no second copy in this object has to be kept in step.
void cls_AVI_handler::Tessi_start_DateTime(const std::string& text) { Header_Document().Tessi_start_DateTime(text); }
std::string cls_AVI_handler::Tessi_start_DateTime() { return Header_Document().Tessi_start_DateTime(); }

// The header takes this time as text, so the number is converted on the way in and back with CLng
// on the way out: 1234 is passed on as "1234".
void cls_AVI_handler::Tessi_start_PC_mill(int32_t ms) { Header_Document().Tessi_heat_start_PC_mill(std::to_string(ms)); }
int32_t cls_AVI_handler::Tessi_start_PC_mill() { return CLng(Header_Document().Tessi_heat_start_PC_mill()); }

std::string cls_AVI_handler::Tessi_Box_delay() { return Header_Document().Tessi_Box_delay(); }
void cls_AVI_handler::Tessi_Box_delay(const std::string& text) { Header_Document().Tessi_Box_delay(text); }

void cls_AVI_handler::Tessi_Goal_compensation(const std::string& text) { Header_Document().Goal_Compensation(text); }
// What this returns need not be what the setter stored. With 12 measured, a stored "0" gives "12"
// but a stored "5" gives "5". The measured value is only returned, not written to the header.
std::string cls_AVI_handler::Tessi_Goal_compensation() {
    // The capture station measures the compensation per frame; the header's stands unless it is 0.
    const int16_t measured = m_DV_extra_data ? m_DV_extra_data->Goal_compensation() : int16_t{0};
    const std::string stored = Header_Document().Goal_Compensation();
    // A measurement of 0 or below does not count, which also covers a recording without extra
    // data; the stored text is then returned as it is.
    if (measured > 0 && Text_To_Number(stored) == 0) return std::to_string(measured);
    return stored;
}
void cls_AVI_handler::Tessi_Split_compensation(const std::string& text) { Header_Document().Split_Compensation(text); }
// Unlike the goal compensation, this one has no measured value to fall back on.
std::string cls_AVI_handler::Tessi_Split_compensation() { return Header_Document().Split_Compensation(); }

// The box number is handed on unchecked here and in the other per-box members, so any limit on it
// has to come from the header document.
void cls_AVI_handler::Tessi_dead_heat(int16_t box, bool dead_heat) { Header_Document().Tessi_dead_heat(box, dead_heat); }
bool cls_AVI_handler::Tessi_dead_heat(int16_t box) { return Header_Document().Tessi_dead_heat(box); }
void cls_AVI_handler::Tessi_Heat_Click_Time(int16_t box, int32_t tick) {
    Header_Document().Tessi_Heat_Click_Time(box, tick);
}
int32_t cls_AVI_handler::Tessi_Heat_Click_Time(int16_t box) { return Header_Document().Tessi_Heat_Click_Time(box); }
// The header document takes a yes or no for the split, so every nonzero value selects the split
// time: 1 and -1 mean the same, and 0 selects the other time. The getter converts in the same way,
// which keeps the pair on the same entry.
void cls_AVI_handler::Tessi_Heat_time(int16_t box, int16_t split, int32_t time) {
    Header_Document().Tessi_Heat_time(box, split != 0, time);
}
int32_t cls_AVI_handler::Tessi_Heat_time(int16_t box, int16_t split) {
    return Header_Document().Tessi_Heat_time(box, split != 0);
}
// Heat and split frames have separate members, where the times above share one member with a split
// argument.
int32_t cls_AVI_handler::Tessi_heat_frame(int16_t box) { return Header_Document().Tessi_heat_frame(box); }
int32_t cls_AVI_handler::Tessi_split_frame(int16_t box) { return Header_Document().Tessi_split_frame(box); }
void cls_AVI_handler::Tessi_heat_frame(int16_t box, int32_t frame) { Header_Document().Tessi_heat_frame(box, frame); }
void cls_AVI_handler::Tessi_split_frame(int16_t box, int32_t frame) { Header_Document().Tessi_split_frame(box, frame); }
void cls_AVI_handler::Tessi_Dog_name(int16_t box, const std::string& name) { Header_Document().Tessi_Dog_name(box, name); }
std::string cls_AVI_handler::Tessi_Dog_name(int16_t box) { return Header_Document().Tessi_Dog_name(box); }

void cls_AVI_handler::Tessi_event(const std::string& text) { Header_Document().Tessi_event(text); }
std::string cls_AVI_handler::Tessi_event() { return Header_Document().Tessi_event(); }
void cls_AVI_handler::Tessi_Heat_ID(const std::string& text) { Header_Document().Tessi_Heat_ID(text); }
std::string cls_AVI_handler::Tessi_Heat_ID() { return Header_Document().Tessi_Heat_ID(); }
void cls_AVI_handler::Tessi_Heat_Name(const std::string& text) { Header_Document().Tessi_Heat_Name(text); }
std::string cls_AVI_handler::Tessi_Heat_Name() { return Header_Document().Tessi_Heat_Name(); }
std::string cls_AVI_handler::Tessi_Heat_Length() { return Header_Document().Tessi_Heat_Length(); }
void cls_AVI_handler::Tessi_Heat_Length(const std::string& text) { Header_Document().Tessi_Heat_Length(text); }

void cls_AVI_handler::Tessi_split_firewire_ID(const std::string& text) {
    Header_Document().Tessi_split_firewire_ID(text);
}
void cls_AVI_handler::Tessi_goal_firewire_ID(const std::string& text) { Header_Document().Tessi_goal_firewire_ID(text); }
void cls_AVI_handler::Phidget_serial(const std::string& text) { Header_Document().Tessi_ph_serial(text); }
// The heat number selects the entry, and the milliseconds go on as a number, not as text as in
// Tessi_start_PC_mill.
void cls_AVI_handler::Start_PC_Mill_time(int16_t heat, int32_t ms) { Header_Document().Start_PC_mill(heat, ms); }

void cls_AVI_handler::Tessi_goal_finish(const std::string& text) { Header_Document().Tessi_goal_finish(text); }
// A caller gets no sign of a failure here, while Tessi_goal_finish lets the exception through.
// Reading the value back is the way to learn whether it was stored.
void cls_AVI_handler::Tessi_goal_split(const std::string& text) {
    try {
        Header_Document().Tessi_goal_split(text);
    } catch (const std::exception&) {
        // Ends silently, whatever failed.
    }
}
// Comes from the extra data and not from the header document, so there is no setter beside it; 0
// stands for a recording without such data.
int16_t cls_AVI_handler::Tessi_Camera() const { return m_DV_extra_data ? m_DV_extra_data->Camera_number() : int16_t{0}; }
std::string cls_AVI_handler::Tessi_goal_finish() { return Header_Document().Tessi_goal_finish(); }
std::string cls_AVI_handler::Tessi_goal_split() { return Header_Document().Tessi_goal_split(); }

}  // namespace kv
