#include "ListFile.h"

#include <cerrno>
#include <map>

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

using halvo::platform::FileInFolder;
using halvo::platform::FileState;
using halvo::platform::LastPart;

// What was last said of each list file, not said again while it stays the same.
std::map<std::string, std::string>& Said() {
    static std::map<std::string, std::string> said;
    return said;
}

void SayOnce(const std::string& path, const std::string& text, halvo::HeldMessages& toSay) {
    std::string& last = Said()[path];
    if (last != text) {
        last = text;
        toSay.Add(text, halvo::kMsgExclamation);
    }
}

// A file read whole, or why it is not there to read.
struct ListBytes {
    bool missing = false;  // no file, or a folder, which the write says it cannot replace
    std::string failure;   // why it cannot be read
    std::string bytes;
    FileState state;  // of the file read, behind any link
};

// Reads the file named in its folder, through a link; path names it in the failure.
ListBytes ReadBytes(const FileInFolder& file, const std::string& path) {
    ListBytes read;
    if (file.Error() != 0) {
        read.missing = file.Error() == ENOENT;
        if (!read.missing) {
            read.failure = halvo::FileErrorDescription(file.Error());
        }
        return read;
    }
    FileState behind;
    const int statError =
        halvo::platform::StateIn(file.Folder(), file.Name(), behind, LastPart::FileBehindLinks);
    if (statError == ENOENT ||
        (statError == 0 && behind.kind == halvo::platform::FileKind::Folder)) {
        read.missing = true;
        return read;
    }
    // Refused before it is read, so that a wrong or damaged file costs neither time nor
    // memory.
    if (statError == 0 && behind.size > halvo::kLargestUserFile) {
        read.failure = "The file is larger than 16 MB: " + path;
        return read;
    }
    const int readError =
        halvo::platform::ReadRegularFileIn(file.Folder(), file.Name(), read.bytes, read.state);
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

// Whether anything at all stands at the name, a list of the user's or one taken over.
bool AnythingAt(const FileInFolder& file) {
    FileState state;
    return file.Error() == 0 && halvo::platform::StateIn(file.Folder(), file.Name(), state) == 0;
}

// Writes the list under the lock held onto the file it stands for, unless the file holds
// these bytes already: the failure in the words a user reads, else empty.
std::string WriteHeld(const FileInFolder& target, const std::string& path,
                      ProgramFileStream& stream) {
    std::string failure;
    if (stream.FileWriteUnlessInPlace(target, path, &failure)) {
        Said().erase(path);
        return {};
    }
    return failure;
}

// The older file as it was read: its name, a link itself, and the file read behind it.
struct OlderFile {
    FileState name;
    FileState read;
};

// Whether the older file is still as it was read, behind a link as well.
bool Unchanged(const FileInFolder& older, const OlderFile& was) {
    FileState name;
    FileState behind;
    return halvo::platform::StateIn(older.Folder(), older.Name(), name) == 0 && name == was.name &&
           halvo::platform::StateIn(older.Folder(), older.Name(), behind,
                                    LastPart::FileBehindLinks) == 0 &&
           behind == was.read;
}

// What became of an older file taken over into the list at path; behind, for a link, is
// the file it points to.
std::string TakenText(const std::string& oldPath, const std::string& path,
                      const std::string& behind, int removal) {
    const std::string taken = "The older list file " + oldPath + " is taken over into " + path;
    if (removal != 0) {
        return taken + ". It could not be removed (" + halvo::FileErrorDescription(removal) +
               "), so it is left as it is and not taken over while that list is there.";
    }
    if (behind.empty()) {
        return taken + " and removed.";
    }
    return taken + ", and the link is removed; the file it points to, " + behind + ", is kept.";
}

// The older file at oldPath is taken over only while no list stands at the list's target:
// the user's own list, or the list an older file became before (a run killed before the
// older file's removal leaves both). It is read through a link. The list taken over is
// written at once, flushed with its folder, and only then is the older file removed, a
// link itself and not the file it points to. One changed meanwhile is read again. Whether
// it was taken over as the list.
bool TakeOlderList(const std::string& oldPath, const std::string& path, const FileInFolder& target,
                   const ListReading& reading, halvo::HeldMessages& toSay) {
    if (AnythingAt(target)) {
        return false;
    }
    const FileInFolder older(halvo::NativePath(oldPath), LastPart::Name);
    for (int attempt = 0; attempt < kMostReads; ++attempt) {
        const ListBytes read = ReadBytes(older, oldPath);
        OlderFile was{{}, read.state};
        if (read.missing || !read.failure.empty() ||
            halvo::platform::StateIn(older.Folder(), older.Name(), was.name) != 0) {
            return false;
        }
        if (!reading.takeOlder(read.bytes)) {
            if (was.name.kind == halvo::platform::FileKind::Link) {
                toSay.Add("The older list file " + oldPath +
                              " is damaged (no field can be read from it): it is not taken "
                              "over. It is a link, so neither it nor the file it points to is "
                              "moved.",
                          halvo::kMsgExclamation);
                return false;
            }
            const halvo::KeptFile kept = halvo::KeepDamagedFile(older, read.state);
            if (kept.outcome == halvo::KeepOutcome::Changed) {
                continue;
            }
            toSay.Add(halvo::DamagedFileText("The older list file " + oldPath,
                                             "no field can be read from it", "it is not taken over",
                                             kept),
                      halvo::kMsgExclamation);
            return false;
        }
        ProgramFileStream stream;
        reading.write(stream);
        if (const std::string failure = WriteHeld(target, path, stream); !failure.empty()) {
            // The shutdown's write that meets the same failure says nothing more.
            Said()[path] = failure;
            toSay.Add(failure + "\r\nThe older list file " + oldPath +
                          " is taken over for this run only, and left as it is.",
                      halvo::kMsgExclamation);
            return true;
        }
        if (!Unchanged(older, was)) {
            continue;
        }
        std::string behind;
        if (was.name.kind == halvo::platform::FileKind::Link) {
            (void)halvo::platform::FileBehindLinks(halvo::NativePath(oldPath), behind);
        }
        int removal = halvo::platform::RemoveFileIn(older.Folder(), older.Name());
        if (removal == ENOENT) {
            removal = 0;
        }
        if (removal == 0 && older.Readable()) {
            (void)halvo::platform::SyncFolderIn(older.Folder());
        }
        toSay.Add(TakenText(oldPath, path, behind, removal), halvo::kMsgInformation);
        return true;
    }
    // Written from its last read, the list now stands, and the older file is left.
    toSay.Add("The older list file " + oldPath + " is taken over into " + path +
                  ". It changed while it was read, so it is left as it is and not taken over "
                  "while that list is there.",
              halvo::kMsgInformation);
    return true;
}

// The damaged file kept aside, and said; Withheld when it could not be kept.
ListWrite SayDamaged(const std::string& path, const std::string& reason,
                     const halvo::KeptFile& kept, halvo::HeldMessages& toSay) {
    toSay.Add(halvo::DamagedFileText("The list file " + path, reason, "the default list is used",
                                     kept, " and this run does not save the list"),
              halvo::kMsgExclamation);
    return kept.outcome == halvo::KeepOutcome::Kept ? ListWrite::Allowed : ListWrite::Withheld;
}

ListWrite ReadCurrentList(const std::string& path, const halvo::RunLock& lock,
                          const std::function<std::string(const ListFields&)>& take,
                          halvo::HeldMessages& toSay) {
    for (int attempt = 0; attempt < kMostReads; ++attempt) {
        const ListBytes read = ReadBytes(lock.Target(), path);
        if (read.missing) {
            return ListWrite::Allowed;
        }
        if (!read.failure.empty()) {
            toSay.Add(ReadFailureText(path, read.failure), halvo::kMsgExclamation);
            return ListWrite::Withheld;
        }
        const ListFields fields = ReadListFields(read.bytes);
        const std::string fault = fields.fault.empty() ? take(fields) : fields.fault;
        if (fault.empty()) {
            return ListWrite::Allowed;
        }
        const halvo::KeptFile kept =
            lock.Held() ? halvo::KeepDamagedFile(lock.Target(), read.state) : halvo::KeptFile{};
        if (kept.outcome != halvo::KeepOutcome::Changed) {
            return SayDamaged(path, fault, kept, toSay);
        }
    }
    return SayDamaged(path, "it changed while it was read", {}, toSay);
}

}  // namespace

ListWrite ReadList(const std::string& oldPath, const std::string& path,
                   const ListReading& reading) {
    halvo::HeldMessages toSay;
    const halvo::RunLock lock(halvo::NativePath(path), toSay);
    if (lock.Held() && TakeOlderList(oldPath, path, lock.Target(), reading, toSay)) {
        return ListWrite::Allowed;
    }
    return ReadCurrentList(path, lock, reading.take, toSay);
}

void WriteList(const std::string& path, ProgramFileStream& stream) {
    // A list that holds what this run would write needs neither the lock nor a write, and
    // a folder or a lock that would keep a write from being made then costs no message.
    if (stream.FileHolds(FileInFolder(halvo::NativePath(path), LastPart::FileBehindLinks))) {
        Said().erase(path);
        return;
    }
    halvo::HeldMessages toSay;
    const halvo::RunLock lock(halvo::NativePath(path), toSay);
    if (lock.Held()) {
        if (const std::string failure = WriteHeld(lock.Target(), path, stream); !failure.empty()) {
            SayOnce(path, failure, toSay);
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
            toSay);
}

}  // namespace views
