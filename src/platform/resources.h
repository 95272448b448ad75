#pragma once
// The program's custom resources, found by number and type, as bytes: the Qt resource
// ":/<type>/<number>" that the library using it compiles in.
#include <QImage>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace kv::platform {

// The resource's bytes; none when the program has no such resource.
std::optional<std::vector<std::uint8_t>> Load_Resource_Data(int32_t number, std::string_view type);

// The program's bitmap resource of this name: the Qt resource ":/BITMAP/<name>.bmp", or
// ":/BITMAP/<name>.png" for a picture with transparent parts, that the library using it compiles
// in; a null image when the program has no such bitmap.
QImage Load_Bitmap_Resource(std::string_view name);

}  // namespace kv::platform
