/*
 * Decodes the start of a DV frame into recording date, camera settings and timecode, and words
 * them for display. DV_Header_Parse fills one file-level `results`, and the functions after it
 * read from there, so a parse must come first and the next one replaces what they return. The data
 * comes in packs of five bytes, the first of which tells how the other four are read; packs with
 * an ID not handled here are skipped.
 */
#include "recording/Timecode_module.h"

#include "support/byte_helpers.h"
#include "support/errors.h"
#include "support/trace.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace kv {
namespace {

DV_Header_Results results;

// Pack IDs.
constexpr uint8_t Pack_Timecode = 0x13;
constexpr uint8_t Pack_Source = 0x60;
constexpr uint8_t Pack_Source_Control = 0x61;
constexpr uint8_t Pack_Rec_Date = 0x62;
constexpr uint8_t Pack_Rec_Time = 0x63;
constexpr uint8_t Pack_Camera_1 = 0x70;
constexpr uint8_t Pack_Camera_2 = 0x71;
constexpr uint8_t Pack_Shutter = 0x7F;

// A bit field: masked, then divided by its lowest bit.
int16_t bits(uint8_t byte, uint8_t mask) {
    // In two's complement this keeps just the lowest set bit: mask 0x70 gives 0x10, so byte 0x59
    // yields 0x50 / 0x10 = 5. The mask must not be 0, or the division fails.
    const int lowest = mask & -mask;
    return static_cast<int16_t>((byte & mask) / lowest);
}

// Tens and units stay apart: 0x59 with tens mask 0x70 gives 5 and 9. The tens mask also keeps out
// the bits above the digit.
BCD_Field bcd(uint8_t byte, uint8_t tens_mask) { return {bits(byte, tens_mask), bits(byte, 0x0F)}; }

// The caller's mask allows codes 0 to 15, so 5 to 15 take the default.
const char* ae_mode_text(int16_t mode) {
    switch (mode) {
        case 0: return "Fully automatic";
        case 1: return "Gain priority";
        case 2: return "Shutter priority";
        case 3: return "Iris priority";
        case 4: return "Manual";
        default: return "No information";
    }
}

// The code has three bits, so the default covers 4, 5 and 6.
const char* white_balance_text(int16_t mode) {
    switch (mode) {
        case 0: return "auto";
        case 1: return "Hold";
        case 2: return "One Push";
        case 3: return "Preset";
        case 7: return "No Information";
        default: return "Invalid";
    }
}

// The code has five bits, so the default covers 7 to 31.
const char* light_source_text(int16_t source) {
    switch (source) {
        case 0: return "Candle";
        case 1: return "Incandescent lamp";
        case 2: return "Incandescent lamp (low temperature)";
        case 3: return "Incandescent lamp (high temperature)";
        case 4: return "Sunlight";
        case 5: return "Cloudiness";
        case 6: return "Others";
        default: return "No information";
    }
}

// One VAUX pack: PC0 is the ID, pc[1] to pc[4] the data bytes.
void read_vaux_pack(const uint8_t* pc) {
    // When an ID occurs in several packs, the later one overwrites the fields it sets.
    switch (pc[0]) {
        case Pack_Source: results.dv_system = (pc[3] & 0x20) ? 50 : 60; break;
        // Keeps bits 0 and 2; Get_Wide_Screen takes either one as wide.
        case Pack_Source_Control: results.wide_screen = static_cast<int16_t>(pc[2] & 5); break;
        case Pack_Rec_Date: {
            results.rec_day = static_cast<int16_t>(bcd(pc[2], 0x30).value());
            results.rec_month = static_cast<int16_t>(bcd(pc[3], 0x10).value());
            const int32_t year = bcd(pc[4], 0xF0).value();
            // The two-digit year turns at 40: 39 becomes 2039 and 40 becomes 1940.
            results.rec_year = static_cast<int16_t>(year < 40 ? year + 2000 : year + 1900);
            break;
        }
        case Pack_Rec_Time:
            // The pack holds the time from seconds up to hours.
            results.rec_seconds = static_cast<int16_t>(bcd(pc[2], 0x70).value());
            results.rec_minutes = static_cast<int16_t>(bcd(pc[3], 0x70).value());
            results.rec_hours = static_cast<int16_t>(bcd(pc[4], 0x30).value());
            break;
        case Pack_Camera_1:
            results.ae_mode = bits(pc[2], 0xF0);
            results.ae_mode_text = ae_mode_text(results.ae_mode);
            results.gain = bits(pc[2], 0x0F);
            results.iris_code = bits(pc[1], 0x3F);
            // The f-number is 2 to the power code / 8, rounded to one decimal: code 16 gives 4,
            // code 20 gives 5.657 and so 5.7.
            results.iris_f_number =
                static_cast<float>(static_cast<double>(round_half_even(std::pow(2.0, results.iris_code / 8.0) * 10)) / 10);
            results.white_balance_mode = bits(pc[3], 0xE0);
            results.white_balance_text = white_balance_text(results.white_balance_mode);
            results.light_source = bits(pc[3], 0x1F);
            results.light_source_text = light_source_text(results.light_source);
            break;
        case Pack_Camera_2:
            // A byte of 0xFF carries no value and leaves the field as it was; the same holds for
            // the zoom below.
            if (pc[3] != 0xFF) results.focal_length = pc[3];
            if (pc[4] != 0xFF) results.electronic_zoom = bits(pc[4], 0x70);
            break;
        case Pack_Shutter: {
            // The pack found is read (the camera's own place for it); a value of 0 has no speed.
            const int32_t s = (pc[4] & 0x7F) * 256 + pc[3];
            // The value counts units of 1/15000 second: 300 gives 1/50 second and so a denominator
            // of 50. Zero is kept out of the division.
            results.shutter_denominator =
                s == 0 ? 0.0f : static_cast<float>(round_half_even(1.0f / (static_cast<float>(s) / 15000.0f)));
            break;
        }
        default: break;
    }
}

void read_timecode_pack(const uint8_t* pc) {
    // The tens masks drop the flag bits that share these bytes with the digits.
    results.tc_frames = bcd(pc[1], 0x30);
    results.tc_seconds = bcd(pc[2], 0x70);
    results.tc_minutes = bcd(pc[3], 0x70);
    results.tc_hours = bcd(pc[4], 0x30);
    // Makes the parse loop pass over later timecode packs, so the first one found counts.
    results.timecode_found = true;
}

bool timecode_valid() {
    // Hour 24 still passes, and the frame digits are not checked.
    return results.tc_hours.value() <= 24 && results.tc_minutes.value() <= 59 && results.tc_seconds.value() <= 59;
}

std::string two_digits(int32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

// A single-precision number as the program shows it: no decimals when it is whole.
std::string number_text(float value) {
    char text[32];
    // 50 prints as "50" and 5.7 as "5.7".
    if (value == std::floor(value))
        std::snprintf(text, sizeof text, "%.0f", static_cast<double>(value));
    else
        std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

}  // namespace

const DV_Header_Results& DV_Header() { return results; }

void DV_Header_Parse(const uint8_t* frame, size_t available) {
    Trace_Line("*DV_Header_Parse", static_cast<uint64_t>(reinterpret_cast<uintptr_t>(frame)));
    guarded("DV_Header_Parse of Module Timecode_module", [&] {
        // Resetting before the null check means a null frame leaves the defaults, not the values
        // of an earlier frame.
        results = DV_Header_Results{};
        if (!frame) return;
        std::array<uint8_t, DV_Header_Span> buffer;
        // Where fewer bytes are available than the span, the rest stays 0xFF, an ID that no reader
        // handles, so packs missing from the input are skipped.
        buffer.fill(0xFF);
        std::memcpy(buffer.data(), frame, std::min(available, DV_Header_Span));
        Check_DV_Header(buffer.data());
        // Blocks 3 to 5 of 80 bytes each hold 15 packs, five bytes apart after a 3-byte block
        // header. The first starts at 80 * 3 + 3 = 243 and the last at 80 * 5 + 3 + 70 = 473.
        for (int v = 3; v <= 5; ++v)
            for (int j = 0; j <= 14; ++j) read_vaux_pack(&buffer[static_cast<size_t>(80 * v + 3 + 5 * j)]);
        // Blocks 1 and 2 hold six packs each, 8 bytes apart: the first starts at 86, the last at
        // 160 + 6 + 40 = 206.
        for (int b = 1; b <= 2; ++b)
            for (int k = 0; k <= 5; ++k) {
                const uint8_t* pc = &buffer[static_cast<size_t>(80 * b + 6 + 8 * k)];
                if (pc[0] == Pack_Timecode && !results.timecode_found) read_timecode_pack(pc);
            }
    });
}

std::string Get_Rec_Date_Time() {
    return std::to_string(results.rec_year) + "-" + two_digits(results.rec_month) + "-" + two_digits(results.rec_day) +
           " " + two_digits(results.rec_hours) + ":" + two_digits(results.rec_minutes) + ":" +
           two_digits(results.rec_seconds);
}

int16_t Get_Rec_Minutes() { return results.rec_minutes; }
int16_t Get_Rec_Hours() { return results.rec_hours; }

std::string Get_Timecode_String() {
    if (!timecode_valid()) return "No information";
    return two_digits(results.tc_hours.value()) + ":" + two_digits(results.tc_minutes.value()) + ":" +
           two_digits(results.tc_seconds.value()) + " frame: " + std::to_string(results.tc_frames.value());
}

int32_t Timecode_To_Frame_Number() {
    // 0 is also the number of timecode 00:00:00 frame 0, so the result alone does not tell the two
    // apart.
    if (!timecode_valid()) return 0;
    // Counts 25 frames a second whatever dv_system says: 01:00:00 frame 10 gives 25 * 3600 + 10 =
    // 90010.
    return 25 * (3600 * results.tc_hours.value() + 60 * results.tc_minutes.value() + results.tc_seconds.value()) +
           results.tc_frames.value();
}

bool Get_Wide_Screen() { return results.wide_screen != 0; }

std::string Get_Shutter_String() { return "1/" + number_text(results.shutter_denominator); }

std::string Get_White_Balance_String() {
    return "Wb mode = " + results.white_balance_text + " ,Wb = " + results.light_source_text;
}

std::string Get_Iris_String() { return number_text(results.iris_f_number); }
std::string Get_AE_Mode_String() { return results.ae_mode_text; }
std::string Get_Gain_String() { return std::to_string(results.gain); }

std::string Get_Focal_Length_String() {
    // A focal length of 0 is worded as missing, as is a zoom of 0 below.
    return results.focal_length <= 0 ? std::string("No info") : std::to_string(results.focal_length);
}

std::string Get_EZoom_String() {
    return results.electronic_zoom <= 0 ? std::string("No info") : std::to_string(results.electronic_zoom);
}

int16_t Get_DV_System() { return results.dv_system; }

}  // namespace kv
