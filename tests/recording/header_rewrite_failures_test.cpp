// A header rewrite that breaks off anywhere (a full disk, a failed write or flush, the program
// killed) leaves the recording holding its old header or its new one, never a mix: every call
// that changes the disk is failed in turn, and a child process is killed before each of them.
// A rewrite reported done stays done, a journal left behind repairs its recording wherever the
// two lie now, and is never applied to a file that took the recording's place.
#include "platform/file_moves.h"
#include "platform/file_writes.h"
#include "platform/seam.h"
#include "recording/cls_AVI_handler.h"
#include "recording/rewrite_journal.h"
#include "recording/rewrite_journal_format.h"
#include "support/errors.h"

#include "journal_checks.h"
#include "recording_writer_files.h"

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kv::test {
namespace {

using platform::FailingFileWrites;

// Longer than the old text by far: the new one reaches into the part of the header area that
// the old one never used.
const std::string New_Event_Name(20000, 'N');

tools::Header_Spec Old_Heat() {
    tools::Header_Spec header;
    header.event_name = "Old heat";
    return header;
}

// The disk as it is; the stand-ins below change one kind of call.
class Real_Disk : public platform::FileWrites {
public:
    ssize_t write_at(int fd, const void* bytes, size_t count, off_t offset) override {
        return real().write_at(fd, bytes, count, offset);
    }
    int sync(int fd) override { return real().sync(fd); }
    int reserve(int fd, off_t offset, off_t count) override { return real().reserve(fd, offset, count); }
    int remove(const char* path) override { return real().remove(path); }

protected:
    static FileWrites& real() { return FileWrites::real(); }
};

class Failing_Removals final : public Real_Disk {
public:
    int remove(const char*) override {
        errno = EIO;
        return -1;
    }
};

// A nearly full file system that cannot reserve room (ext2): the stretch of the recording that
// was never written has no blocks, and writing there finds no room; everything else fits.
class Full_Disk_Without_Reservation final : public Real_Disk {
public:
    Full_Disk_Without_Reservation(const std::string& recording, int64_t unallocated_begin, int64_t unallocated_end)
        : begin_(unallocated_begin), end_(unallocated_end) {
        struct stat st {};
        ::stat(recording.c_str(), &st);
        inode_ = st.st_ino;
    }
    ssize_t write_at(int fd, const void* bytes, size_t count, off_t offset) override {
        struct stat st {};
        const auto end = offset + static_cast<off_t>(count);
        if (::fstat(fd, &st) == 0 && st.st_ino == inode_ && offset < end_ && end > begin_) {
            // As the system does: the bytes up to the stretch are written, then no room.
            if (offset < begin_) return real().write_at(fd, bytes, static_cast<size_t>(begin_ - offset), offset);
            errno = ENOSPC;
            return -1;
        }
        return real().write_at(fd, bytes, count, offset);
    }
    int reserve(int, off_t, off_t) override {
        errno = EOPNOTSUPP;
        return -1;
    }

private:
    off_t begin_;
    off_t end_;
    ino_t inode_ = 0;
};

tools::Header_Spec Other_Heat() {
    tools::Header_Spec header;
    header.event_name = "Other heat";
    return header;
}

class HeaderRewriteFailureTest : public KvTest {
protected:
    void SetUp() override {
        KvTest::SetUp();
        path = Write_Plain_QD(temp_path("heat.qd2"), 2, Old_Heat());
        old_file = Read_File_Bytes(path);
        // The file as a rewrite that does not break off leaves it.
        const std::string copy = temp_path("reference.qd2");
        std::filesystem::copy_file(path, copy);
        cls_AVI_handler reference;
        EXPECT_TRUE(reference.Open_File(copy));
        EXPECT_TRUE(reference.Event_name(New_Event_Name));
        reference.Close_File();
        new_file = Read_File_Bytes(copy);
        ASSERT_NE(new_file, old_file);
    }

    // Rewrites the header with the new event name while `writes` stands in for the disk.
    bool rewrite_through(platform::FileWrites& writes) {
        cls_AVI_handler recording;
        EXPECT_TRUE(recording.Open_File(path));
        platform::ScopedSeam<platform::FileWrites> seam(&writes);
        return recording.Event_name(New_Event_Name);
    }

    // Breaks the rewrite off after its journal was made and keeps the old bytes from being put
    // back, as a disk that stopped working does: the journal stays beside the recording.
    void leave_journal_behind() {
        FailingFileWrites broken(7, EIO, FailingFileWrites::Mode::Fail, true);
        EXPECT_FALSE(rewrite_through(broken));
        take_error_reports();
        ASSERT_TRUE(std::filesystem::exists(Rewrite_Journal_Path(path)));
        ASSERT_NE(Read_File_Bytes(path), old_file) << "the new text is in, the length still old";
    }

    // Opens the recording as the program does and checks that it holds one header whole.
    void expect_old_or_new_header(const std::string& context) {
        cls_AVI_handler reader;
        ASSERT_TRUE(reader.Open_File(path)) << context;
        const std::string file = Read_File_Bytes(path);
        EXPECT_TRUE(file == old_file || file == new_file) << context;
        const std::string name = reader.Event_name();
        EXPECT_TRUE(name == "Old heat" || name == New_Event_Name) << context;
        EXPECT_EQ(name == New_Event_Name, file == new_file) << context;
        EXPECT_FALSE(std::filesystem::exists(Rewrite_Journal_Path(path))) << context << ": the open undoes and forgets";
    }

    std::string path;
    std::string old_file;
    std::string new_file;
};

TEST_F(HeaderRewriteFailureTest, EveryFailedWriteLeavesTheOldHeaderAndTheCallerIsTold) {
    for (int64_t n = 1;; ++n) {
        SCOPED_TRACE("call " + std::to_string(n) + " fails");
        FailingFileWrites writes(n, EIO);
        const bool written = rewrite_through(writes);
        // Written means the new header is in the file; not written means the caller was told and
        // the old one was put back at once, with the journal gone.
        EXPECT_EQ(Read_File_Bytes(path), written ? new_file : old_file);
        EXPECT_EQ(take_error_reports().size(), written ? 0u : 1u);
        // A journal stays only when its removal failed after the new header was in.
        if (!written) {
            EXPECT_FALSE(std::filesystem::exists(Rewrite_Journal_Path(path)));
        }
        if (!writes.failed()) {
            EXPECT_TRUE(written);
            EXPECT_GE(n, 6) << "reserve, journal, write, flush, ...";
            break;
        }
        expect_old_or_new_header("after failing call " + std::to_string(n));
        EXPECT_EQ(Read_File_Bytes(path), written ? new_file : old_file) << "a rewrite reported done stays done";
        Write_File_Bytes(path, old_file);
    }
}

TEST_F(HeaderRewriteFailureTest, WhenTheDiskStaysBrokenTheNextOpenPutsTheOldHeaderBack) {
    for (int64_t n = 1;; ++n) {
        SCOPED_TRACE("calls from " + std::to_string(n) + " on fail");
        FailingFileWrites writes(n, EIO, FailingFileWrites::Mode::Fail, true);
        const bool written = rewrite_through(writes);
        take_error_reports();
        if (!writes.failed()) {
            EXPECT_TRUE(written);
            break;
        }
        expect_old_or_new_header("after failing calls from " + std::to_string(n));
        if (written) {
            EXPECT_EQ(Read_File_Bytes(path), new_file) << "a rewrite reported done stays done";
        }
        Write_File_Bytes(path, old_file);
    }
}

TEST_F(HeaderRewriteFailureTest, AFullDiskRefusesTheRewriteBeforeAnyByteIsWritten) {
    FailingFileWrites full(1, ENOSPC);
    EXPECT_FALSE(rewrite_through(full));
    EXPECT_EQ(full.calls(), 1) << "the room is reserved first";
    const std::vector<std::string> reports = take_error_reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("error description: 61, Disk full"), std::string::npos) << reports[0];
    EXPECT_EQ(Read_File_Bytes(path), old_file);
}

TEST_F(HeaderRewriteFailureTest, WithoutRoomOrReservationTheRefusedRewriteLeavesNothingToPutBack) {
    // The old text with its zero bytes ends in the file's first blocks; the longer new text
    // reaches into blocks that were never written.
    const int64_t old_text_end = 20 + LE32_At(old_file, 12) + QD_Header_Padding;
    Full_Disk_Without_Reservation ext2(path, (old_text_end + 4095) / 4096 * 4096, QD_Marker_Offset);
    EXPECT_FALSE(rewrite_through(ext2));
    const std::vector<std::string> reports = take_error_reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("61, Disk full"), std::string::npos) << reports[0];
    EXPECT_EQ(Read_File_Bytes(path), old_file);
    EXPECT_FALSE(std::filesystem::exists(Rewrite_Journal_Path(path))) << "the old bytes are back without a write into the stretch";
    platform::ScopedSeam<platform::FileWrites> seam(&ext2);
    cls_AVI_handler reader;
    EXPECT_TRUE(reader.Open_File(path)) << "and no open says the header was left half-written";
    EXPECT_EQ(reader.Event_name(), "Old heat");
}

TEST_F(HeaderRewriteFailureTest, ARewriteReportedDoneStaysDoneWhenItsJournalCannotBeRemoved) {
    Failing_Removals removals_fail;
    EXPECT_TRUE(rewrite_through(removals_fail));
    ASSERT_TRUE(std::filesystem::exists(Rewrite_Journal_Path(path)));
    expect_old_or_new_header("opened after the rewrite");
    EXPECT_EQ(Read_File_Bytes(path), new_file);
}

TEST_F(HeaderRewriteFailureTest, AJournalIsNeverAppliedToAFileThatTookTheRecordingsPlace) {
    // Each way is told apart by another part of what the journal knows of its recording's
    // content: the header, the length, the frames after the header. Copied into the file, the
    // other recording keeps the recording's inode, as one that took the freed inode does.
    struct Replacement {
        const char* how;
        int64_t frames;
        bool later_heat;  // else the same frames under another header
        bool renamed;     // else copied into the recording's file
    };
    const Replacement replacements[] = {
        {"the same frames under another header renamed over it", 2, false, true},
        {"the same frames under another header copied into it", 2, false, false},
        {"the same frames and one more copied into it", 3, false, false},
        {"another heat of the same length copied into it", 2, true, false},
    };
    for (const Replacement& replacement : replacements) {
        SCOPED_TRACE(replacement.how);
        Write_File_Bytes(path, old_file);
        leave_journal_behind();
        tools::Recording_Spec other = Quick_Plan(replacement.frames, 1, Other_Heat());
        if (replacement.later_heat) other.clock.first_time_of_day += 3600000;
        const std::string other_path = temp_path("other.qd2");
        tools::Write_QD_Recording(other_path, other);
        const std::string other_bytes = Read_File_Bytes(other_path);
        if (replacement.frames == 2) {
            ASSERT_EQ(other_bytes.size(), old_file.size());
        }
        if (replacement.renamed)
            std::filesystem::rename(other_path, path);
        else
            Write_File_Bytes(path, other_bytes);
        Expect_Journal_Set_Aside(dialogs, path, other_bytes);
        cls_AVI_handler reader;
        ASSERT_TRUE(reader.Open_File(path));
        EXPECT_EQ(reader.Event_name(), "Other heat");
    }
}

TEST_F(HeaderRewriteFailureTest, ATornHeaderIsRepairedWhereverTheRecordingAndItsJournalLieNow) {
    const std::string journal = Rewrite_Journal_Path(path);
    // After a reboot the disk came back under another device number (and a file system that
    // numbers its inodes anew would give another inode too).
    {
        SCOPED_TRACE("another device number");
        leave_journal_behind();
        Decoded_Journal decoded = Decode_Rewrite_Journal(Read_File_Bytes(journal));
        ASSERT_EQ(decoded.form, Journal_Form::Current);
        decoded.journal.device += 1;
        decoded.journal.inode += 7;
        Write_File_Bytes(journal, Encode_Rewrite_Journal(decoded.journal));
        expect_old_or_new_header("opened under another device number");
        EXPECT_EQ(Read_File_Bytes(path), old_file);
    }
    // The operator copied the heat's folder, recording and journal, to keep it safe.
    {
        SCOPED_TRACE("a copy in another folder");
        Write_File_Bytes(path, old_file);
        leave_journal_behind();
        const std::string torn = Read_File_Bytes(path);
        const std::string copy = temp_path("kept/heat.qd2");
        std::filesystem::create_directories(temp_path("kept"));
        std::filesystem::copy_file(path, copy);
        std::filesystem::copy_file(journal, Rewrite_Journal_Path(copy));
        cls_AVI_handler reader;
        ASSERT_TRUE(reader.Open_File(copy));
        EXPECT_EQ(reader.Event_name(), "Old heat");
        EXPECT_EQ(Read_File_Bytes(copy), old_file);
        EXPECT_FALSE(std::filesystem::exists(Rewrite_Journal_Path(copy)));
        EXPECT_EQ(Read_File_Bytes(path), torn) << "the original is its own recording, with its own journal";
        EXPECT_TRUE(std::filesystem::exists(journal));
    }
}

TEST_F(HeaderRewriteFailureTest, LookingForAJournalNeverStopsAnOpen) {
    // A name so long that the journal's name is too long for the file system: the recording
    // opens, and a rewrite, which cannot keep the old header, is refused with the reason.
    const std::string long_path = temp_path(std::string(250 - 4, 'h') + ".qd2");
    std::filesystem::copy_file(path, long_path);
    {
        cls_AVI_handler recording;
        ASSERT_TRUE(recording.Open_File(long_path));
        EXPECT_FALSE(recording.Event_name(New_Event_Name));
        const std::vector<std::string> reports = take_error_reports();
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_NE(reports[0].find("The header journal could not be made beside the recording (File name too long), so "
                                  "its header was not changed"),
                  std::string::npos)
            << reports[0];
    }
    EXPECT_EQ(Read_File_Bytes(long_path), old_file);

    // Something that is no journal under the journal's name, a link to itself: set aside, and
    // the recording opens and takes rewrites.
    const std::string journal = Rewrite_Journal_Path(path);
    std::filesystem::create_symlink(journal, journal);
    dialogs.answer_message("A header journal found beside this recording does not belong to it and was not applied; "
                           "the recording is left as it is. The journal was renamed to " +
                               Set_Aside_Journal_Path(journal, 1),
                           platform::vbOK);
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(path));
    EXPECT_TRUE(std::filesystem::is_symlink(Set_Aside_Journal_Path(journal, 1)));
    EXPECT_TRUE(recording.Event_name(New_Event_Name));
    EXPECT_EQ(Read_File_Bytes(path), new_file);
}

TEST_F(HeaderRewriteFailureTest, AKilledProgramLeavesAHeaderThatTheNextOpenCompletes) {
    for (int64_t n = 1;; ++n) {
        SCOPED_TRACE("killed before call " + std::to_string(n));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            FailingFileWrites killing(n, 0, FailingFileWrites::Mode::Kill);
            _exit(rewrite_through(killing) ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        expect_old_or_new_header("killed before call " + std::to_string(n));
        if (WIFEXITED(status)) {
            EXPECT_EQ(WEXITSTATUS(status), 0);
            EXPECT_EQ(Read_File_Bytes(path), new_file);
            break;
        }
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        Write_File_Bytes(path, old_file);
    }
}

TEST_F(HeaderRewriteFailureTest, AFileUnderTheJournalsNameThatIsNoWholeJournalIsSetAsideNeverRemoved) {
    const std::string journal = Rewrite_Journal_Path(path);
    const struct {
        const char* what;
        std::string content;
    } not_journals[] = {
        {"cut short", "KVJ3" + std::string(40, '\x01')},
        {"a previous form cut short", "KVJ1"},
        {"a form this program does not know", "KVJ9" + std::string(200, '\x02')},
        {"junk", std::string(100, 'x')},
        {"empty", ""},
    };
    for (const auto& not_journal : not_journals) {
        SCOPED_TRACE(not_journal.what);
        Write_File_Bytes(journal, not_journal.content);
        Write_File_Bytes(journal + ".part", "a journal never finished");
        Expect_Journal_Set_Aside(dialogs, path, old_file);
        EXPECT_FALSE(std::filesystem::exists(journal + ".part")) << "made by a rewrite that never touched the file";
    }
}

TEST_F(HeaderRewriteFailureTest, AJournalAboveTheSizeBoundIsSetAsideUnread) {
    const std::string journal = Rewrite_Journal_Path(path);
    Write_File_Bytes(journal, "KVJ3");
    std::filesystem::resize_file(journal, Longest_Journal_File() + 1);  // takes no room on disk
    dialogs.answer_message("A header journal found beside this recording does not belong to it and was not applied; "
                           "the recording is left as it is. The journal was renamed to " +
                               Set_Aside_Journal_Path(journal, 1),
                           platform::vbOK);
    EXPECT_EQ(Recover_Interrupted_Rewrite(path), Journal_Recovery::Set_Aside);
    EXPECT_EQ(std::filesystem::file_size(Set_Aside_Journal_Path(journal, 1)), Longest_Journal_File() + 1);
    EXPECT_EQ(Read_File_Bytes(path), old_file);
}

TEST_F(HeaderRewriteFailureTest, AJournalThatCannotBeReadIsSetAsideNotRemoved) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads any file";
    const std::string journal = Rewrite_Journal_Path(path);
    Write_File_Bytes(journal, "KVJ3 kept from reading");
    ::chmod(journal.c_str(), 0);
    dialogs.answer_message("A header journal found beside this recording does not belong to it and was not applied; "
                           "the recording is left as it is. The journal was renamed to " +
                               Set_Aside_Journal_Path(journal, 1),
                           platform::vbOK);
    EXPECT_EQ(Recover_Interrupted_Rewrite(path), Journal_Recovery::Set_Aside);
    ::chmod(Set_Aside_Journal_Path(journal, 1).c_str(), 0644);
    EXPECT_EQ(Read_File_Bytes(Set_Aside_Journal_Path(journal, 1)), "KVJ3 kept from reading");
}

TEST_F(HeaderRewriteFailureTest, AJournalThatCouldNotBeSetAsideIsNeverWrittenOver) {
    const std::string journal = Rewrite_Journal_Path(path);
    Write_File_Bytes(journal, "not a journal");
    platform::FailingFileMoves moves_refused(EACCES);
    platform::ScopedSeam<platform::File_Moves> moves(&moves_refused);
    // Told at the open, and again at the rewrite it stops.
    for (int told = 0; told < 2; ++told)
        dialogs.answer_message("A header journal found beside this recording does not belong to it and was not "
                               "applied; the recording is left as it is. The journal could not be renamed and stays "
                               "as " + journal,
                               platform::vbOK);
    Real_Disk disk;
    EXPECT_FALSE(rewrite_through(disk));
    const std::vector<std::string> reports = take_error_reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find(journal), std::string::npos) << reports[0];
    EXPECT_EQ(Read_File_Bytes(journal), "not a journal");
    EXPECT_EQ(Read_File_Bytes(path), old_file);
}

TEST_F(HeaderRewriteFailureTest, AJournalNameThatCannotBeLookedAtRefusesTheRewrite) {
    // The recording is open for writing; then its folder's name comes to lead round in a loop,
    // so that whether a journal lies beside it cannot be told.
    const std::string folder = temp_path("heats");
    std::filesystem::create_directory(folder);
    const std::string recording = folder + "/heat.qd2";
    std::filesystem::rename(path, recording);
    Binary_File file(recording, Binary_File::Mode::Read_Write);
    std::filesystem::rename(folder, temp_path("heats moved"));
    std::filesystem::create_directory_symlink("heats", folder);

    EXPECT_EQ(Recover_Interrupted_Rewrite(file), Journal_Recovery::Unknown);
    const Byte_Patch patch{QDX_file_header::Size, "new"};
    try {
        Rewrite_Failure_Atomic(file, std::span(&patch, 1));
        ADD_FAILURE() << "the rewrite went ahead";
    } catch (const RuntimeError& refusal) {
        EXPECT_EQ(refusal.number(), errPathFileAccess);
        EXPECT_NE(refusal.description().find("could not be looked at"), std::string::npos) << refusal.description();
        EXPECT_NE(refusal.description().find(Rewrite_Journal_Path(recording)), std::string::npos) << refusal.description();
    }
    file.close();
    EXPECT_EQ(Read_File_Bytes(temp_path("heats moved/heat.qd2")), old_file);
}

TEST_F(HeaderRewriteFailureTest, AJournalThatCannotBePutBackIsKeptAndTheOperatorTold) {
    FailingFileWrites broken(7, EIO, FailingFileWrites::Mode::Fail, true);
    EXPECT_FALSE(rewrite_through(broken));
    take_error_reports();
    ASSERT_TRUE(std::filesystem::exists(Rewrite_Journal_Path(path))) << "the rewrite broke off after the journal";
    {
        FailingFileWrites still_broken(1, EIO, FailingFileWrites::Mode::Fail, true);
        platform::ScopedSeam<platform::FileWrites> seam(&still_broken);
        dialogs.answer_message(
            "The header of this recording was left half-written and could not be put back: " + path, platform::vbOK);
        // The new text is in the file and the old length before it: no header loads from that.
        dialogs.answer_message("File: " + path + " Open error! \r\n91 Object variable or With block variable not set",
                               platform::vbOK);
        cls_AVI_handler reader;
        EXPECT_FALSE(reader.Open_File(path));
        EXPECT_TRUE(std::filesystem::exists(Rewrite_Journal_Path(path)));
    }
    expect_old_or_new_header("once the disk works again");
}

TEST_F(HeaderRewriteFailureTest, AnAviHeaderChunkIsRewrittenAsWholly) {
    const std::string avi = Write_AVI_With_Header(temp_path("heat.avi"), tools::Build_Header_XML(Old_Heat()), 30000);
    const std::string before = Read_File_Bytes(avi);
    for (int64_t n = 1;; ++n) {
        SCOPED_TRACE("call " + std::to_string(n) + " fails");
        FailingFileWrites writes(n, EIO);
        bool written = false;
        {
            cls_AVI_handler recording;
            ASSERT_TRUE(recording.Open_File(avi));
            platform::ScopedSeam<platform::FileWrites> seam(&writes);
            written = recording.Event_name(New_Event_Name);
        }
        take_error_reports();
        cls_AVI_handler reader;
        ASSERT_TRUE(reader.Open_File(avi));
        EXPECT_EQ(reader.Event_name(), written ? New_Event_Name : "Old heat");
        if (!written) {
            EXPECT_EQ(Read_File_Bytes(avi), before);
        }
        if (!writes.failed()) break;
        Write_File_Bytes(avi, before);
    }
}

}  // namespace
}  // namespace kv::test
