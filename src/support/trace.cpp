/*
 * Builds trace lines and hands them to an outside viewer. Trace_Values is the gate: it drops the
 * line when the machine is busy or no viewer is known, and only then is the text built, converted
 * to Latin-1 and sent. The search result is kept in two flags without a lock, and
 * Reset_Trace_State clears both so that the next line searches again.
 */
#include "support/trace.h"

#include "platform/clock.h"
#include "platform/trace_sink.h"
#include "support/globals.h"
#include "support/text_codec.h"

#include <QString>
#include <cerrno>
#include <sys/syscall.h>
#include <unistd.h>

namespace kv {

namespace {
bool Trace_Searched = false;
bool Trace_Viewer_Found = false;

std::string program_name() {
    std::string name = program_invocation_short_name ? program_invocation_short_name : "kelvaron";
    const auto dot = name.rfind('.');
    // Cuts the extension, "app.exe" to "app", but keeps a name whose only dot comes first, which
    // would otherwise become empty.
    if (dot != std::string::npos && dot > 0) name.resize(dot);
    return name;
}
}  // namespace

// Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 reads as 0.3.
std::string trace_detail::format_double(double value) { return QString::number(value, 'g', 15).toStdString(); }

namespace {
// The viewer is looked for once per run; one started later is not found.
void Find_Trace_Window() { Trace_Viewer_Found = platform::trace_sink().find_viewer(); }

void Send_Trace(const std::vector<std::optional<std::string>>& values) {
    try {
        platform::trace_sink().send(Utf8_To_Latin1(Trace_Line_Text(values)));
    } catch (...) {
        // A trace line never disturbs its caller.
    }
}
}  // namespace

bool Trace_Window_Found() {
    if (!Trace_Searched) {
        Find_Trace_Window();
        // Set after the search returns, so a search that throws is tried again on the next call.
        Trace_Searched = true;
    }
    return Trace_Viewer_Found;
}

std::string Trace_Line_Text(const std::vector<std::optional<std::string>>& values) {
    std::string line = program_name();
    line += Trap_Errors ? " C" : " I";
    line += ": " + std::to_string(::getpid());
    line += ": " + std::to_string(static_cast<long>(::syscall(SYS_gettid)));
    line += ": " + platform::clock().now().toString("yyyyMMdd HHmmss").toStdString();
    line += ": ";
    for (const auto& value : values) {
        // A left-out value leaves no TAB either, so the values after it move one column to the
        // left.
        if (!value) continue;
        line += *value;
        line += '\t';
    }
    return line;
}

void Trace_Values(const std::vector<std::optional<std::string>>& values) {
    auto& clock = platform::clock();
    // The unsigned difference stays right when the tick wraps between the readings: from
    // 0xFFFFFFFA to 4 is 10 ms.
    const uint32_t first = clock.tick_ms();
    const uint32_t second = clock.tick_ms();
    // A busy machine (readings far apart) skips the line rather than slowing further.
    if (static_cast<uint32_t>(second - first) > 50) return;
    if (!Trace_Window_Found()) return;
    Send_Trace(values);
}

void Reset_Trace_State() {
    Trace_Searched = false;
    Trace_Viewer_Found = false;
}

}  // namespace kv
