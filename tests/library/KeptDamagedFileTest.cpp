// Keeping a file the program will not write back: under a name nothing has, only while it
// is the file that was read, beside the file a link points to, and a keep cut short by a
// kill completed rather than left with two names.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "AtomicFile.h"
#include "KeptDamagedFile.h"
#include "NormalUser.h"
#include "Platform.h"
#include "TempFolder.h"
#include "TestFiles.h"

namespace {

using testing_support::FileBytes;
using testing_support::FolderNames;
using testing_support::WriteBytes;

using halvo::platform::FileInFolder;
using halvo::platform::LastPart;

// The state of the file as a run's read of it finds it.
halvo::platform::FileState StateRead(const FileInFolder& file) {
    std::string bytes;
    halvo::platform::FileState state;
    EXPECT_EQ(halvo::platform::ReadRegularFileIn(file.Folder(), file.Name(), bytes, state), 0)
        << file.Path();
    return state;
}

TEST(KeptDamagedFileTest, MovesTheFileReadToAFreeNameAndNoOther) {
    const struct {
        const char* name;
        // Readies the folder once the file is read: what stands beside it, or what took its
        // place; or, for an earlier run's doing, before it is read.
        void (*ready)(const std::string& file);
        halvo::KeepOutcome outcome;
        const char* keptName;
        std::vector<std::string> names;
        bool readyBeforeTheRead = false;
    } cases[] = {
        {"Alone",
         [](const std::string&) {},
         halvo::KeepOutcome::Kept,
         "list.txt.damaged",
         {"list.txt.damaged"}},
        {"BesideTheUsersCopy",
         [](const std::string& file) { WriteBytes(file + ".damaged", "the user's"); },
         halvo::KeepOutcome::Kept,
         "list.txt.damaged2",
         {"list.txt.damaged", "list.txt.damaged2"}},
        // Another run kept it first and wrote a sound file in its place.
        {"AnotherFileInItsPlace",
         [](const std::string& file) {
             std::filesystem::rename(file, file + ".damaged");
             WriteBytes(file, "sound");
         },
         halvo::KeepOutcome::Changed,
         "",
         {"list.txt", "list.txt.damaged"}},
        // Written over in place by another program: the same file, but not as it was read.
        {"ChangedInPlace",
         [](const std::string& file) { ASSERT_TRUE(halvo::AppendAllBytes(file, " and more")); },
         halvo::KeepOutcome::Changed,
         "",
         {"list.txt"}},
        // A kill between the second name and the removal of the first, where the file
        // system renames only so.
        {"CutShortAfterItsSecondName",
         [](const std::string& file) {
             std::filesystem::create_hard_link(file, file + ".damaged3");
         },
         halvo::KeepOutcome::Kept,
         "list.txt.damaged3",
         {"list.txt.damaged3"},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const testing_support::TempFolder folder;
        const std::string file = folder / "list.txt";
        WriteBytes(file, "damaged");
        const FileInFolder target(file, LastPart::FileBehindLinks);
        if (c.readyBeforeTheRead) {
            c.ready(file);
        }
        const halvo::platform::FileState read = StateRead(target);
        if (!c.readyBeforeTheRead) {
            c.ready(file);
        }
        const halvo::KeptFile kept = halvo::KeepDamagedFile(target, read);
        EXPECT_EQ(kept.outcome, c.outcome);
        if (c.outcome == halvo::KeepOutcome::Kept) {
            EXPECT_EQ(kept.path, folder / c.keptName);
            EXPECT_EQ(FileBytes(kept.path), "damaged");
        }
        EXPECT_EQ(FolderNames(folder.Path()), c.names);
    }
}

// A file in a folder of dotfiles, reached through a link: kept beside the file, named by
// that folder's own path, with the link left pointing where it did.
TEST(KeptDamagedFileTest, AFileThroughALinkIsKeptBesideItsFile) {
    const testing_support::TempFolder folder;
    std::filesystem::create_directories(folder / "dotfiles");
    std::filesystem::create_directories(folder / "config");
    WriteBytes(folder / "dotfiles/Kestrune.ini", "damaged");
    std::filesystem::create_symlink("../dotfiles/Kestrune.ini", folder / "config/Kestrune.ini");
    std::filesystem::create_symlink("config/Kestrune.ini", folder / "Kestrune.ini");
    const FileInFolder target(folder / "Kestrune.ini", LastPart::FileBehindLinks);
    const halvo::KeptFile kept = halvo::KeepDamagedFile(target, StateRead(target));
    EXPECT_EQ(kept.outcome, halvo::KeepOutcome::Kept);
    EXPECT_EQ(kept.path, folder / "dotfiles/Kestrune.ini.damaged");
    EXPECT_EQ(std::filesystem::read_symlink(folder / "Kestrune.ini"), "config/Kestrune.ini");
    EXPECT_EQ(FolderNames(folder / "dotfiles"), std::vector<std::string>{"Kestrune.ini.damaged"});

    const std::string copied = "[Units]\nRate=N/mm\nnot a setting\n";
    WriteBytes(folder / "dotfiles/Kestrune.ini", copied);
    WriteBytes(folder / "dotfiles/Kestrune.ini.kept", "the user's");
    const halvo::KeptFile copy = halvo::KeepCopyOfFile(target, copied, ".kept");
    EXPECT_EQ(copy.outcome, halvo::KeepOutcome::Kept);
    EXPECT_EQ(copy.path, folder / "dotfiles/Kestrune.ini.kept2");
    EXPECT_EQ(FileBytes(copy.path), copied);
    EXPECT_EQ(FileBytes(folder / "dotfiles/Kestrune.ini.kept"), "the user's");
    EXPECT_EQ(FileBytes(folder / "Kestrune.ini"), copied);
}

// One state of a file is kept once, however often a run meets it, and its copy is no
// more readable than the file. A copy already made is found without writing another, so
// that a full disk does not keep it from being found.
TEST(KeptDamagedFileTest, ACopyIsKeptOnceWithTheFilesPermissions) {
    const testing_support::TempFolder folder;
    const std::string file = folder / "Kestrune.ini";
    const std::string first = "# mine\n[Units]\nRate=N/mm\n";
    WriteBytes(file, first);
    ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
    const FileInFolder target(file, LastPart::FileBehindLinks);
    for (int meeting = 1; meeting <= 3; ++meeting) {
        SCOPED_TRACE(meeting);
        std::optional<halvo::ScopedWriteFault> full;
        if (meeting > 1) {
            full.emplace(ENOSPC);
        }
        const halvo::KeptFile copy = halvo::KeepCopyOfFile(target, first, ".kept");
        EXPECT_EQ(copy.outcome, halvo::KeepOutcome::Kept);
        EXPECT_EQ(copy.path, file + ".kept");
    }
    EXPECT_EQ(testing_support::ModeOf(file + ".kept"), 0600u);
    EXPECT_EQ(FileBytes(file + ".kept"), first);

    // Another state of the file is another copy, with the permissions the file has now.
    const std::string second = first + "# more\n";
    WriteBytes(file, second);
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    const halvo::KeptFile copy = halvo::KeepCopyOfFile(target, second, ".kept");
    EXPECT_EQ(copy.path, file + ".kept2");
    EXPECT_EQ(testing_support::ModeOf(copy.path), 0640u);
    EXPECT_EQ(
        FolderNames(folder.Path()),
        (std::vector<std::string>{"Kestrune.ini", "Kestrune.ini.kept", "Kestrune.ini.kept2"}));

    // A link of the user's by the next copy's name, to a file of those very bytes, keeps
    // nothing here: the copy takes a name of its own.
    const std::string third = second + "# last\n";
    WriteBytes(folder / "mine.ini", third);
    std::filesystem::create_symlink("mine.ini", file + ".kept3");
    WriteBytes(file, third);
    const halvo::KeptFile beside = halvo::KeepCopyOfFile(target, third, ".kept");
    EXPECT_EQ(beside.path, file + ".kept4");
    EXPECT_FALSE(std::filesystem::is_symlink(beside.path));
    EXPECT_EQ(FileBytes(beside.path), third);
}

// A hand-edited settings file, readable by its owner alone, in a folder of its own.
struct EditedFile {
    EditedFile() {
        WriteBytes(path, kBytes);
        EXPECT_EQ(::chmod(path.c_str(), 0600), 0);
    }
    static inline const std::string kBytes = "# mine\n[Units]\nRate=N/mm\n";
    const testing_support::TempFolder folder;
    const std::string path = folder / "Kestrune.ini";
};

// Only a copy the program could have made counts as one made already: a regular file of
// this user's, no more readable than the file, that holds its bytes. Any other file by the
// copy's name is passed over, and the copy takes the next free name.
TEST(KeptDamagedFileTest, OnlyACopyOfThisUsersNoWiderThanTheFileCountsAsMade) {
    const std::string& bytes = EditedFile::kBytes;
    const struct {
        const char* name;
        mode_t mode;
        bool anotherUsers;
        std::string held;
        const char* keptName;
    } cases[] = {
        {"TheCopy", 0600, false, bytes, "Kestrune.ini.kept"},
        {"NarrowerThanTheFile", 0400, false, bytes, "Kestrune.ini.kept"},
        {"WiderThanTheFile", 0644, false, bytes, "Kestrune.ini.kept2"},
        {"OtherBytes", 0600, false, bytes + "# more\n", "Kestrune.ini.kept2"},
        {"AnotherUsers", 0600, true, bytes, "Kestrune.ini.kept2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const EditedFile edited;
        const std::string& file = edited.path;
        WriteBytes(file + ".kept", c.held);
        ASSERT_EQ(::chmod((file + ".kept").c_str(), c.mode), 0);
        if (c.anotherUsers) {
            const uid_t other = ::geteuid() == 0 ? testing_support::kNormalUserId : 0;
            if (::chown((file + ".kept").c_str(), other, static_cast<gid_t>(-1)) != 0) {
                GTEST_SKIP() << "cannot give a file to another user here";
            }
        }
        const FileInFolder target(file, LastPart::FileBehindLinks);
        const halvo::KeptFile copy = halvo::KeepCopyOfFile(target, bytes, ".kept");
        EXPECT_EQ(copy.outcome, halvo::KeepOutcome::Kept);
        EXPECT_EQ(copy.path, edited.folder / c.keptName);
        EXPECT_EQ(FileBytes(copy.path), bytes);
        EXPECT_EQ(testing_support::ModeOf(copy.path) & ~0600u, 0u);
        EXPECT_EQ(FileBytes(file + ".kept"), c.held);
    }
}

// A copy that fails or is killed while it is written, or as it takes its name, leaves
// nothing under a copy's name, and nothing on the way more readable than the file: the
// next keep removes what a killed one left and makes the one copy.
TEST(KeptDamagedFileTest, ACopyIsWholeOrAbsent) {
    const std::string& bytes = EditedFile::kBytes;
    const struct {
        const char* name;
        bool namedTemporaries;
        bool killedAtItsName;
    } cases[] = {
        {"FailedWhileWritten", false, false},
        {"FailedWhileWrittenUnderATemporaryName", true, false},
        {"KilledAtItsName", false, true},
        {"KilledAtItsNameFromATemporaryName", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const EditedFile edited;
        const testing_support::TempFolder& folder = edited.folder;
        const std::string& file = edited.path;
        const mode_t mask = ::umask(0);
        std::optional<halvo::ScopedNamedTemporaryFiles> named;
        if (c.namedTemporaries) {
            named.emplace();
        }
        if (c.killedAtItsName) {
            EXPECT_EXIT(
                {
                    const halvo::ScopedBeforeRename kill([&](const std::string& temporary) {
                        const std::string left = temporary.empty() ? "" : folder / temporary;
                        if (!left.empty() && (testing_support::ModeOf(left) & ~0600u) != 0) {
                            std::_Exit(1);
                        }
                        ::raise(SIGKILL);
                    });
                    const FileInFolder target(file, LastPart::FileBehindLinks);
                    (void)halvo::KeepCopyOfFile(target, bytes, ".kept");
                    std::_Exit(2);
                },
                ::testing::KilledBySignal(SIGKILL), "");
        } else {
            const halvo::ScopedWriteFault full(ENOSPC, bytes.size() / 2);
            const FileInFolder target(file, LastPart::FileBehindLinks);
            EXPECT_EQ(halvo::KeepCopyOfFile(target, bytes, ".kept").outcome,
                      halvo::KeepOutcome::NotKept);
        }
        ::umask(mask);
        for (const std::string& name : FolderNames(folder.Path())) {
            EXPECT_FALSE(name.starts_with("Kestrune.ini.kept")) << name;
            EXPECT_EQ(testing_support::ModeOf(folder / name) & ~0600u, 0u) << name;
        }
        const FileInFolder target(file, LastPart::FileBehindLinks);
        EXPECT_EQ(halvo::KeepCopyOfFile(target, bytes, ".kept").path, file + ".kept");
        EXPECT_EQ(FolderNames(folder.Path()),
                  (std::vector<std::string>{"Kestrune.ini", "Kestrune.ini.kept"}));
    }
}

}  // namespace
