/*
 * Reads and writes single keys of the settings file and keeps window positions there as
 * comma-separated numbers. Get_Form_Pos goes through Read_Ini and Store_Form_Pos through
 * Write_Ini, both with the shared Ini_file_path. Read_Ini runs the program initialisation when it
 * is given an empty path; Write_Ini passes the path on as it is. The two screen size functions set
 * the limits for a position that is read back.
 */
#include "support/settings.h"

#include "platform/dialogs.h"
#include "support/errors.h"
#include "support/globals.h"
#include "support/ini_file.h"
#include "support/startup.h"
#include "support/twips_canvas.h"

#include <QGuiApplication>
#include <QScreen>
#include <sstream>
#include <vector>

namespace kv {

namespace {
// The profile functions hand back at most 254 characters of a value.
constexpr size_t Profile_Buffer_Chars = 254;

// Counts lead bytes and cuts where the next character would begin, so a multi-byte character is
// not split: "åbc" with a count of 2 gives the three bytes of "åb".
std::string first_chars(const std::string& utf8, size_t count) {
    size_t chars = 0;
    for (size_t i = 0; i < utf8.size(); ++i) {
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) {
            if (chars == count) return utf8.substr(0, i);
            ++chars;
        }
    }
    return utf8;
}
}  // namespace

std::string Read_Ini(const std::string& section, const std::string& key, const std::string& file,
                     const std::string& default_value) {
    try {
        // `file` is normally Ini_file_path itself, which the initialisation fills in.
        if (file.empty()) Kelvaron_Initialization();
        // `file` is a reference, so it shows the new path only when the caller passed
        // Ini_file_path itself; an empty copy is still empty here.
        if (file.empty()) {
            MsgBox("Ini_file_path is empty!");
            return {};
        }
        const std::string value = first_chars(Ini_Get(file, section, key).value_or(std::string()), Profile_Buffer_Chars);
        // A caller that converts the value to a number must pass a numeric default, or a missing
        // key hands it "N/A".
        if (value.empty()) return default_value.empty() ? "N/A" : default_value;
        return value;
    } catch (const std::exception&) {
        return {};
    }
}

int16_t Write_Ini(const std::string& section, const std::string& key, const std::string& value,
                  const std::string& file) {
    try {
        const Ini_Write_Result result = Ini_Set(file, section, key, value);
        if (!result.ok) {
            MsgBox("Writing to INI file failed! Path = " + file + "\r\n" + " Error = " +
                       std::to_string(result.system_error) + " ",
                   platform::vbCritical, " QDX Error");
            return 0;
        }
        return 1;
    } catch (const std::exception&) {
        return 0;
    }
}

void Store_Form_Pos(const std::string& name, int32_t left, int32_t top, int32_t third, int32_t fourth) {
    boxed([](const RuntimeError& e) { return "Store_Form_Pos error" + std::to_string(e.line()); },
          [&] {
              if (left < -150 || top < -150) return;
              const std::string value = std::to_string(left) + "," + std::to_string(top) + "," +
                                        std::to_string(third) + "," + std::to_string(fourth);
              Write_Ini("windowpos", name, value, Ini_file_path);
          });
}

int32_t Screen_Width_Twips() {
    auto* screen = QGuiApplication::primaryScreen();
    // Without a screen the limit is INT32_MAX, so Get_Form_Pos keeps the position it read. The
    // virtual geometry spans the whole virtual desktop, so a place on a second monitor counts as
    // on screen.
    return screen ? screen->virtualGeometry().width() * Twips_Per_Pixel : INT32_MAX;
}

int32_t Screen_Height_Twips() {
    auto* screen = QGuiApplication::primaryScreen();
    return screen ? screen->virtualGeometry().height() * Twips_Per_Pixel : INT32_MAX;
}

void Get_Form_Pos(const std::string& name, int32_t& left, int32_t& top, int32_t& third, int32_t& fourth) {
    boxed([](const RuntimeError& e) { return "Get_Form_Pos error " + std::to_string(e.line()); },
          [&] {
              const std::string stored = Read_Ini("windowpos", name, Ini_file_path, "0,0");
              std::vector<std::string> parts;
              std::stringstream in(stored);
              std::string part;
              while (std::getline(in, part, ',')) parts.push_back(part);
              // The default "0,0" passes this test; a stored value with a single part, such as
              // "120", raises.
              if (parts.size() < 2) Raise(errSubscript);
              left = CLng(parts[0]);
              top = CLng(parts[1]);
              if (parts.size() > 2) third = CLng(parts[2]);
              if (parts.size() > 3) fourth = CLng(parts[3]);
              // Slightly negative places are kept: -100 stays, -200 becomes 0.
              if (left < -150) left = 0;
              if (top < -150) top = 0;
              if (left > Screen_Width_Twips()) left = 0;
              if (top > Screen_Height_Twips()) top = 0;
          },
          Arming::WhenTrapping);
}

}  // namespace kv
