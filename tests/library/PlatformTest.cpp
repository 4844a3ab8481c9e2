// Removing what a run that ended left behind, as the settings store removes its lock files
// and the atomic writer its temporary files: only the very file that was opened and
// locked, and only when no live run holds it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "NormalUser.h"
#include "Platform.h"
#include "TempFolder.h"
#include "TestFiles.h"

namespace {

using testing_support::FreeToLock;
using testing_support::InodeOf;
using testing_support::TempFolder;

struct RemovalCase {
    const char* name;
    bool heldByALiveRun = false;
    // Between this run's open and its lock another run removes the file, as it may, and
    // makes a new one under its name, which it holds or not.
    bool replacedMeanwhile = false;
    bool newFileHeld = false;
    std::chrono::hours age{0};
    std::chrono::hours keptWhileYounger{0};
    bool removed = false;
};

TEST(RemoveUnlessLockedTest, RemovesOnlyTheFileItLockedWhenNobodyHoldsIt) {
    const RemovalCase cases[] = {
        {"LeftByARunThatEnded", false, false, false, {}, {}, true},
        {"HeldByALiveRun", true},
        {"ReplacedMeanwhileByAHeldFile", false, true, true},
        {"ReplacedMeanwhile", false, true, false},
        {"YoungerThanKept", false, false, false, std::chrono::hours(0), std::chrono::hours(1)},
        {"OlderThanKept", false, false, false, std::chrono::hours(2), std::chrono::hours(1), true},
    };
    for (const RemovalCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string path = folder / "Kestrune.ini.lock";
        testing_support::WriteBytes(path, "");
        std::filesystem::last_write_time(path,
                                         std::filesystem::file_time_type::clock::now() - c.age);
        const int holder = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (c.heldByALiveRun) {
            ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
        }
        int newHolder = -1;
        ino_t made = 0;
        halvo::platform::ScopedBetweenOpenAndLock race([&](int) {
            if (!c.replacedMeanwhile) {
                return;
            }
            ASSERT_EQ(::unlink(path.c_str()), 0);
            newHolder = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            ASSERT_GE(newHolder, 0);
            if (c.newFileHeld) {
                ASSERT_EQ(::flock(newHolder, LOCK_EX | LOCK_NB), 0);
            }
            made = InodeOf(path);
        });
        int folderFd = -1;
        ASSERT_EQ(halvo::platform::OpenFolder(folder.Path(), folderFd), 0);

        EXPECT_EQ(halvo::platform::RemoveUnlessLockedIn(folderFd, "Kestrune.ini.lock",
                                                        c.keptWhileYounger),
                  c.removed);

        EXPECT_EQ(std::filesystem::exists(path), !c.removed);
        if (c.replacedMeanwhile) {
            EXPECT_EQ(InodeOf(path), made);
            // A third run does not take the lock beside the one that holds it.
            EXPECT_EQ(FreeToLock(path), !c.newFileHeld);
        }
        (void)halvo::platform::CloseFile(folderFd);
        ::close(holder);
        if (newHolder >= 0) {
            ::close(newHolder);
        }
    }
}

// A file system that locks across the network (NFS) grants a lock only on a file open for
// writing: the file is opened so where it may be, and for reading where it may not, and is
// removed in both cases.
TEST(RemoveUnlessLockedTest, OpensTheFileForWritingWhereItMay) {
    TempFolder folder;
    const testing_support::AsNormalUser normalUser({folder.Path()});
    if (normalUser.RestRunsInChild()) {
        return;
    }
    const struct {
        const char* name;
        mode_t mode;
        int access;
    } cases[] = {
        {"Writable", 0644, O_RDWR},
        {"ReadOnly", 0444, O_RDONLY},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder / "report.txt.lock";
        testing_support::WriteBytes(path, "");
        ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
        int opened = -1;
        const halvo::platform::ScopedBetweenOpenAndLock seen(
            [&opened](int descriptor) { opened = ::fcntl(descriptor, F_GETFL) & O_ACCMODE; });
        int folderFd = -1;
        ASSERT_EQ(halvo::platform::OpenFolder(folder.Path(), folderFd), 0);
        EXPECT_TRUE(halvo::platform::RemoveUnlessLockedIn(folderFd, "report.txt.lock"));
        EXPECT_EQ(opened, c.access);
        EXPECT_FALSE(std::filesystem::exists(path));
        (void)halvo::platform::CloseFile(folderFd);
    }
}

}  // namespace
