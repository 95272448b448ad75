#include "platform/instance_guard.h"

#include <QTemporaryDir>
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

}  // namespace
}  // namespace kv::platform
