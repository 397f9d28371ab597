#include <gtest/gtest.h>

#include <unistd.h>

#include <utility>

#include "engine/Storage/DataFolderLock.h"
#include "tests/engine/StorageTempDir.h"

namespace {

using Engine::Storage::DataFolderLock;

// flock locks belong to an open file, so a second Acquire in this process stands in for a
// second copy of the game.
TEST(DataFolderLock, OneHolderAtATimeUntilItLetsGo) {
    StorageTesting::TempDir dir;
    {
        DataFolderLock first = DataFolderLock::Acquire(dir.Path());
        ASSERT_TRUE(first.Held()) << first.Error();
        const DataFolderLock second = DataFolderLock::Acquire(dir.Path());
        EXPECT_EQ(second.GetStatus(), DataFolderLock::Status::InUse);
        EXPECT_EQ(second.Holder(), static_cast<long>(::getpid()));

        // A move hands the lock on; it is not let go on the way.
        DataFolderLock moved = std::move(first);
        EXPECT_TRUE(moved.Held());
        EXPECT_EQ(DataFolderLock::Acquire(dir.Path()).GetStatus(), DataFolderLock::Status::InUse);
    }
    EXPECT_TRUE(DataFolderLock::Acquire(dir.Path()).Held());
}

TEST(DataFolderLock, AFolderThatIsNotThereFailsWithItsPath) {
    StorageTesting::TempDir dir;
    const auto lock = DataFolderLock::Acquire(dir.Path() / "missing");
    EXPECT_EQ(lock.GetStatus(), DataFolderLock::Status::Failed);
    EXPECT_NE(lock.Error().find((dir.Path() / "missing").string()), std::string::npos) << lock.Error();
}

}  // namespace
