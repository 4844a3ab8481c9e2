#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "AtomicFile.h"
#include "CaseNames.h"
#include "CustomChannelList.h"
#include "CustomViewList.h"
#include "FileBytes.h"
#include "KeptDamagedFile.h"
#include "MessageCapture.h"
#include "Messages.h"
#include "NormalUser.h"
#include "NumberText.h"
#include "RepeatedText.h"
#include "SetupNames.h"
#include "TempFolder.h"
#include "TestFiles.h"
#include "TextLines.h"
#include "ViewFixtures.h"

namespace {

using namespace engine;
using testing_support::TempFolder;

using testing_support::PrintTo;
using testing_support::Repeated;

// The version fields a channel list begins with.
constexpr const char* kChannelListHead =
    "[DEC SEP]\t.\r\n[FILEVERSION]\tSUSP CUSTOM EXPORT LIST 2.0\r\n";

void WriteText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

class ListFilesTest : public ::testing::Test {
protected:
    void SetUp() override { views_test::LoadSolvedSweep(); }

    std::string oldPath_() const { return folder_ / "old.txt"; }
    std::string path_() const { return folder_ / "list.txt"; }

    TempFolder folder_;
};

// ---------------------------------------------------------------------------------------
// Custom channel list

TEST_F(ListFilesTest, ChannelListKeepsItsOrderThroughTheFile) {
    CustomChannelSet written;
    written.Add(chCamberAngle);
    written.Add(chCasterAngle);
    written.Add(chHalfTrack);
    views::CustomChannelListWrite(path_(), written);
    const std::string text = testing_support::FileBytes(path_());
    EXPECT_NE(text.find("[FILEVERSION]\tSUSP CUSTOM EXPORT LIST 2.0\r\n"), std::string::npos);
    EXPECT_NE(text.find("[COUNT]\t3\r\n[0]\t14\r\n[1]\t15\r\n[2]\t23\r\n"), std::string::npos);

    CustomChannelSet read;
    read.Add(1);
    EXPECT_EQ(views::CustomChannelListRead(oldPath_(), path_(), read), views::ListWrite::Allowed);
    EXPECT_EQ(read.Keys(), (std::vector<std::int32_t>{14, 15, 23}));
}

TEST_F(ListFilesTest, MissingChannelListGivesAnEmptySetAndWritesCountZero) {
    CustomChannelSet set;
    set.Add(5);
    EXPECT_EQ(views::CustomChannelListRead(oldPath_(), path_(), set), views::ListWrite::Allowed);
    EXPECT_EQ(set.Count(), 0);
    views::CustomChannelListWrite(path_(), set);
    const std::string text = testing_support::FileBytes(path_());
    EXPECT_NE(text.find("[COUNT]\t0\r\n"), std::string::npos);
    EXPECT_EQ(text.find("[0]"), std::string::npos);
}

struct CorruptCase {
    const char* name;
    const char* fields;
    std::vector<std::int32_t> expected;
};

class CorruptChannelListTest : public ListFilesTest,
                               public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(CorruptChannelListTest, SkipsWhatNamesNoChannel) {
    const CorruptCase& c = GetParam();
    WriteText(path_(), kChannelListHead + std::string(c.fields));
    CustomChannelSet set;
    EXPECT_EQ(views::CustomChannelListRead(oldPath_(), path_(), set), views::ListWrite::Allowed);
    EXPECT_EQ(set.Keys(), c.expected);
}

const CorruptCase kCorruptCases[] = {
    {"Repeated", "[COUNT]\t3\r\n[0]\t14\r\n[1]\t14\r\n[2]\t15\r\n", {14, 15}},
    {"LinkLoads", "[COUNT]\t2\r\n[0]\t26\r\n[1]\t15\r\n", {15}},
    {"OutOfRange", "[COUNT]\t4\r\n[0]\t0\r\n[1]\t52\r\n[2]\t-3\r\n[3]\t51\r\n", {51}},
    {"NotWhole", "[COUNT]\t2\r\n[0]\t14.5\r\n[1]\t15\r\n", {15}},
    {"Blank", "[COUNT]\t2\r\n[0]\t\r\n[1]\t15\r\n", {15}},
    {"OtherFields", "[COUNT]\t1\r\n[Note]\tmine\r\n[0]\t14\r\n[01]\t9\r\n", {14}},
    {"LineFeedsOnly", "[COUNT]\t1\n[0]\t14\n", {14}},
};

INSTANTIATE_TEST_SUITE_P(Files, CorruptChannelListTest, ::testing::ValuesIn(kCorruptCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListFilesTest, AllChannelsWithTheLinkLoadsAmongThemKeepTheLastOne) {
    // Every channel 1 to 51 in order, channel 26 included, as a migrated older list can
    // leave the set: 51 entries, of which 50 are table channels.
    std::string text =
        "[DEC SEP]\t.\r\n[FILEVERSION]\tSUSP CUSTOM EXPORT LIST 2.0\r\n"
        "[COUNT]\t51\r\n";
    std::vector<std::int32_t> expected;
    for (int k = 0; k < kNumChannels; ++k) {
        text += "[" + halvo::GeneralText(k) + "]\t" + halvo::GeneralText(k + 1) + "\r\n";
        if (k + 1 != chLinkLoadCoefficient) {
            expected.push_back(k + 1);
        }
    }
    WriteText(path_(), text);
    CustomChannelSet set;
    EXPECT_EQ(views::CustomChannelListRead(oldPath_(), path_(), set), views::ListWrite::Allowed);
    EXPECT_EQ(set.Keys(), expected);
}

TEST_F(ListFilesTest, OlderChannelListIsTakenOnceInChannelOrderAndDeleted) {
    WriteText(oldPath_(), "[" + Channels(chHalfTrack).Name + "]\tTrue\r\n[" +
                              Channels(chCamberAngle).Name + "]\tTrue\r\n[" +
                              Channels(chCasterAngle).Name + "]\tFalse\r\n[" +
                              Channels(chLinkLoadCoefficient).Name + "]\tTrue\r\n");
    CustomChannelSet set;
    testing_support::MessageCapture capture;
    EXPECT_EQ(views::CustomChannelListRead(oldPath_(), path_(), set), views::ListWrite::Allowed);
    EXPECT_EQ(set.Keys(), (std::vector<std::int32_t>{chCamberAngle, chHalfTrack}));
    EXPECT_FALSE(std::filesystem::exists(oldPath_()));
    EXPECT_EQ(capture.Prompts(),
              std::vector<std::string>{"The older list file " + oldPath_() +
                                       " is taken over into " + path_() + " and removed."});
    EXPECT_EQ(testing_support::FileBytes(path_()),
              std::string(kChannelListHead) + "[COUNT]\t2\r\n[0]\t" +
                  halvo::GeneralText(chCamberAngle) + "\r\n[1]\t" +
                  halvo::GeneralText(chHalfTrack) + "\r\n\r\n");
}

// The user's own list and an older file in the program folder, for either list; the older
// file changed in place, with another list in it.
struct OlderListCase {
    const char* name;
    std::string usersList;
    std::string olderList;
    std::string changedOlderList;
    views::ListWrite (*read)(const std::string& oldPath, const std::string& path);
    bool (*holdsUsersList)();
};

const OlderListCase kOlderLists[] = {
    {"Channels", std::string(kChannelListHead) + "[COUNT]\t3\r\n[0]\t5\r\n[1]\t7\r\n[2]\t12\r\n",
     "[Camber Angle]\tTrue\r\n", "[Camber Angle]\tTrue\r\n[Half Track]\tTrue\r\n",
     [](const std::string& oldPath, const std::string& path) {
         return views::CustomChannelListRead(oldPath, path, Settings.CustomChannels);
     },
     [] {
         return Settings.CustomChannels.Keys() == std::vector<std::int32_t>{5, 7, 12};
     }},
    {"Views",
     "[FILEVERSION]\tSUSP CUSTOM VIEWS LIST 1.0\r\n[Anti-Dive, -Squat & -Roll]\tFalse\r\n"
     "[Lateral Geometry]\tFalse\r\n[Plan & Longitudinal Geometry]\tFalse\r\n"
     "[Spring Details]\tFalse\r\n[Anti-Roll Bar Details]\tFalse\r\n"
     "[Wishbone & Driveshaft Angles]\tFalse\r\n[Custom Table]\tFalse\r\n"
     "[Bump & Droop Coordinates]\tFalse\r\n[Link Loads]\tTrue\r\n[Link Lengths]\tFalse\r\n"
     "[Dynamics Report]\tFalse\r\n[Quadratic Coefficients]\tFalse\r\n",
     "[Lateral Geometry]\tTrue\r\n", "[Lateral Geometry]\tTrue\r\n[Link Lengths]\tTrue\r\n",
     [](const std::string& oldPath, const std::string& path) {
         return views::CustomViewListRead(oldPath, path);
     },
     [] {
         for (int view = 1; view <= 12; ++view) {
             if (Settings.ExportOptions.ExportTables(view) != (view == vtLinkLoads)) {
                 return false;
             }
         }
         return true;
     }},
};

class OlderListTest : public ListFilesTest, public ::testing::WithParamInterface<OlderListCase> {
protected:
    // The list a takeover of the older bytes writes, made in a folder of its own.
    std::string TakenOver(const std::string& older) const {
        const TempFolder elsewhere;
        const testing_support::MessageCapture quiet;
        WriteText(elsewhere / "old.txt", older);
        (void)GetParam().read(elsewhere / "old.txt", elsewhere / "list.txt");
        return testing_support::FileBytes(elsewhere / "list.txt");
    }
};

// An older file is taken over only while no list stands: then a sound one is written as
// the list at once and removed, and one that is no field-format file at all is kept aside
// as a damaged file. Beside a list that stands, whatever put it there (the user's own, one
// put back or brought by an install, the list an older file became in a run killed before
// the older file's removal), the older file is neither read nor removed, and nothing is said.
TEST_P(OlderListTest, IsTakenOverOnlyWhileNoListStands) {
    const OlderListCase& c = GetParam();
    const std::string damaged = "The older list file " + oldPath_() +
                                " is damaged (no field can be read from it): it is not taken "
                                "over, and the file is kept as " +
                                oldPath_() + ".damaged.";
    const std::string taken =
        "The older list file " + oldPath_() + " is taken over into " + path_() + " and removed.";
    const struct {
        const char* name;
        std::string older;
        bool listStands;
        std::vector<std::string> said;
    } cases[] = {
        {"SoundAlone", c.olderList, false, {taken}},
        {"NoListAlone", "garbage\n", false, {damaged}},
        {"SoundBesideAList", c.olderList, true, {}},
        {"NoListBesideAList", "garbage\n", true, {}},
    };
    const std::string takenList = TakenOver(c.olderList);
    for (const auto& f : cases) {
        SCOPED_TRACE(f.name);
        for (const std::string& name : testing_support::FolderNames(folder_.Path())) {
            std::filesystem::remove(folder_ / name);
        }
        if (f.listStands) {
            WriteText(path_(), c.usersList);
        }
        WriteText(oldPath_(), f.older);
        testing_support::MessageCapture capture;
        EXPECT_EQ(c.read(oldPath_(), path_()), views::ListWrite::Allowed);
        EXPECT_EQ(capture.Prompts(), f.said);
        EXPECT_EQ(c.holdsUsersList(), f.listStands);
        if (f.listStands) {
            EXPECT_EQ(testing_support::FileBytes(path_()), c.usersList);
            EXPECT_EQ(testing_support::FileBytes(oldPath_()), f.older);
        } else if (f.said == std::vector<std::string>{taken}) {
            EXPECT_FALSE(std::filesystem::exists(oldPath_()));
            EXPECT_EQ(testing_support::FileBytes(path_()), takenList);
        } else {
            EXPECT_FALSE(std::filesystem::exists(path_()));
            EXPECT_EQ(testing_support::FileBytes(oldPath_() + ".damaged"), f.older);
        }
    }

    // The list an older file became, with the older file still there: the user's list set
    // since stays at every start.
    for (const std::string& name : testing_support::FolderNames(folder_.Path())) {
        std::filesystem::remove(folder_ / name);
    }
    WriteText(oldPath_(), c.olderList);
    {
        const testing_support::MessageCapture taking;
        (void)c.read(oldPath_(), path_());
    }
    WriteText(oldPath_(), c.olderList);
    WriteText(path_(), c.usersList);
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        testing_support::MessageCapture capture;
        EXPECT_EQ(c.read(oldPath_(), path_()), views::ListWrite::Allowed);
        EXPECT_TRUE(c.holdsUsersList());
        EXPECT_TRUE(capture.Prompts().empty());
        EXPECT_EQ(testing_support::FileBytes(oldPath_()), c.olderList);
    }
}

// In a program folder the user may not write (an installed program), an older file can be
// neither removed nor kept aside. It is taken over only while the user has no list of that
// name, and the list written from it at once is the record that it was taken: from then on
// the user's own list stays and nothing more is said, whatever becomes of the settings.
TEST_P(OlderListTest, InAFolderThatCannotBeWrittenIsTakenOverOnce) {
    const OlderListCase& c = GetParam();
    const testing_support::AsNormalUser normalUser({folder_.Path()});
    if (normalUser.RestRunsInChild()) {
        return;
    }
    const std::string program = folder_ / "program";
    const std::string older = program + "/old.txt";
    const std::string taken = "The older list file " + older + " is taken over into " + path_() +
                              ". It could not be removed (Permission denied), so it is left as "
                              "it is and not taken over while that list is there.";
    const std::string damaged =
        "The older list file " + older +
        " is damaged (no field can be read from it): it is not taken over. It could not be "
        "kept under another name, so it is left as it is.";
    const struct {
        const char* name;
        std::string bytes;
        bool usersListFirst;
        std::vector<std::string> said;
        bool taken;
    } olderFiles[] = {
        {"SoundAlone", c.olderList, false, {taken}, true},
        {"SoundBesideTheUsersList", c.olderList, true, {}, false},
        {"NoListAlone", "garbage\n", false, {damaged}, false},
        {"NoListBesideTheUsersList", "garbage\n", true, {}, false},
    };
    for (const auto& f : olderFiles) {
        SCOPED_TRACE(f.name);
        std::filesystem::create_directories(program);
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
        std::filesystem::remove(older);
        WriteText(older, f.bytes);
        std::filesystem::permissions(
            program, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        std::filesystem::remove(path_());
        if (f.usersListFirst) {
            WriteText(path_(), c.usersList);
        }
        {
            testing_support::MessageCapture capture;
            EXPECT_EQ(c.read(older, path_()), views::ListWrite::Allowed);
            EXPECT_EQ(c.holdsUsersList(), f.usersListFirst);
            EXPECT_EQ(capture.Prompts(), f.said);
            EXPECT_EQ(std::filesystem::exists(path_()), f.usersListFirst || f.taken);
        }
        // The user sets the list, and the run's end writes it.
        WriteText(path_(), c.usersList);
        for (int start = 2; start <= 3; ++start) {
            SCOPED_TRACE(start);
            testing_support::MessageCapture capture;
            EXPECT_EQ(c.read(older, path_()), views::ListWrite::Allowed);
            EXPECT_TRUE(c.holdsUsersList());
            EXPECT_TRUE(capture.Prompts().empty());
        }
        EXPECT_EQ(testing_support::FileBytes(older), f.bytes);
    }
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
}

// A run killed at the write of the list it took over loses nothing: the older file is
// removed only once the list is written, and the next start takes it. One killed after it
// has taken the list over keeps that list.
TEST_P(OlderListTest, ARunKilledAfterTheTakeOverKeepsTheOlderList) {
    const OlderListCase& c = GetParam();
    const struct {
        const char* name;
        bool killedAtTheRename;
    } kills[] = {{"AtTheListsRename", true}, {"BeforeItsEnd", false}};
    const std::string taken = TakenOver(c.olderList);
    for (const auto& k : kills) {
        SCOPED_TRACE(k.name);
        std::filesystem::remove(path_());
        WriteText(oldPath_(), c.olderList);
        EXPECT_EXIT(
            {
                halvo::InstallMessageHandler(
                    [](const std::string&, int, const std::string&) { return halvo::kAnswerNone; });
                std::optional<halvo::ScopedBeforeRename> kill;
                if (k.killedAtTheRename) {
                    kill.emplace([](const std::string&) { ::raise(SIGKILL); });
                }
                (void)c.read(oldPath_(), path_());
                ::raise(SIGKILL);
            },
            ::testing::KilledBySignal(SIGKILL), "");
        testing_support::MessageCapture capture;
        EXPECT_EQ(c.read(oldPath_(), path_()), views::ListWrite::Allowed);
        EXPECT_EQ(testing_support::FileBytes(path_()), taken);
        EXPECT_FALSE(std::filesystem::exists(oldPath_()));
        EXPECT_EQ(capture.Prompts().size(), k.killedAtTheRename ? 1u : 0u);
    }
}

// An older file changed in place between its read and its removal (its size and time, not
// its identity, tell) is read again: the list is the one it holds at the removal.
TEST_P(OlderListTest, AnOlderFileChangedWhileItIsTakenOverIsReadAgain) {
    const OlderListCase& c = GetParam();
    const std::string changed = TakenOver(c.changedOlderList);
    WriteText(oldPath_(), c.olderList);
    const ino_t inode = testing_support::InodeOf(oldPath_());
    const std::string older = oldPath_();
    bool changedOnce = false;
    const halvo::ScopedBeforeRename anotherProgram([&](const std::string&) {
        if (!std::exchange(changedOnce, true)) {
            WriteText(older, c.changedOlderList);
            EXPECT_EQ(testing_support::InodeOf(older), inode);
        }
    });
    testing_support::MessageCapture capture;
    EXPECT_EQ(c.read(oldPath_(), path_()), views::ListWrite::Allowed);
    EXPECT_EQ(testing_support::FileBytes(path_()), changed);
    EXPECT_FALSE(std::filesystem::exists(oldPath_()));
    EXPECT_EQ(capture.Prompts().size(), 1u);
}

// An older file that is a link to a file elsewhere, which the program did not make, is read
// through the link: taken over, only the link goes; no list in it, nothing is moved, neither
// the link nor the file it points to.
TEST_P(OlderListTest, AnOlderFileThatIsALinkMovesNothingBehindIt) {
    const OlderListCase& c = GetParam();
    const std::string target = folder_ / "notes/elsewhere.txt";
    const struct {
        const char* name;
        std::string bytes;
        std::string said;
        bool linkStays;
    } cases[] = {
        {"AList", c.olderList,
         "The older list file " + oldPath_() + " is taken over into " + path_() +
             ", and the link is removed; the file it points to, " + target + ", is kept.",
         false},
        {"NoList", "my notes\n",
         "The older list file " + oldPath_() +
             " is damaged (no field can be read from it): it is not taken over. It is a link, so "
             "neither it nor the file it points to is moved.",
         true},
    };
    std::filesystem::create_directories(folder_ / "notes");
    for (const auto& f : cases) {
        SCOPED_TRACE(f.name);
        std::filesystem::remove(path_());
        std::filesystem::remove(oldPath_());
        WriteText(target, f.bytes);
        std::filesystem::create_symlink("notes/elsewhere.txt", oldPath_());
        {
            testing_support::MessageCapture capture;
            EXPECT_EQ(c.read(oldPath_(), path_()), views::ListWrite::Allowed);
            EXPECT_EQ(capture.Prompts(), std::vector<std::string>{f.said});
        }
        EXPECT_EQ(std::filesystem::is_symlink(oldPath_()), f.linkStays);
        EXPECT_EQ(testing_support::FolderNames(folder_ / "notes"),
                  std::vector<std::string>{"elsewhere.txt"});
        EXPECT_EQ(testing_support::FileBytes(target), f.bytes);
    }
    // Once the list stands, the user's own list stays.
    WriteText(path_(), c.usersList);
    EXPECT_EQ(c.read(oldPath_(), path_()), views::ListWrite::Allowed);
    EXPECT_TRUE(c.holdsUsersList());
}

// A list taken over that cannot be written is the run's list all the same, and the older
// file stays for a later run to take; the run's end, meeting the same failure, says
// nothing more.
TEST_P(OlderListTest, ATakeOverThatCannotBeWrittenLeavesTheOlderFile) {
    const OlderListCase& c = GetParam();
    const std::string taken = TakenOver(c.olderList);
    WriteText(oldPath_(), c.olderList);
    {
        testing_support::MessageCapture capture;
        const halvo::ScopedWriteFault full(ENOSPC);
        EXPECT_EQ(c.read(oldPath_(), path_()), views::ListWrite::Allowed);
        EXPECT_EQ(capture.Prompts(),
                  std::vector<std::string>{"An error occurred while writing file: " + path_() +
                                           "\r\nError was: Disk full\r\nThe older list file " +
                                           oldPath_() +
                                           " is taken over for this run only, and left as it is."});
        CustomChannelSet written;
        written.Add(chHalfTrack);
        views::CustomChannelListWrite(path_(), written);
        EXPECT_EQ(capture.Prompts().size(), 1u);
    }
    EXPECT_FALSE(std::filesystem::exists(path_()));
    EXPECT_EQ(testing_support::FileBytes(oldPath_()), c.olderList);
    testing_support::MessageCapture capture;
    EXPECT_EQ(c.read(oldPath_(), path_()), views::ListWrite::Allowed);
    EXPECT_FALSE(std::filesystem::exists(oldPath_()));
    EXPECT_EQ(testing_support::FileBytes(path_()), taken);
}

// What is found while the list is locked is said once the lock is let go, so that no run
// beside waits for a person to read it.
TEST_P(OlderListTest, NothingIsSaidWhileTheListIsLocked) {
    const OlderListCase& c = GetParam();
    const struct {
        const char* name;
        std::string older;
        std::string current;
    } files[] = {
        {"OlderTakenOver", c.olderList, ""},
        {"OlderNoList", "garbage\n", ""},
        {"CurrentDamaged", "", "[COUNT]\t-5\r\n"},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        const std::string path = folder_ / (std::string(f.name) + ".txt");
        const std::string lock = path + ".lock";
        std::filesystem::remove(oldPath_());
        if (!f.older.empty()) {
            WriteText(oldPath_(), f.older);
        }
        if (!f.current.empty()) {
            WriteText(path, f.current);
        }
        testing_support::MessageCapture capture;
        int saidUnderTheLock = 0;
        capture.WhileEachIsSaid(
            [&] { saidUnderTheLock += testing_support::HeldNow(lock) ? 1 : 0; });
        (void)c.read(oldPath_(), path);
        CustomChannelSet written;
        written.Add(chHalfTrack);
        written.Add(chCamberAngle);
        {
            const halvo::ScopedWriteFault full(ENOSPC);
            views::CustomChannelListWrite(path, written);
        }
        EXPECT_EQ(capture.Prompts().size(), 2u);
        EXPECT_EQ(saidUnderTheLock, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Lists, OlderListTest, ::testing::ValuesIn(kOlderLists),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------
// Custom view list

TEST_F(ListFilesTest, ViewListWritesTwelveFlagsAndReadsThemBack) {
    Settings.ExportOptions.ExportTables(2) = true;
    Settings.ExportOptions.ExportTables(11) = true;
    views::CustomViewListWrite(path_());
    const std::string text = testing_support::FileBytes(path_());
    EXPECT_NE(text.find("[Anti-Dive, -Squat & -Roll]\tFalse\r\n[Lateral Geometry]\tTrue\r\n"),
              std::string::npos);
    EXPECT_NE(text.find("[Dynamics Report]\tTrue\r\n[Quadratic Coefficients]\tFalse\r\n"),
              std::string::npos);
    EXPECT_NE(text.find("SUSP CUSTOM VIEWS LIST 1.0"), std::string::npos);

    Settings.ExportOptions.ExportTables(2) = false;
    Settings.ExportOptions.ExportTables(5) = true;
    EXPECT_EQ(views::CustomViewListRead(oldPath_(), path_()), views::ListWrite::Allowed);
    for (int view = 1; view <= 12; ++view) {
        EXPECT_EQ(Settings.ExportOptions.ExportTables(view), view == 2 || view == 11) << view;
    }
}

TEST_F(ListFilesTest, ViewListReadsOnlyExactTrueAndTheOlderFileIsTakenOver) {
    WriteText(oldPath_(),
              "[Link Loads]\tTrue\r\n[Link Lengths]\ttrue\r\n[Spring Details]\t1\r\n"
              "[Something else]\tTrue\r\n");
    testing_support::MessageCapture capture;
    EXPECT_EQ(views::CustomViewListRead(oldPath_(), path_()), views::ListWrite::Allowed);
    EXPECT_EQ(capture.Prompts().size(), 1u);
    for (int view = 1; view <= 12; ++view) {
        EXPECT_EQ(Settings.ExportOptions.ExportTables(view), view == vtLinkLoads) << view;
    }
    EXPECT_FALSE(std::filesystem::exists(oldPath_()));
}

// ---------------------------------------------------------------------------------------
// Both lists on a full disk

struct FullDiskCase {
    const char* name;
    void (*write)(const std::string& path);
};

class ListFileFullDiskTest : public ListFilesTest,
                             public ::testing::WithParamInterface<FullDiskCase> {};

TEST_P(ListFileFullDiskTest, KeepsTheOldListAndSaysTheDiskIsFull) {
    const std::string old = "[FILEVERSION]\tan earlier list\r\n\r\n";
    WriteText(path_(), old);
    testing_support::MessageCapture capture;
    {
        halvo::ScopedWriteFault full(ENOSPC, 10);
        GetParam().write(path_());
    }
    EXPECT_EQ(testing_support::FileBytes(path_()), old);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.Path()), {}), 1);
    EXPECT_EQ(capture.Prompts(), std::vector<std::string>{"An error occurred while writing file: " +
                                                          path_() + "\r\nError was: Disk full"});
}

// A shutdown that finds the list on disk as it would write it writes nothing, so a full
// disk has nothing to refuse; a list that changed is written and refused.
TEST_P(ListFileFullDiskTest, AListAlreadyOnDiskIsNotWrittenAgain) {
    GetParam().write(path_());
    const std::string written = testing_support::FileBytes(path_());
    const auto modified = std::filesystem::last_write_time(path_());
    testing_support::MessageCapture capture;
    {
        halvo::ScopedWriteFault full(ENOSPC, 10);
        GetParam().write(path_());
    }
    EXPECT_TRUE(capture.Prompts().empty());
    EXPECT_EQ(testing_support::FileBytes(path_()), written);
    EXPECT_EQ(std::filesystem::last_write_time(path_()), modified);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.Path()), {}), 1);
}

// A list that has not changed needs no write, so a read-only one is no failure.
TEST_P(ListFileFullDiskTest, AReadOnlyListAlreadyOnDiskIsLeftAloneWithoutAMessage) {
    GetParam().write(path_());
    const std::string written = testing_support::FileBytes(path_());
    std::filesystem::permissions(path_(), std::filesystem::perms::owner_read);
    testing_support::MessageCapture capture;
    GetParam().write(path_());
    EXPECT_TRUE(capture.Prompts().empty());
    EXPECT_EQ(testing_support::FileBytes(path_()), written);
}

// In a Settings folder this run may not write, where not even the lock can be made, a
// list that holds what the run would write costs no message; one that changed is said.
TEST_P(ListFileFullDiskTest, InAFolderThatCannotBeWrittenOnlyAChangedListIsSaid) {
    const testing_support::AsNormalUser normalUser({folder_.Path()});
    if (normalUser.RestRunsInChild()) {
        return;
    }
    const std::string settings = folder_ / "settings";
    const std::string path = settings + "/list.txt";
    std::filesystem::create_directories(settings);
    GetParam().write(path);
    const std::string written = testing_support::FileBytes(path);
    const struct {
        const char* name;
        std::string bytes;
        std::vector<std::string> said;
    } lists[] = {
        {"AsTheRunWouldWriteIt", written, {}},
        {"Changed",
         "[FILEVERSION]\tan earlier list\r\n\r\n",
         {"An error occurred while writing file: " + path + "\r\nError was: Permission denied"}},
    };
    for (const auto& l : lists) {
        SCOPED_TRACE(l.name);
        std::filesystem::permissions(settings, std::filesystem::perms::owner_all);
        WriteText(path, l.bytes);
        std::filesystem::permissions(
            settings, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        testing_support::MessageCapture capture;
        GetParam().write(path);
        EXPECT_EQ(capture.Prompts(), l.said);
        EXPECT_EQ(testing_support::FileBytes(path), l.bytes);
        EXPECT_EQ(testing_support::FolderNames(settings), std::vector<std::string>{"list.txt"});
    }
    std::filesystem::permissions(settings, std::filesystem::perms::owner_all);
}

INSTANTIATE_TEST_SUITE_P(Lists, ListFileFullDiskTest,
                         ::testing::Values(FullDiskCase{"Channels",
                                                        [](const std::string& path) {
                                                            CustomChannelSet channels;
                                                            channels.Add(chCamberAngle);
                                                            views::CustomChannelListWrite(path,
                                                                                          channels);
                                                        }},
                                           FullDiskCase{"Views",
                                                        [](const std::string& path) {
                                                            views::CustomViewListWrite(path);
                                                        }}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------
// Damaged or oversized lists at start-up

TEST_F(ListFilesTest, AHugeCountIsRefusedAtOnce) {
    // Each numbered entry is looked for: a count of 1E+09 over 20,000 entries must not cost
    // minutes at every start.
    std::string text = std::string(kChannelListHead) + "[COUNT]\t1E+09\r\n";
    for (int k = 0; k < 20000; ++k) {
        text += "[" + halvo::GeneralText(k) + "]\t14\r\n";
    }
    WriteText(path_(), text);
    CustomChannelSet set;
    set.Add(chCamberAngle);
    testing_support::MessageCapture capture;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(views::CustomChannelListRead(oldPath_(), path_(), set), views::ListWrite::Allowed);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_EQ(set.Count(), 0);
    EXPECT_EQ(capture.Prompts(),
              std::vector<std::string>{"The list file " + path_() +
                                       " is damaged (the field 20000 is missing): the default "
                                       "list is used, and the file is kept as " +
                                       path_() + ".damaged."});
}

// Reads a list into records that hold something else, and checks they hold the default
// list afterwards; what the read says of the shutdown's write.
using DefaultRead = views::ListWrite (*)(const std::string& oldPath, const std::string& path);

views::ListWrite ReadChannelsExpectingNone(const std::string& oldPath, const std::string& path) {
    CustomChannelSet set;
    set.Add(chCamberAngle);
    const views::ListWrite write = views::CustomChannelListRead(oldPath, path, set);
    EXPECT_EQ(set.Count(), 0);
    return write;
}

views::ListWrite ReadViewsExpectingNone(const std::string& oldPath, const std::string& path) {
    Settings.ExportOptions.ExportTables(vtLinkLoads) = true;
    const views::ListWrite write = views::CustomViewListRead(oldPath, path);
    for (int view = 1; view <= 12; ++view) {
        EXPECT_FALSE(Settings.ExportOptions.ExportTables(view)) << view;
    }
    return write;
}

struct ListReader {
    const char* name;
    DefaultRead read;
};

const ListReader kReaders[] = {{"Channels", ReadChannelsExpectingNone},
                               {"Views", ReadViewsExpectingNone}};

class OversizedListTest : public ListFilesTest, public ::testing::WithParamInterface<ListReader> {};

// A file that cannot be read is never written over: the run does not save the list.
TEST_P(OversizedListTest, IsRefusedBeforeItIsReadWithAMessage) {
    WriteText(path_(), "[COUNT]\t1\r\n[0]\t14\r\n");
    std::filesystem::resize_file(path_(), halvo::kLargestUserFile + 1);
    testing_support::MessageCapture capture;
    EXPECT_EQ(GetParam().read(oldPath_(), path_()), views::ListWrite::Withheld);
    EXPECT_EQ(capture.Prompts(),
              std::vector<std::string>{"An error occurred while reading file: " + path_() +
                                       "\r\nError was: The file is larger than 16 MB: " + path_() +
                                       "\r\nThe default list is used, and this run does not "
                                       "save the list."});
}

INSTANTIATE_TEST_SUITE_P(Lists, OversizedListTest, ::testing::ValuesIn(kReaders),
                         [](const auto& info) { return std::string(info.param.name); });

class UnreadableListTest : public OversizedListTest {};

// A list the user may write but not read: said, the default list, and no write over it.
TEST_P(UnreadableListTest, IsSaidAndNeverWrittenOver) {
    const testing_support::AsNormalUser normalUser({folder_.Path()});
    if (normalUser.RestRunsInChild()) {
        return;
    }
    const std::string text = std::string(kChannelListHead) + "[COUNT]\t1\r\n[0]\t14\r\n";
    WriteText(path_(), text);
    std::filesystem::permissions(path_(), std::filesystem::perms::owner_write);
    testing_support::MessageCapture capture;
    EXPECT_EQ(GetParam().read(oldPath_(), path_()), views::ListWrite::Withheld);
    EXPECT_EQ(capture.Prompts(),
              std::vector<std::string>{"An error occurred while reading file: " + path_() +
                                       "\r\nError was: Permission denied\r\nThe default list is "
                                       "used, and this run does not save the list."});
    std::filesystem::permissions(path_(), std::filesystem::perms::owner_read,
                                 std::filesystem::perm_options::add);
    EXPECT_EQ(testing_support::FileBytes(path_()), text);
    EXPECT_EQ(testing_support::FolderNames(folder_.Path()), std::vector<std::string>{"list.txt"});
}

INSTANTIATE_TEST_SUITE_P(Lists, UnreadableListTest, ::testing::ValuesIn(kReaders),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------
// Damaged lists

struct DamagedCase {
    const char* name;
    std::string bytes;
    std::string reason;
};

void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }

class DamagedListTest : public ListFilesTest,
                        public ::testing::WithParamInterface<std::tuple<ListReader, DamagedCase>> {
protected:
    const ListReader& Reader() const { return std::get<0>(GetParam()); }
    const DamagedCase& Case() const { return std::get<1>(GetParam()); }
    std::string Message(const std::string& kept) const {
        return "The list file " + path_() + " is damaged (" + Case().reason +
               "): the default list is used, and the file is kept as " + kept + ".";
    }
};

// Nothing the user wrote is lost: each damaged file is kept under a name of its own, an
// earlier kept one included, and the list's own name is free for a sound list.
TEST_P(DamagedListTest, GivesTheDefaultListAndKeepsTheFileBesideIt) {
    const std::string& bytes = Case().bytes;
    for (const std::string& kept : {path_() + ".damaged", path_() + ".damaged2"}) {
        SCOPED_TRACE(kept);
        WriteText(path_(), bytes);
        testing_support::MessageCapture capture;
        EXPECT_EQ(Reader().read(oldPath_(), path_()), views::ListWrite::Allowed);
        EXPECT_EQ(capture.Prompts(), std::vector<std::string>{Message(kept)});
        EXPECT_EQ(testing_support::FileBytes(kept), bytes);
        EXPECT_FALSE(std::filesystem::exists(path_()));
    }
    EXPECT_EQ(testing_support::FileBytes(path_() + ".damaged"), bytes);
}

// The text in UTF-16, as an editor may save it: a byte-order mark, then two bytes a letter.
std::string Utf16(const std::string& text) {
    std::string bytes = "\xFF\xFE";
    for (const char c : text) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

// Damage that either list can have: the file is no text, or no whole field-format file.
const DamagedCase kDamagedFiles[] = {
    {"Empty", "", "it is empty"},
    {"NulBytes", std::string(64, '\0'), "it is not text"},
    {"Utf16", Utf16("[FILEVERSION]\tx\r\n"), "it is not text"},
    {"RandomBytes", std::string("\x8B\x1F\xE4\x07\xC2\x91\x3A\xFF\x00\x5D\x10\x9E\x44\r\n", 15),
     "it is not text"},
    {"UndefinedByte", "[FILEVERSION]\t\x81\r\n", "it is not text"},
    {"CutInsideTheVersion", "[DEC SEP]\t.\r\n[FILEVERS", "its last line has no line end"},
    {"NoVersion", "[DEC SEP]\t.\r\n", "the field FILEVERSION is missing"},
    {"TextBeforeTheFields", "list\r\n[FILEVERSION]\tx\r\n", "line 1 is no field"},
    {"AFieldTwice", "[FILEVERSION]\tx\r\n[FILEVERSION]\ty\r\n",
     "the field FILEVERSION is there twice"},
    {"OverTwoLines", "[FILEVERSION]\tx\r\n\r\ny\r\n",
     "the field FILEVERSION holds more than one value"},
    // A name the file gives is quoted at a readable length, in characters, not bytes.
    {"ALongNameTwice",
     "[FILEVERSION]\tx\r\n[" + Repeated("\xC9", 300) + "]\t1\r\n[" + Repeated("\xC9", 300) +
         "]\t2\r\n",
     "the field " + Repeated("\xC3\x89", 200) + "\xE2\x80\xA6 is there twice"},
    {"ALongNameOverTwoLines", "[FILEVERSION]\tx\r\n[" + Repeated("N", 70000) + "]\tx\r\ny\r\n",
     "the field " + Repeated("N", 200) + "\xE2\x80\xA6 holds more than one value"},
};

const std::string kChannelList =
    std::string(kChannelListHead) + "[COUNT]\t2\r\n[0]\t14\r\n[1]\t15\r\n\r\n";

const DamagedCase kDamagedChannelLists[] = {
    {"CountOverTwoLines", std::string(kChannelListHead) + "[COUNT]\t0\r\nx\t1\r\n",
     "the field COUNT holds more than one value"},
    {"CountAWord", std::string(kChannelListHead) + "[COUNT]\tthree\r\n[0]\t14\r\n",
     "the field COUNT is not a number"},
    {"CountBlank", std::string(kChannelListHead) + "[COUNT]\t\r\n",
     "the field COUNT is not a number"},
    {"CountMissing", std::string(kChannelListHead) + "[0]\t14\r\n[1]\t15\r\n",
     "the field COUNT is missing"},
    {"CountNegative", std::string(kChannelListHead) + "[COUNT]\t-5\r\n",
     "the field COUNT is negative"},
    {"CountNotWhole", std::string(kChannelListHead) + "[COUNT]\t1.5\r\n[0]\t14\r\n",
     "the field COUNT is not a whole number"},
    {"CountHuge", std::string(kChannelListHead) + "[COUNT]\t1E+30\r\n[0]\t14\r\n",
     "the field 1 is missing"},
    {"EntryMissing", std::string(kChannelListHead) + "[COUNT]\t3\r\n[0]\t14\r\n[2]\t15\r\n",
     "the field 1 is missing"},
    {"EntryBeyondCount", std::string(kChannelListHead) + "[COUNT]\t1\r\n[0]\t14\r\n[1]\t15\r\n",
     "the field 1 is beyond COUNT"},
    {"EntryTwoValues", std::string(kChannelListHead) + "[COUNT]\t2\r\n[0]\t14\t15\r\n[1]\t15\r\n",
     "the field 0 holds more than one value"},
    {"EntryAWord", std::string(kChannelListHead) + "[COUNT]\t2\r\n[0]\t14\r\n[1]\tcamber\r\n",
     "the field 1 is not a number"},
    {"CutAfterAnEntry", kChannelList.substr(0, kChannelList.find("[1]")), "the field 1 is missing"},
    {"CutInsideAnEntry", kChannelList.substr(0, kChannelList.find("[1]") + 5),
     "its last line has no line end"},
    {"CutAtTheLastLineEnd", kChannelList.substr(0, kChannelList.size() - 1),
     "its last line has no line end"},
};

// The twelve views as the program writes them, Link Loads ticked.
const std::string kViewList =
    "[DEC SEP]\t.\r\n[FILEVERSION]\tSUSP CUSTOM VIEWS LIST 1.0\r\n"
    "[Anti-Dive, -Squat & -Roll]\tFalse\r\n[Lateral Geometry]\tFalse\r\n"
    "[Plan & Longitudinal Geometry]\tFalse\r\n[Spring Details]\tFalse\r\n"
    "[Anti-Roll Bar Details]\tFalse\r\n[Wishbone & Driveshaft Angles]\tFalse\r\n"
    "[Custom Table]\tFalse\r\n[Bump & Droop Coordinates]\tFalse\r\n[Link Loads]\tTrue\r\n"
    "[Link Lengths]\tFalse\r\n[Dynamics Report]\tFalse\r\n[Quadratic Coefficients]\tFalse\r\n"
    "\r\n";

// The view list with its first `text` replaced.
std::string ViewListWith(const std::string& text, const std::string& replacement) {
    std::string list = kViewList;
    return list.replace(list.find(text), text.size(), replacement);
}

std::string LineFeedsOnly(std::string text) {
    std::erase(text, '\r');
    return text;
}

const DamagedCase kDamagedViewLists[] = {
    {"ViewOverTwoLines", "[Link Loads]\tTrue\r\nFalse\r\n",
     "the field Link Loads holds more than one value"},
    {"ViewTwoValues", ViewListWith("[Lateral Geometry]\tFalse", "[Lateral Geometry]\tTrue\tFalse"),
     "the field Lateral Geometry holds more than one value"},
    {"FlagInLowerCase", ViewListWith("[Link Lengths]\tFalse", "[Link Lengths]\ttrue"),
     "the field Link Lengths is neither True nor False"},
    {"FlagANumber", ViewListWith("[Link Loads]\tTrue", "[Link Loads]\t1"),
     "the field Link Loads is neither True nor False"},
    {"FlagBlank", ViewListWith("[Link Loads]\tTrue", "[Link Loads]"),
     "the field Link Loads is neither True nor False"},
    {"ViewMissing", ViewListWith("[Custom Table]\tFalse\r\n", ""),
     "the field Custom Table is missing"},
    {"NoVersion", ViewListWith("[FILEVERSION]\tSUSP CUSTOM VIEWS LIST 1.0\r\n", ""),
     "the field FILEVERSION is missing"},
    {"WholeListInUtf16", Utf16(kViewList), "it is not text"},
    {"CutAt10Bytes", kViewList.substr(0, 10), "its last line has no line end"},
    {"CutAt200Bytes", kViewList.substr(0, 200), "its last line has no line end"},
    {"CutAfterALine", kViewList.substr(0, kViewList.find("[Dynamics")),
     "the field Dynamics Report is missing"},
    {"CutMidWord", kViewList.substr(0, kViewList.rfind("alse")) + "\r\n",
     "the field Quadratic Coefficients is neither True nor False"},
};

std::string DamagedCaseName(
    const ::testing::TestParamInfo<std::tuple<ListReader, DamagedCase>>& info) {
    return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedListTest,
                         ::testing::Combine(::testing::ValuesIn(kReaders),
                                            ::testing::ValuesIn(kDamagedFiles)),
                         DamagedCaseName);
INSTANTIATE_TEST_SUITE_P(Channels, DamagedListTest,
                         ::testing::Combine(::testing::Values(kReaders[0]),
                                            ::testing::ValuesIn(kDamagedChannelLists)),
                         DamagedCaseName);
INSTANTIATE_TEST_SUITE_P(Views, DamagedListTest,
                         ::testing::Combine(::testing::Values(kReaders[1]),
                                            ::testing::ValuesIn(kDamagedViewLists)),
                         DamagedCaseName);

// Lists that are whole though not as the program writes them read without a message.
TEST_F(ListFilesTest, AViewListWrittenByHandIsSound) {
    const struct {
        const char* name;
        std::string text;
    } lists[] = {
        {"LineFeedsOnly", LineFeedsOnly(kViewList)},
        {"NoEmptyLastLine", kViewList.substr(0, kViewList.size() - 2)},
        {"AnotherField", ViewListWith("[Link Lengths]", "[My note]\tkeep\r\n[Link Lengths]")},
        {"AnotherOrder", ViewListWith("[Link Loads]\tTrue\r\n", "") + "[Link Loads]\tTrue\r\n"},
        {"NoDecimalSeparator", ViewListWith("[DEC SEP]\t.\r\n", "")},
    };
    for (const auto& list : lists) {
        SCOPED_TRACE(list.name);
        WriteText(path_(), list.text);
        EXPECT_EQ(views::CustomViewListRead(oldPath_(), path_()), views::ListWrite::Allowed);
        for (int view = 1; view <= 12; ++view) {
            EXPECT_EQ(Settings.ExportOptions.ExportTables(view), view == vtLinkLoads) << view;
        }
    }
}

// However many copies are kept already, the next one takes a name of its own.
TEST_F(ListFilesTest, ADamagedListIsKeptBesideAHundredEarlierCopies) {
    std::vector<std::string> earlier = {path_() + ".damaged"};
    for (int copy = 2; copy <= 100; ++copy) {
        earlier.push_back(path_() + ".damaged" + halvo::GeneralText(copy));
    }
    for (const std::string& copy : earlier) {
        WriteText(copy, copy);
    }
    WriteText(path_(), "[COUNT]\t-5\r\n");
    testing_support::MessageCapture capture;
    EXPECT_EQ(ReadChannelsExpectingNone(oldPath_(), path_()), views::ListWrite::Allowed);
    EXPECT_EQ(testing_support::FileBytes(path_() + ".damaged101"), "[COUNT]\t-5\r\n");
    for (const std::string& copy : earlier) {
        EXPECT_EQ(testing_support::FileBytes(copy), copy);
    }
}

// Where no name can be made for the copy, the file stays where it is, and the run says it
// does not save the list, so that no save replaces it.
TEST_F(ListFilesTest, ADamagedListThatCannotBeKeptIsLeftAndNotSaved) {
    const std::string text = ViewListWith("[Link Lengths]\tFalse", "[Link Lengths]\ttrue");
    const struct {
        const char* name;
        std::string path;
        bool readOnlyFolder;
    } places[] = {
        {"NameAtTheLimit", folder_ / std::string(NAME_MAX - 3, 'n'), false},
        {"ReadOnlyFolder", folder_ / "locked/exporttables.txt", true},
    };
    for (const auto& place : places) {
        SCOPED_TRACE(place.name);
        const testing_support::AsNormalUser normalUser({folder_.Path()});
        if (normalUser.RestRunsInChild()) {
            continue;
        }
        std::filesystem::create_directories(std::filesystem::path(place.path).parent_path());
        WriteText(place.path, text);
        const std::string folder = std::filesystem::path(place.path).parent_path().string();
        const std::vector<std::string> before = testing_support::FolderNames(folder);
        if (place.readOnlyFolder) {
            std::filesystem::permissions(
                folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        }
        testing_support::MessageCapture capture;
        EXPECT_EQ(ReadViewsExpectingNone(oldPath_(), place.path), views::ListWrite::Withheld);
        EXPECT_EQ(capture.Prompts(),
                  std::vector<std::string>{
                      "The list file " + place.path +
                      " is damaged (the field Link Lengths is neither True nor False): the "
                      "default list is used. It could not be kept under another name, so it is "
                      "left as it is and this run does not save the list."});
        EXPECT_EQ(testing_support::FileBytes(place.path), text);
        EXPECT_EQ(testing_support::FolderNames(folder), before);
    }
}

// A list whose path comes up to the system's limit is kept all the same, though the kept
// name is longer: the copy is named within its folder.
TEST_F(ListFilesTest, ADamagedListAtThePathLimitIsKept) {
    const std::string path = testing_support::PathAtTheLimit(folder_ / "deep", "exporttables.txt");
    WriteText(path, "[Link Loads]\tTrue\tFalse\r\n");
    testing_support::MessageCapture capture;
    EXPECT_EQ(ReadViewsExpectingNone(oldPath_(), path), views::ListWrite::Allowed);
    EXPECT_EQ(testing_support::FolderNames(std::filesystem::path(path).parent_path().string()),
              std::vector<std::string>{"exporttables.txt.damaged"});
    EXPECT_EQ(capture.Prompts().size(), 1u);
}

// A damaged list is kept aside only while it is the file read: when another run has kept
// it first and written a sound list in its place, the sound list stays and is read.
TEST_F(ListFilesTest, ASoundListThatTookTheDamagedOnesPlaceStays) {
    WriteText(path_(), "[COUNT]\t-5\r\n");
    const std::string sound = std::string(kChannelListHead) + "[COUNT]\t1\r\n[0]\t14\r\n";
    const std::string path = path_();
    const halvo::ScopedBeforeKeep anotherRun([&path, &sound] {
        if (!std::filesystem::exists(path + ".damaged")) {
            std::filesystem::rename(path, path + ".damaged");
            WriteText(path, sound);
        }
    });
    CustomChannelSet set;
    EXPECT_EQ(views::CustomChannelListRead(oldPath_(), path_(), set), views::ListWrite::Allowed);
    EXPECT_EQ(set.Keys(), std::vector<std::int32_t>{chCamberAngle});
    EXPECT_EQ(testing_support::FileBytes(path_()), sound);
    EXPECT_EQ(testing_support::FolderNames(folder_.Path()),
              (std::vector<std::string>{"list.txt", "list.txt.damaged"}));
}

// The next save writes a sound list in the place the damaged one left.
TEST_F(ListFilesTest, TheSaveAfterADamagedListWritesASoundOne) {
    WriteText(path_(), "[COUNT]\t0\r\nx\t1");
    CustomChannelSet set;
    {
        testing_support::MessageCapture capture;
        EXPECT_EQ(views::CustomChannelListRead(oldPath_(), path_(), set),
                  views::ListWrite::Allowed);
    }
    set.Add(chCamberAngle);
    views::CustomChannelListWrite(path_(), set);
    CustomChannelSet read;
    EXPECT_EQ(views::CustomChannelListRead(oldPath_(), path_(), read), views::ListWrite::Allowed);
    EXPECT_EQ(read.Keys(), std::vector<std::int32_t>{chCamberAngle});
}

}  // namespace
