// One writer per data folder: the lock is exclusive while held, names its
// holder to whoever is refused, and is free again once released.

#include "engine/DataFolderLock.hpp"

#include "platform/TempFolder.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

namespace tessivane {
namespace {

// All the attempts come from this one process, so the lock has to hold between two takers in the
// same process and not only between processes.
TEST(DataFolderLockTest, OneHolderAtATimeNamedToTheNext) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "the browser's file system has no locks";
#endif
    const test::TempFolder folder;
    DataFolderLock::Refusal refusal;
    std::optional<DataFolderLock> first =
        DataFolderLock::Take(folder.path(), DataFolderLock::Holder::Headless, refusal);
    ASSERT_TRUE(first.has_value()) << refusal.error;

    for (const auto holder : {DataFolderLock::Holder::Window, DataFolderLock::Holder::Tool}) {
        EXPECT_FALSE(DataFolderLock::Take(folder.path(), holder, refusal).has_value());
        EXPECT_TRUE(refusal.busy);
        // The refusal names whoever holds the lock, here the headless first taker, and not the
        // kind of holder that is asking.
        EXPECT_EQ(refusal.holder, "process " + std::to_string(::getpid()) + " (headless)");
    }

    // Emptying the optional destroys the lock object, and that releases the folder.
    first.reset();
    const std::optional<DataFolderLock> next =
        DataFolderLock::Take(folder.path(), DataFolderLock::Holder::Tool, refusal);
    ASSERT_TRUE(next.has_value()) << "a released lock still blocks";
    EXPECT_FALSE(DataFolderLock::Take(folder.path(), DataFolderLock::Holder::Window, refusal));
    // The name now reads save tool, so a new holder replaces the name left by the previous one.
    EXPECT_EQ(refusal.holder, "process " + std::to_string(::getpid()) + " (save tool)");
}

// Take does not create a missing folder. It fails with an error text and busy false, which lets a
// caller tell this from a folder that is in use.
TEST(DataFolderLockTest, AFolderWithoutRoomForTheLockIsNamedAsSuch) {
    const test::TempFolder folder;
    DataFolderLock::Refusal refusal;
    EXPECT_FALSE(
        DataFolderLock::Take(folder.path() / "missing", DataFolderLock::Holder::Window, refusal));
    EXPECT_FALSE(refusal.busy);
    EXPECT_FALSE(refusal.error.empty());
}

TEST(DataFolderLockTest, AShowRequestIsTakenOnceByTheHolder) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "the browser's file system has no locks";
#endif
    const test::TempFolder folder;
    // A request left for a game that has gone is not answered by the next one.
    ASSERT_TRUE(DataFolderLock::AskToShow(folder.path()));
    DataFolderLock::Refusal refusal;
    // Taking the lock discards a request that was already there, so only requests made while it is
    // held count.
    const std::optional<DataFolderLock> lock =
        DataFolderLock::Take(folder.path(), DataFolderLock::Holder::Window, refusal);
    ASSERT_TRUE(lock.has_value());
    EXPECT_FALSE(lock->TakeShowRequest());

    ASSERT_TRUE(DataFolderLock::AskToShow(folder.path()));
    // Looking at a pending request needs only the path and does not use it up. TakeShowRequest
    // does, so the second call finds nothing.
    EXPECT_TRUE(DataFolderLock::ShowRequestPending(folder.path()));
    EXPECT_TRUE(lock->TakeShowRequest());
    EXPECT_FALSE(DataFolderLock::ShowRequestPending(folder.path()));
    EXPECT_FALSE(lock->TakeShowRequest());
}

} // namespace
} // namespace tessivane
