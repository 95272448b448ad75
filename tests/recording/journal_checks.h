#pragma once
// What the journal's tests share: the check that a journal beside a recording is not applied.
#include "recording/cls_AVI_handler.h"
#include "recording/rewrite_journal.h"

#include "kv_test.h"

#include <filesystem>
#include <string>

namespace kv::test {

// Opens `recording` with a journal beside it that must not be applied: the operator is told once,
// the journal is kept whole under its set-aside name, and the file stays `expected_bytes`.
inline void Expect_Journal_Set_Aside(platform::ScriptedDialogs& dialogs, const std::string& recording,
                                     const std::string& expected_bytes) {
    const std::string journal = Rewrite_Journal_Path(recording);
    const std::string journal_bytes = Read_File_Bytes(journal);
    dialogs.answer_message("A header journal found beside this recording does not belong to it and was not applied; "
                           "the recording is left as it is. The journal was renamed to " +
                               Set_Aside_Journal_Path(journal, 1),
                           platform::vbOK);
    {
        cls_AVI_handler reader;
        EXPECT_TRUE(reader.Open_File(recording));
    }
    EXPECT_EQ(Read_File_Bytes(recording), expected_bytes);
    EXPECT_FALSE(std::filesystem::exists(journal));
    EXPECT_EQ(Read_File_Bytes(Set_Aside_Journal_Path(journal, 1)), journal_bytes);
    cls_AVI_handler again;
    EXPECT_TRUE(again.Open_File(recording)) << "nothing to tell any more";
    std::filesystem::remove(Set_Aside_Journal_Path(journal, 1));
}

}  // namespace kv::test
