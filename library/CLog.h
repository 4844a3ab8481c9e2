// A plain-text log file for a client: one line per entry, an opening and a closing block
// per logging run, warnings and errors flagged, diagnostics only on request. The file is
// Windows-1252 with CR LF line ends and is opened for each entry and closed at once.
// Error entries take the record that the caller's handler set with SetCurrentError.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "CFile.h"
#include "CString.h"
#include "Value.h"

namespace halvo {

// The kind of an entry; the values cross the interface, and any other value writes
// nothing.
enum ELogAction : std::int32_t {
    logExact = 0,           // the entry as it stands, line breaks and all
    logNormal = 1,          // the entry on one line
    logException = 2,       // "* Warning: " and the entry
    logExceptionError = 3,  // the warning with CurrentError()'s number and description
    logDiagnostic = 4,      // written only while diagnostics are on
};

// The local wall-clock time that the log stamps and times its runs with.
struct LogClockReading {
    std::int32_t year = 0;
    std::int32_t month = 0;
    std::int32_t day = 0;
    std::int32_t hour = 0;
    std::int32_t minute = 0;
    double second = 0.0;  // with its fraction
};
using LogClock = std::function<LogClockReading()>;

// Installs the clock of every log (an empty function restores the system clock) and
// returns the previous one.
LogClock InstallLogClock(LogClock clock);

class CLog {
public:
    // Told of every line written, with the kind the caller gave.
    using EntryLoggedListener = std::function<void(const std::string& message, ELogAction action)>;

    // Writes one entry. Not initialised: 1000 "Log not initialised".
    void AddEntry(const std::string& logEntry, ELogAction action);
    const std::string& Filepath() const { return logFilePath_; }
    // Stores the settings; checks nothing and touches no file.
    void Initialise(const std::string& logFilePath, std::int32_t maxFileChars, bool logDiagnostics,
                    bool appendEntries, const Value& logTitle);
    bool LogContainsExceptions() const { return containsExceptions_; }
    bool LogDiagnostics() const { return diagnosticsOn_; }
    // Deletes or cuts down the old file and writes the opening block; silent after the
    // initialisation check.
    void StartLogging();
    // Writes the closing block with the time since StartLogging.
    void StopLogging();
    // Asks the desktop to open the log file; on failure false and the reason.
    bool View(std::string* failMessage = nullptr) const;
    // The whole file without its last line break; empty when it cannot be read.
    std::string Text() const;

    // EntryLogged: listeners are told synchronously, in the order they connected.
    std::int32_t ConnectEntryLogged(EntryLoggedListener listener);
    void DisconnectEntryLogged(std::int32_t connection);

    // The class's built-in self test: it checks nothing and fails only by raising.
    void SelfTest(std::vector<std::string>& failedTests);

private:
    void RequireInitialised(const char* operation) const;
    std::string Normalised(const std::string& line) const;
    void AppendLine(const std::string& line) const;
    void TruncateFile() const;

    CFile fileUtil_;
    CString stringUtil_;
    bool appendEntries_ = false;
    std::string logFilePath_;
    bool initialised_ = false;
    bool containsExceptions_ = false;
    bool diagnosticsOn_ = false;
    std::int32_t maxFileChars_ = 0;
    std::string title_;
    double startTime_ = 0.0;
    std::vector<std::pair<std::int32_t, EntryLoggedListener>> listeners_;
    std::int32_t nextConnection_ = 1;
};

}  // namespace halvo
