#pragma once
// Trace lines for the developers, sent to an outside trace viewer when one is running.
// Trace_Line("*Open_File", path, frame_count) sends one line; without a viewer it costs two
// clock readings and a flag test.
#include <QDateTime>
#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace kv {

namespace trace_detail {
template <class T>
struct is_sequence : std::false_type {};
template <class T, class A>
struct is_sequence<std::vector<T, A>> : std::true_type {};

std::string format_double(double value);
}  // namespace trace_detail

// One value as its text; an array has none and is left out of the line.
template <class T>
std::optional<std::string> Trace_Value(const T& value) {
    using V = std::decay_t<T>;
    if constexpr (std::is_array_v<T> && std::is_same_v<std::remove_cv_t<std::remove_extent_t<T>>, char>) {
        return std::string(value);
    } else if constexpr (trace_detail::is_sequence<V>::value || std::is_array_v<T>) {
        return std::nullopt;
    } else if constexpr (std::is_same_v<V, bool>) {
        return std::string(value ? "True" : "False");
    } else if constexpr (std::is_same_v<V, char>) {
        return std::string(1, value);
    } else if constexpr (std::is_integral_v<V> || std::is_enum_v<V>) {
        return std::to_string(static_cast<long long>(value));
    } else if constexpr (std::is_floating_point_v<V>) {
        return trace_detail::format_double(static_cast<double>(value));
    } else if constexpr (std::is_same_v<V, QDateTime>) {
        return value.toString("yyyy-MM-dd HH:mm:ss").toStdString();
    } else if constexpr (std::is_same_v<V, QString>) {
        return value.toStdString();
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else {
        static_assert(sizeof(V) == 0, "no trace text for this type");
    }
}
// String literals are arrays of char but are texts, not arrays.
inline std::optional<std::string> Trace_Value(const char* value) { return std::string(value ? value : ""); }

// Sends the line made of these values (each followed by a TAB; nullopt values left out).
void Trace_Values(const std::vector<std::optional<std::string>>& values);

template <class... Values>
void Trace_Line(const Values&... values) {
    Trace_Values({Trace_Value(values)...});
}

// Runs the search for the viewer on its first call, then says whether one is known.
bool Trace_Window_Found();

// The full line as it goes to the viewer (UTF-8; sent as Latin-1 bytes).
std::string Trace_Line_Text(const std::vector<std::optional<std::string>>& values);

// Forget the viewer search (tests start every case from here).
void Reset_Trace_State();

}  // namespace kv
