#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QLockFile>
#include <QTemporaryDir>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "MessageCapture.h"
#include "NumberText.h"
#include "SettingsStore.h"
#include "TestFiles.h"

namespace {

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override { app::SetSettingsFolder(dir_.path().toStdString()); }
    void TearDown() override { app::SetSettingsFolder({}); }
    QTemporaryDir dir_;
};

TEST_F(SettingsStoreTest, KeepsTextByKeyAndFallsBackToTheDefault) {
    EXPECT_EQ(app::GetSetting("Options", "Options Version", "none"), "none");
    EXPECT_FALSE(app::HasSetting("Options", "Options Version"));
    app::SaveSetting("Options", "Options Version", "4");
    app::SaveSetting("Options", "DataDir", "/home/user/corners/");
    app::SaveSetting("Units", "Rate", "N/mm");
    EXPECT_EQ(app::GetSetting("Options", "Options Version", "none"), "4");
    EXPECT_EQ(app::GetSetting("Options", "DataDir", ""), "/home/user/corners/");
    EXPECT_EQ(app::GetSetting("Units", "Rate", ""), "N/mm");
    EXPECT_EQ(app::GetSetting("Units", "Mass", "kg"), "kg");
}

TEST_F(SettingsStoreTest, DeletesKeysAndSections) {
    app::SaveSetting("MRU", "File1", "a.kgv");
    app::SaveSetting("MRU", "File2", "b.kgv");
    app::DeleteSetting("MRU", "File1");
    EXPECT_FALSE(app::HasSetting("MRU", "File1"));
    EXPECT_TRUE(app::HasSetting("MRU", "File2"));
    app::DeleteSetting("MRU");
    EXPECT_FALSE(app::HasSetting("MRU", "File2"));
    app::DeleteSetting("Nothing", "Here");
}

}  // namespace

namespace {

class SettingsWriteTest : public SettingsStoreTest {
protected:
    void SetUp() override {
        SettingsStoreTest::SetUp();
        // A failure an earlier test left unreported is not this test's.
        std::string earlier;
        (void)app::TakeSettingsSaveFailure(earlier);
    }
    std::string File() const {
        return dir_.path().toStdString() + "/" + app::kSettingsOrganisation + "/" +
               app::kSettingsApplication + ".ini";
    }
    bool FileExists() const { return std::filesystem::exists(File()); }
};

// A shutdown step writes the file once, when its scope ends, with every key it saved.
TEST_F(SettingsWriteTest, AScopeWritesItsKeysOnceAtItsEnd) {
    {
        const app::SettingsWriteScope scope;
        app::SaveSetting("frmMain", "Left", "1200");
        app::SaveSetting("frmMain", "Top", "2400");
        {
            const app::SettingsWriteScope inner;
            app::SaveSetting("Units", "Rate", "N/mm");
        }
        EXPECT_FALSE(FileExists()) << "written before the outermost scope ended";
    }
    ASSERT_TRUE(FileExists());
    const std::string text = testing_support::FileBytes(File());
    for (const char* line : {"Left=1200", "Top=2400", "Rate=N/mm"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line;
    }
    std::string path;
    EXPECT_FALSE(app::TakeSettingsSaveFailure(path));
}

// A key that already holds its text is not written again; a changed one is.
TEST_F(SettingsWriteTest, OnlyAChangedKeyRewritesTheFile) {
    app::SaveSetting("Options", "Bump", "50");
    ASSERT_TRUE(FileExists());
    std::filesystem::remove(File());
    app::SaveSetting("Options", "Bump", "50");
    app::DeleteSetting("Options", "NoSuchKey");
    EXPECT_FALSE(FileExists());
    app::SaveSetting("Options", "Bump", "40");
    ASSERT_TRUE(FileExists());
    EXPECT_NE(testing_support::FileBytes(File()).find("Bump=40"), std::string::npos);
}

// A file that cannot be written (its path is a folder) is reported once the scope ends,
// and a later write is tried afresh.
TEST_F(SettingsWriteTest, AFailedWriteIsReportedWhenTheScopeEnds) {
    std::filesystem::create_directories(File());
    std::string path;
    {
        const app::SettingsWriteScope scope;
        app::SaveSetting("Options", "Bump", "50");
        EXPECT_FALSE(app::TakeSettingsSaveFailure(path));
    }
    ASSERT_TRUE(app::TakeSettingsSaveFailure(path));
    EXPECT_EQ(path, File());
    EXPECT_FALSE(app::TakeSettingsSaveFailure(path));
    std::filesystem::remove(File());
    app::SaveSetting("Options", "Bump", "50");
    EXPECT_FALSE(app::TakeSettingsSaveFailure(path));
    EXPECT_TRUE(FileExists());
}

// Another run rewrites the settings file: its text, dated a second past the file's, so
// that the store sees it changed.
void WriteAsAnotherRun(const std::string& file, const std::string& text) {
    const auto written = std::filesystem::last_write_time(file);
    testing_support::WriteBytes(file, text);
    std::filesystem::last_write_time(file, written + std::chrono::seconds(1));
}

// An update is made on the file as another run left it since this one read it, with or
// without something to write there.
TEST_F(SettingsWriteTest, AnUpdateIsMadeOnTheFileAsAnotherRunLeftIt) {
    struct Case {
        const char* name;
        const char* othersText;
        std::function<void()> update;
        std::vector<std::string> expectedLines;
        std::vector<std::string> absentKeys;
    };
    const auto raiseCount = [] {
        const double count = halvo::CDbl(app::GetSetting("MRU", "Count", "0"));
        app::SaveSetting("MRU", "Count", halvo::GeneralText(count + 1.0));
    };
    const std::vector<Case> cases = {
        {"SaveTheStoreAsReadHeld",
         "[MRU]\nCount=1\nFile1=other.kgv\n",
         [] { app::SaveSetting("MRU", "File1", "a.kgv"); },
         {"File1=a.kgv"},
         {}},
        {"RemovalOfAKeyAddedSince",
         "[MRU]\nCount=1\nFile1=a.kgv\nFile2=b.kgv\n",
         [] { app::DeleteSetting("MRU", "File2"); },
         {"File1=a.kgv"},
         {"File2"}},
        {"CountRaisedOnce", "[MRU]\nCount=7\nFile1=a.kgv\n", raiseCount, {"Count=8"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app::SaveSetting("MRU", "File1", "a.kgv");
        app::SaveSetting("MRU", "Count", "1");
        WriteAsAnotherRun(File(), c.othersText);
        app::UpdateSettings(c.update);
        const std::string text = testing_support::FileBytes(File());
        for (const std::string& line : c.expectedLines) {
            EXPECT_NE(text.find(line), std::string::npos) << text;
        }
        for (const std::string& key : c.absentKeys) {
            EXPECT_EQ(text.find(key), std::string::npos) << text;
        }
    }
}

// An update that changes nothing on the file as it is leaves the file as it is, though
// the store as this run first read it would have changed.
TEST_F(SettingsWriteTest, AnUpdateThatChangesNothingLeavesTheFileAlone) {
    app::SaveSetting("MRU", "File1", "a.kgv");
    const std::string other = "[MRU]\nFile1=other.kgv\n";
    WriteAsAnotherRun(File(), other);
    const auto written = std::filesystem::last_write_time(File());
    app::UpdateSettings([] {
        app::SaveSetting("MRU", "File1", "other.kgv");
        app::DeleteSetting("MRU", "File2");
    });
    EXPECT_EQ(testing_support::FileBytes(File()), other);
    EXPECT_EQ(std::filesystem::last_write_time(File()), written);
    EXPECT_EQ(app::GetSetting("MRU", "File1", ""), "other.kgv");
}

// The store notes the file's size and time after it has read the file: another run's
// write that falls in between leaves it with an earlier text under the size and time of
// the file as it is now. An update is made on the file as it is all the same.
TEST_F(SettingsWriteTest, AnUpdateIsMadeOnTheFileAsItIsThoughItsSizeAndTimeAreAsRead) {
    app::SaveSetting("MRU", "File1", "a.kgv");
    const auto written = std::filesystem::last_write_time(File());
    const std::string other = "[MRU]\nFile1=b.kgv\n";
    ASSERT_EQ(testing_support::FileBytes(File()).size(), other.size());
    testing_support::WriteBytes(File(), other);
    std::filesystem::last_write_time(File(), written);
    app::UpdateSettings([] {
        app::SaveSetting("MRU", "File2", app::GetSetting("MRU", "File1", ""));
        app::SaveSetting("MRU", "File1", "c.kgv");
    });
    const std::string text = testing_support::FileBytes(File());
    EXPECT_NE(text.find("File1=c.kgv"), std::string::npos) << text;
    EXPECT_NE(text.find("File2=b.kgv"), std::string::npos) << text;
}

// A lock another live run holds is waited for, whichever of the two locks it is: the
// write happens once it is released, not before.
TEST_F(SettingsWriteTest, ALockALiveRunHoldsIsWaitedFor) {
    app::SaveSetting("Options", "Bump", "50");
    constexpr auto kHeld = std::chrono::milliseconds(400);
    const struct {
        const char* name;
        std::function<std::function<void()>()> hold;  // takes the lock, returns its release
    } locks[] = {
        {"UpdateLock",
         [this] {
             const int fd = ::open((File() + ".update.lock").c_str(), O_RDWR | O_CREAT, 0600);
             EXPECT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
             return std::function<void()>([fd] { ::close(fd); });
         }},
        {"StoreLock",
         [this] {
             auto lock = std::make_shared<QLockFile>(QString::fromStdString(File() + ".lock"));
             EXPECT_TRUE(lock->tryLock(0));
             return std::function<void()>([lock] { lock->unlock(); });
         }},
    };
    int bump = 60;
    for (const auto& lock : locks) {
        SCOPED_TRACE(lock.name);
        const std::function<void()> release = lock.hold();
        std::thread releaser([&release, kHeld] {
            std::this_thread::sleep_for(kHeld);
            release();
        });
        const auto start = std::chrono::steady_clock::now();
        const std::string value = halvo::GeneralText(bump++);
        app::SaveSetting("Options", "Bump", value);
        EXPECT_GE(std::chrono::steady_clock::now() - start, kHeld - std::chrono::milliseconds(50));
        releaser.join();
        EXPECT_NE(testing_support::FileBytes(File()).find("Bump=" + value), std::string::npos);
    }
}

// A pipe where the settings file should be would block the first read for good: the
// run goes on with the defaults, says so once, and neither reads nor replaces it.
TEST_F(SettingsWriteTest, ASettingsFileThatIsAPipeGivesTheDefaultsAndStays) {
    std::filesystem::create_directories(std::filesystem::path(File()).parent_path());
    ASSERT_EQ(::mkfifo(File().c_str(), 0600), 0);
    app::SetSettingsFolder(dir_.path().toStdString());
    testing_support::MessageCapture capture;
    EXPECT_EQ(app::GetSetting("Units", "Rate", "lb/in"), "lb/in");
    EXPECT_FALSE(app::HasSetting("Units", "Rate"));
    app::SaveSetting("Units", "Rate", "N/mm");
    app::UpdateSettings([] { app::SaveSetting("MRU", "File1", "a.kgv"); });
    EXPECT_EQ(capture.Prompts(),
              std::vector<std::string>{"The settings file " + File() +
                                       " is not a regular file: the default settings are used, "
                                       "and the file is left as it is."});
    std::string path;
    ASSERT_TRUE(app::TakeSettingsSaveFailure(path));
    EXPECT_EQ(path, File());
    EXPECT_TRUE(std::filesystem::is_fifo(File()));
}

}  // namespace
