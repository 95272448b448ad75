/*
 * Surrounds each test with a fresh environment. SetUp makes the folders, points the environment
 * variables at them, resets the program's shared state and then puts the fixture's fakes into the
 * seams. TearDown checks what the fakes recorded, closes windows while the fakes are still in
 * place and removes the seams in reverse order. The temporary folder comes first and goes last,
 * because temp_path needs it.
 */
#include "kv_test.h"

#include "platform/application_title.h"
#include "support/Form_LCS_preview.h"
#include "support/QDX_error_form.h"
#include "support/errors.h"
#include "support/globals.h"
#include "support/loaded_forms.h"
#include "support/startup.h"
#include "support/trace.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace kv::test {

void KvTest::SetUp() {
    temp_.emplace();
    // A failed assertion leaves only this function; GoogleTest then skips the test body but still
    // runs TearDown.
    ASSERT_TRUE(temp_->isValid());
    for (const char* folder : {"data", "run", "root"}) QDir(temp_->path()).mkpath(folder);
    // The runtime folder is of this user's alone, as a session's is.
    std::filesystem::permissions(temp_path("run"), std::filesystem::perms::owner_all);
    ::setenv("XDG_DATA_HOME", temp_path("data").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", temp_path("run").c_str(), 1);
    ::setenv("KELVARON_ROOT", temp_path("root").c_str(), 1);

    Reset_Startup_State();
    platform::reset_application_title();
    Reset_Trace_State();
    Loaded_Forms::Clear();
    Trap_Errors = true;  // as in every delivered run

    trace.set_viewer_present(false);
    // A machine whose driver list names the DV decoder, as every machine with libavcodec's does.
    registry.clear();
    for (const std::string& name : platform::DV_Decoder_Value_Names())
        registry.put_string(platform::HKEY_LOCAL_MACHINE, platform::Drivers32_Key, name, "libavcodec dvvideo");
    printers.set_output_folder(temp_path("root"));

    // The seams get the addresses of fixture members. The fakes are declared before the seams, so
    // they also outlive them when the fixture is destroyed.
    dialogs_seam_.emplace(&dialogs);
    clock_seam_.emplace(&clock);
    keys_seam_.emplace(&keys);
    end_seam_.emplace(&program_end);
    trace_seam_.emplace(&trace);
    urls_seam_.emplace(&urls);
    programs_seam_.emplace(&programs);
    printers_seam_.emplace(&printers);
    keep_awake_seam_.emplace(&keep_awake);
    errors_seam_.emplace(&errors);
    registry_seam_.emplace(&registry);
}

void KvTest::TearDown() {
    EXPECT_TRUE(dialogs.unexpected().empty()) << "unexpected prompts: " << ::testing::PrintToString(dialogs.unexpected());
    EXPECT_TRUE(dialogs.unanswered().empty()) << "prompts that never came: "
                                              << ::testing::PrintToString(dialogs.unanswered());
    EXPECT_TRUE(errors.reports().empty()) << "error reports: " << ::testing::PrintToString(errors.reports());
    Close_Program_Windows();
    registry_seam_.reset();
    errors_seam_.reset();
    keep_awake_seam_.reset();
    printers_seam_.reset();
    programs_seam_.reset();
    urls_seam_.reset();
    trace_seam_.reset();
    end_seam_.reset();
    keys_seam_.reset();
    clock_seam_.reset();
    dialogs_seam_.reset();
    Loaded_Forms::Clear();
    temp_.reset();
}

void KvTest::Close_Program_Windows() {
    if (Form_LCS_preview::exists()) Form_LCS_preview::instance(1, 1).Unload();
    if (QDX_error_form::exists()) QDX_error_form::instance().Unload();
    // Objects given to deleteLater() wait for an event loop, and none runs between tests, so their
    // deletion is delivered here for all receivers.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Exceptions not derived from std::exception pass through to the caller.
int32_t Error_Number_Of(const std::function<void()>& body) {
    try {
        body();
    } catch (const std::exception&) {
        return As_Runtime_Error(std::current_exception()).number();
    }
    return 0;
}

std::string KvTest::temp_path(const std::string& name) const { return temp_->filePath(QString::fromStdString(name)).toStdString(); }

void KvTest::initialise_with_settings_file() {
    // The file must exist before the initialisation runs; SetUp has already made its folder.
    Write_File_Bytes(data_home() + "/Kelvaron.ini", "");
    Kelvaron_Initialization();
}

std::string Read_File_Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Replaces an existing file; the folder must exist, as the stream creates none.
void Write_File_Bytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::vector<std::string> Files_In(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    // The directory iterator promises no order, so sorting lets tests compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace kv::test
