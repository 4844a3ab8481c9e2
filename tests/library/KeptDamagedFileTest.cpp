// Keeping a file the program will not write back: under a name nothing has, only while it
// is the file that was read, beside the file a link points to, and a keep cut short by a
// kill completed rather than left with two names.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "KeptDamagedFile.h"
#include "Platform.h"
#include "TempFolder.h"
#include "TestFiles.h"

namespace {

using testing_support::FileBytes;
using testing_support::FolderNames;
using testing_support::WriteBytes;

halvo::platform::FileIdentity IdentityRead(const std::string& path) {
    std::string bytes;
    halvo::platform::FileIdentity identity;
    EXPECT_EQ(halvo::platform::ReadRegularFile(path, bytes, identity), 0) << path;
    return identity;
}

TEST(KeptDamagedFileTest, MovesTheFileReadToAFreeNameAndNoOther) {
    const struct {
        const char* name;
        // Readies the folder once the file is read: what stands beside it, or what took its
        // place.
        void (*ready)(const std::string& file);
        halvo::KeepOutcome outcome;
        const char* keptName;
        std::vector<std::string> names;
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
        // A kill between the second name and the removal of the first, where the file
        // system renames only so.
        {"CutShortAfterItsSecondName",
         [](const std::string& file) {
             std::filesystem::create_hard_link(file, file + ".damaged3");
         },
         halvo::KeepOutcome::Kept,
         "list.txt.damaged3",
         {"list.txt.damaged3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const testing_support::TempFolder folder;
        const std::string file = folder / "list.txt";
        WriteBytes(file, "damaged");
        const halvo::platform::FileIdentity read = IdentityRead(file);
        c.ready(file);
        const halvo::KeptFile kept = halvo::KeepDamagedFile(file, read);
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
    const halvo::KeptFile kept =
        halvo::KeepDamagedFile(folder / "Kestrune.ini", IdentityRead(folder / "Kestrune.ini"));
    EXPECT_EQ(kept.outcome, halvo::KeepOutcome::Kept);
    EXPECT_EQ(kept.path, folder / "dotfiles/Kestrune.ini.damaged");
    EXPECT_EQ(std::filesystem::read_symlink(folder / "Kestrune.ini"), "config/Kestrune.ini");
    EXPECT_EQ(FolderNames(folder / "dotfiles"), std::vector<std::string>{"Kestrune.ini.damaged"});

    const std::string copied = "[Units]\nRate=N/mm\nnot a setting\n";
    WriteBytes(folder / "dotfiles/Kestrune.ini", copied);
    WriteBytes(folder / "dotfiles/Kestrune.ini.kept", "the user's");
    const halvo::KeptFile copy = halvo::KeepCopyOfFile(folder / "Kestrune.ini", copied, ".kept");
    EXPECT_EQ(copy.outcome, halvo::KeepOutcome::Kept);
    EXPECT_EQ(copy.path, folder / "dotfiles/Kestrune.ini.kept2");
    EXPECT_EQ(FileBytes(copy.path), copied);
    EXPECT_EQ(FileBytes(folder / "dotfiles/Kestrune.ini.kept"), "the user's");
    EXPECT_EQ(FileBytes(folder / "Kestrune.ini"), copied);
}

// One state of a file is kept once, however often a run meets it, and its copy is no
// more readable than the file.
TEST(KeptDamagedFileTest, ACopyIsKeptOnceWithTheFilesPermissions) {
    const testing_support::TempFolder folder;
    const std::string file = folder / "Kestrune.ini";
    const std::string first = "# mine\n[Units]\nRate=N/mm\n";
    WriteBytes(file, first);
    ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
    for (int meeting = 1; meeting <= 3; ++meeting) {
        SCOPED_TRACE(meeting);
        const halvo::KeptFile copy = halvo::KeepCopyOfFile(file, first, ".kept");
        EXPECT_EQ(copy.outcome, halvo::KeepOutcome::Kept);
        EXPECT_EQ(copy.path, file + ".kept");
    }
    EXPECT_EQ(testing_support::ModeOf(file + ".kept"), 0600u);
    EXPECT_EQ(FileBytes(file + ".kept"), first);

    // Another state of the file is another copy, with the permissions the file has now.
    const std::string second = first + "# more\n";
    WriteBytes(file, second);
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    const halvo::KeptFile copy = halvo::KeepCopyOfFile(file, second, ".kept");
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
    const halvo::KeptFile beside = halvo::KeepCopyOfFile(file, third, ".kept");
    EXPECT_EQ(beside.path, file + ".kept4");
    EXPECT_FALSE(std::filesystem::is_symlink(beside.path));
    EXPECT_EQ(FileBytes(beside.path), third);
}

}  // namespace
