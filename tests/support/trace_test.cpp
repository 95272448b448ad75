/*
 * Checks how a trace line is put together and where it goes. Trace_Line writes a stamp with
 * program, run mode, process, thread and time, then its values, and hands the line to a sink if a
 * viewer is found. TraceTest reads the lines from a recording sink, with the clock and the
 * viewer's presence set by the test. TraceSocketTest puts the real sink in its place and listens
 * on the socket, whose path depends on the environment and on who owns and may enter the folders.
 */
#include "support/trace.h"

#include "platform/trace_sink.h"
#include "support/globals.h"

#include "kv_test.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <unistd.h>

namespace kv::test {
namespace {

class TraceTest : public KvTest {};

TEST_F(TraceTest, WithoutAViewerNothingIsSentAndTheSearchIsMadeOnce) {
    trace.set_viewer_present(false);
    Trace_Line("*one");
    Trace_Line("*two", 2);
    // The absence of a viewer is remembered after the first line, so later lines cost no further
    // search.
    EXPECT_EQ(trace.searches(), 1);
    EXPECT_TRUE(trace.lines().empty());
}

TEST_F(TraceTest, LineHasTheProgramStampAndEachValueFollowedByATab) {
    trace.set_viewer_present(true);
    clock.set_now(QDateTime(QDate(2026, 12, 17), QTime(9, 8, 7)));
    Trace_Line("*Eval_Codecs");
    Trace_Line(1, "a", true);
    // The vector leaves no trace in the line, not even a tab, while the empty string still adds
    // its tab; this is why the line ends in two tabs after 2.5.
    Trace_Line(std::string("x"), std::vector<int>{1, 2}, 2.5, std::string());
    Trace_Line();
    ASSERT_EQ(trace.lines().size(), 4u);

    const std::string stamp = ": " + std::to_string(::getpid()) + ": ";
    const std::string& first = trace.lines()[0];
    EXPECT_NE(first.find(" C" + stamp), std::string::npos) << first;
    EXPECT_NE(first.find(": 20261217 090807: *Eval_Codecs\t"), std::string::npos) << first;
    EXPECT_EQ(first.substr(first.size() - 15), ": *Eval_Codecs\t");
    EXPECT_EQ(first.back(), '\t');
    // The line is sent without a terminating null.
    EXPECT_EQ(first.find('\0'), std::string::npos);

    EXPECT_EQ(trace.lines()[1].substr(trace.lines()[1].size() - 11), ": 1\ta\tTrue\t");
    EXPECT_EQ(trace.lines()[2].substr(trace.lines()[2].size() - 9), ": x\t2.5\t\t");  // the array is left out
    // With no values the line stops after the stamp, without a tab.
    EXPECT_EQ(trace.lines()[3].substr(trace.lines()[3].size() - 8), "090807: ");
}

TEST_F(TraceTest, DevelopmentRunsAreMarkedI) {
    trace.set_viewer_present(true);
    Trap_Errors = false;
    Trace_Line("*x");
    ASSERT_EQ(trace.lines().size(), 1u);
    EXPECT_NE(trace.lines()[0].find(" I: "), std::string::npos);
}

TEST_F(TraceTest, ASlowClockSkipsTheLineWithoutSearching) {
    trace.set_viewer_present(true);
    // Each reading moves the clock on by this step, so the program sees time pass while it builds
    // the line. A step of 51 is over the limit and drops the line before any search; 50 is still
    // in time.
    clock.set_step_per_read(51);
    Trace_Line("*late");
    EXPECT_EQ(trace.searches(), 0);
    clock.set_step_per_read(50);
    Trace_Line("*in time");
    EXPECT_EQ(trace.searches(), 1);
    EXPECT_EQ(trace.lines().size(), 1u);
}

TEST_F(TraceTest, LineIsSentAsLatin1) {
    trace.set_viewer_present(true);
    Trace_Line("*Öppna å");
    ASSERT_EQ(trace.lines().size(), 1u);
    // Ö and å are one byte each here, 0xD6 and 0xE5, where UTF-8 would take two.
    EXPECT_NE(trace.lines()[0].find("*\xD6ppna \xE5\t"), std::string::npos);
}

// The real socket: where it lies, and a viewer listening on it. The temporary folder is one of
// this test's own.
class TraceSocketTest : public KvTest {
protected:
    void SetUp() override {
        KvTest::SetUp();
        // An unset variable leaves the optional empty, so that TearDown can remove TMPDIR again
        // instead of setting it to an empty text.
        if (const char* folder = std::getenv("TMPDIR")) saved_temp_folder_ = folder;
    }
    void TearDown() override {
        if (saved_temp_folder_) ::setenv("TMPDIR", saved_temp_folder_->c_str(), 1);
        else ::unsetenv("TMPDIR");
        KvTest::TearDown();
    }

private:
    std::optional<std::string> saved_temp_folder_;
};

// A trace viewer: a datagram socket bound at the path.
class Listening_Viewer {
public:
    // A failure is kept in bound_ and not thrown, so a test has to check bound() before it relies
    // on the viewer.
    explicit Listening_Viewer(const std::string& path) : path_(path) {
        fd_ = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The address was zeroed and one byte is held back, so the path ends in a null whatever
        // its length.
        path.copy(address.sun_path, sizeof address.sun_path - 1);
        bound_ = fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        timeval give_up{30, 0};  // a line that never comes fails the test instead of holding it
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &give_up, sizeof give_up);
    }
    // Closing a socket does not remove its file, and a leftover file would make the next bind at
    // this path fail.
    ~Listening_Viewer() {
        ::close(fd_);
        ::unlink(path_.c_str());
    }
    bool bound() const { return bound_; }
    // Takes one datagram, which is one trace line. An error or the timeout gives an empty string,
    // which then fails the comparison in the test.
    std::string receive() {
        std::string bytes(65536, '\0');
        const ssize_t size = ::recv(fd_, bytes.data(), bytes.size(), 0);
        bytes.resize(size > 0 ? static_cast<size_t>(size) : 0);
        return bytes;
    }

private:
    std::string path_;
    int fd_ = -1;
    bool bound_ = false;
};

TEST_F(TraceSocketTest, AViewerListeningOnTheSocketReceivesTheLine) {
    const std::string path = platform::Trace_Socket_Path();
    ASSERT_EQ(path, temp_path("run") + "/kelvaron-trace.sock");
    // The viewer has to be bound before the line is traced, as a datagram socket must exist to be
    // found and sent to.
    Listening_Viewer viewer(path);
    ASSERT_TRUE(viewer.bound());
    platform::ScopedSeam<platform::TraceSink> real_sink(&platform::TraceSink::real());
    clock.set_now(QDateTime(QDate(2026, 12, 17), QTime(9, 8, 7)));

    Trace_Line("*Open_File", "/data/Årsta/heat 1.qd2", 48, true);

    const std::string process = std::to_string(::getpid());
    // The kernel's thread number is fetched by a direct system call, for the field between process
    // and time.
    const std::string thread = std::to_string(static_cast<long>(::syscall(SYS_gettid)));
    EXPECT_EQ(viewer.receive(), "kv_support_tests C: " + process + ": " + thread +
                                    ": 20261217 090807: *Open_File\t/data/\xC5rsta/heat 1.qd2\t48\tTrue\t");
}

// Without a private runtime folder named, the socket lies in a folder of this user's alone under
// the temporary folder; when that folder is not of this user's alone, there is no socket.
TEST_F(TraceSocketTest, TheSocketLiesOnlyInAFolderOfThisUsersAlone) {
    namespace fs = std::filesystem;
    const std::string user = ::getpwuid(::geteuid())->pw_name;
    enum class Expected { Runtime_Folder, Own_Folder_Under_Temp, None };
    // One arrangement of the folders and the place where the socket should then lie. arrange gets
    // the path of the folder under temp before that folder exists, and may put something in its
    // place.
    struct Case {
        const char* what;
        bool runtime_folder_named;
        fs::perms runtime_folder_access;
        std::function<void(const std::string& own_folder)> arrange;
        Expected expected;
        bool needs_superuser = false;
    };
    const auto nothing = [](const std::string&) {};
    const Case cases[] = {
        {"a private runtime folder", true, fs::perms::owner_all, nothing, Expected::Runtime_Folder},
        {"no runtime folder named", false, fs::perms::owner_all, nothing, Expected::Own_Folder_Under_Temp},
        {"a runtime folder open to others", true, fs::perms::all, nothing, Expected::Own_Folder_Under_Temp},
        {"the folder under temp made open to others first", false, fs::perms::owner_all,
         [](const std::string& own) {
             // The access is set in a second step, because the umask would otherwise take bits
             // away from the new folder.
             fs::create_directory(own);
             fs::permissions(own, fs::perms::all);
         },
         Expected::None},
        {"a link in place of the folder under temp", false, fs::perms::owner_all,
         [this](const std::string& own) { fs::create_directory_symlink(temp_path("run"), own); }, Expected::None},
        {"the folder under temp made by another user first", false, fs::perms::owner_all,
         [](const std::string& own) {
             fs::create_directory(own);
             fs::permissions(own, fs::perms::owner_all);
             // The access bits are right in this case, so the foreign owner alone has to cause the
             // refusal. Giving a folder away takes superuser rights, hence the flag on this case.
             ASSERT_EQ(::chown(own.c_str(), 65534, 65534), 0);
         },
         Expected::None, true},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needs_superuser && ::geteuid() != 0) continue;
        // A fresh temporary folder for each case, so that a folder made in one cannot satisfy or
        // spoil the next.
        const std::string temp_folder = temp_path("temp" + std::to_string(index++));
        fs::create_directory(temp_folder);
        ::setenv("TMPDIR", temp_folder.c_str(), 1);
        const std::string own_folder = temp_folder + "/runtime-" + user;
        c.arrange(own_folder);
        // Set for every case, since an earlier one may have opened the shared run folder to
        // others.
        fs::permissions(temp_path("run"), c.runtime_folder_access);
        if (c.runtime_folder_named) ::setenv("XDG_RUNTIME_DIR", temp_path("run").c_str(), 1);
        else ::unsetenv("XDG_RUNTIME_DIR");

        const std::string path = platform::Trace_Socket_Path();
        switch (c.expected) {
        case Expected::Runtime_Folder: EXPECT_EQ(path, temp_path("run") + "/kelvaron-trace.sock"); break;
        case Expected::Own_Folder_Under_Temp: {
            EXPECT_EQ(path, own_folder + "/kelvaron-trace.sock");
            struct stat folder {};
            // lstat looks at the entry itself, so a link to a proper folder would not pass as a
            // folder.
            ASSERT_EQ(::lstat(own_folder.c_str(), &folder), 0);
            EXPECT_TRUE(S_ISDIR(folder.st_mode));
            EXPECT_EQ(folder.st_uid, ::geteuid());
            EXPECT_EQ(folder.st_mode & 0777, 0700u);
            break;
        }
        case Expected::None:
            EXPECT_EQ(path, "");
            // Without a path the real sink must report no viewer and not try some other place.
            EXPECT_FALSE(platform::TraceSink::real().find_viewer());
            break;
        }
    }
    // Gives the run folder back its private access whichever case ran last.
    fs::permissions(temp_path("run"), fs::perms::owner_all);
}

}  // namespace
}  // namespace kv::test
