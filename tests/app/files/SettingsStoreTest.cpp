#include <fcntl.h>
#include <gtest/gtest.h>
#include <limits.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "AtomicFile.h"
#include "ChildProcesses.h"
#include "KeptDamagedFile.h"
#include "MessageCapture.h"
#include "NormalUser.h"
#include "NumberText.h"
#include "RunLock.h"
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
        (void)app::TakeUnsavedSettingsMessage(true);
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
    EXPECT_EQ(app::TakeUnsavedSettingsMessage(true), "");
}

void WriteAsAnotherRun(const std::string& file, const std::string& text);

// A saved key is written unless the file holds it already: also when it holds what this
// run read, since another run may have changed it since.
TEST_F(SettingsWriteTest, ASavedKeyReachesTheFileUnlessTheFileHoldsItAlready) {
    app::SaveSetting("Options", "Bump", "50");
    ASSERT_TRUE(FileExists());
    const auto written = std::filesystem::last_write_time(File());
    app::SaveSetting("Options", "Bump", "50");
    app::DeleteSetting("Options", "NoSuchKey");
    EXPECT_EQ(std::filesystem::last_write_time(File()), written);

    WriteAsAnotherRun(File(), "[Options]\nBump=60\nDroop=30\n");
    app::SaveSetting("Options", "Bump", "50");
    EXPECT_EQ(testing_support::FileBytes(File()), "[Options]\nBump=50\nDroop=30\n");
    std::filesystem::remove(File());
    app::SaveSetting("Options", "Bump", "50");
    EXPECT_EQ(testing_support::FileBytes(File()), "[Options]\nBump=50\n");
}

// A file that cannot be written (its path is a folder) is reported once the scope ends,
// and a later write is tried afresh.
TEST_F(SettingsWriteTest, AFailedWriteIsReportedWhenTheScopeEnds) {
    std::filesystem::create_directories(File());
    {
        const app::SettingsWriteScope scope;
        app::SaveSetting("Options", "Bump", "50");
        EXPECT_EQ(app::TakeUnsavedSettingsMessage(true), "");
    }
    EXPECT_EQ(
        app::TakeUnsavedSettingsMessage(true),
        "The settings could not be saved to " + File() + ".\r\nError was: Path/File access error");
    EXPECT_EQ(app::TakeUnsavedSettingsMessage(true), "");
    std::filesystem::remove(File());
    app::SaveSetting("Options", "Units", "mm");
    EXPECT_EQ(app::TakeUnsavedSettingsMessage(true), "");
    const std::string text = testing_support::FileBytes(File());
    EXPECT_NE(text.find("Bump=50"), std::string::npos) << text;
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
    EXPECT_EQ(app::TakeUnsavedSettingsMessage(true),
              "The settings could not be saved to " + File() +
                  ".\r\nError was: The file is not a regular file");
    EXPECT_TRUE(std::filesystem::is_fifo(File()));
}

// A live holder is waited for, and the write follows its release; a holder that outlasts
// the wait leaves the run's saves unsaved, said once, and the next write of the run does
// not wait again.
TEST_F(SettingsWriteTest, ALockAnotherProcessHoldsIsWaitedForABoundedTime) {
    app::SaveSetting("Options", "Bump", "50");
    const std::string lockFile = File() + ".lock";
    halvo::SetRunLockWaits(std::chrono::milliseconds(3000), std::chrono::milliseconds(3000));
    {
        const testing_support::LockHolder holder(lockFile, [] { ::usleep(400 * 1000); });
        const auto start = std::chrono::steady_clock::now();
        app::SaveSetting("Options", "Bump", "60");
        EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
        EXPECT_NE(testing_support::FileBytes(File()).find("Bump=60"), std::string::npos);
        EXPECT_EQ(app::TakeUnsavedSettingsMessage(true), "");
    }
    halvo::SetRunLockWaits(std::chrono::milliseconds(300), std::chrono::milliseconds(300));
    const std::string before = testing_support::FileBytes(File());
    const testing_support::LockHolder holder(lockFile, [] { ::pause(); });
    auto start = std::chrono::steady_clock::now();
    app::SaveSetting("Options", "Bump", "70");
    const auto firstWait = std::chrono::steady_clock::now() - start;
    EXPECT_GE(firstWait, std::chrono::milliseconds(250));
    EXPECT_LT(firstWait, std::chrono::milliseconds(2500));
    EXPECT_EQ(app::TakeUnsavedSettingsMessage(true), app::kSettingsInUseMessage);
    start = std::chrono::steady_clock::now();
    app::SaveSetting("Options", "Droop", "70");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(150));
    EXPECT_EQ(app::TakeUnsavedSettingsMessage(true), "");
    EXPECT_EQ(testing_support::FileBytes(File()), before);
}

// After a wait it gave up, every later write still waits a short time of its own: another
// run that holds the lock a moment at the end does not cost this run its saves.
TEST_F(SettingsWriteTest, AfterALongWaitEachWriteStillWaitsForAShortHold) {
    app::SaveSetting("Options", "Bump", "50");
    const std::string lockFile = File() + ".lock";
    // Each wait far longer than the short hold, which a loaded machine may stretch.
    halvo::SetRunLockWaits(std::chrono::milliseconds(300), std::chrono::milliseconds(2000));
    {
        testing_support::LockHolder stopped(lockFile,
                                            [] { testing_support::LockHolder::StopHere(); });
        stopped.WaitStopped();
        app::SaveSetting("Options", "Bump", "70");
        EXPECT_EQ(app::TakeUnsavedSettingsMessage(true), app::kSettingsInUseMessage);
        stopped.ResumeToEnd();
        // As a run lets go of the lock.
        std::filesystem::remove(lockFile);
    }
    const testing_support::LockHolder moment(lockFile, [] { ::usleep(100 * 1000); });
    app::SaveSetting("Options", "Droop", "70");
    EXPECT_EQ(app::TakeUnsavedSettingsMessage(true), "");
    const std::string text = testing_support::FileBytes(File());
    for (const char* line : {"Bump=70", "Droop=70"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    }
}

// A run stopped while it writes (Ctrl+Z) holds the lock with its temporary file made: a
// run beside it neither writes nor removes that file, and the stopped run, resumed, writes
// its change; what the other run saved meanwhile follows at its next write.
TEST_F(SettingsWriteTest, AStoppedWriterKeepsItsWriteAndTheOtherRunItsSaves) {
    app::SaveSetting("Options", "Bump", "50");
    halvo::SetRunLockWaits(std::chrono::milliseconds(200), std::chrono::milliseconds(200));
    const std::string temporary =
        dir_.path().toStdString() + "/" + app::kSettingsOrganisation + "/.Kestrune.ini.~" +
        halvo::Hex(static_cast<std::uint64_t>(::getpid()) + 1000000) + "-1";
    const std::string file = File();
    testing_support::LockHolder holder(File() + ".lock", [&temporary, &file] {
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        const std::string text = "[Options]\nBump=50\n\n[Other]\nRun=stopped\n";
        if (fd < 0 || ::flock(fd, LOCK_EX) != 0 ||
            ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
            ::_exit(1);
        }
        testing_support::LockHolder::StopHere();
        ::_exit(::rename(temporary.c_str(), file.c_str()) == 0 ? 0 : 1);
    });
    holder.WaitStopped();
    app::SaveSetting("Units", "Rate", "N/mm");
    EXPECT_EQ(app::TakeUnsavedSettingsMessage(true), app::kSettingsInUseMessage);
    EXPECT_TRUE(std::filesystem::exists(temporary));
    holder.ResumeToEnd();
    EXPECT_NE(testing_support::FileBytes(File()).find("Run=stopped"), std::string::npos);

    app::SaveSetting("Units", "Mass", "lbs");
    EXPECT_EQ(app::TakeUnsavedSettingsMessage(true), "");
    const std::string text = testing_support::FileBytes(File());
    for (const char* line : {"Run=stopped", "Rate=N/mm", "Mass=lbs", "Bump=50"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    }
}

// Files beside the settings file are the user's, whatever their names look like; only
// the temporary file of a write of the settings file killed on this machine goes.
TEST_F(SettingsWriteTest, FilesBesideTheSettingsAreLeftAlone) {
    app::SaveSetting("Options", "Bump", "50");
    const std::string folder = dir_.path().toStdString() + "/" + app::kSettingsOrganisation;
    const std::string ended =
        ".Kestrune.ini.~" +
        halvo::Hex(static_cast<std::uint64_t>(testing_support::EndedProcess())) + "-1";
    const std::string killed =
        std::filesystem::path(testing_support::LeftByAWriteKilledAtItsRename(File()))
            .filename()
            .string();
    const struct {
        std::string name;
        bool stays;
    } files[] = {
        {"Kestrune.ini.backup", true},
        {"Kestrune.ini.before", true},
        {"Kestrune.ini.240115", true},
        {"Kestrune.ini.abcdef", true},
        {"Kestrune.ini.ABC123", true},
        {"Kestrune.ini.Ab3xYz", true},
        {"Kestrune.ini.damaged", true},
        {".Kestrune.ini.~1-1", true},
        {".Kestrune.ini.~backup", true},
        {".Kestrune.ini.~123-1", true},
        {ended, true},
        {killed, false},
    };
    for (const auto& f : files) {
        if (f.name != killed) {
            testing_support::WriteBytes(folder + "/" + f.name, "kept by the user: " + f.name);
        }
    }
    app::SaveSetting("Options", "Bump", "40");
    EXPECT_EQ(app::TakeUnsavedSettingsMessage(true), "");
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        const std::string path = folder + "/" + f.name;
        EXPECT_EQ(std::filesystem::exists(path), f.stays);
        if (f.stays) {
            EXPECT_EQ(testing_support::FileBytes(path), "kept by the user: " + f.name);
        }
    }
}

// A write that fails part way, the disk full or failing, leaves the file as it was, says
// why, and the saves go with the next write.
TEST_F(SettingsWriteTest, AWriteThatFailsLeavesTheFileAsItWas) {
    const struct {
        const char* name;
        int error;
        std::size_t bytesBeforeFailure;
        const char* reason;
    } faults[] = {
        {"DiskFullPartWay", ENOSPC, 30, "Disk full"},
        {"DiskFullAtOnce", ENOSPC, 0, "Disk full"},
        {"DiskFailing", EIO, 10, "Device I/O error"},
    };
    for (const auto& f : faults) {
        SCOPED_TRACE(f.name);
        {
            const app::SettingsWriteScope scope;
            for (int key = 1; key <= 30; ++key) {
                app::SaveSetting("Options", "Key" + halvo::GeneralText(key), "old");
            }
        }
        const std::string before = testing_support::FileBytes(File());
        {
            const halvo::ScopedWriteFault fault(f.error, f.bytesBeforeFailure);
            const app::SettingsWriteScope scope;
            app::SaveSetting("Options", "Key1", "new");
            app::SaveSetting("Units", "Rate", f.name);
        }
        EXPECT_EQ(testing_support::FileBytes(File()), before);
        EXPECT_EQ(app::TakeUnsavedSettingsMessage(true),
                  "The settings could not be saved to " + File() + ".\r\nError was: " + f.reason);
        EXPECT_EQ(testing_support::FolderNames(std::filesystem::path(File()).parent_path()),
                  std::vector<std::string>{"Kestrune.ini"});
        // Any later save writes them all.
        app::SaveSetting("Options", "Case", f.name);
        const std::string text = testing_support::FileBytes(File());
        for (const std::string& line :
             std::vector<std::string>{"Key1=new", "Key30=old", "Rate=" + std::string(f.name)}) {
            EXPECT_NE(text.find(line), std::string::npos) << line;
        }
    }
}

// A settings file that is no settings text is named, kept beside it under a name nothing
// has, and the run goes on with the defaults; the next save writes a sound file.
TEST_F(SettingsWriteTest, ADamagedSettingsFileIsKeptAndNamed) {
    std::string random;
    unsigned state = 7;
    for (int i = 0; i < 100 * 1024; ++i) {
        state = state * 1103515245u + 12345u;
        random += static_cast<char>((state >> 16) & 0xFF);
    }
    const struct {
        const char* name;
        std::string bytes;
        const char* reason;
    } files[] = {
        {"RandomBytes", random, "it is not text"},
        {"NulBytes", std::string("[Units]\nRate=N/mm\0\0\0", 20), "it is not text"},
    };
    const std::string folder = dir_.path().toStdString() + "/" + app::kSettingsOrganisation;
    std::filesystem::create_directories(folder);
    // A copy of the user's by the first name the store would keep its copy under.
    testing_support::WriteBytes(File() + ".damaged", "the user's own");
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        testing_support::WriteBytes(File(), f.bytes);
        app::SetSettingsFolder(dir_.path().toStdString());
        testing_support::MessageCapture capture;
        EXPECT_EQ(app::GetSetting("Units", "Rate", "lb/in"), "lb/in");
        const std::string kept = File() + ".damaged" + (f.name == files[0].name ? "2" : "3");
        EXPECT_EQ(
            capture.Prompts(),
            std::vector<std::string>{"The settings file " + File() + " is damaged (" + f.reason +
                                     "): the default settings are used, and the file is "
                                     "kept as " +
                                     kept + "."});
        EXPECT_EQ(testing_support::FileBytes(kept), f.bytes);
        app::SaveSetting("Units", "Rate", "kg/mm");
        EXPECT_EQ(app::TakeUnsavedSettingsMessage(true), "");
        EXPECT_EQ(testing_support::FileBytes(File()), "[Units]\nRate=kg/mm\n");
    }
    EXPECT_EQ(testing_support::FileBytes(File() + ".damaged"), "the user's own");
}

// A hand-edited file keeps every setting around its lines that are no settings. Before the
// first write that drops those lines the file as it was is kept, under a name nothing
// has, and said; a write after it keeps nothing more.
TEST_F(SettingsWriteTest, LinesThatAreNoSettingsKeepTheRestAndTheFileIsKeptBeforeTheyGo) {
    const std::string edited =
        "# corner settings, edited by hand\n[Options]\nBump=40\nDroop 30\n[Units\nRate=N/mm\n";
    const std::string folder = dir_.path().toStdString() + "/" + app::kSettingsOrganisation;
    std::filesystem::create_directories(folder);
    testing_support::WriteBytes(File(), edited);
    testing_support::WriteBytes(File() + ".kept", "the user's own");
    app::SetSettingsFolder(dir_.path().toStdString());
    testing_support::MessageCapture capture;
    EXPECT_EQ(app::GetSetting("Options", "Bump", "25"), "40");
    EXPECT_EQ(app::GetSetting("Units", "Rate", "lb/in"), "N/mm");
    app::SaveSetting("Options", "Droop", "30");
    EXPECT_EQ(capture.Prompts(),
              std::vector<std::string>{
                  "The settings file " + File() +
                  " has lines that are no settings (lines 1, 4 and 5): the settings around them "
                  "are used, and the file as it was is kept as " +
                  File() + ".kept2 before it is written without them."});
    EXPECT_EQ(testing_support::FileBytes(File() + ".kept2"), edited);
    EXPECT_EQ(testing_support::FileBytes(File() + ".kept"), "the user's own");
    EXPECT_EQ(testing_support::FileBytes(File()),
              "[Options]\nBump=40\nDroop=30\n\n[Units]\nRate=N/mm\n");
    app::SaveSetting("Options", "Droop", "35");
    EXPECT_EQ(capture.Prompts().size(), 1u);
    EXPECT_EQ(
        testing_support::FolderNames(folder),
        (std::vector<std::string>{"Kestrune.ini", "Kestrune.ini.kept", "Kestrune.ini.kept2"}));
}

// A settings file in a folder of dotfiles, reached through a link, is kept beside the file
// the link points to, and the link stays a link to it.
TEST_F(SettingsWriteTest, ASettingsFileThroughALinkIsKeptBesideItsFileAndStaysALink) {
    const struct {
        const char* name;
        std::string bytes;
        const char* kept;
    } files[] = {
        {"Damaged", std::string("[Units]\nRate=N/mm\n\0", 19), "Kestrune.ini.damaged"},
        {"LinesThatAreNoSettings", "[Units]\nRate=N/mm\nnot a setting\n", "Kestrune.ini.kept"},
    };
    const std::string dotfiles = dir_.path().toStdString() + "/dotfiles";
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        std::filesystem::remove_all(dotfiles);
        std::filesystem::remove_all(std::filesystem::path(File()).parent_path());
        std::filesystem::create_directories(dotfiles);
        std::filesystem::create_directories(std::filesystem::path(File()).parent_path());
        testing_support::WriteBytes(dotfiles + "/Kestrune.ini", f.bytes);
        std::filesystem::create_symlink(dotfiles + "/Kestrune.ini", File());
        app::SetSettingsFolder(dir_.path().toStdString());
        testing_support::MessageCapture capture;
        (void)app::GetSetting("Units", "Rate", "lb/in");
        app::SaveSetting("Units", "Mass", "lbs");
        EXPECT_EQ(capture.Prompts().size(), 1u);
        EXPECT_TRUE(std::filesystem::is_symlink(File()));
        EXPECT_EQ(std::filesystem::read_symlink(File()), dotfiles + "/Kestrune.ini");
        EXPECT_EQ(testing_support::FileBytes(dotfiles + "/" + f.kept), f.bytes);
        EXPECT_NE(testing_support::FileBytes(File()).find("Mass=lbs"), std::string::npos);
    }
}

// The file the lock stands for is the one read and kept aside: a link that another run
// points elsewhere while this run waits for the lock moves nothing of that other file.
TEST_F(SettingsWriteTest, TheFileLockedIsTheFileKeptAside) {
    const std::string dotfiles = dir_.path().toStdString() + "/dotfiles";
    std::filesystem::create_directories(dotfiles);
    std::filesystem::create_directories(std::filesystem::path(File()).parent_path());
    const std::string damaged = std::string("[Units]\nRate=N/mm\n\0", 19);
    const std::string others = std::string("[Units]\nRate=kg/mm\n\0", 20);
    testing_support::WriteBytes(dotfiles + "/mine.ini", damaged);
    testing_support::WriteBytes(dotfiles + "/others.ini", others);
    std::filesystem::create_symlink(dotfiles + "/mine.ini", File());
    app::SetSettingsFolder(dir_.path().toStdString());
    halvo::SetRunLockWaits(std::chrono::milliseconds(5000), std::chrono::milliseconds(5000));
    const std::string link = File();
    const std::string elsewhere = dotfiles + "/others.ini";
    {
        const testing_support::LockHolder other(dotfiles + "/mine.ini.lock", [&link, &elsewhere] {
            ::usleep(300 * 1000);
            if (::unlink(link.c_str()) != 0 || ::symlink(elsewhere.c_str(), link.c_str()) != 0) {
                ::_exit(1);
            }
        });
        testing_support::MessageCapture capture;
        EXPECT_EQ(app::GetSetting("Units", "Rate", "lb/in"), "lb/in");
        EXPECT_EQ(capture.Prompts(),
                  std::vector<std::string>{"The settings file " + File() +
                                           " is damaged (it is not text): the default settings "
                                           "are used, and the file is kept as " +
                                           dotfiles + "/mine.ini.damaged."});
    }
    EXPECT_EQ(testing_support::FolderNames(dotfiles),
              (std::vector<std::string>{"mine.ini.damaged", "others.ini"}));
    EXPECT_EQ(testing_support::FileBytes(dotfiles + "/mine.ini.damaged"), damaged);
    EXPECT_EQ(testing_support::FileBytes(elsewhere), others);
}

// Two settings folders whose files are links to one shared file take that file's one
// lock: while another run holds it, neither writes, so that no run's save is lost when
// the two meet.
TEST_F(SettingsWriteTest, LinksToOneSettingsFileShareItsLock) {
    const std::string shared = dir_.path().toStdString() + "/shared/Kestrune.ini";
    std::filesystem::create_directories(std::filesystem::path(shared).parent_path());
    std::filesystem::create_directories(std::filesystem::path(File()).parent_path());
    testing_support::WriteBytes(shared, "[MRU]\nCount=1\nFile1=a.kgv\n");
    std::filesystem::create_symlink(shared, File());
    app::SetSettingsFolder(dir_.path().toStdString());
    halvo::SetRunLockWaits(std::chrono::milliseconds(300), std::chrono::milliseconds(300));
    {
        // Another run, through another link, in the middle of its write.
        const testing_support::LockHolder other(shared + ".lock", [] { ::pause(); });
        app::SaveSetting("MRU", "File1", "b.kgv");
        EXPECT_EQ(app::TakeUnsavedSettingsMessage(true), app::kSettingsInUseMessage);
        EXPECT_EQ(testing_support::FileBytes(shared), "[MRU]\nCount=1\nFile1=a.kgv\n");
    }
    app::SaveSetting("MRU", "File2", "c.kgv");
    EXPECT_EQ(app::TakeUnsavedSettingsMessage(true), "");
    EXPECT_EQ(testing_support::FileBytes(shared), "[MRU]\nCount=1\nFile1=b.kgv\nFile2=c.kgv\n");
    EXPECT_EQ(testing_support::FolderNames(std::filesystem::path(File()).parent_path()),
              std::vector<std::string>{"Kestrune.ini"});
    EXPECT_TRUE(std::filesystem::is_symlink(File()));
}

// What is found while the settings are locked (a damaged file, lines that are no settings)
// is said once the lock is let go, so that a run beside waits for no person reading it.
TEST_F(SettingsWriteTest, NothingIsSaidWhileTheSettingsAreLocked) {
    const struct {
        const char* name;
        std::string bytes;
    } files[] = {
        {"Damaged", std::string("[Units]\nRate=N/mm\n\0", 19)},
        {"LinesThatAreNoSettings", "# mine\n[Units]\nRate=N/mm\n"},
    };
    const std::string folder = dir_.path().toStdString() + "/" + app::kSettingsOrganisation;
    std::filesystem::create_directories(folder);
    const std::string lock = File() + ".lock";
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        testing_support::WriteBytes(File(), f.bytes);
        app::SetSettingsFolder(dir_.path().toStdString());
        testing_support::MessageCapture capture;
        int saidUnderTheLock = 0;
        capture.WhileEachIsSaid(
            [&] { saidUnderTheLock += testing_support::HeldNow(lock) ? 1 : 0; });
        (void)app::GetSetting("Units", "Rate", "lb/in");
        app::SaveSetting("Units", "Mass", "lbs");
        EXPECT_EQ(capture.Prompts().size(), 1u);
        EXPECT_EQ(saidUnderTheLock, 0);
    }
}

// A file of many lines that are no settings is read in one pass, and the message names a
// few of them and counts the rest.
TEST_F(SettingsWriteTest, TheLinesThatAreNoSettingsAreNamedAFewAndCounted) {
    std::string many;
    for (int line = 0; line < 20000; ++line) {
        many += "# note\n";
    }
    // Notes at lines 1204, 1206, 1300, 1302 and 1400, settings around them.
    std::string far = "[Options]\n";
    for (int line = 2; line <= 1400; ++line) {
        const bool note =
            line == 1204 || line == 1206 || line == 1300 || line == 1302 || line == 1400;
        far += note ? "# note\n" : "Key" + halvo::GeneralText(line) + "=1\n";
    }
    const struct {
        const char* name;
        std::string notes;
        const char* lines;
    } files[] = {
        {"Four", "# a\n# b\n# c\n# d\n", "lines 1, 2, 3 and 4"},
        {"Many", many, "lines 1, 2, 3 and 19,997 more"},
        {"FarDown", far, "lines 1204, 1206, 1300 and 2 more"},
    };
    const std::string folder = dir_.path().toStdString() + "/" + app::kSettingsOrganisation;
    std::filesystem::create_directories(folder);
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        std::filesystem::remove(File() + ".kept");
        testing_support::WriteBytes(File(), f.notes + "[Units]\nRate=N/mm\n");
        app::SetSettingsFolder(dir_.path().toStdString());
        testing_support::MessageCapture capture;
        EXPECT_EQ(app::GetSetting("Units", "Rate", "lb/in"), "N/mm");
        app::SaveSetting("Units", "Mass", "lbs");
        EXPECT_EQ(capture.Prompts(),
                  std::vector<std::string>{"The settings file " + File() +
                                           " has lines that are no settings (" + f.lines +
                                           "): the settings around them are used, and the file "
                                           "as it was is kept as " +
                                           File() + ".kept before it is written without them."});
    }
}

// That another run holds the settings is said only when the run ends without having saved
// them: a later write of the run that saves them once the holder lets go says nothing.
TEST_F(SettingsWriteTest, InUseIsSaidOnlyWhenTheRunEndsUnsaved) {
    app::SaveSetting("Options", "Bump", "50");
    const std::string lockFile = File() + ".lock";
    halvo::SetRunLockWaits(std::chrono::milliseconds(300), std::chrono::milliseconds(300));
    for (const bool letGoBeforeTheEnd : {true, false}) {
        SCOPED_TRACE(letGoBeforeTheEnd ? "LetGoBeforeTheEnd" : "HeldToTheEnd");
        halvo::RestartRunLockWaits();
        testing_support::LockHolder holder(lockFile,
                                           [] { testing_support::LockHolder::StopHere(); });
        holder.WaitStopped();
        app::SaveSetting("Options", "Bump", letGoBeforeTheEnd ? "60" : "70");
        // A shutdown step that is not the run's last.
        EXPECT_EQ(app::TakeUnsavedSettingsMessage(false), "");
        if (letGoBeforeTheEnd) {
            holder.ResumeToEnd();
            std::filesystem::remove(lockFile);
        }
        app::SaveSetting("MRU", "File1", "a.kgv");
        EXPECT_EQ(app::TakeUnsavedSettingsMessage(true),
                  letGoBeforeTheEnd ? "" : app::kSettingsInUseMessage);
        if (!letGoBeforeTheEnd) {
            holder.ResumeToEnd();
            std::filesystem::remove(lockFile);
        }
    }
    app::SaveSetting("Units", "Rate", "N/mm");
    const std::string text = testing_support::FileBytes(File());
    for (const char* line : {"Bump=70", "File1=a.kgv", "Rate=N/mm"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    }
}

// Runs whose writes fail keep one copy of a hand-edited file at most, with the file's
// permissions: none where the file may not be written (the write would fail), and none
// where the disk is full, where the copy cannot be written whole either, so that the file
// is left as it is and said so. The message of a copy made follows the write.
TEST_F(SettingsWriteTest, AHandEditedFileIsKeptOnceWhateverTheFailedWrites) {
    const testing_support::AsNormalUser normalUser({dir_.path().toStdString()});
    if (normalUser.RestRunsInChild()) {
        return;
    }
    const std::string folder = dir_.path().toStdString() + "/" + app::kSettingsOrganisation;
    std::filesystem::create_directories(folder);
    const std::string edited = "# mine\n[Options]\nBump=40\n";
    const struct {
        const char* name;
        mode_t mode;
        int diskError;
        const char* reason;
        std::vector<std::string> saidEachRun;
    } failures[] = {
        {"ReadOnly", 0400, 0, "Permission denied", {}},
        {"DiskFull",
         0600,
         ENOSPC,
         "Disk full",
         {"The settings file " + File() +
          " has lines that are no settings (line 1): the settings around them are used. It "
          "could not be kept under another name, so it is left as it is and the settings of "
          "this run are not saved."}},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.name);
        for (const std::string& name : testing_support::FolderNames(folder)) {
            std::filesystem::remove(folder + "/" + name);
        }
        testing_support::WriteBytes(File(), edited);
        ASSERT_EQ(::chmod(File().c_str(), f.mode), 0);
        {
            const halvo::ScopedWriteFault fault(f.diskError);
            for (int run = 1; run <= 4; ++run) {
                SCOPED_TRACE(run);
                app::SetSettingsFolder(dir_.path().toStdString());
                const testing_support::MessageCapture capture;
                for (const char* value : {"41", "42", "43", "44", "45"}) {
                    app::SaveSetting("Options", "Bump", value);
                }
                EXPECT_EQ(capture.Prompts(), f.saidEachRun);
                EXPECT_EQ(
                    app::TakeUnsavedSettingsMessage(true),
                    "The settings could not be saved to " + File() + ".\r\nError was: " + f.reason);
                EXPECT_EQ(app::TakeUnsavedSettingsMessage(true), "");
            }
            // The last run ends with its saves unsaved.
            app::SetSettingsFolder(dir_.path().toStdString());
        }
        EXPECT_EQ(testing_support::FolderNames(folder), std::vector<std::string>{"Kestrune.ini"});
        EXPECT_EQ(testing_support::FileBytes(File()), edited);
        ASSERT_EQ(::chmod(File().c_str(), 0600), 0);
        app::SetSettingsFolder(dir_.path().toStdString());
        testing_support::MessageCapture capture;
        app::SaveSetting("Options", "Bump", "46");
        app::SaveSetting("Options", "Bump", "47");
        EXPECT_EQ(capture.Prompts().size(), 1u);
        EXPECT_EQ(testing_support::FileBytes(File() + ".kept"), edited);
        EXPECT_EQ(testing_support::ModeOf(File() + ".kept"), f.mode == 0400 ? 0600u : f.mode);
        EXPECT_EQ(testing_support::FileBytes(File()), "[Options]\nBump=47\n");
    }
}

// A damaged file is kept aside only while it is the file that was read: when another has
// taken its place between the read and the keep (another run kept it and wrote sound
// settings), that file stays where it is and is read instead.
TEST_F(SettingsWriteTest, AFileThatTookTheDamagedFilesPlaceStays) {
    const std::string folder = dir_.path().toStdString() + "/" + app::kSettingsOrganisation;
    std::filesystem::create_directories(folder);
    testing_support::WriteBytes(File(), std::string("[Units]\nRate=N/mm\n\0", 19));
    const std::string sound = "[Units]\nRate=kg/mm\n";
    const std::string file = File();
    const halvo::ScopedBeforeKeep anotherRun([&file, &sound] {
        if (!std::filesystem::exists(file + ".damaged")) {
            std::filesystem::rename(file, file + ".damaged");
            testing_support::WriteBytes(file, sound);
        }
    });
    app::SetSettingsFolder(dir_.path().toStdString());
    EXPECT_EQ(app::GetSetting("Units", "Rate", "lb/in"), "kg/mm");
    app::SaveSetting("Units", "Mass", "lbs");
    EXPECT_EQ(testing_support::FileBytes(File()), "[Units]\nMass=lbs\nRate=kg/mm\n");
    EXPECT_EQ(testing_support::FolderNames(folder),
              (std::vector<std::string>{"Kestrune.ini", "Kestrune.ini.damaged"}));
}

// A settings file whose path comes up to the system's limit is kept when damaged and
// written, lock and all: every name beside it is made within its folder.
TEST_F(SettingsWriteTest, ASettingsFileAtThePathLimitIsKeptAndWritten) {
    const std::string relative =
        std::string(app::kSettingsOrganisation) + "/" + app::kSettingsApplication + ".ini";
    const std::string settings =
        testing_support::PathAtTheLimit(dir_.path().toStdString(), relative);
    const std::string deep = settings.substr(0, settings.size() - relative.size() - 1);
    std::filesystem::create_directories(std::filesystem::path(settings).parent_path());
    ASSERT_LE(settings.size(), static_cast<std::size_t>(PATH_MAX - 1));
    ASSERT_GT((settings + ".lock").size(), static_cast<std::size_t>(PATH_MAX - 1));
    const std::string bytes = std::string("[Units]\nRate=N/mm\n\0", 19);
    testing_support::WriteBytes(settings, bytes);
    app::SetSettingsFolder(deep);
    testing_support::MessageCapture capture;
    EXPECT_EQ(app::GetSetting("Units", "Rate", "lb/in"), "lb/in");
    EXPECT_EQ(capture.Prompts(),
              std::vector<std::string>{"The settings file " + settings +
                                       " is damaged (it is not text): the default settings are "
                                       "used, and the file is kept as " +
                                       settings + ".damaged."});
    app::SaveSetting("Units", "Rate", "kg/mm");
    EXPECT_EQ(app::TakeUnsavedSettingsMessage(true), "");
    EXPECT_EQ(testing_support::FileBytes(settings), "[Units]\nRate=kg/mm\n");
}

// Where no name beside it is free for the copy (the folder may not be written), the
// damaged file stays as it is and the run writes nothing over it.
TEST_F(SettingsWriteTest, ADamagedFileThatCannotBeKeptIsNotWrittenOver) {
    const testing_support::AsNormalUser normalUser({dir_.path().toStdString()});
    if (normalUser.RestRunsInChild()) {
        return;
    }
    const std::string folder = dir_.path().toStdString() + "/" + app::kSettingsOrganisation;
    std::filesystem::create_directories(folder);
    const std::string bytes = std::string("[Units]\nRate=N/mm\n\0", 19);
    testing_support::WriteBytes(File(), bytes);
    std::filesystem::permissions(
        folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    app::SetSettingsFolder(dir_.path().toStdString());
    testing_support::MessageCapture capture;
    EXPECT_EQ(app::GetSetting("Units", "Rate", "lb/in"), "lb/in");
    app::SaveSetting("Units", "Rate", "kg/mm");
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    EXPECT_EQ(capture.Prompts(),
              std::vector<std::string>{
                  "The settings file " + File() +
                  " is damaged (it is not text): the default settings are used. It could not be "
                  "kept under another name, so it is left as it is and the settings of this run "
                  "are not saved."});
    EXPECT_EQ(app::TakeUnsavedSettingsMessage(true),
              "The settings could not be saved to " + File() +
                  ".\r\nError was: The file is damaged, and it could not be kept under another "
                  "name");
    EXPECT_EQ(testing_support::FileBytes(File()), bytes);
    EXPECT_EQ(testing_support::FolderNames(folder), std::vector<std::string>{"Kestrune.ini"});
}

// A file the user may write but not read is not the store's to replace.
TEST_F(SettingsWriteTest, ASettingsFileThatCannotBeReadIsLeftAlone) {
    const testing_support::AsNormalUser normalUser({dir_.path().toStdString()});
    if (normalUser.RestRunsInChild()) {
        return;
    }
    app::SaveSetting("Units", "Rate", "N/mm");
    const std::string before = testing_support::FileBytes(File());
    ASSERT_EQ(::chmod(File().c_str(), 0200), 0);
    app::SetSettingsFolder(dir_.path().toStdString());
    testing_support::MessageCapture capture;
    EXPECT_EQ(app::GetSetting("Units", "Rate", "lb/in"), "lb/in");
    EXPECT_EQ(capture.Prompts(),
              std::vector<std::string>{"The settings file " + File() +
                                       " cannot be read (Permission denied): the default settings "
                                       "are used, and the file is left as it is."});
    app::SaveSetting("Units", "Rate", "kg/mm");
    EXPECT_EQ(app::TakeUnsavedSettingsMessage(true),
              "The settings could not be saved to " + File() +
                  ".\r\nError was: The file cannot be read (Permission denied)");
    ASSERT_EQ(::chmod(File().c_str(), 0600), 0);
    EXPECT_EQ(testing_support::FileBytes(File()), before);
}

}  // namespace
