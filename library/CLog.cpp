#include "CLog.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <exception>
#include <string_view>
#include <utility>

#include "App.h"
#include "AtomicFile.h"
#include "CurrentError.h"
#include "Error.h"
#include "FileBytes.h"
#include "NumberText.h"
#include "Platform.h"
#include "TextEncoding.h"

namespace halvo {
namespace {

constexpr std::int32_t kErrLogNotInitialised = 1000;
constexpr std::string_view kHyphenLine =
    "-----------------------------------------------------------";
constexpr double kSecondsPerDay = 86400.0;

LogClockReading SystemClock() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const std::tm local = platform::LocalTimeOf(seconds);
    const auto sinceWholeSecond = now - std::chrono::time_point_cast<std::chrono::seconds>(now);
    const double fraction = std::chrono::duration<double>(sinceWholeSecond).count();
    return LogClockReading{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                           local.tm_hour,        local.tm_min,     local.tm_sec + fraction};
}

LogClock& CurrentClock() {
    static LogClock clock = SystemClock;
    return clock;
}

double SecondsSinceMidnight(const LogClockReading& reading) {
    return reading.hour * 3600.0 + reading.minute * 60.0 + reading.second;
}

std::string TwoDigits(double value) { return Format(value, "00"); }

// The time as hours, minutes and seconds on the 24-hour clock, and the date as
// year-month-day: the same text on every desktop.
std::string TimeText(const LogClockReading& reading) {
    return TwoDigits(reading.hour) + ":" + TwoDigits(reading.minute) + ":" +
           TwoDigits(static_cast<double>(static_cast<std::int32_t>(reading.second)));
}

std::string DateText(const LogClockReading& reading) {
    return Format(reading.year, "0000") + "-" + TwoDigits(reading.month) + "-" +
           TwoDigits(reading.day);
}

ValueArray LineBreakList() {
    ValueArray list = ValueArray::OneD(0, 2);
    list(0) = "\r\n";
    list(1) = "\r";
    list(2) = "\n";
    return list;
}

}  // namespace

LogClock InstallLogClock(LogClock clock) {
    LogClock previous = std::move(CurrentClock());
    CurrentClock() = clock ? std::move(clock) : LogClock(SystemClock);
    return previous;
}

void CLog::RequireInitialised(const char* operation) const {
    if (!initialised_) {
        Raise(kErrLogNotInitialised, std::string("CLog.") + operation, "Log not initialised");
    }
}

void CLog::Initialise(const std::string& logFilePath, std::int32_t maxFileChars,
                      bool logDiagnostics, bool appendEntries, const Value& logTitle) {
    logFilePath_ = logFilePath;
    maxFileChars_ = maxFileChars;
    diagnosticsOn_ = logDiagnostics;
    appendEntries_ = appendEntries;
    title_ = logTitle.ToText();
    initialised_ = true;
}

std::string CLog::Normalised(const std::string& line) const {
    std::string text = stringUtil_.RTrimMulti(line, LineBreakList());
    text = stringUtil_.ReplaceMulti(text, "\r\n", ": ");
    text = stringUtil_.ReplaceMulti(text, "\r", ": ");
    text = stringUtil_.ReplaceMulti(text, "\n", "");
    return stringUtil_.ReplaceMulti(text, "\t", " ");
}

void CLog::AppendLine(const std::string& line) const {
    // A log that cannot be written loses the line; the client's work goes on.
    (void)AppendAllBytes(NativePath(logFilePath_), Utf8ToWindows1252(line) + "\r\n");
}

void CLog::AddEntry(const std::string& logEntry, ELogAction action) {
    RequireInitialised("AddEntry");
    std::string line;
    switch (action) {
        case logExact:
        case logNormal:
            line = logEntry;
            break;
        case logException:
            line = "* Warning: " + logEntry;
            containsExceptions_ = true;
            break;
        case logExceptionError: {
            const ErrorRecord& error = CurrentError();
            line = "* Warning: " + logEntry + "\tError: " + GeneralText(error.number) + "\t" +
                   error.description;
            containsExceptions_ = true;
            break;
        }
        case logDiagnostic:
            if (diagnosticsOn_) {
                line = logEntry;
            }
            break;
        default:
            return;
    }
    if (action != logExact) {
        line = Normalised(line);
    }
    // An entry of line breaks alone normalises to nothing and writes nothing.
    if (line.empty()) {
        return;
    }
    // Whatever happens from here on, the caller finds its error record as it left it.
    const ErrorRecord noted = CurrentError();
    AppendLine(line);
    // A copy, so that a listener may connect or disconnect while it is told.
    const auto listeners = listeners_;
    for (const auto& [connection, listener] : listeners) {
        try {
            listener(line, action);
        } catch (const std::exception&) {
            // A listener's failure must not cost the client its log or its own error.
        }
    }
    SetCurrentError(noted);
}

void CLog::TruncateFile() const {
    // A negative limit leaves the file as it is.
    if (maxFileChars_ < 0) {
        return;
    }
    const std::string path = NativePath(logFilePath_);
    std::string bytes;
    if (!ReadAllBytes(path, bytes)) {
        return;
    }
    // Windows-1252 has one byte per character, so the cut can count bytes.
    const auto limit = static_cast<std::size_t>(maxFileChars_);
    if (bytes.size() > limit) {
        // Cut in a new file that replaces the old only when complete; a log that cannot be
        // cut stays whole.
        try {
            WriteFileAtomically(path, bytes.substr(bytes.size() - limit) + "\r\n");
        } catch (const Error&) {
            // Logging goes on at the end of the uncut file.
        }
    }
}

void CLog::StartLogging() {
    RequireInitialised("StartLogging");
    if (!appendEntries_) {
        if (fileUtil_.FileExists(logFilePath_)) {
            (void)std::remove(NativePath(logFilePath_).c_str());
        }
        containsExceptions_ = false;
    }
    if (fileUtil_.FileExists(logFilePath_)) {
        TruncateFile();
    }
    containsExceptions_ = false;
    const LogClockReading now = CurrentClock()();
    startTime_ = SecondsSinceMidnight(now);
    AddEntry(std::string(kHyphenLine), logNormal);
    AddEntry(title_, logNormal);
    AddEntry("Log started at " + TimeText(now) + "\t" + DateText(now), logNormal);
    AddEntry(std::string(kHyphenLine), logNormal);
}

void CLog::StopLogging() {
    RequireInitialised("StopLogging");
    double elapsed = SecondsSinceMidnight(CurrentClock()()) - startTime_;
    // A run that went past midnight started on the day before.
    if (elapsed < 0.0) {
        elapsed += kSecondsPerDay;
    }
    AddEntry(" ", logNormal);
    AddEntry("Log stopped. Time from log start = " + Format(elapsed, "0.0") + " secs", logNormal);
    AddEntry(" ", logNormal);
}

bool CLog::View(std::string* failMessage) const {
    RequireInitialised("View");
    // Only a request that cannot be made fails; what the desktop then does with the
    // file, a missing one included, is its own business.
    if (RequestDocumentOpen(logFilePath_)) {
        return true;
    }
    if (failMessage != nullptr) {
        *failMessage =
            "The log file could not be automatically shown. You can view the log file "
            "yourself by searching for " +
            logFilePath_;
    }
    return false;
}

std::string CLog::Text() const {
    std::string text;
    if (!fileUtil_.FileReadAsString(logFilePath_, text, true)) {
        return {};
    }
    return text;
}

std::int32_t CLog::ConnectEntryLogged(EntryLoggedListener listener) {
    const std::int32_t connection = nextConnection_++;
    listeners_.emplace_back(connection, std::move(listener));
    return connection;
}

void CLog::DisconnectEntryLogged(std::int32_t connection) {
    std::erase_if(listeners_,
                  [connection](const auto& entry) { return entry.first == connection; });
}

void CLog::SelfTest(std::vector<std::string>& /*failedTests*/) {
    (void)fileUtil_.DirMake(SelfTestFolder());
    CLog log;
    const std::string path = SelfTestPath("test log.txt");
    log.Initialise(path, 100, false, false, "TEST LOG");
    log.StartLogging();
    for (const ELogAction action :
         {logDiagnostic, logExact, logException, logExceptionError, logNormal}) {
        log.AddEntry("test entry", action);
    }
    log.StopLogging();
    (void)std::remove(NativePath(path).c_str());
}

}  // namespace halvo
