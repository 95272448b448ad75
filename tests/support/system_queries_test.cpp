/*
 * Checks what the program asks of the system: the kernel version, the computer's address, the
 * network share behind a folder, and the close button of a window. The parts that decide take
 * their input as arguments, such as a release text, a list of interfaces or a mount table, so they
 * are tested with fixed samples. The functions that read the real machine are compared with those
 * parts or checked for their form, because their results differ from one computer to the next.
 */
#include "support/system_queries.h"

#include "support/errors.h"
#include "support/widget_helpers.h"

#include "kv_test.h"

#include <QWidget>
#include <filesystem>
#include <regex>
#include <sys/utsname.h>

namespace kv::test {
namespace {

class SystemQueriesTest : public KvTest {
protected:
    // Resolves symbolic links, so that the folder text put in a mount table matches the path after
    // lookup even when the temporary folder is reached through a link. The folder must exist, as
    // canonical throws otherwise.
    std::string canonical_temp() const {
        return std::filesystem::canonical(std::filesystem::path(temp_path("root"))).string();
    }
};

TEST_F(SystemQueriesTest, VersionNumberHasATwoDigitMinor) {
    EXPECT_EQ(Format_OS_Version(5, 1), "5.01");
    EXPECT_EQ(Format_OS_Version(5, 0), "5.00");
    EXPECT_EQ(Format_OS_Version(6, 0), "6.00");
    EXPECT_EQ(Format_OS_Version(6, 10), "6.10");
    EXPECT_EQ(Format_OS_Version(3, 123), "3.23");  // only the last two characters are kept
    EXPECT_EQ(OS_Version_From_Release("6.1.0-18-amd64"), "6.01");
    EXPECT_EQ(OS_Version_From_Release("5.15"), "5.15");
    EXPECT_EQ(OS_Version_From_Release("4"), "4.00");

    utsname name{};
    ASSERT_EQ(::uname(&name), 0);
    EXPECT_EQ(Get_OS_Version_Number(), OS_Version_From_Release(name.release));
    EXPECT_EQ(Get_OS_Service_Pack(), Trim_At_Null(name.version));
}

TEST_F(SystemQueriesTest, TrimAtNull) {
    // The length is given because a string built from the bare literal would end at the first
    // null: 14 characters and three nulls make 17.
    EXPECT_EQ(Trim_At_Null(std::string("Service Pack 3\0\0\0", 17)), "Service Pack 3");
    // The text is cut at the null first and the blanks are trimmed afterwards, so the y behind the
    // null is lost and "  x " becomes "x".
    EXPECT_EQ(Trim_At_Null(std::string("  x \0 y", 7)), "x");
    EXPECT_EQ(Trim_At_Null("  plain  "), "plain");
    EXPECT_EQ(Trim_At_Null(std::string("\0abc", 4)), "");
    EXPECT_EQ(Trim_At_Null(""), "");
}

TEST_F(SystemQueriesTest, TheAddressShownIsNotTheLoopBackWhenAnotherExists) {
    // The first flag tells whether the interface is up, the second whether it is the loop-back.
    const Interface_Address loopback{"lo", true, true, {127, 0, 0, 1}};
    const Interface_Address lan{"eth0", true, false, {192, 168, 1, 20}};
    const Interface_Address down{"wlan0", false, false, {10, 0, 0, 5}};
    const Interface_Address second{"eth1", true, false, {172, 16, 0, 9}};
    EXPECT_EQ(Choose_IP_Address({loopback, lan}), "192.168.1.20");
    // The first usable interface in list order wins: the loop-back is passed over, wlan0 is down,
    // and eth1 stands before eth0.
    EXPECT_EQ(Choose_IP_Address({loopback, down, second, lan}), "172.16.0.9");
    // The loop-back is the last resort, taken when no other interface is up.
    EXPECT_EQ(Choose_IP_Address({down, loopback}), "127.0.0.1");
    EXPECT_EQ(Choose_IP_Address({}), "");
    EXPECT_EQ(Dotted_Address({10, 0, 200, 7}), "10.0.200.7");
    EXPECT_EQ(HiByte(0x0101), 1);
    EXPECT_EQ(LoByte(0x0201), 1);
    // The high byte comes back without a sign, as 171 and not as -85.
    EXPECT_EQ(HiByte(0xAB12), 0xAB);
}

TEST_F(SystemQueriesTest, ThisComputersAddressIsADottedQuad) {
    const std::string address = Get_IP_Address();
    if (address.empty()) {
        // A machine without any IPv4 address says so.
        EXPECT_EQ(dialogs.prompt_texts(),
                  std::vector<std::string>{"Windows Sockets are not responding. Unable to successfully get Host Name."});
        dialogs.clear();
    } else {
        // The address depends on the machine, so its form is all that can be compared.
        EXPECT_TRUE(std::regex_match(address, std::regex(R"(\d{1,3}\.\d{1,3}\.\d{1,3}\.\d{1,3})"))) << address;
    }
}

// Lines in the layout of Linux mountinfo: the fifth field is the mount point, and the file system
// and its source follow the lone hyphen. Fields such as shared:1 may be absent, as in the lines of
// mounts 22 and 41, so the hyphen has to be searched for and not counted to. A blank within a path
// is written as octal 040.
const char* const Mount_Table =
    "22 28 0:21 / /proc rw,relatime - proc proc rw\n"
    "28 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
    "40 28 0:50 / /mnt/results rw,relatime shared:30 - cifs //fileserver/results rw,vers=3.0\n"
    "41 40 0:51 / /mnt/results/local rw - tmpfs tmpfs rw\n"
    "42 28 0:52 / /mnt/with\\040blank rw - nfs4 nas:/export/heats rw\n"
    "broken line\n";

TEST_F(SystemQueriesTest, TheMountTableNamesTheMountOfEveryPath) {
    const std::vector<Mount_Entry> mounts = Parse_Mount_Table(Mount_Table);
    // Six lines give five entries, because the broken one is skipped without an error.
    ASSERT_EQ(mounts.size(), 5u);
    EXPECT_EQ(mounts[2].mount_point, "/mnt/results");
    EXPECT_EQ(mounts[2].file_system, "cifs");
    EXPECT_EQ(mounts[2].source, "//fileserver/results");
    EXPECT_EQ(mounts[4].mount_point, "/mnt/with blank");

    // The result is dereferenced unchecked, which works as this table has a mount at / that holds
    // any absolute path.
    const auto holder = [&](const std::string& path) { return Mount_Holding(mounts, path)->mount_point; };
    EXPECT_EQ(holder("/mnt/results/heat1"), "/mnt/results");
    EXPECT_EQ(holder("/mnt/results"), "/mnt/results");
    // A mount point must match whole path components: /mnt/resultsX merely begins with the same
    // letters and falls back to the root.
    EXPECT_EQ(holder("/mnt/resultsX"), "/");
    // Both /mnt/results and /mnt/results/local hold this path, and the deeper mount wins.
    EXPECT_EQ(holder("/mnt/results/local/x"), "/mnt/results/local");
    EXPECT_EQ(holder("/mnt/with blank/a"), "/mnt/with blank");
    EXPECT_EQ(Mount_Holding({}, "/x"), nullptr);
    EXPECT_TRUE(Is_Network_File_System("cifs"));
    EXPECT_TRUE(Is_Network_File_System("nfs4"));
    EXPECT_FALSE(Is_Network_File_System("ext4"));
}

TEST_F(SystemQueriesTest, NetworkConnectionOfAFolder) {
    const std::string folder = canonical_temp();
    // The table claims that the temporary folder is a share. The folder itself is real, which
    // matters because a path that does not exist gets code 1200 instead of a lookup.
    const std::string table = "28 1 8:1 / / rw - ext4 /dev/sda1 rw\n"
                              "40 28 0:50 / " + folder + " rw - cifs //fileserver/results rw\n";
    const Network_Connection shared = Find_Network_Connection(table, true, folder);
    EXPECT_EQ(shared.code, 0);
    EXPECT_EQ(shared.path, "//fileserver/results");
    EXPECT_EQ(Find_Network_Connection(table, true, "/").code, 2250);
    EXPECT_EQ(Find_Network_Connection(table, true, folder + "/no such folder").code, 1200);
    EXPECT_EQ(Find_Network_Connection(table, true, "").code, 1200);
    // With false as the second argument the code is 1222, although the folder exists.
    EXPECT_EQ(Find_Network_Connection("", false, folder).code, 1222);

    EXPECT_EQ(Share_Path_In(table, folder + "/exports"), "//fileserver/results" + folder + "/exports");
    EXPECT_EQ(Share_Path_In(table, "/var/tmp"), "/var/tmp");
    EXPECT_THROW(Share_Path_In(table, ""), RuntimeError);

    EXPECT_EQ(Network_Error_Message(2250), "Error: Not Connected");
    EXPECT_EQ(Network_Error_Message(1203), "Error: No Network Available or Bad Path");
    EXPECT_EQ(Network_Error_Message(0), "");
}

TEST_F(SystemQueriesTest, NetworkPathOfALocalOrMissingFolderShowsWhy) {
    dialogs.answer_message("Error: Not Connected", platform::vbOK);
    EXPECT_EQ(Get_Network_Path(canonical_temp()), "");
    dialogs.answer_message("Error: Bad Device", platform::vbOK);
    EXPECT_EQ(Get_Network_Path(canonical_temp() + "/missing"), "");
    ASSERT_EQ(dialogs.log().size(), 2u);
    // The style may carry other bits too, so the information bit is masked out before comparing.
    EXPECT_EQ(dialogs.log()[0].style & platform::vbInformation, platform::vbInformation);

    // For a folder on no share the path itself is returned, and no further box is shown.
    EXPECT_EQ(Get_Share_Path(canonical_temp()), canonical_temp());
}

TEST_F(SystemQueriesTest, RemoveCloseButtonAndGiveItBack) {
    QWidget window;
    window.show();
    Remove_Close_Button(&window, false);
    EXPECT_FALSE(window.windowFlags() & Qt::WindowCloseButtonHint);
    // Qt hides a window when its flags change, so it must be shown again.
    EXPECT_TRUE(window.isVisible());

    Remove_Close_Button(&window, true);
    EXPECT_FALSE(window.windowFlags() & Qt::CustomizeWindowHint);
    EXPECT_TRUE(window.isVisible());
    window.close();
    EXPECT_FALSE(window.isVisible());
    Remove_Close_Button(nullptr, false);
}

}  // namespace
}  // namespace kv::test
