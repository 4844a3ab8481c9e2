/*
 * Checks what CLog writes to its file, what it tells its listeners and how it treats the caller's
 * current error. The fixture gives each test a folder of its own, a log object and a clock read
 * from now_, so time stamps and elapsed times are exact. A typical test calls Initialise, then
 * StartLogging, AddEntry or StopLogging, and compares the bytes from Written with the messages
 * gathered in events_. The clock, locale separators, current error and library folder override
 * live outside the log object, so the fixture's destructor resets them for the next test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "App.h"
#include "AtomicFile.h"
#include "CFile.h"
#include "CLog.h"
#include "CaseNames.h"
#include "CurrentError.h"
#include "Error.h"
#include "FileBytes.h"
#include "NumberText.h"
#include "TempFolder.h"
#include "TestFiles.h"

namespace {

using halvo::CLog;
using halvo::ELogAction;
using halvo::LogClockReading;

using testing_support::PrintTo;

using testing_support::WriteBytes;

const std::string kHyphens = "-----------------------------------------------------------";

// Empty when the file is missing: a log that wrote nothing has none.
std::string FileBytes(const std::string& path) {
    // A missing file and an empty one both come back as an empty string, so a test for absence has
    // to look at the path itself.
    std::string bytes;
    (void)halvo::ReadAllBytes(path, bytes);
    return bytes;
}

// Number and description are the same for each operation; the source is passed in because the
// error must name the method that was called.
auto RaisesNotInitialised(const std::string& source) {
    return ::testing::Throws<halvo::Error>(
        ::testing::AllOf(::testing::Property(&halvo::Error::Number, 1000),
                         ::testing::Property(&halvo::Error::Source, source),
                         ::testing::Property(&halvo::Error::Description, "Log not initialised")));
}

// A log in a folder of its own, on a clock the test sets, with every event recorded.
class LogTest : public ::testing::Test {
protected:
    // The clock lambda reads now_ on each call, so a test moves time by assigning to it. The
    // listener is connected before Initialise, which lets a test also prove that an uninitialised
    // log sends nothing.
    LogTest() {
        previousClock_ = halvo::InstallLogClock([this] { return now_; });
        log_.ConnectEntryLogged([this](const std::string& message, ELogAction action) {
            events_.emplace_back(message, action);
        });
    }
    // The installed clock holds a pointer to this fixture, so the earlier clock must be back in
    // place before the object is gone.
    ~LogTest() override {
        halvo::InstallLogClock(std::move(previousClock_));
        halvo::ClearCurrentError();
        halvo::SetLocaleSeparators('.', ',');
        halvo::SetLibraryFolderOverride("");
    }

    // By default the run does not append, so StartLogging begins with a fresh file, and diagnostic
    // entries are dropped.
    void Initialise(std::int32_t maxChars = 1000, bool diagnostics = false, bool append = false,
                    const halvo::Value& title = "TEST LOG") {
        log_.Initialise(path_, maxChars, diagnostics, append, title);
    }
    std::string Written() const { return FileBytes(path_); }
    static std::string OpeningBlock(const std::string& title, const std::string& stamp) {
        return kHyphens + "\r\n" + title + "\r\nLog started at " + stamp + "\r\n" + kHyphens +
               "\r\n";
    }

    testing_support::TempFolder folder_;
    // Built from folder_, so it must stay declared after it.
    std::string path_ = folder_ / "run.log";
    CLog log_;
    // The quarter second does not show in the stamp, which reads 09:05:07, but it does count in
    // the elapsed times.
    LogClockReading now_{2026, 3, 7, 9, 5, 7.25};
    // Messages in the order they were delivered, each with the kind of its entry.
    std::vector<std::pair<std::string, ELogAction>> events_;
    halvo::LogClock previousClock_;
};

TEST_F(LogTest, EveryOperationThatWritesNeedsInitialise) {
    EXPECT_THAT([&] { log_.AddEntry("x", halvo::logNormal); },
                RaisesNotInitialised("CLog.AddEntry"));
    EXPECT_THAT([&] { log_.StartLogging(); }, RaisesNotInitialised("CLog.StartLogging"));
    EXPECT_THAT([&] { log_.StopLogging(); }, RaisesNotInitialised("CLog.StopLogging"));
    EXPECT_THAT([&] { (void)log_.View(); }, RaisesNotInitialised("CLog.View"));
    // The plain queries do not raise before Initialise; they answer with empty text or false.
    EXPECT_EQ(log_.Filepath(), "");
    EXPECT_EQ(log_.Text(), "");
    EXPECT_FALSE(log_.LogContainsExceptions());
    EXPECT_TRUE(events_.empty());
}

TEST_F(LogTest, OpeningAndClosingBlocks) {
    Initialise();
    log_.StartLogging();
    now_ = LogClockReading{2026, 3, 7, 9, 5, 19.5};
    log_.StopLogging();
    // 19.5 - 7.25 is 12.25 seconds, shown as 12.3, so a tie rounds up. The spacer lines hold one
    // blank because an empty normal entry would write nothing.
    EXPECT_EQ(Written(), OpeningBlock("TEST LOG", "09:05:07 2026-03-07") +
                             " \r\nLog stopped. Time from log start = 12.3 secs\r\n \r\n");
    // Starting sends four messages (hyphens, title, stamp, hyphens) and stopping three, so index 2
    // is the start stamp and index 5 the stop line.
    EXPECT_EQ(events_.size(), 7u);
    EXPECT_EQ(events_[2].first, "Log started at 09:05:07 2026-03-07");
    // Text lacks the line break that ends the file, hence the two characters cut off.
    EXPECT_EQ(log_.Text(), Written().substr(0, Written().size() - 2));
}

TEST_F(LogTest, ElapsedTimeUsesTheDecimalSeparator) {
    halvo::SetLocaleSeparators(',', '.');
    Initialise();
    log_.StartLogging();
    // 9.0 - 7.25 is 1.75, which rounds to 1.8 and is written with the comma set above.
    now_.second = 9.0;
    log_.StopLogging();
    EXPECT_EQ(events_[5].first, "Log stopped. Time from log start = 1,8 secs");
}

TEST_F(LogTest, EmptyTitleWritesNoLine) {
    Initialise(1000, false, false, halvo::Value());
    log_.StartLogging();
    EXPECT_EQ(Written(),
              kHyphens + "\r\nLog started at 09:05:07 2026-03-07\r\n" + kHyphens + "\r\n");
}

// From 23:59:50 to 00:00:05 is 15 seconds. Seconds of the day alone would give 5 - 86390 = -86385,
// so the date has to enter the sum.
TEST_F(LogTest, RunAcrossMidnightCountsOnIntoTheNextDay) {
    Initialise();
    now_ = LogClockReading{2026, 3, 7, 23, 59, 50.0};
    log_.StartLogging();
    now_ = LogClockReading{2026, 3, 8, 0, 0, 5.0};
    log_.StopLogging();
    EXPECT_EQ(events_[5].first, "Log stopped. Time from log start = 15.0 secs");
}

// With no start recorded, the count begins at 00:00:00, so one minute past midnight gives 60.0.
// The stop line is at index 1 here because no opening messages precede it.
TEST_F(LogTest, StopWithoutStartCountsFromMidnight) {
    Initialise();
    now_ = LogClockReading{2026, 3, 7, 0, 1, 0.0};
    log_.StopLogging();
    EXPECT_EQ(events_[1].first, "Log stopped. Time from log start = 60.0 secs");
}

TEST_F(LogTest, SelfTestSequenceOfEntries) {
    // The expected text is longer than this limit of 100: the limit does not trim what the run
    // itself writes.
    Initialise(100);
    halvo::ClearCurrentError();
    log_.StartLogging();
    // Five entries give four lines, since diagnostics are off and the first is dropped. The error
    // entry ends in "Error: 0 " with a trailing blank because the current error was cleared and
    // has no description.
    for (const ELogAction action : {halvo::logDiagnostic, halvo::logExact, halvo::logException,
                                    halvo::logExceptionError, halvo::logNormal}) {
        log_.AddEntry("test entry", action);
    }
    now_.second = 8.0;
    log_.StopLogging();
    EXPECT_EQ(Written(), OpeningBlock("TEST LOG", "09:05:07 2026-03-07") +
                             "test entry\r\n"
                             "* Warning: test entry\r\n"
                             "* Warning: test entry Error: 0 \r\n"
                             "test entry\r\n"
                             " \r\nLog stopped. Time from log start = 0.8 secs\r\n \r\n");
    EXPECT_TRUE(log_.LogContainsExceptions());
}

TEST_F(LogTest, ErrorEntryCarriesTheCurrentErrorAndLeavesItAsItWas) {
    Initialise();
    halvo::SetCurrentError(halvo::Error(53, "Reader.Open", "File not found"));
    log_.AddEntry("opening data", halvo::logExceptionError);
    // The line takes the number and description of the current error but not its source.
    EXPECT_EQ(Written(), "* Warning: opening data Error: 53 File not found\r\n");
    EXPECT_EQ(halvo::CurrentError().number, 53);
    EXPECT_EQ(halvo::CurrentError().source, "Reader.Open");
    EXPECT_EQ(halvo::CurrentError().description, "File not found");
}

TEST_F(LogTest, ListenerThatFailsOrChangesTheErrorLeavesTheCallersRecord) {
    Initialise();
    // Runs after the fixture's own listener and both wipes the current error and throws. AddEntry
    // must swallow the exception and put the caller's record back, and the listener's failure must
    // not stop later entries.
    log_.ConnectEntryLogged([](const std::string&, ELogAction) {
        halvo::ClearCurrentError();
        throw halvo::Error(5, "Listener", "Invalid procedure call or argument");
    });
    halvo::SetCurrentError(halvo::ErrorRecord{11, "Caller", "Division by zero"});
    log_.AddEntry("first", halvo::logNormal);
    log_.AddEntry("second", halvo::logNormal);
    EXPECT_EQ(Written(), "first\r\nsecond\r\n");
    EXPECT_EQ(events_.size(), 2u);
    EXPECT_EQ(halvo::CurrentError().number, 11);
    EXPECT_EQ(halvo::CurrentError().source, "Caller");
}

// The log does not create the missing folder. AddEntry neither raises nor touches the current
// error, so a caller learns of the lost line from neither.
TEST_F(LogTest, UnwritableFileLosesTheLineButStillTellsListeners) {
    log_.Initialise(folder_ / "missing/run.log", 100, false, false, "T");
    halvo::SetCurrentError(halvo::ErrorRecord{7, "Caller", "Out of memory"});
    log_.AddEntry("lost", halvo::logNormal);
    ASSERT_EQ(events_.size(), 1u);
    EXPECT_EQ(events_[0].first, "lost");
    EXPECT_EQ(halvo::CurrentError().number, 7);
    EXPECT_EQ(halvo::CurrentError().description, "Out of memory");
    EXPECT_FALSE(std::filesystem::exists(folder_ / "missing"));
}

struct EntryCase {
    const char* name;
    std::string entry;
    // A plain integer rather than ELogAction, so that cases can also carry kinds that do not
    // exist, such as 5 and -1.
    std::int32_t action;
    bool diagnostics;
    std::string written;                // the file's bytes afterwards
    std::vector<std::string> messages;  // what listeners were told
    bool containsExceptions;
};

class LogEntry : public LogTest, public ::testing::WithParamInterface<EntryCase> {};

// StartLogging is not called, so the file holds the line of this one entry and no opening block.
TEST_P(LogEntry, WritesTheLineOfItsKind) {
    const EntryCase& c = GetParam();
    Initialise(1000, c.diagnostics);
    log_.AddEntry(c.entry, static_cast<ELogAction>(c.action));
    EXPECT_EQ(Written(), c.written);
    std::vector<std::string> messages;
    for (const auto& [message, action] : events_) {
        messages.push_back(message);
        EXPECT_EQ(action, c.action);
    }
    EXPECT_EQ(messages, c.messages);
    EXPECT_EQ(log_.LogContainsExceptions(), c.containsExceptions);
}

// Kinds 0, 1, 2 and 4 are exact, normal, exception and diagnostic. A normal entry is tidied before
// it is tested for emptiness, so "\r\n\n" writes nothing, while an exact "\r\n" is kept and gets
// its own line end as well. The file is in Windows-1252 (ß becomes DF) but listeners get the text
// as passed. That literal is split before the C because a hex escape would otherwise take it as
// another digit.
INSTANTIATE_TEST_SUITE_P(
    Kinds, LogEntry,
    ::testing::Values(
        EntryCase{"ExactKeepsLineBreaks", "a\r\nb", 0, false, "a\r\nb\r\n", {"a\r\nb"}, false},
        EntryCase{"NormalJoinsLines", "a\r\nb", 1, false, "a: b\r\n", {"a: b"}, false},
        EntryCase{"TrailingBreaksGo", "x\r\n\r\n", 1, false, "x\r\n", {"x"}, false},
        EntryCase{
            "RunOfBreaksBecomesOneColon", "a\r\n\r\rb", 1, false, "a: : b\r\n", {"a: : b"}, false},
        EntryCase{"TabsBecomeOneBlank", "a\t\tb", 1, false, "a b\r\n", {"a b"}, false},
        EntryCase{"LoneLineFeedRemoved", "a\nb", 1, false, "ab\r\n", {"ab"}, false},
        EntryCase{"EmptyNormalWritesNothing", "", 1, false, "", {}, false},
        EntryCase{"EmptyExactWritesNothing", "", 0, false, "", {}, false},
        EntryCase{"OnlyLineBreaksWriteNothing", "\r\n\n", 1, false, "", {}, false},
        EntryCase{"OnlyLineBreaksExactStillWritten", "\r\n", 0, false, "\r\n\r\n", {"\r\n"}, false},
        EntryCase{
            "EmptyWarningWritesItsPrefix", "", 2, false, "* Warning: \r\n", {"* Warning: "}, true},
        EntryCase{"DiagnosticWhenOff", "d", 4, false, "", {}, false},
        EntryCase{"DiagnosticWhenOn", "d\r\n", 4, true, "d\r\n", {"d"}, false},
        EntryCase{"UnknownKindFive", "u", 5, false, "", {}, false},
        EntryCase{"UnknownKindMinusOne", "u", -1, false, "", {}, false},
        EntryCase{"NonAsciiInWindows1252",
                  "Maß 5 °C",
                  1,
                  false,
                  "Ma\xDF 5 \xB0"
                  "C\r\n",
                  {"Maß 5 °C"},
                  false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LogTest, AppendingRunCutsTheOldFileToItsLastCharacters) {
    std::string old;
    for (int line = 0; line < 25; ++line) {
        old += "line " + halvo::Format(line, "000") + "\r\n";  // 10 characters a line
    }
    ASSERT_EQ(old.size(), 250u);
    WriteBytes(path_, old);
    Initialise(100, false, true);
    log_.StartLogging();
    EXPECT_EQ(Written(),
              old.substr(150) + "\r\n" + OpeningBlock("TEST LOG", "09:05:07 2026-03-07"));
}

TEST_F(LogTest, OldFileThatCannotBeCutStaysWhole) {
    std::string old;
    for (int line = 0; line < 25; ++line) {
        old += "line " + halvo::Format(line, "000") + "\r\n";
    }
    WriteBytes(path_, old);
    Initialise(100, false, true);
    {
        // The disk fills up while the cut file is written.
        const halvo::ScopedWriteFault full(ENOSPC, 40);
        log_.StartLogging();
    }
    // All 250 characters survive although the limit is 100, and no extra line break follows them
    // as it does after a successful cut. The run still starts.
    EXPECT_EQ(Written(), old + OpeningBlock("TEST LOG", "09:05:07 2026-03-07"));
}

TEST_F(LogTest, NewRunDeletesTheOldFileAndClearsWarnings) {
    Initialise(100, false, false);
    // Written to the file at once, even before StartLogging, which then removes both this line and
    // the warning flag.
    log_.AddEntry("w", halvo::logException);
    ASSERT_TRUE(log_.LogContainsExceptions());
    log_.StartLogging();
    EXPECT_EQ(Written(), OpeningBlock("TEST LOG", "09:05:07 2026-03-07"));
    EXPECT_FALSE(log_.LogContainsExceptions());
}

// Limit 0 keeps no old characters, but the line break added after a cut remains. Limit -1 means no
// cut, so that break is not added either.
TEST_F(LogTest, LimitOfZeroLeavesOneEmptyLineAndANegativeLimitNothingCut) {
    WriteBytes(path_, "old text\r\n");
    Initialise(0, false, true);
    log_.StartLogging();
    EXPECT_EQ(Written(), "\r\n" + OpeningBlock("TEST LOG", "09:05:07 2026-03-07"));

    WriteBytes(path_, "old text\r\n");
    Initialise(-1, false, true);
    log_.StartLogging();
    EXPECT_EQ(Written(), "old text\r\n" + OpeningBlock("TEST LOG", "09:05:07 2026-03-07"));
}

TEST_F(LogTest, ReinitialiseReplacesTheSettings) {
    Initialise(100, true, false, "A");
    log_.Initialise(folder_ / "other.log", 5, false, true, 42);
    EXPECT_EQ(log_.Filepath(), folder_ / "other.log");
    EXPECT_FALSE(log_.LogDiagnostics());
    log_.StartLogging();
    // The numeric title 42 is written as text. Appending to a file that does not exist yet adds no
    // empty line in front.
    EXPECT_EQ(FileBytes(folder_ / "other.log"), OpeningBlock("42", "09:05:07 2026-03-07"));
}

TEST_F(LogTest, ListenersCanBeDisconnected) {
    Initialise();
    std::vector<std::string> second;
    const auto connection = log_.ConnectEntryLogged(
        [&](const std::string& message, ELogAction) { second.push_back(message); });
    log_.AddEntry("one", halvo::logNormal);
    log_.DisconnectEntryLogged(connection);
    log_.AddEntry("two", halvo::logNormal);
    // The removed listener missed "two", while the fixture's listener stayed connected and heard
    // both entries.
    EXPECT_EQ(second, std::vector<std::string>{"one"});
    EXPECT_EQ(events_.size(), 2u);
}

TEST_F(LogTest, ViewReportsAFailedRequest) {
    Initialise();
    std::string untouched = "unchanged";
    // Once the opener has the request, its answer is not the log's to judge: a log not
    // yet written, or an opener that fails, still counts as shown.
    halvo::SetDocumentOpener("true");
    EXPECT_TRUE(log_.View(&untouched));
    halvo::SetDocumentOpener("false");
    log_.AddEntry("x", halvo::logNormal);
    EXPECT_TRUE(log_.View(&untouched));
    EXPECT_EQ(untouched, "unchanged");
    halvo::SetDocumentOpener("true");
    EXPECT_TRUE(log_.View());
    // A program that cannot be started is the failure View does report: it returns false and fills
    // the message with the log's path.
    halvo::SetDocumentOpener(folder_ / "no-such-opener");
    std::string message = "unchanged";
    EXPECT_FALSE(log_.View(&message));
    EXPECT_EQ(message,
              "The log file could not be automatically shown. You can view the log file "
              "yourself by searching for " +
                  path_);
    // The fixture's destructor does not reset the opener, so it is done here. The checks above are
    // EXPECT, not ASSERT, so a mismatch still reaches this line.
    halvo::SetDocumentOpener("");
}

TEST_F(LogTest, SelfTestLeavesNoFileAndNoName) {
    // Sends the self test's files into the temporary folder. The self test makes its "self test"
    // folder there and must remove its log again; names of failed checks would land in the vector.
    halvo::SetLibraryFolderOverride(folder_.Path());
    std::vector<std::string> failed;
    log_.SelfTest(failed);
    EXPECT_TRUE(failed.empty());
    EXPECT_TRUE(std::filesystem::is_directory(folder_ / "self test"));
    EXPECT_FALSE(std::filesystem::exists(folder_ / "self test/test log.txt"));
}

}  // namespace
