/*
 * Answers questions about the machine from uname, the interface list and the kernel's mount table.
 * For each topic an outer function asks the system and hands the data to functions that work on
 * their arguments, such as OS_Version_From_Release, Choose_IP_Address and Find_Network_Connection.
 * For a network path, the table is parsed, the mount holding the folder is chosen, and its source
 * or an error code comes back. Get_IP_Address and Get_Network_Path show a message and return empty
 * text on failure, while the version functions and Get_Share_Path raise.
 */
#include "support/system_queries.h"

#include "platform/drives.h"

#include "platform/dialogs.h"
#include "support/errors.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/utsname.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace kv {

namespace {

// Only the space counts as blank; tabs and line feeds are kept by Trim_At_Null.
bool Is_Blank(char c) { return c == ' '; }

utsname System_Name() {
    utsname name{};
    if (::uname(&name) != 0) Raise(errInvalidCall, "The system's version cannot be read");
    return name;
}

// A number as the classic Str writes it: a leading blank when it is not negative.
std::string Str(long number) { return (number >= 0 ? " " : "") + std::to_string(number); }

// Undoes the octal escapes of the mount table (\040 blank, \011 tab, \012 line feed, \134 backslash).
std::string Unescape_Mount_Field(const std::string& field) {
    std::string out;
    for (size_t i = 0; i < field.size(); ++i) {
        // An escape needs three characters after the backslash; a shorter or non-octal one is
        // copied as it stands. In "/mnt/my\040disk" the digits 040 are 32 in decimal, a blank,
        // which gives "/mnt/my disk".
        if (field[i] == '\\' && i + 3 < field.size()) {
            const std::string digits = field.substr(i + 1, 3);
            if (digits.find_first_not_of("01234567") == std::string::npos) {
                out += static_cast<char>(std::stoi(digits, nullptr, 8));
                // Together with the loop's own step this passes the backslash and its three
                // digits.
                i += 3;
                continue;
            }
        }
        out += field[i];
    }
    return out;
}

bool Read_Text_File(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream content;
    // Copies the stream to its end instead of asking for a size, since files under /proc report a
    // size of 0. An empty file gives true and empty text.
    content << in.rdbuf();
    text = content.str();
    return true;
}

std::string Absolute_Path(const std::string& path) {
    // Resolves links and ".." in the part of the path that exists, so that a link into a share is
    // matched to the share's mount and not to the folder holding the link. Throws when the path
    // cannot be resolved.
    return std::filesystem::weakly_canonical(std::filesystem::absolute(path)).string();
}

}  // namespace

// ---- The system's version ----

std::string Format_OS_Version(unsigned major, unsigned minor) {
    // Minor 1 gives "01" and minor 10 gives "010", cut to "10"; of 123 only "23" remains.
    const std::string padded = "0" + std::to_string(minor);
    return std::to_string(major) + "." + padded.substr(padded.size() - 2);
}

std::string OS_Version_From_Release(const std::string& release) {
    unsigned numbers[2] = {0, 0};
    size_t i = 0;
    // Reads digits up to a point, twice at most. "6.1.0-18-amd64" gives 6 and 1, so "6.01"; "6-rc"
    // stops after the 6 and gives "6.00", and a text that begins with no digit gives "0.00".
    for (unsigned& number : numbers) {
        while (i < release.size() && std::isdigit(static_cast<unsigned char>(release[i])))
            number = number * 10 + static_cast<unsigned>(release[i++] - '0');
        if (i >= release.size() || release[i] != '.') break;
        ++i;
    }
    return Format_OS_Version(numbers[0], numbers[1]);
}

std::string Get_OS_Version_Number() { return OS_Version_From_Release(System_Name().release); }

std::string Get_OS_Service_Pack() {
    const utsname name = System_Name();
    // Takes the whole fixed-size array, and Trim_At_Null then drops everything from the first NUL
    // on.
    return Trim_At_Null(std::string(name.version, sizeof name.version));
}

std::string Trim_At_Null(const std::string& text) {
    // Without a NUL, find returns npos and substr keeps the whole text. A text of blanks alone
    // ends with `first` equal to `last` and gives the empty text.
    std::string before = text.substr(0, text.find('\0'));
    size_t first = 0;
    while (first < before.size() && Is_Blank(before[first])) ++first;
    size_t last = before.size();
    while (last > first && Is_Blank(before[last - 1])) --last;
    return before.substr(first, last - first);
}

// ---- The local IPv4 address ----

std::string Dotted_Address(const std::array<uint8_t, 4>& address) {
    std::string text;
    for (size_t i = 0; i < address.size(); ++i) {
        if (i > 0) text += ".";
        text += std::to_string(address[i]);
    }
    return text;
}

std::string Choose_IP_Address(const std::vector<Interface_Address>& interfaces) {
    for (const Interface_Address& entry : interfaces)
        if (entry.up && !entry.loopback) return Dotted_Address(entry.ipv4);
    // This second pass does not ask whether the loop-back interface is up. In both passes the
    // order of the list decides between several candidates.
    for (const Interface_Address& entry : interfaces)
        if (entry.loopback) return Dotted_Address(entry.ipv4);
    return {};
}

bool Sockets_Initialize() { return true; }

void Sockets_Cleanup() {}

// 0x1234 gives 0x12 here and 0x34 from LoByte.
uint8_t HiByte(uint16_t value) { return static_cast<uint8_t>(value >> 8); }

uint8_t LoByte(uint16_t value) { return static_cast<uint8_t>(value & 0xFF); }

std::string Get_IP_Address() {
    if (!Sockets_Initialize()) return {};
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) {
        MsgBox("Windows Sockets error " + Str(errno) + " has occurred. Unable to successfully get Host Name.");
        Sockets_Cleanup();
        return {};
    }
    std::vector<Interface_Address> interfaces;
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        // An interface may have no address at all, and the cast to sockaddr_in below holds only
        // for the AF_INET family. An interface with several IPv4 addresses gives one entry for
        // each.
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET) continue;
        Interface_Address address;
        // The name and the address bytes are copied, because the list is freed before the choice
        // is made.
        address.name = entry->ifa_name ? entry->ifa_name : "";
        address.up = (entry->ifa_flags & IFF_UP) != 0;
        address.loopback = (entry->ifa_flags & IFF_LOOPBACK) != 0;
        const auto* ipv4 = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
        std::memcpy(address.ipv4.data(), &ipv4->sin_addr.s_addr, 4);  // network order: first byte first
        interfaces.push_back(address);
    }
    ::freeifaddrs(list);
    const std::string text = Choose_IP_Address(interfaces);
    if (text.empty()) MsgBox(std::string("Windows Sockets are not responding. ") + "Unable to successfully get Host Name.");
    Sockets_Cleanup();
    return text;
}

// ---- Network shares ----

std::vector<Mount_Entry> Parse_Mount_Table(const std::string& mountinfo) {
    std::vector<Mount_Entry> mounts;
    std::istringstream lines(mountinfo);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::vector<std::string> words;
        // Splitting at white space works because blanks inside a field are still escaped;
        // unescaping before this step would shift the fields.
        for (std::string word; fields >> word;) words.push_back(word);
        // id, parent, device, root, mount point, options, optional fields..., "-", type, source, ...
        size_t separator = 6;
        while (separator < words.size() && words[separator] != "-") ++separator;
        // In "36 35 98:0 / /mnt/share rw shared:1 - cifs //server/share rw" the "-" is word 7, so
        // the type is word 8 and the source word 9; the mount point is word 4. The search starts
        // at word 6, the first place the mark can stand, as the number of optional fields varies.
        // A line without the mark or too short after it is skipped.
        if (words.size() < 5 || separator + 2 >= words.size()) continue;
        mounts.push_back({Unescape_Mount_Field(words[4]), words[separator + 1],
                          Unescape_Mount_Field(words[separator + 2])});
    }
    return mounts;
}

const Mount_Entry* Mount_Holding(const std::vector<Mount_Entry>& mounts, const std::string& absolute_path) {
    // The result points into `mounts`, so it is valid only while that vector lives unchanged.
    const Mount_Entry* holding = nullptr;
    for (const Mount_Entry& mount : mounts) {
        const std::string& point = mount.mount_point;
        // The prefix must end at a path boundary: "/mnt/data" holds "/mnt/data" and "/mnt/data/x"
        // but not "/mnt/database". The root is let through separately, because its own slash is
        // the boundary.
        const bool above = absolute_path.compare(0, point.size(), point) == 0 &&
                           (point == "/" || absolute_path.size() == point.size() || absolute_path[point.size()] == '/');
        // With equal lengths the later entry wins, since a later mount on the same point covers
        // the earlier one.
        if (above && (!holding || point.size() >= holding->mount_point.size())) holding = &mount;
    }
    return holding;
}

bool Is_Network_File_System(const std::string& file_system) {
    return platform::Is_Network_File_System_Type(file_system);
}

std::string Network_Error_Message(int code) {
    // Get_Network_Path takes an empty message as success, so every failure code that
    // Find_Network_Connection returns needs an entry here, and 0 must have none.
    static const std::map<int, std::string> messages = {
        {50, "Error: Feature not Supported"},
        {234, "Error: More Data"},
        {1200, "Error: Bad Device"},
        {1201, "Error: Connection Un-Available"},
        {1203, "Error: No Network Available or Bad Path"},
        {1208, "Error: Extended Error"},
        {1222, "Error: No Network Available"},
        {2250, "Error: Not Connected"},
    };
    const auto found = messages.find(code);
    return found == messages.end() ? std::string() : found->second;
}

Network_Connection Find_Network_Connection(const std::string& mount_table, bool table_read,
                                           const std::string& local_device) {
    constexpr int Bad_Device = 1200, No_Network = 1222, Not_Connected = 2250;
    std::error_code missing;
    // The error_code form of exists does not throw; a folder that cannot be examined counts as a
    // bad device. This test comes before the one for the table, so a missing folder gives 1200
    // even when the table was not read.
    if (local_device.empty() || !std::filesystem::exists(local_device, missing)) return {Bad_Device, {}};
    if (!table_read) return {No_Network, {}};
    const std::vector<Mount_Entry> mounts = Parse_Mount_Table(mount_table);
    const Mount_Entry* mount = Mount_Holding(mounts, Absolute_Path(local_device));
    if (!mount || !Is_Network_File_System(mount->file_system)) return {Not_Connected, {}};
    return {0, mount->source};
}

std::string Get_Network_Path(const std::string& local_device) {
    try {
        std::string table;
        // A failed read is not handled here but passed on, which lets Find_Network_Connection
        // choose the code.
        const bool read = Read_Text_File("/proc/self/mountinfo", table);
        const Network_Connection connection = Find_Network_Connection(table, read, local_device);
        const std::string message = Network_Error_Message(connection.code);
        if (!message.empty()) {
            MsgBox(message, platform::vbInformation);
            return {};
        }
        return connection.path.substr(0, connection.path.find('\0'));
    } catch (const std::exception&) {
        // Exceptions from resolving the path also end as a message box and do not reach the
        // caller.
        MsgBox(As_Runtime_Error(std::current_exception()).description(), platform::vbInformation);
        return {};
    }
}

std::string Share_Path_In(const std::string& mount_table, const std::string& path) {
    if (path.empty()) Raise(errInvalidCall);
    const std::vector<Mount_Entry> mounts = Parse_Mount_Table(mount_table);
    const Mount_Entry* mount = Mount_Holding(mounts, Absolute_Path(path));
    const std::string share = mount && Is_Network_File_System(mount->file_system) ? mount->source : std::string();
    // The path follows in full, as the caller gave it: "/mnt/share/a" on a mount of
    // "//server/share" gives "//server/share/mnt/share/a". The absolute form serves only to find
    // the mount.
    return share + path;
}

std::string Get_Share_Path(const std::string& path) {
    std::string table;
    if (!Read_Text_File("/proc/self/mountinfo", table)) Raise(errPathFileAccess);
    return Share_Path_In(table, path);
}

}  // namespace kv
