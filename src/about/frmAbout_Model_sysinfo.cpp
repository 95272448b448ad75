// The about box's start of the system information program and its registry reader, and the
// procedures of the window that no control raises.
#include "about/frmAbout_Model.h"
#include "platform/dialogs.h"
#include "platform/program_launcher.h"
#include "platform/registry.h"
#include "support/errors.h"
#include "support/little_endian.h"
#include "support/paths.h"
#include "support/text_codec.h"

#include <unistd.h>

#include <filesystem>

namespace kv {

namespace {

constexpr const char* Sysinfo_Key = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
constexpr const char* Sysinfo_Value = "PATH";
constexpr const char* Sysinfo_Location_Key = "SOFTWARE\\Microsoft\\Shared Tools Location";
constexpr const char* Sysinfo_Location_Value = "MSINFO";
constexpr const char* Sysinfo_Program = "MSINFO32.EXE";
constexpr const char* Sysinfo_Unavailable = "System Information Is Unavailable At This Time";
// The reader's buffer: a longer value is not read.
constexpr size_t Value_Buffer_Size = 1024;

// A file that this user may run, named by its full path: a path from the registry is started
// only when it names one (a bare name would be looked for along the search path instead).
bool Is_Runnable_File(const std::string& path) {
    std::error_code error;
    return std::filesystem::path(path).is_absolute() && std::filesystem::is_regular_file(path, error) &&
           ::access(path.c_str(), X_OK) == 0;
}

// The program the registry names: the PATH value itself, else MSINFO32.EXE in the folder of
// the location value; empty when neither names a file that can be run.
std::string Sysinfo_Program_Path(frmAbout_Model& about) {
    std::string path;
    if (about.GetKeyValue(platform::HKEY_LOCAL_MACHINE, Sysinfo_Key, Sysinfo_Value, path))
        return Is_Runnable_File(path) ? path : std::string();
    std::string folder;
    if (!about.GetKeyValue(platform::HKEY_LOCAL_MACHINE, Sysinfo_Location_Key, Sysinfo_Location_Value, folder))
        return {};
    path = Join_Path(folder, Sysinfo_Program);
    return Is_Runnable_File(path) ? path : std::string();
}

}  // namespace

void frmAbout_Model::StartSysInfo() {
    // Not found, not started or failed: one message says so.
    boxed([](const RuntimeError&) { return std::string(Sysinfo_Unavailable); }, [&] {
        const std::string program = Sysinfo_Program_Path(*this);
        if (program.empty() || !platform::program_launcher().start(program)) Raise(errFileNotFound);
    });
}

bool frmAbout_Model::GetKeyValue(int32_t KeyRoot, const std::string& KeyName, const std::string& SubKeyRef,
                                 std::string& KeyVal) {
    KeyVal.clear();
    platform::Registry& store = platform::registry();
    // Looked up and read, nothing more: the store is never asked to create or change anything.
    if (store.open_key(KeyRoot, KeyName) != platform::ERROR_SUCCESS) return false;
    platform::RegistryData data;
    if (store.query_value(KeyRoot, KeyName, SubKeyRef, data) != platform::ERROR_SUCCESS) return false;
    if (data.bytes.size() > Value_Buffer_Size) return false;
    if (data.type == platform::REG_SZ) {
        std::string_view text = data.bytes;
        if (text.ends_with('\0')) text.remove_suffix(1);
        KeyVal = Latin1_To_Utf8(text);
    } else if (data.type == platform::REG_DWORD && data.bytes.size() == sizeof(uint32_t)) {
        KeyVal = std::to_string(LE32(reinterpret_cast<const uint8_t*>(data.bytes.data())));
    }
    return true;
}

void frmAbout_Model::cmdSysInfo_Click() { StartSysInfo(); }

void frmAbout_Model::cmdOK_Click() { Unload(); }

void frmAbout_Model::Image_company_Click() { Picture_company_Click(); }

}  // namespace kv
