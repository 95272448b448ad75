#pragma once
// The registry: keys under a few predefined roots, each key holding named values with a type
// and raw data, as the classic registry API offered them. The real store keeps what the program
// writes in a file in the settings folder; the driver list (DRIVERS32) of the local machine
// names the DV decoder when libavcodec has one. Tests use the in-memory store.
//
// Key paths use "\" between their parts; key and value names compare without regard to
// letter case. Every call answers a status number of the classic API (0 for success).
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace kv::platform {

// The predefined root keys, with the handle values of the classic API as signed 32-bit numbers.
inline constexpr int32_t HKEY_CLASSES_ROOT = static_cast<int32_t>(0x80000000u);
inline constexpr int32_t HKEY_CURRENT_USER = static_cast<int32_t>(0x80000001u);
inline constexpr int32_t HKEY_LOCAL_MACHINE = static_cast<int32_t>(0x80000002u);
inline constexpr int32_t HKEY_USERS = static_cast<int32_t>(0x80000003u);
inline constexpr int32_t HKEY_CURRENT_CONFIG = static_cast<int32_t>(0x80000005u);

enum RegistryType : uint32_t {
    REG_NONE = 0,
    REG_SZ = 1,
    REG_EXPAND_SZ = 2,
    REG_BINARY = 3,
    REG_DWORD = 4,
    REG_DWORD_BIG_ENDIAN = 5,
    REG_LINK = 6,
    REG_MULTI_SZ = 7,
};

enum RegistryStatus : int32_t {
    ERROR_SUCCESS = 0,
    ERROR_FILE_NOT_FOUND = 2,
    ERROR_ACCESS_DENIED = 5,
    ERROR_INVALID_HANDLE = 6,
    ERROR_BAD_NETPATH = 53,
    ERROR_CANTOPEN = 1011,
    ERROR_CANTREAD = 1012,
    ERROR_CANTWRITE = 1013,
};

// The driver list that names the installed video codecs ("vidc." and the FourCC).
inline constexpr const char* Drivers32_Key = "Software\\Microsoft\\Windows NT\\CurrentVersion\\DRIVERS32";

// One value: its type and its data bytes as the registry keeps them.
struct RegistryData {
    uint32_t type = REG_NONE;
    std::string bytes;
    bool operator==(const RegistryData&) const = default;
};

// A string value as the registry keeps it: Latin-1 bytes and a closing NUL.
RegistryData Registry_String(const std::string& utf8, uint32_t type = REG_SZ);
// A 32-bit number value, little-endian.
RegistryData Registry_Number(uint32_t value);

class Registry {
public:
    virtual ~Registry() = default;
    // ERROR_SUCCESS when the key exists.
    virtual int32_t open_key(int32_t root, const std::string& key) = 0;
    virtual int32_t query_value(int32_t root, const std::string& key, const std::string& name, RegistryData& data) = 0;
    // Creates the key (and the keys above it) when missing.
    virtual int32_t set_value(int32_t root, const std::string& key, const std::string& name,
                              const RegistryData& data) = 0;
    virtual int32_t create_key(int32_t root, const std::string& key) = 0;
    // A key that still has subkeys is not deleted (ERROR_ACCESS_DENIED).
    virtual int32_t delete_key(int32_t root, const std::string& key) = 0;
    virtual int32_t delete_value(int32_t root, const std::string& key, const std::string& name) = 0;
    virtual int32_t value_names(int32_t root, const std::string& key, std::vector<std::string>& names) = 0;
    virtual int32_t subkey_names(int32_t root, const std::string& key, std::vector<std::string>& names) = 0;
    // Connects to the registry of the computer `machine` ("\\NAME") under `root`. This
    // workstation reaches no other computer's registry: every name is refused
    // (ERROR_BAD_NETPATH); an empty name is this computer's own.
    virtual int32_t connect_machine(const std::string& machine, int32_t root);

    static Registry& real();
};

Registry& registry();

// Keys and values in memory. Test stand-in, and the working copy of the real store.
class MemoryRegistry final : public Registry {
public:
    int32_t open_key(int32_t root, const std::string& key) override;
    int32_t query_value(int32_t root, const std::string& key, const std::string& name, RegistryData& data) override;
    int32_t set_value(int32_t root, const std::string& key, const std::string& name,
                      const RegistryData& data) override;
    int32_t create_key(int32_t root, const std::string& key) override;
    int32_t delete_key(int32_t root, const std::string& key) override;
    int32_t delete_value(int32_t root, const std::string& key, const std::string& name) override;
    int32_t value_names(int32_t root, const std::string& key, std::vector<std::string>& names) override;
    int32_t subkey_names(int32_t root, const std::string& key, std::vector<std::string>& names) override;

    // Test helpers: a string value, and a status that every open and query answers from now on
    // (ERROR_SUCCESS to stop refusing).
    MemoryRegistry& put_string(int32_t root, const std::string& key, const std::string& name, const std::string& text);
    void refuse_access(int32_t status) { refusal_ = status; }

    // Every key with its values, for saving: full path ("HKEY_LOCAL_MACHINE\...") as written first.
    struct Key {
        std::string path;  // as first written
        std::map<std::string, std::pair<std::string, RegistryData>> values;  // folded name -> (name, data)
    };
    const std::map<std::string, Key>& keys() const { return keys_; }
    void clear() { keys_.clear(); }

private:
    Key* find(int32_t root, const std::string& key);
    int32_t make(int32_t root, const std::string& key, Key** made);

    std::map<std::string, Key> keys_;  // folded full path -> key
    int32_t refusal_ = ERROR_SUCCESS;
};

// The real store: a file of keys and values, read before and written after every call, plus the
// DV decoder's entries in the local machine's driver list, which come from libavcodec and are
// never written to the file.
class FileRegistry final : public Registry {
public:
    FileRegistry(std::string path, bool dv_decoder_present);

    int32_t open_key(int32_t root, const std::string& key) override;
    int32_t query_value(int32_t root, const std::string& key, const std::string& name, RegistryData& data) override;
    int32_t set_value(int32_t root, const std::string& key, const std::string& name,
                      const RegistryData& data) override;
    int32_t create_key(int32_t root, const std::string& key) override;
    int32_t delete_key(int32_t root, const std::string& key) override;
    int32_t delete_value(int32_t root, const std::string& key, const std::string& name) override;
    int32_t value_names(int32_t root, const std::string& key, std::vector<std::string>& names) override;
    int32_t subkey_names(int32_t root, const std::string& key, std::vector<std::string>& names) override;

    const std::string& path() const { return path_; }

private:
    // Loads the file into `stored_`; false when it exists but cannot be read as a store.
    bool load();
    bool save() const;
    template <class Change>
    int32_t change(Change&& body);
    using NameList = int32_t (Registry::*)(int32_t, const std::string&, std::vector<std::string>&);
    int32_t list_names(NameList list, int32_t root, const std::string& key, std::vector<std::string>& names);

    std::string path_;
    MemoryRegistry machine_;  // what the platform supplies
    MemoryRegistry stored_;   // what the file holds
};

// The names under which the DV decoder is listed in DRIVERS32 ("vidc.dvsd", "vidc.CDVC").
std::vector<std::string> DV_Decoder_Value_Names();
// The text the DV entries hold (the decoder's name), empty when libavcodec has no DV decoder.
std::string Libavcodec_DV_Decoder_Name();
// The real store's file: "Kelvaron.registry" in the user's data folder.
std::string Registry_Store_Path();

// The name of a root key ("HKEY_LOCAL_MACHINE"), empty for a handle that is not one.
std::string Root_Key_Name(int32_t root);

}  // namespace kv::platform
