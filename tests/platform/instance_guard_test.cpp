#include "platform/instance_guard.h"

#include <QTemporaryDir>
#include <filesystem>
#include <gtest/gtest.h>

namespace kv::platform {
namespace {

TEST(LockFileInstanceGuard, OnlyTheFirstClaimSucceedsWhileItLives) {
    QTemporaryDir folder;
    const std::string path = folder.filePath("kelvaron.lock").toStdString();
    auto first = std::make_unique<LockFileInstanceGuard>(path);
    EXPECT_TRUE(first->claim_single_instance());
    EXPECT_TRUE(first->claim_single_instance());  // asking again keeps the claim
    LockFileInstanceGuard second(path);
    EXPECT_FALSE(second.claim_single_instance());
    first.reset();
    EXPECT_TRUE(second.claim_single_instance());
}

TEST(LockFileInstanceGuard, ADataFolderIsClaimedOnceByWhateverPathItIsReached) {
    QTemporaryDir folder;
    const std::string data = folder.filePath("root").toStdString();
    std::filesystem::create_directory(data);
    std::filesystem::create_directory_symlink(data, folder.filePath("link").toStdString());
    // Programs of two sessions: each has a runtime folder of its own.
    auto first = std::make_unique<LockFileInstanceGuard>(folder.filePath("run1.lock").toStdString());
    EXPECT_TRUE(first->claim_data_folder(data));
    EXPECT_TRUE(first->claim_data_folder(data));  // asking again keeps the claim
    LockFileInstanceGuard second(folder.filePath("run2.lock").toStdString());
    EXPECT_TRUE(second.claim_single_instance());
    EXPECT_FALSE(second.claim_data_folder(data));
    EXPECT_FALSE(second.claim_data_folder(folder.filePath("link").toStdString()));
    // A folder not there yet at the first program's start is made and claimed by it.
    const std::string missing = folder.filePath("missing/root").toStdString();
    EXPECT_TRUE(second.claim_data_folder(missing));
    EXPECT_TRUE(std::filesystem::is_directory(missing));
    LockFileInstanceGuard fourth(folder.filePath("run4.lock").toStdString());
    EXPECT_FALSE(fourth.claim_data_folder(missing));
    first.reset();
    LockFileInstanceGuard third(folder.filePath("run3.lock").toStdString());
    EXPECT_TRUE(third.claim_data_folder(data)) << "the first program has ended";
}

}  // namespace
}  // namespace kv::platform
