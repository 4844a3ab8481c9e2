#include "ListFile.h"

#include <cerrno>
#include <filesystem>
#include <map>
#include <system_error>

#include "AtomicFile.h"
#include "CFile.h"
#include "Error.h"
#include "FileBytes.h"
#include "KeptDamagedFile.h"
#include "Messages.h"
#include "Platform.h"
#include "RunLock.h"

namespace views {
namespace {

// A file that another program replaces again and again is not this run's to move.
constexpr int kMostReads = 5;

// What was last said of each list file, not said again while it stays the same.
std::map<std::string, std::string>& Said() {
    static std::map<std::string, std::string> said;
    return said;
}

void SayOnce(const std::string& path, const std::string& text, halvo::HeldMessages& said) {
    std::string& last = Said()[path];
    if (last != text) {
        last = text;
        said.Add(text, halvo::kMsgExclamation);
    }
}

// A file read whole, or why it is not there to read.
struct ListBytes {
    bool missing = false;  // no file, or a folder, which the write says it cannot replace
    std::string failure;   // why it cannot be read
    std::string bytes;
    halvo::platform::FileIdentity identity;
};

ListBytes ReadBytes(const std::string& path) {
    ListBytes read;
    const std::string native = halvo::NativePath(path);
    std::error_code error;
    if (std::filesystem::is_directory(native, error)) {
        read.missing = true;
        return read;
    }
    // Refused before it is read, so that a wrong or damaged file costs neither time nor
    // memory.
    if (const std::uintmax_t size = std::filesystem::file_size(native, error);
        !error && size > halvo::kLargestUserFile) {
        read.failure = "The file is larger than 16 MB: " + path;
        return read;
    }
    const int readError = halvo::platform::ReadRegularFile(native, read.bytes, read.identity);
    read.missing = readError == ENOENT;
    if (readError != 0 && !read.missing) {
        read.failure =
            readError == EINVAL ? "it is no regular file" : halvo::FileErrorDescription(readError);
    }
    return read;
}

std::string ReadFailureText(const std::string& path, const std::string& failure) {
    return "An error occurred while reading file: " + path + "\r\nError was: " + failure +
           "\r\nThe default list is used, and this run does not save the list.";
}

// Whether anything at all stands at the path, which a list taken over would replace.
bool AnythingAt(const std::string& path) {
    std::error_code error;
    const std::filesystem::file_status status =
        std::filesystem::symlink_status(halvo::NativePath(path), error);
    return status.type() != std::filesystem::file_type::not_found;
}

// The folder of a file, held open while the file is looked at and removed by its name.
class FileFolder {
public:
    explicit FileFolder(const std::string& path) : path_(halvo::NativePath(path)) {
        const std::filesystem::path file(path_);
        name_ = file.filename().string();
        error_ = halvo::platform::OpenFolder(
            file.has_parent_path() ? file.parent_path().string() : std::string("."), fd_);
    }
    ~FileFolder() {
        if (error_ == 0) {
            (void)halvo::platform::CloseFile(fd_);
        }
    }
    FileFolder(const FileFolder&) = delete;
    FileFolder& operator=(const FileFolder&) = delete;

    // 0 when the file may be removed, or the errno its removal would fail with.
    int MayRemove() const {
        return error_ != 0 ? error_ : halvo::platform::MayRemoveIn(fd_, name_);
    }

    // What removing the file read became: another file had taken its name (read it again),
    // or the errno of a failed removal, else 0 when the file is gone. A name that is a link
    // to the file read, which the read followed, is removed itself; the file stays.
    struct Removal {
        bool replaced = false;
        int error = 0;
    };
    Removal RemoveIfStill(const halvo::platform::FileIdentity& read) const {
        if (error_ != 0) {
            return {false, error_};
        }
        Removal removal;
        halvo::platform::FileIdentity named;
        removal.error = halvo::platform::IdentityOf(path_, named);
        if (removal.error == 0) {
            removal.replaced = named != read;
            if (!removal.replaced) {
                removal.error = halvo::platform::RemoveFileIn(fd_, name_);
            }
        }
        if (removal.error == ENOENT) {
            removal.error = 0;
        }
        return removal;
    }

private:
    std::string path_;
    std::string name_;
    int fd_ = -1;
    int error_ = 0;
};

// Writes the list under the lock held, unless the file holds these bytes already: the
// failure in the words a user reads, else empty.
std::string WriteHeld(const std::string& path, ProgramFileStream& stream) {
    std::string failure;
    if (stream.FileWriteUnlessInPlace(path, &failure)) {
        Said().erase(path);
        return {};
    }
    return failure;
}

// The older file at oldPath, unless it is missing or cannot be read now. One this run may
// not remove stays where it is for good: it is taken over only while no list stands at
// path, so that the list written from it is the record that it was taken, whatever becomes
// of the settings. The list taken over is written at once, so that a run that ends early
// keeps it, and only then is the older file removed. Whether it was taken over as the list.
bool TakeOlderList(const std::string& oldPath, const std::string& path, const ListReading& reading,
                   halvo::HeldMessages& said) {
    for (int attempt = 0; attempt < kMostReads; ++attempt) {
        const ListBytes read = ReadBytes(oldPath);
        if (read.missing || !read.failure.empty()) {
            return false;
        }
        const FileFolder folder(oldPath);
        const int removable = folder.MayRemove();
        if (removable != 0 && AnythingAt(path)) {
            return false;
        }
        if (reading.takeOlder(read.bytes)) {
            ProgramFileStream stream;
            reading.write(stream);
            if (const std::string failure = WriteHeld(path, stream); !failure.empty()) {
                // The shutdown's write that meets the same failure says nothing more.
                Said()[path] = failure;
                said.Add(failure + "\r\nThe older list file " + oldPath +
                             " is taken over for this run only, and left as it is.",
                         halvo::kMsgExclamation);
                return true;
            }
            const FileFolder::Removal removal = folder.RemoveIfStill(read.identity);
            if (removal.replaced) {
                continue;
            }
            said.Add(
                "The older list file " + oldPath +
                    (removal.error == 0
                         ? " is taken over and removed."
                         : " is taken over and written to " + path + ". It could not be removed (" +
                               halvo::FileErrorDescription(removal.error) +
                               "), so it is left as it is and not taken over while that "
                               "list is there."),
                halvo::kMsgInformation);
            return true;
        }
        const halvo::KeptFile kept =
            removable == 0 ? halvo::KeepDamagedFile(halvo::NativePath(oldPath), read.identity)
                           : halvo::KeptFile{};
        if (kept.outcome == halvo::KeepOutcome::Changed) {
            continue;
        }
        said.Add(
            halvo::DamagedFileText("The older list file " + oldPath, "no field can be read from it",
                                   "it is not taken over", kept),
            halvo::kMsgExclamation);
        return false;
    }
    return false;
}

// The damaged file kept aside, and said; Withheld when it could not be kept.
ListWrite SayDamaged(const std::string& path, const std::string& reason,
                     const halvo::KeptFile& kept, halvo::HeldMessages& said) {
    said.Add(halvo::DamagedFileText("The list file " + path, reason, "the default list is used",
                                    kept, " and this run does not save the list"),
             halvo::kMsgExclamation);
    return kept.outcome == halvo::KeepOutcome::Kept ? ListWrite::Allowed : ListWrite::Withheld;
}

ListWrite ReadCurrentList(const std::string& path, bool locked,
                          const std::function<std::string(const ListFields&)>& take,
                          halvo::HeldMessages& said) {
    for (int attempt = 0; attempt < kMostReads; ++attempt) {
        const ListBytes read = ReadBytes(path);
        if (read.missing) {
            return ListWrite::Allowed;
        }
        if (!read.failure.empty()) {
            said.Add(ReadFailureText(path, read.failure), halvo::kMsgExclamation);
            return ListWrite::Withheld;
        }
        const ListFields fields = ReadListFields(read.bytes);
        const std::string fault = fields.fault.empty() ? take(fields) : fields.fault;
        if (fault.empty()) {
            return ListWrite::Allowed;
        }
        const halvo::KeptFile kept =
            locked ? halvo::KeepDamagedFile(halvo::NativePath(path), read.identity)
                   : halvo::KeptFile{};
        if (kept.outcome != halvo::KeepOutcome::Changed) {
            return SayDamaged(path, fault, kept, said);
        }
    }
    return SayDamaged(path, "it changed while it was read", {}, said);
}

}  // namespace

ListWrite ReadList(const std::string& oldPath, const std::string& path,
                   const ListReading& reading) {
    halvo::HeldMessages said;
    const halvo::RunLock lock(halvo::NativePath(path));
    if (lock.Held() && TakeOlderList(oldPath, path, reading, said)) {
        return ListWrite::Allowed;
    }
    return ReadCurrentList(path, lock.Held(), reading.take, said);
}

void WriteList(const std::string& path, ProgramFileStream& stream) {
    halvo::HeldMessages said;
    const halvo::RunLock lock(halvo::NativePath(path));
    if (lock.Held()) {
        if (const std::string failure = WriteHeld(path, stream); !failure.empty()) {
            SayOnce(path, failure, said);
        }
        return;
    }
    const int error = lock.Error();
    SayOnce(path,
            error != 0
                ? halvo::WriteFailureMessage(path,
                                             halvo::Error(halvo::FileErrorNumber(error), "RunLock",
                                                          halvo::FileErrorDescription(error)))
                : "The list file " + path + " is in use by another run; this run does not save it.",
            said);
}

}  // namespace views
