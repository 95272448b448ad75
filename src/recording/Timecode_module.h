#pragma once
// The metadata packs that a DV camera writes into every frame (IEC 61834): the time code in the
// subcode area and, in the video auxiliary area, the DV system, the picture format, the
// recording date and time and the camera settings. DV_Header_Parse reads them from the first
// 480 bytes of one frame (the header, subcode and VAUX blocks of its first DIF sequence) into
// module-wide results, which the getters turn into numbers and texts. The results always
// describe the frame parsed last, whoever parsed it.
#include <cstddef>
#include <cstdint>
#include <string>

namespace kv {

// The bytes of a frame that the parser looks at.
inline constexpr size_t DV_Header_Span = 480;

// A two-digit field as the packs store it.
struct BCD_Field {
    int16_t tens = 0;
    int16_t units = 0;
    int32_t value() const { return tens * 10 + units; }
};

struct DV_Header_Results {
    bool timecode_found = false;
    BCD_Field tc_hours, tc_minutes, tc_seconds, tc_frames;
    int16_t dv_system = 0;  // 50, 60, 0 without a source pack
    int16_t wide_screen = 0;
    int16_t rec_year = 0, rec_month = 0, rec_day = 0;
    int16_t rec_hours = 0, rec_minutes = 0, rec_seconds = 0;
    int16_t iris_code = 0;
    float iris_f_number = 0;
    int16_t ae_mode = 0;
    std::string ae_mode_text;
    int16_t gain = 0;
    int16_t white_balance_mode = 0;
    std::string white_balance_text;
    int16_t light_source = 0;
    std::string light_source_text;
    int16_t focal_length = 0;
    int16_t electronic_zoom = 0;
    float shutter_denominator = 0;
};

// Parses the frame that begins at `frame`, of which `available` bytes may be read (at most 480
// are); bytes that are not there read as 0xFF, which no pack begins with. A null frame only
// resets the results. A shutter pack with the value 0 gives the denominator 0.
void DV_Header_Parse(const uint8_t* frame, size_t available = DV_Header_Span);

// The results of the last parse.
const DV_Header_Results& DV_Header();

// "2009-05-17 14:03:22": year as plain digits, the rest with at least two digits.
std::string Get_Rec_Date_Time();
int16_t Get_Rec_Minutes();
int16_t Get_Rec_Hours();
// "10:20:30 frame: 7", or "No information" when the time code is not valid (hours above 24,
// minutes or seconds above 59). No time code pack at all reads as 00:00:00, frame 0.
std::string Get_Timecode_String();
// 25 x (3600 hours + 60 minutes + seconds) + frames; 0 when the time code is not valid.
int32_t Timecode_To_Frame_Number();
bool Get_Wide_Screen();
// "1/" and the shutter denominator.
std::string Get_Shutter_String();
// "Wb mode = auto ,Wb = Sunlight"
std::string Get_White_Balance_String();
std::string Get_Iris_String();
std::string Get_AE_Mode_String();
std::string Get_Gain_String();
// "No info" when 0 or less.
std::string Get_Focal_Length_String();
std::string Get_EZoom_String();
int16_t Get_DV_System();

}  // namespace kv
