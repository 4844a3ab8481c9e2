// The lock the program's runs take on a file: what it has to say goes to the messages held
// for the file, after what was found under it and once it is let go.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "MessageCapture.h"
#include "Messages.h"
#include "NormalUser.h"
#include "RunLock.h"
#include "TempFolder.h"
#include "TestFiles.h"

namespace {

// A lock file its run cannot remove (its folder was made read-only meanwhile) is said after
// what the run found under the lock, once the lock is let go, and once in the run.
TEST(RunLockTest, ALockFileThatCannotBeRemovedIsSaidInItsPlaceOnceLetGo) {
    const testing_support::TempFolder folder;
    const testing_support::AsNormalUser normalUser({folder.Path()});
    if (normalUser.RestRunsInChild()) {
        return;
    }
    const std::string file = folder / "Kestrune.ini";
    const std::string lockFile = file + ".lock";
    halvo::RestartRunLockWaits();
    testing_support::MessageCapture capture;
    int saidUnderTheLock = 0;
    capture.WhileEachIsSaid(
        [&] { saidUnderTheLock += testing_support::HeldNow(lockFile) ? 1 : 0; });
    for (int take = 1; take <= 2; ++take) {
        SCOPED_TRACE(take);
        std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_all);
        {
            halvo::HeldMessages toSay;
            const halvo::RunLock lock(file, toSay);
            ASSERT_TRUE(lock.Held());
            toSay.Add("found under the lock", halvo::kMsgExclamation);
            std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_read |
                                                            std::filesystem::perms::owner_exec);
        }
    }
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_all);
    EXPECT_EQ(capture.Prompts(),
              (std::vector<std::string>{
                  "found under the lock",
                  "The lock file " + lockFile + " could not be removed (Permission denied).",
                  "found under the lock"}));
    EXPECT_EQ(saidUnderTheLock, 0);
}

}  // namespace
