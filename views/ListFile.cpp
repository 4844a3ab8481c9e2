#include "ListFile.h"

#include <cerrno>
#include <filesystem>
#include <map>

#include "AtomicFile.h"
#include "CFile.h"
#include "Error.h"
#include "FileBytes.h"
#include "KeptDamagedFile.h"
#include "Messages.h"
#include "NumberText.h"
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

void SayOnce(const std::string& path, const std::string& text) {
    std::string& said = Said()[path];
    if (said != text) {
        said = text;
        halvo::ShowMessageBox(text, halvo::kMsgExclamation, "");
    }
}

std::string IdentityText(const halvo::platform::FileIdentity& identity) {
    return halvo::Hex(identity.device) + "-" + halvo::Hex(identity.inode);
}

void Remember(const OlderListMemory& memory, const halvo::platform::FileIdentity& identity) {
    if (memory.remember) {
        memory.remember(IdentityText(identity));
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

// What removing the file read became: another file had taken its name (read it again),
// or the errno of a failed removal, else 0 when the file is gone.
struct Removal {
    bool replaced = false;
    int error = 0;
};

Removal RemoveIfStill(const std::string& path, const halvo::platform::FileIdentity& read) {
    const std::filesystem::path file(halvo::NativePath(path));
    const std::string name = file.filename().string();
    int folder = -1;
    if (const int error = halvo::platform::OpenFolder(
            file.has_parent_path() ? file.parent_path().string() : std::string("."), folder);
        error != 0) {
        return {false, error};
    }
    Removal removal;
    halvo::platform::FileIdentity named;
    removal.error = halvo::platform::IdentityIn(folder, name, named);
    if (removal.error == 0) {
        removal.replaced = named != read;
        if (!removal.replaced) {
            removal.error = halvo::platform::RemoveFileIn(folder, name);
        }
    }
    (void)halvo::platform::CloseFile(folder);
    if (removal.error == ENOENT) {
        removal.error = 0;
    }
    return removal;
}

// The older file, unless it is missing, was taken before or cannot be looked at now.
// Whether it was taken over as the list.
bool TakeOlderList(const std::string& oldPath, const OlderListMemory& memory,
                   const std::function<bool(std::string_view bytes)>& takeOlder) {
    for (int attempt = 0; attempt < kMostReads; ++attempt) {
        const ListBytes read = ReadBytes(oldPath);
        if (read.missing || !read.failure.empty() ||
            (memory.recall && IdentityText(read.identity) == memory.recall())) {
            return false;
        }
        if (takeOlder(read.bytes)) {
            const Removal removal = RemoveIfStill(oldPath, read.identity);
            if (removal.replaced) {
                continue;
            }
            std::string text = "The older list file " + oldPath + " is taken over";
            if (removal.error == 0) {
                text += " and removed.";
            } else {
                Remember(memory, read.identity);
                text += ". It could not be removed (" + halvo::FileErrorDescription(removal.error) +
                        "), so it is left as it is and not taken over again.";
            }
            halvo::ShowMessageBox(text, halvo::kMsgInformation, "");
            return true;
        }
        const halvo::KeptFile kept =
            halvo::KeepDamagedFile(halvo::NativePath(oldPath), read.identity);
        if (kept.outcome == halvo::KeepOutcome::Changed) {
            continue;
        }
        std::string text = "The older list file " + oldPath +
                           " is damaged (no field can be read from it): it is not taken over";
        if (kept.outcome == halvo::KeepOutcome::Kept) {
            text += ", and the file is kept as " + kept.path + ".";
        } else {
            Remember(memory, read.identity);
            text += ". It could not be kept under another name, so it is left as it is.";
        }
        halvo::ShowMessageBox(text, halvo::kMsgExclamation, "");
        return false;
    }
    return false;
}

// The damaged file kept aside, and said; Withheld when it could not be kept.
ListWrite SayDamaged(const std::string& path, const std::string& reason,
                     const halvo::KeptFile& kept) {
    std::string text =
        "The list file " + path + " is damaged (" + reason + "): the default list is used";
    text += kept.outcome == halvo::KeepOutcome::Kept
                ? ", and the file is kept as " + kept.path + "."
                : ". It could not be kept under another name, so it is left as it is and this "
                  "run does not save the list.";
    halvo::ShowMessageBox(text, halvo::kMsgExclamation, "");
    return kept.outcome == halvo::KeepOutcome::Kept ? ListWrite::Allowed : ListWrite::Withheld;
}

ListWrite ReadCurrentList(const std::string& path, bool locked,
                          const std::function<std::string(const ListFields&)>& take) {
    for (int attempt = 0; attempt < kMostReads; ++attempt) {
        const ListBytes read = ReadBytes(path);
        if (read.missing) {
            return ListWrite::Allowed;
        }
        if (!read.failure.empty()) {
            halvo::ShowMessageBox(ReadFailureText(path, read.failure), halvo::kMsgExclamation, "");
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
            return SayDamaged(path, fault, kept);
        }
    }
    return SayDamaged(path, "it changed while it was read", {});
}

}  // namespace

ListWrite ReadList(const std::string& oldPath, const std::string& path,
                   const OlderListMemory& memory, const ListReading& reading) {
    const halvo::RunLock lock(halvo::NativePath(path));
    if (lock.Held() && TakeOlderList(oldPath, memory, reading.takeOlder)) {
        return ListWrite::Allowed;
    }
    return ReadCurrentList(path, lock.Held(), reading.take);
}

void WriteList(const std::string& path, ProgramFileStream& stream) {
    const halvo::RunLock lock(halvo::NativePath(path));
    if (!lock.Held()) {
        const int error = lock.Error();
        SayOnce(path, error != 0 ? halvo::WriteFailureMessage(
                                       path, halvo::Error(halvo::FileErrorNumber(error), "RunLock",
                                                          halvo::FileErrorDescription(error)))
                                 : "The list file " + path +
                                       " is in use by another run; this run does not save it.");
        return;
    }
    std::string failure;
    if (stream.FileWriteUnlessInPlace(path, &failure)) {
        Said().erase(path);
    } else {
        SayOnce(path, failure);
    }
}

}  // namespace views
