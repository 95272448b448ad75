#pragma once
// Questions about the machine the workstation runs on: the system's version (written into new
// recording headers), this computer's IPv4 address (the about box), the network share behind a
// folder (a diagnostic of the results window). Taking a window's Close command away
// (Remove_Close_Button) is a window service of the widget part (widget_helpers.h).
// Each routine keeps no state and shows its own failures in plain message boxes; none reports
// to the error report window.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kv {

// ---- The system's version ----

// Major version, a point and the minor version as two digits ("6.01"), from the kernel release.
std::string Get_OS_Version_Number();
// The build text the system reports with its version (the kernel's version string), cut at the
// first NUL and trimmed; empty when there is none.
std::string Get_OS_Service_Pack();
// Major "." and the minor with a "0" put in front and only its last two characters kept.
std::string Format_OS_Version(unsigned major, unsigned minor);
// The version number of a release text such as "6.1.0-18-amd64" (a missing minor counts as 0).
std::string OS_Version_From_Release(const std::string& release);
// The text before its first NUL character, trimmed of blanks at both ends.
std::string Trim_At_Null(const std::string& text);

// ---- The local IPv4 address ----

struct Interface_Address {
    std::string name;
    bool up = false;
    bool loopback = false;
    std::array<uint8_t, 4> ipv4{};
};

// The address to show: the first of an interface that is up and not a loop-back one, else the
// first loop-back address; empty when there is none.
std::string Choose_IP_Address(const std::vector<Interface_Address>& interfaces);
// "192.168.1.20": each byte in decimal, joined by points.
std::string Dotted_Address(const std::array<uint8_t, 4>& address);
// This computer's IPv4 address from its interface list, or the empty text after a message.
std::string Get_IP_Address();
// The socket library needs no start or stop here; kept for the callers that bracket with them.
bool Sockets_Initialize();
void Sockets_Cleanup();
uint8_t HiByte(uint16_t value);
uint8_t LoByte(uint16_t value);

// ---- Network shares ----

struct Mount_Entry {
    std::string mount_point;
    std::string file_system;
    std::string source;  // "//server/share", "server:/export", ...
};
// The mounts of a mount table in /proc/self/mountinfo form, in table order.
std::vector<Mount_Entry> Parse_Mount_Table(const std::string& mountinfo);
// The mount that holds an absolute path: the longest mount point above it, the last mounted
// one when several share it. Null when none does.
const Mount_Entry* Mount_Holding(const std::vector<Mount_Entry>& mounts, const std::string& absolute_path);
bool Is_Network_File_System(const std::string& file_system);

// The outcome of asking for a folder's network connection: 0 and the network path, or one of
// the classic network error codes (1200 bad device, 1222 no network, 2250 not connected).
struct Network_Connection {
    int code = 0;
    std::string path;
};
Network_Connection Find_Network_Connection(const std::string& mount_table, bool table_read,
                                           const std::string& local_device);
// The message shown for a network error code; empty for a code without one.
std::string Network_Error_Message(int code);
// The network path that a folder on a mounted share stands for; otherwise the error's message
// (information icon) and the empty text.
std::string Get_Network_Path(const std::string& local_device);
// The share name of the path's mount (empty for a local one) followed by the path itself.
std::string Get_Share_Path(const std::string& path);
std::string Share_Path_In(const std::string& mount_table, const std::string& path);

}  // namespace kv
