#include "platform/system_colours.h"

#include <QGuiApplication>
#include <QPalette>
#include <array>
#include <optional>

namespace kv::platform {
namespace {

struct System_Colour {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
    uint32_t fallback;  // the classic scheme's value
};

// Indexes 0 to 24 of the classic system colours.
constexpr std::array<System_Colour, 25> Colours{{
    {QPalette::Active, QPalette::Button, 0xC8D0D4},           // scroll bar
    {QPalette::Active, QPalette::Dark, 0xA56E3A},             // desktop
    {QPalette::Active, QPalette::Highlight, 0x6A240A},        // active caption
    {QPalette::Inactive, QPalette::Mid, 0x808080},            // inactive caption
    {QPalette::Active, QPalette::Window, 0xC8D0D4},           // menu
    {QPalette::Active, QPalette::Base, 0xFFFFFF},             // window
    {QPalette::Active, QPalette::Shadow, 0x000000},           // window frame
    {QPalette::Active, QPalette::WindowText, 0x000000},       // menu text
    {QPalette::Active, QPalette::Text, 0x000000},             // window text
    {QPalette::Active, QPalette::HighlightedText, 0xFFFFFF},  // caption text
    {QPalette::Active, QPalette::Window, 0xC8D0D4},           // active border
    {QPalette::Inactive, QPalette::Window, 0xC8D0D4},         // inactive border
    {QPalette::Active, QPalette::Mid, 0x808080},              // application workspace
    {QPalette::Active, QPalette::Highlight, 0x6A240A},        // highlight
    {QPalette::Active, QPalette::HighlightedText, 0xFFFFFF},  // highlighted text
    {QPalette::Active, QPalette::Button, 0xC8D0D4},           // button face
    {QPalette::Active, QPalette::Mid, 0x808080},              // button shadow
    {QPalette::Disabled, QPalette::Text, 0x808080},           // grey text
    {QPalette::Active, QPalette::ButtonText, 0x000000},       // button text
    {QPalette::Inactive, QPalette::WindowText, 0xC8D0D4},     // inactive caption text
    {QPalette::Active, QPalette::Light, 0xFFFFFF},            // button highlight
    {QPalette::Active, QPalette::Shadow, 0x404040},           // dark 3-D shadow
    {QPalette::Active, QPalette::Midlight, 0xC8D0D4},         // 3-D light
    {QPalette::Active, QPalette::ToolTipText, 0x000000},      // tooltip text
    {QPalette::Active, QPalette::ToolTipBase, 0xE1FFFF},      // tooltip background
}};

}  // namespace

uint32_t GetSysColor(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= Colours.size()) return 0;
    const System_Colour& entry = Colours[static_cast<size_t>(index)];
    if (qGuiApp == nullptr) return entry.fallback;
    const QColor colour = QGuiApplication::palette().color(entry.group, entry.role);
    return static_cast<uint32_t>(colour.red()) | static_cast<uint32_t>(colour.green()) << 8 |
           static_cast<uint32_t>(colour.blue()) << 16;
}

}  // namespace kv::platform
