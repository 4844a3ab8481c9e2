#include "AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <functional>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "CFile.h"
#include "Error.h"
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

std::string FileErrorDescription(int error) { return StandardDescription(FileErrorNumber(error)); }

namespace {

[[noreturn]] void Fail(std::int32_t number) { Raise(number, kSource); }

[[noreturn]] void FailWithErrno(int error) { Fail(FileErrorNumber(error)); }

// The writer's space in a temporary file's name: the CRC-32 of what tells this machine and
// its PID namespace from any other that may share the folder, so that a process id in the
// name is only ever looked up where it was handed out. Where the system does not say,
// the space is unknown: no leftover is then taken for one of this space, and every one
// waits until it is old.
struct WriterSpace {
    std::string token;
    bool known = false;
};

const WriterSpace& ThisWriterSpace() {
    static const WriterSpace space = [] {
        const std::string identity = platform::ProcessSpaceIdentity();
        return identity.empty() ? WriterSpace{"0", false} : WriterSpace{Hex(Crc32(identity)), true};
    }();
    return space;
}

// A leftover of another space, whose writer cannot be asked after, goes only once it is
// older than any write takes.
constexpr std::chrono::hours kLongestWrite(1);

// The most hexadecimal digits a field of a temporary file's name has: the space, the
// process id and the count are 32-bit numbers.
constexpr std::size_t kLongestField = 8;

// The upper-case hexadecimal number without leading zeros that Hex writes, read back; no
// value for any other text.
std::optional<std::uint32_t> FieldOf(std::string_view text) {
    if (text.empty() || text.size() > kLongestField ||
        text.find_first_not_of("0123456789ABCDEF") != std::string_view::npos ||
        (text.size() > 1 && text.front() == '0')) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    for (const char c : text) {
        value = value * 16 + static_cast<std::uint32_t>(c <= '9' ? c - '0' : c - 'A' + 10);
    }
    return value;
}

// The names of a target's temporary files: "." and the target's name, ".~", then the
// writer's space, its process id and a count, "-" between them. A target's name too long
// to take all that within the system's limit is cut, and the CRC-32 of the whole name
// follows the cut, so that no two targets share the names of their temporary files.
class TemporaryNames {
public:
    explicit TemporaryNames(const std::string& name) {
        constexpr std::size_t kLongestStem = NAME_MAX - (1 + 2 + 3 * kLongestField + 2);
        std::string stem = name;
        if (stem.size() > kLongestStem) {
            stem = name.substr(0, kLongestStem - 1 - kLongestField) + "~" + Hex(Crc32(name));
        }
        prefix_ = "." + stem + ".~";
    }

    // The name of this process's temporary file of that count.
    std::string Name(std::uint32_t count) const {
        return prefix_ + ThisWriterSpace().token + "-" +
               Hex(static_cast<std::uint32_t>(platform::CurrentProcess())) + "-" + Hex(count);
    }

    // How long a temporary file of the name is kept, its writer not holding it, before
    // it counts as left by a write that ended without removing it: zero for a writer of
    // this space that has ended, an hour for one of another space. No value for a name that
    // is no temporary file's of this target (a file of the user's, another target's
    // temporary file), and for a writer of this space that is alive.
    std::optional<std::chrono::seconds> KeptWhileYounger(std::string_view name) const {
        if (!name.starts_with(prefix_)) {
            return std::nullopt;
        }
        name.remove_prefix(prefix_.size());
        const std::size_t first = name.find('-');
        const std::size_t second =
            first == std::string_view::npos ? first : name.find('-', first + 1);
        if (second == std::string_view::npos) {
            return std::nullopt;
        }
        const std::string_view space = name.substr(0, first);
        const std::optional<std::uint32_t> writer =
            FieldOf(name.substr(first + 1, second - first - 1));
        // Process ids are positive 32-bit numbers.
        if (!FieldOf(space) || !writer || *writer == 0 ||
            *writer > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max()) ||
            !FieldOf(name.substr(second + 1))) {
            return std::nullopt;
        }
        const WriterSpace& ours = ThisWriterSpace();
        if (!ours.known || space != ours.token) {
            return kLongestWrite;
        }
        const auto process = static_cast<platform::ProcessId>(*writer);
        if (process == platform::CurrentProcess() || platform::ProcessExists(process)) {
            return std::nullopt;
        }
        return std::chrono::seconds(0);
    }

private:
    std::string prefix_;
};

// A write that was killed after its temporary file was named left that file, which
// nobody else would remove: the next write of the same target removes it, when it is
// shown to be such a leftover (see KeptWhileYounger) and no process holds its lock. Every
// other file in the folder is the user's, or another target's, and is left alone.
void RemoveLeftTemporaries(const platform::FileInFolder& folder, const TemporaryNames& names) {
    std::vector<std::string> entries;
    if (!folder.Readable() || !platform::FolderEntriesIn(folder.Folder(), entries)) {
        return;
    }
    for (const std::string& entry : entries) {
        if (const auto keptWhileYounger = names.KeptWhileYounger(entry)) {
            (void)platform::RemoveUnlessLockedIn(folder.Folder(), entry, *keptWhileYounger);
        }
    }
}

// Whether the write is to name its temporary file from the start (the test seam).
bool& NamedFromTheStart() {
    static bool named = false;
    return named;
}

std::function<void(const std::string&)>& BeforeRename() {
    static std::function<void(const std::string&)> hook;
    return hook;
}

// The temporary file while it is written, made once the leftovers of earlier writes of its
// target are gone. Where the file system allows it the file has no name until it is
// complete, so that a write killed before leaves nothing; it is named only just before its
// rename. It is made with the permissions of the file it replaces or copies (`like`), and
// given that file's owner and group, so that it is never more readable than that file.
// Removed again unless it was renamed into place, and only while the name is still its own.
// Its lock tells a later write that it is still being written.
class TemporaryFile {
public:
    TemporaryFile(const TemporaryNames& names, const platform::FileInFolder& folder,
                  const platform::FileState* like)
        : names_(names), folder_(folder.Folder()) {
        RemoveLeftTemporaries(folder, names);
        const unsigned permissions = like != nullptr ? like->permissions : 0666;
        // Any refusal of an unnamed file is met by a named one, which fails as writes fail.
        if (NamedFromTheStart() || platform::CreateUnnamedFileIn(folder_, permissions, fd_) != 0) {
            if (const int error = TakeName([this, permissions](const std::string& name) {
                    return platform::CreateNewFileIn(folder_, name, permissions, fd_);
                });
                error != 0) {
                FailWithErrno(error);
            }
        }
        // A file system without locks still has the process id to go by.
        (void)platform::LockFile(fd_);
        if (like != nullptr) {
            // Only the owner's own groups can be kept; a file of another owner becomes ours.
            platform::KeepModeAndOwner(fd_, *like);
        }
    }

    // Removed while its lock is still held, so that no other write takes it up meanwhile.
    ~TemporaryFile() {
        if (!name_.empty() && !renamed_ && platform::StillNamedByIn(fd_, folder_, name_)) {
            (void)platform::RemoveFileIn(folder_, name_);
        }
        if (fd_ >= 0) {
            (void)platform::CloseFile(fd_);
        }
    }

    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    int Descriptor() const { return fd_; }

    // Names the complete file, when it has no name yet; the error number of a failure,
    // else 0.
    int Name() {
        if (!name_.empty()) {
            return 0;
        }
        return TakeName([this](const std::string& name) {
            return platform::NameUnnamedFileIn(fd_, folder_, name);
        });
    }

    // Closes the descriptor; the error number of a failed close, else 0.
    int Close() {
        const int error = platform::CloseFile(fd_);
        fd_ = -1;
        return error;
    }

    // Renames the file over the target of that name in its folder, its lock still held;
    // the error number of a failure, else 0.
    int RenameTo(const std::string& targetName) {
        if (BeforeRename()) {
            BeforeRename()(name_);
        }
        if (const int error = platform::RenameFileIn(folder_, name_, targetName); error != 0) {
            return error;
        }
        renamed_ = true;
        return 0;
    }

    // Gives the file that name in its folder unless something has it, its lock still held:
    // the error number of a failure (EEXIST when the name is taken), else 0.
    int RenameWithoutReplacingTo(const std::string& newName) {
        if (BeforeRename()) {
            BeforeRename()(name_);
        }
        const int error = name_.empty()
                              ? platform::NameUnnamedFileIn(fd_, folder_, newName)
                              : platform::RenameWithoutReplacingIn(folder_, name_, newName);
        if (error == 0) {
            renamed_ = true;
        }
        return error;
    }

    // Takes back a name it was given, while that name is still its own.
    void Unname(const std::string& given) {
        if (platform::StillNamedByIn(fd_, folder_, given)) {
            (void)platform::RemoveFileIn(folder_, given);
        }
    }

private:
    // Gives the file the first free name of this process that `make` takes: the error
    // number of a failure, else 0.
    int TakeName(const std::function<int(const std::string&)>& make) {
        // The library may be called from more than one thread.
        static std::atomic<std::uint32_t> counter = 0;
        int error = 0;
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::string name = names_.Name(++counter);
            error = make(name);
            if (error == 0) {
                name_ = name;
            }
            if (error != EEXIST) {
                break;
            }
        }
        return error;
    }

    const TemporaryNames& names_;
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

// Makes the rename itself durable: the error number of a failure, else 0. A file system
// that cannot sync a folder at all, and a folder that may not be read, have nothing more
// to give.
int SyncFolder(const platform::FileInFolder& folder) {
    if (!folder.Readable()) {
        return 0;
    }
    const int error = platform::SyncFolderIn(folder.Folder());
    return error == EINVAL || error == EOPNOTSUPP || error == ENOSYS ? 0 : error;
}

}  // namespace

std::string WriteFailureMessage(const std::string& path, const Error& error) {
    return "An error occurred while writing file: " + path +
           "\r\nError was: " + error.Description();
}

void WriteFileAtomically(const std::string& nativePath, std::string_view bytes) {
    WriteFileAtomically(nativePath, [bytes](const AppendBytes& append) { append(bytes); });
}

namespace {

// Writes the temporary file whole, every piece as `produce` makes it, and flushes it to the
// disk; raises on a failure.
void WriteWhole(TemporaryFile& temporary, const std::function<void(const AppendBytes&)>& produce) {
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
}

// The file in its folder, or a raise of why the path could not be resolved.
const platform::FileInFolder& Resolved(const platform::FileInFolder& file) {
    if (file.Error() != 0) {
        FailWithErrno(file.Error());
    }
    return file;
}

}  // namespace

void WriteFileAtomically(const std::string& nativePath,
                         const std::function<void(const AppendBytes&)>& produce) {
    WriteFileAtomically(platform::FileInFolder(nativePath, platform::LastPart::FileBehindLinks),
                        produce);
}

void WriteFileAtomically(const platform::FileInFolder& target, std::string_view bytes) {
    WriteFileAtomically(target, [bytes](const AppendBytes& append) { append(bytes); });
}

void WriteFileAtomically(const platform::FileInFolder& target,
                         const std::function<void(const AppendBytes&)>& produce) {
    const platform::FileInFolder& folder = Resolved(target);

    // What is at the name decides whether it may be replaced and what the new file keeps.
    platform::FileState existing;
    const int statError = platform::StateIn(folder.Folder(), folder.Name(), existing);
    const bool exists = statError == 0;
    if (!exists && statError != ENOENT) {
        FailWithErrno(statError);
    }
    if (exists && existing.kind != platform::FileKind::Regular) {
        Fail(75);
    }
    // A read-only file stays read-only: it is not replaced behind its back.
    if (exists) {
        if (const int error = platform::CheckWritableIn(folder.Folder(), folder.Name());
            error != 0) {
            FailWithErrno(error);
        }
    }

    const TemporaryNames names(folder.Name());
    TemporaryFile temporary(names, folder, exists ? &existing : nullptr);
    WriteWhole(temporary, produce);
    int error = temporary.Name();
    if (error != 0) {
        FailWithErrno(error);
    }
    // Renamed within the folder held open, whatever the working folder is by now, and while
    // the file's lock tells a later write that it is no leftover.
    error = temporary.RenameTo(folder.Name());
    if (error == 0) {
        error = SyncFolder(folder);
    }
    if (error == 0) {
        error = temporary.Close();
    }
    if (error != 0) {
        FailWithErrno(error);
    }
}

FileWriteOutcome WriteFileUnlessInPlace(const std::string& nativePath, std::string_view bytes) {
    return WriteFileUnlessInPlace(
        platform::FileInFolder(nativePath, platform::LastPart::FileBehindLinks), bytes);
}

bool HoldsBytes(const platform::FileInFolder& file, std::string_view bytes) {
    platform::FileState state;
    if (file.Error() != 0 || platform::StateIn(file.Folder(), file.Name(), state) != 0 ||
        state.size != bytes.size()) {
        return false;
    }
    std::string held;
    return platform::ReadRegularFileIn(file.Folder(), file.Name(), held, state) == 0 &&
           held == bytes;
}

FileWriteOutcome WriteFileUnlessInPlace(const platform::FileInFolder& target,
                                        std::string_view bytes) {
    const platform::FileInFolder& folder = Resolved(target);
    if (HoldsBytes(folder, bytes)) {
        return FileWriteOutcome::AlreadyInPlace;
    }
    WriteFileAtomically(folder, bytes);
    return FileWriteOutcome::Written;
}

struct WholeNewFile::Parts {
    Parts(const platform::FileInFolder& beside, const platform::FileState& like)
        : folder(beside), names(beside.Name()), temporary(names, beside, &like) {}
    const platform::FileInFolder& folder;
    TemporaryNames names;
    TemporaryFile temporary;
};

WholeNewFile::WholeNewFile(const platform::FileInFolder& beside, std::string_view bytes,
                           const platform::FileState& like)
    : parts_(std::make_unique<Parts>(Resolved(beside), like)) {
    WriteWhole(parts_->temporary, [bytes](const AppendBytes& append) { append(bytes); });
}

WholeNewFile::~WholeNewFile() = default;

int WholeNewFile::Name(const std::string& name) {
    const int error = parts_->temporary.RenameWithoutReplacingTo(name);
    if (error != 0) {
        return error;
    }
    // A name that cannot be made durable is taken back: the file is whole under it, or absent.
    const int synced = SyncFolder(parts_->folder);
    if (synced != 0) {
        parts_->temporary.Unname(name);
    }
    return synced;
}

ScopedWriteFault::ScopedWriteFault(int errorNumber, std::size_t bytesBeforeFailure)
    : previousError_(CurrentFault().error), previousBytes_(CurrentFault().bytesBeforeFailure) {
    CurrentFault() = {errorNumber, bytesBeforeFailure};
}

ScopedWriteFault::~ScopedWriteFault() { CurrentFault() = {previousError_, previousBytes_}; }

ScopedNamedTemporaryFiles::ScopedNamedTemporaryFiles()
    : previous_(std::exchange(NamedFromTheStart(), true)) {}

ScopedNamedTemporaryFiles::~ScopedNamedTemporaryFiles() { NamedFromTheStart() = previous_; }

ScopedBeforeRename::ScopedBeforeRename(std::function<void(const std::string&)> hook)
    : previous_(std::exchange(BeforeRename(), std::move(hook))) {}

ScopedBeforeRename::~ScopedBeforeRename() { BeforeRename() = std::move(previous_); }

}  // namespace halvo
