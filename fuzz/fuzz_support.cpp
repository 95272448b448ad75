#include "fuzz_support.h"

#include "platform/clock.h"
#include "platform/keep_awake.h"
#include "platform/key_state.h"
#include "platform/program_end.h"
#include "platform/registry.h"
#include "platform/scripted_dialogs.h"
#include "platform/seam.h"
#include "platform/trace_sink.h"
#include "platform/url_opener.h"
#include "support/error_report.h"
#include "support/globals.h"

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

namespace kv::fuzz {
namespace {

// The seams receive the plain addresses of these members, so an installed World must stay where it
// is.
struct World {
    platform::ScriptedDialogs dialogs;
    platform::FakeClock clock;
    platform::FakeKeyState keys;
    platform::RecordingProgramEnd program_end;
    platform::RecordingTraceSink trace;
    platform::RecordingUrlOpener urls;
    platform::CountingKeepAwake keep_awake;
    platform::MemoryRegistry registry;
    RecordingErrorView errors;
    std::string scratch;
    std::unique_ptr<QGuiApplication> application;
};

World* world = nullptr;

// The registry gets an entry for each DV decoder name before it is installed, so a lookup by any
// of those names finds a value.
void Install_Seams(World& w) {
    for (const std::string& name : platform::DV_Decoder_Value_Names())
        w.registry.put_string(platform::HKEY_LOCAL_MACHINE, platform::Drivers32_Key, name, "libavcodec dvvideo");
    platform::Seam<platform::Dialogs>::install(&w.dialogs);
    platform::Seam<platform::Clock>::install(&w.clock);
    platform::Seam<platform::KeyState>::install(&w.keys);
    platform::Seam<platform::ProgramEnd>::install(&w.program_end);
    platform::Seam<platform::TraceSink>::install(&w.trace);
    platform::Seam<platform::UrlOpener>::install(&w.urls);
    platform::Seam<platform::KeepAwake>::install(&w.keep_awake);
    platform::Seam<platform::Registry>::install(&w.registry);
    platform::Seam<ErrorReportView>::install(&w.errors);
}

}  // namespace

void Start() {
    // Qt allows one application object per process, so a second pass through the code below must
    // not happen.
    if (world != nullptr) return;
    world = new World;  // lives as long as the process
    const char* tmp = std::getenv("TMPDIR");
    // An unset or empty TMPDIR falls back to /tmp. mkdtemp overwrites the six X in place, so the
    // name is copied into `scratch` only afterwards.
    std::string pattern = std::string(tmp != nullptr && *tmp ? tmp : "/tmp") + "/kv-fuzz-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) Broken_Promise("no scratch folder");
    world->scratch = pattern;
    for (const char* folder : {"data", "run", "root"}) std::filesystem::create_directories(Scratch_Path(folder));
    // The XDG runtime folder must be open to its owner alone.
    std::filesystem::permissions(Scratch_Path("run"), std::filesystem::perms::owner_all);
    // Every error report appends to the error log: here it goes nowhere.
    std::filesystem::create_symlink("/dev/null", Scratch_Path("data/errlog.txt"));
    ::setenv("XDG_DATA_HOME", Scratch_Path("data").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", Scratch_Path("run").c_str(), 1);
    ::setenv("KELVARON_ROOT", Scratch_Path("root").c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // QGuiApplication keeps references to argc and argv, so they are static to outlive this call.
    static int argc = 1;
    static char name[] = "kv_fuzz";
    static char* argv[] = {name, nullptr};
    world->application = std::make_unique<QGuiApplication>(argc, argv);
    Trap_Errors = true;  // as in every delivered run
    world->trace.set_viewer_present(false);
    Install_Seams(*world);
}

void Forget() {
    world->dialogs.clear();
    world->errors.take_reports();
    world->trace.clear();
}

std::string Scratch_Path(const std::string& name) { return world->scratch + "/" + name; }

// The same name is overwritten for each input with that suffix: "avi" gives input.avi in the
// scratch folder.
std::string Input_File(const uint8_t* data, size_t size, const std::string& suffix) {
    const std::string path = Scratch_Path("input." + suffix);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    // Buffered bytes may reach the disk only at the close, so the stream is tested after it.
    out.close();
    if (!out) Broken_Promise("the input file could not be written");
    return path;
}

// An abort cannot be swallowed by Quietly, as an exception would be. The explicit length is needed
// because a string_view need not end in a null.
void Broken_Promise(std::string_view what) {
    std::fprintf(stderr, "kv_fuzz: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

}  // namespace kv::fuzz
