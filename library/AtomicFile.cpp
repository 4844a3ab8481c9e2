#include "AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <limits>
#include <string_view>
#include <vector>

#include "Error.h"
#include "FileBytes.h"
#include "NumberText.h"
#include "Platform.h"

namespace halvo {
namespace {

constexpr const char* kSource = "WriteFileAtomically";

struct WriteFault {
    int error = 0;
    std::size_t bytesBeforeFailure = 0;
};

WriteFault& CurrentFault() {
    static WriteFault fault;
    return fault;
}

}  // namespace

std::int32_t FileErrorNumber(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
            return 61;
        case EACCES:
        case EPERM:
        case EROFS:
            return 70;
        case ENOENT:
        case ENOTDIR:
            return 76;
        case EIO:
            return 57;
        default:
            return 75;
    }
}

namespace {

[[noreturn]] void Fail(std::int32_t number) { Raise(number, kSource); }

[[noreturn]] void FailWithErrno(int error) { Fail(FileErrorNumber(error)); }

// The file a write replaces: a symbolic link is followed, also to a file that is not
// there yet, so the link itself stays. A relative link names its file from its own folder.
std::filesystem::path TargetOf(const std::string& nativePath) {
    // As many links as the system itself follows in one path.
    constexpr int kMostLinks = 40;
    std::filesystem::path path(nativePath);
    for (int links = 0; links <= kMostLinks; ++links) {
        std::error_code error;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, error))) {
            return path;
        }
        const std::filesystem::path named = std::filesystem::read_symlink(path, error);
        if (error) {
            FailWithErrno(error.value());
        }
        path = named.is_absolute() ? named : path.parent_path() / named;
    }
    FailWithErrno(ELOOP);
}

std::filesystem::path FolderOf(const std::filesystem::path& target) {
    return target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
}

// The temporary files of a target are named from this, hidden, beside it and short enough
// for any file name the target has; the writing process's id and a count follow in
// hexadecimal, "-" between them.
constexpr std::size_t kLongestTemporaryStem = 160;

std::string TemporaryPrefix(const std::filesystem::path& target) {
    return "." + target.filename().string().substr(0, kLongestTemporaryStem) + ".~";
}

bool IsHexNumber(std::string_view text) {
    return !text.empty() && text.size() <= 16 &&
           text.find_first_not_of("0123456789ABCDEF") == std::string_view::npos;
}

// The id of the process that wrote the temporary file of that name, whichever target it
// was for, or 0 when the name is not exactly a temporary file's: "." and the stem, ".~",
// the id, "-" and the count.
platform::ProcessId WriterOf(std::string_view name) {
    const std::size_t mark = name.rfind(".~");
    if (!name.starts_with('.') || mark == std::string_view::npos || mark < 2 ||
        mark - 1 > kLongestTemporaryStem) {
        return 0;
    }
    name.remove_prefix(mark + 2);
    const std::size_t dash = name.find('-');
    if (dash == std::string_view::npos || !IsHexNumber(name.substr(0, dash)) ||
        !IsHexNumber(name.substr(dash + 1))) {
        return 0;
    }
    std::uint64_t id = 0;
    for (const char c : name.substr(0, dash)) {
        id = id * 16 + static_cast<std::uint64_t>(c <= '9' ? c - '0' : c - 'A' + 10);
    }
    return id > static_cast<std::uint64_t>(std::numeric_limits<platform::ProcessId>::max())
               ? 0
               : static_cast<platform::ProcessId>(id);
}

// The target's folder, held open: its temporary files are named within it, so that a
// target whose path comes up to the system's limit has a temporary file all the same,
// though that file's name is longer than the target's.
class TargetFolder {
public:
    explicit TargetFolder(const std::filesystem::path& target) : path_(FolderOf(target)) {
        if (const int error = platform::OpenFolder(path_.string(), fd_); error != 0) {
            FailWithErrno(error);
        }
    }
    ~TargetFolder() { (void)platform::CloseFile(fd_); }
    TargetFolder(const TargetFolder&) = delete;
    TargetFolder& operator=(const TargetFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    int Descriptor() const { return fd_; }

private:
    std::filesystem::path path_;
    int fd_ = -1;
};

// A write that was killed left its temporary file, which nobody else would ever remove:
// the temporary files in the target's folder of processes that have ended go before the
// next write there, whichever file they were to replace. A live writer's file is kept,
// found by its id and, should the id be of another process by now, by the lock it holds.
void RemoveStaleTemporaries(const TargetFolder& folder) {
    std::vector<std::string> names;
    if (!platform::FolderEntries(folder.Path().string(), names)) {
        return;
    }
    for (const std::string& name : names) {
        const platform::ProcessId writer = WriterOf(name);
        if (writer != 0 && writer != platform::CurrentProcess() &&
            !platform::ProcessExists(writer)) {
            (void)platform::RemoveUnlessLockedIn(folder.Descriptor(), name);
        }
    }
}

// The temporary file while it is written; removed again unless it was renamed into place.
// Its lock tells a later write that it is still being written.
class TemporaryFile {
public:
    TemporaryFile(const std::filesystem::path& target, const TargetFolder& folder)
        : folder_(folder.Descriptor()) {
        const std::string name = TemporaryPrefix(target) +
                                 Hex(static_cast<std::uint64_t>(platform::CurrentProcess())) + "-";
        // The library may be called from more than one thread.
        static std::atomic<unsigned long> counter = 0;
        int error = 0;
        for (int attempt = 0; attempt < 100; ++attempt) {
            name_ = name + Hex(++counter);
            error = platform::CreateNewFileIn(folder_, name_, fd_);
            if (error != EEXIST) {
                break;
            }
        }
        if (error != 0) {
            FailWithErrno(error);
        }
        // A file system without locks still has the process id to go by.
        (void)platform::LockFile(fd_);
    }

    ~TemporaryFile() {
        if (fd_ >= 0) {
            (void)platform::CloseFile(fd_);
        }
        if (!renamed_) {
            platform::RemoveFileIn(folder_, name_);
        }
    }

    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    int Descriptor() const { return fd_; }

    // Closes the descriptor; the error number of a failed close, else 0.
    int Close() {
        const int error = platform::CloseFile(fd_);
        fd_ = -1;
        return error;
    }

    // Renames the file over the target; the error number of a failure, else 0.
    int RenameTo(const std::filesystem::path& target) {
        if (const int error = platform::RenameFileIn(folder_, name_, target.string()); error != 0) {
            return error;
        }
        renamed_ = true;
        return 0;
    }

private:
    int folder_;
    std::string name_;
    int fd_ = -1;
    bool renamed_ = false;
};

// Writes the pieces of the temporary file as they come. The test seam fails the piece that
// would pass its count of bytes, or else the end of the file.
class PieceWriter {
public:
    explicit PieceWriter(int fd) : fd_(fd) {}

    // Writes all bytes of the piece; the error number of a failure, else 0. Nothing is
    // written after a failure, which every later piece repeats.
    int Append(std::string_view bytes) {
        if (error_ != 0) {
            return error_;
        }
        const WriteFault& fault = CurrentFault();
        std::size_t count = bytes.size();
        const std::size_t room =
            fault.bytesBeforeFailure > written_ ? fault.bytesBeforeFailure - written_ : 0;
        const bool failing = fault.error != 0 && count > room;
        if (failing) {
            count = room;
        }
        error_ = platform::WriteAll(fd_, bytes.data(), count);
        written_ += count;
        if (error_ == 0 && failing) {
            error_ = fault.error;
        }
        return error_;
    }

    // The error number of the whole file once its last piece is written, else 0.
    int Finish() const { return error_ != 0 ? error_ : CurrentFault().error; }

private:
    int fd_;
    std::size_t written_ = 0;
    int error_ = 0;
};

// Makes the rename itself durable; a folder that cannot be synced loses nothing written.
void SyncFolder(const std::filesystem::path& target) {
    platform::SyncFolder(FolderOf(target).string());
}

}  // namespace

std::string WriteFailureMessage(const std::string& path, const Error& error) {
    return "An error occurred while writing file: " + path +
           "\r\nError was: " + error.Description();
}

void WriteFileAtomically(const std::string& nativePath, std::string_view bytes) {
    WriteFileAtomically(nativePath, [bytes](const AppendBytes& append) { append(bytes); });
}

void WriteFileAtomically(const std::string& nativePath,
                         const std::function<void(const AppendBytes&)>& produce) {
    const std::filesystem::path target = TargetOf(nativePath);

    // What is at the path decides whether it may be replaced and what the new file keeps.
    platform::FileFacts existing;
    const int statError = platform::FactsOf(target.string(), existing);
    const bool exists = statError == 0;
    if (!exists && statError != ENOENT) {
        FailWithErrno(statError);
    }
    if (exists && !existing.regularFile) {
        Fail(75);
    }
    // A read-only file stays read-only: it is not replaced behind its back.
    if (exists) {
        if (const int error = platform::CheckWritable(target.string()); error != 0) {
            FailWithErrno(error);
        }
    }

    const TargetFolder folder(target);
    RemoveStaleTemporaries(folder);
    TemporaryFile temporary(target, folder);
    if (exists) {
        // Only the owner's own groups can be kept; a file of another owner becomes ours.
        platform::KeepFacts(temporary.Descriptor(), existing);
    }
    PieceWriter writer(temporary.Descriptor());
    produce([&writer](std::string_view piece) {
        if (const int error = writer.Append(piece); error != 0) {
            FailWithErrno(error);
        }
    });
    int error = writer.Finish();
    if (error == 0) {
        error = platform::SyncFile(temporary.Descriptor());
    }
    if (error != 0) {
        FailWithErrno(error);
    }
    error = temporary.Close();
    if (error == 0) {
        error = temporary.RenameTo(target);
    }
    if (error != 0) {
        FailWithErrno(error);
    }
    SyncFolder(target);
}

FileWriteOutcome WriteFileUnlessInPlace(const std::string& nativePath, std::string_view bytes) {
    const std::filesystem::path target = TargetOf(nativePath);
    platform::FileFacts existing;
    std::error_code error;
    if (platform::FactsOf(target.string(), existing) == 0 && existing.regularFile &&
        std::filesystem::file_size(target, error) == bytes.size() && !error) {
        std::string held;
        if (ReadAllBytes(target.string(), held) && held == bytes) {
            return FileWriteOutcome::AlreadyInPlace;
        }
    }
    WriteFileAtomically(nativePath, bytes);
    return FileWriteOutcome::Written;
}

ScopedWriteFault::ScopedWriteFault(int errorNumber, std::size_t bytesBeforeFailure)
    : previousError_(CurrentFault().error), previousBytes_(CurrentFault().bytesBeforeFailure) {
    CurrentFault() = {errorNumber, bytesBeforeFailure};
}

ScopedWriteFault::~ScopedWriteFault() { CurrentFault() = {previousError_, previousBytes_}; }

}  // namespace halvo
