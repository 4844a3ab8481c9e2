#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AtomicFile.h"
#include "CaseNames.h"
#include "CustomChannelList.h"
#include "CustomViewList.h"
#include "FileBytes.h"
#include "MessageCapture.h"
#include "NumberText.h"
#include "SetupNames.h"
#include "TempFolder.h"
#include "TestFiles.h"
#include "TextLines.h"
#include "ViewFixtures.h"

namespace {

using namespace engine;
using testing_support::TempFolder;

using testing_support::PrintTo;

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
    views::CustomChannelListRead(oldPath_(), path_(), read);
    EXPECT_EQ(read.Keys(), (std::vector<std::int32_t>{14, 15, 23}));
}

TEST_F(ListFilesTest, MissingChannelListGivesAnEmptySetAndWritesCountZero) {
    CustomChannelSet set;
    set.Add(5);
    views::CustomChannelListRead(oldPath_(), path_(), set);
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
    WriteText(
        path_(),
        std::string("[DEC SEP]\t.\r\n[FILEVERSION]\tSUSP CUSTOM EXPORT LIST 2.0\r\n") + c.fields);
    CustomChannelSet set;
    views::CustomChannelListRead(oldPath_(), path_(), set);
    EXPECT_EQ(set.Keys(), c.expected);
}

const CorruptCase kCorruptCases[] = {
    {"Repeated", "[COUNT]\t3\r\n[0]\t14\r\n[1]\t14\r\n[2]\t15\r\n", {14, 15}},
    {"LinkLoads", "[COUNT]\t2\r\n[0]\t26\r\n[1]\t15\r\n", {15}},
    {"OutOfRange", "[COUNT]\t4\r\n[0]\t0\r\n[1]\t52\r\n[2]\t-3\r\n[3]\t51\r\n", {51}},
    {"MissingEntry", "[COUNT]\t3\r\n[0]\t14\r\n[2]\t15\r\n", {14, 15}},
    {"NotWhole", "[COUNT]\t2\r\n[0]\t14.5\r\n[1]\t15\r\n", {15}},
    {"HugeCount", "[COUNT]\t1E+30\r\n[0]\t14\r\n", {14}},
    {"NegativeCount", "[COUNT]\t-4\r\n[0]\t14\r\n", {}},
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
    views::CustomChannelListRead(oldPath_(), path_(), set);
    EXPECT_EQ(set.Keys(), expected);
}

TEST_F(ListFilesTest, OlderChannelListIsTakenOnceInChannelOrderAndDeleted) {
    WriteText(oldPath_(), "[" + Channels(chHalfTrack).Name + "]\tTrue\r\n[" +
                              Channels(chCamberAngle).Name + "]\tTrue\r\n[" +
                              Channels(chCasterAngle).Name + "]\tFalse\r\n[" +
                              Channels(chLinkLoadCoefficient).Name + "]\tTrue\r\n");
    WriteText(path_(), "[COUNT]\t1\r\n[0]\t40\r\n");
    CustomChannelSet set;
    views::CustomChannelListRead(oldPath_(), path_(), set);
    EXPECT_EQ(set.Keys(), (std::vector<std::int32_t>{chCamberAngle, chHalfTrack}));
    EXPECT_FALSE(std::filesystem::exists(oldPath_()));
}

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
    views::CustomViewListRead(oldPath_(), path_());
    for (int view = 1; view <= 12; ++view) {
        EXPECT_EQ(Settings.ExportOptions.ExportTables(view), view == 2 || view == 11) << view;
    }
}

TEST_F(ListFilesTest, ViewListReadsOnlyExactTrueAndTheOlderFileWins) {
    WriteText(path_(), "[Lateral Geometry]\tTrue\r\n");
    WriteText(oldPath_(),
              "[Link Loads]\tTrue\r\n[Link Lengths]\ttrue\r\n[Spring Details]\t1\r\n"
              "[Something else]\tTrue\r\n");
    views::CustomViewListRead(oldPath_(), path_());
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

TEST_F(ListFilesTest, AChannelListFullOfBracketsIsReadAtOnce) {
    // Each numbered entry searches the whole file: 200 KB of "[" under a huge count once
    // took minutes at every start.
    WriteText(path_(), "[COUNT]\t1E+09\r\n" + std::string(200000, '['));
    CustomChannelSet set;
    set.Add(chCamberAngle);
    const auto start = std::chrono::steady_clock::now();
    views::CustomChannelListRead(oldPath_(), path_(), set);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_EQ(set.Count(), 0);
}

struct OversizedCase {
    const char* name;
    void (*read)(const std::string& oldPath, const std::string& path);
};

class OversizedListTest : public ListFilesTest,
                          public ::testing::WithParamInterface<OversizedCase> {};

TEST_P(OversizedListTest, IsRefusedBeforeItIsReadWithAMessage) {
    WriteText(path_(), "[COUNT]\t1\r\n[0]\t14\r\n");
    std::filesystem::resize_file(path_(), halvo::kLargestUserFile + 1);
    testing_support::MessageCapture capture;
    GetParam().read(oldPath_(), path_());
    EXPECT_EQ(capture.Prompts(),
              std::vector<std::string>{"An error occurred while reading file: " + path_() +
                                       "\r\nError was: The file is larger than 16 MB: " + path_()});
}

INSTANTIATE_TEST_SUITE_P(
    Lists, OversizedListTest,
    ::testing::Values(OversizedCase{"Channels",
                                    [](const std::string& oldPath, const std::string& path) {
                                        CustomChannelSet set;
                                        views::CustomChannelListRead(oldPath, path, set);
                                        EXPECT_EQ(set.Count(), 0);
                                    }},
                      OversizedCase{"Views",
                                    [](const std::string& oldPath, const std::string& path) {
                                        views::CustomViewListRead(oldPath, path);
                                    }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------
// Damaged lists

struct DamagedCase {
    const char* name;
    bool channels;  // the custom channel list, else the export tables
    const char* text;
    const char* reason;
};

class DamagedListTest : public ListFilesTest, public ::testing::WithParamInterface<DamagedCase> {
protected:
    // Reads the list into records that hold something else, and checks they hold the
    // default list afterwards.
    void ReadExpectingTheDefault() {
        if (GetParam().channels) {
            CustomChannelSet set;
            set.Add(chCamberAngle);
            views::CustomChannelListRead(oldPath_(), path_(), set);
            EXPECT_EQ(set.Count(), 0);
        } else {
            Settings.ExportOptions.ExportTables(vtLinkLoads) = true;
            views::CustomViewListRead(oldPath_(), path_());
            for (int view = 1; view <= 12; ++view) {
                EXPECT_FALSE(Settings.ExportOptions.ExportTables(view)) << view;
            }
        }
    }
    std::string Message(const std::string& kept) const {
        return "The list file " + path_() + " is damaged (" + GetParam().reason +
               "): the default list is used, and the file is kept as " + kept + ".";
    }
};

// Nothing the user wrote is lost: each damaged file is kept under a name of its own, an
// earlier kept one included, and the list's own name is free for a sound list.
TEST_P(DamagedListTest, GivesTheDefaultListAndKeepsTheFileBesideIt) {
    const DamagedCase& c = GetParam();
    for (const std::string& kept : {path_() + ".damaged", path_() + ".damaged2"}) {
        SCOPED_TRACE(kept);
        WriteText(path_(), c.text);
        testing_support::MessageCapture capture;
        ReadExpectingTheDefault();
        EXPECT_EQ(capture.Prompts(), std::vector<std::string>{Message(kept)});
        EXPECT_EQ(testing_support::FileBytes(kept), c.text);
        EXPECT_FALSE(std::filesystem::exists(path_()));
    }
    EXPECT_EQ(testing_support::FileBytes(path_() + ".damaged"), c.text);
}

const DamagedCase kDamagedCases[] = {
    {"CountOverTwoLines", true, "[COUNT]\t0\r\nx\t1\r\n",
     "the field COUNT holds more than one value"},
    {"CountOverTwoLinesCutShort", true, "[COUNT]\t0\r\nx\t1",
     "the field COUNT holds more than one value"},
    {"CountAWord", true, "[COUNT]\tthree\r\n[0]\t14\r\n", "the field COUNT is not a number"},
    {"CountMissing", true, "[0]\t14\r\n[1]\t15\r\n", "the field COUNT is missing"},
    {"EntryTwoValues", true, "[COUNT]\t2\r\n[0]\t14\t15\r\n[1]\t15\r\n",
     "the field 0 holds more than one value"},
    {"EntryAWord", true, "[COUNT]\t2\r\n[0]\t14\r\n[1]\tcamber\r\n", "the field 1 is not a number"},
    {"ViewOverTwoLines", false, "[Link Loads]\tTrue\r\nFalse\r\n",
     "the field Link Loads holds more than one value"},
    {"ViewTwoValues", false, "[Lateral Geometry]\tTrue\tFalse\r\n",
     "the field Lateral Geometry holds more than one value"},
};

INSTANTIATE_TEST_SUITE_P(Lists, DamagedListTest, ::testing::ValuesIn(kDamagedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The next save writes a sound list in the place the damaged one left.
TEST_F(ListFilesTest, TheSaveAfterADamagedListWritesASoundOne) {
    WriteText(path_(), "[COUNT]\t0\r\nx\t1");
    CustomChannelSet set;
    {
        testing_support::MessageCapture capture;
        views::CustomChannelListRead(oldPath_(), path_(), set);
    }
    set.Add(chCamberAngle);
    views::CustomChannelListWrite(path_(), set);
    CustomChannelSet read;
    views::CustomChannelListRead(oldPath_(), path_(), read);
    EXPECT_EQ(read.Keys(), std::vector<std::int32_t>{chCamberAngle});
}

}  // namespace
