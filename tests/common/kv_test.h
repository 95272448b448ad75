#pragma once
// The fixture of every test: fresh temporary folders for the user's data, runtime and root
// folders, the start-up state as the program starts (the application title too), a test stand-in
// in every seam, and no program-wide window left behind.
// At the end it fails the test for prompts the script did not expect, script lines left
// unanswered, and error reports the test did not take.
#include "platform/clock.h"
#include "platform/keep_awake.h"
#include "platform/key_state.h"
#include "platform/printers.h"
#include "platform/program_launcher.h"
#include "platform/program_end.h"
#include "platform/registry.h"
#include "platform/scripted_dialogs.h"
#include "platform/seam.h"
#include "platform/trace_sink.h"
#include "platform/url_opener.h"
#include "support/error_report.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kv::test {

class KvTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A path inside this test's own temporary folder.
    std::string temp_path(const std::string& name) const;
    std::string data_home() const { return temp_path("data"); }
    std::string root_folder() const { return temp_path("root"); }
    // Creates an empty settings file and runs the program initialisation, so that reading and
    // writing settings prompts nothing.
    void initialise_with_settings_file();
    // The error reports made so far, forgotten afterwards.
    std::vector<std::string> take_error_reports() { return errors.take_reports(); }

    platform::ScriptedDialogs dialogs;
    platform::FakeClock clock;
    platform::FakeKeyState keys;
    platform::RecordingProgramEnd program_end;
    platform::RecordingTraceSink trace;
    platform::RecordingUrlOpener urls;
    platform::RecordingProgramLauncher programs;
    platform::FakePrinters printers;
    platform::CountingKeepAwake keep_awake;
    // The driver list names the DV decoder ("vidc.dvsd", "vidc.CDVC"); clear() for a machine without.
    platform::MemoryRegistry registry;
    RecordingErrorView errors;

private:
    // The program-wide windows (the print preview and the error report) go away with every test,
    // so that no test finds one a test before it made.
    static void Close_Program_Windows();

    std::optional<QTemporaryDir> temp_;
    std::optional<platform::ScopedSeam<platform::Dialogs>> dialogs_seam_;
    std::optional<platform::ScopedSeam<platform::Clock>> clock_seam_;
    std::optional<platform::ScopedSeam<platform::KeyState>> keys_seam_;
    std::optional<platform::ScopedSeam<platform::ProgramEnd>> end_seam_;
    std::optional<platform::ScopedSeam<platform::TraceSink>> trace_seam_;
    std::optional<platform::ScopedSeam<platform::UrlOpener>> urls_seam_;
    std::optional<platform::ScopedSeam<platform::ProgramLauncher>> programs_seam_;
    std::optional<platform::ScopedSeam<platform::Printers>> printers_seam_;
    std::optional<platform::ScopedSeam<platform::KeepAwake>> keep_awake_seam_;
    std::optional<platform::ScopedSeam<ErrorReportView>> errors_seam_;
    std::optional<platform::ScopedSeam<platform::Registry>> registry_seam_;
};

// The number of the run-time error `body` fails with (any exception taken as the error model
// takes it); 0 when it does not fail.
int32_t Error_Number_Of(const std::function<void()>& body);

// Reads a whole file as bytes.
std::string Read_File_Bytes(const std::string& path);
void Write_File_Bytes(const std::string& path, const std::string& bytes);
// Names of the files in a folder, sorted, to see that nothing else (no temporary file) is left there.
std::vector<std::string> Files_In(const std::string& folder);

}  // namespace kv::test
