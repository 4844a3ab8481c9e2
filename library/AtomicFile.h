// Every file written for the user replaces the old one only when it is complete: the bytes
// go to a temporary file in the same folder and are flushed to the disk, and the temporary
// file is then renamed over the target, and closed. A failure at any step before the
// rename removes the temporary file and leaves the old file byte for byte as it was.
// Where the file system has files without a name, the temporary file gets its name only
// just before the rename, so that a write killed before leaves nothing; one killed after
// leaves a temporary file whose name tells its target, machine and process, and the next
// write of the same target removes it once its writer has ended (a writer of another
// machine or container: once it is an hour old). No other file in the folder is ever
// removed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "Error.h"
#include "Platform.h"

namespace halvo {

// Replaces the file at the (native) path with the bytes. A file that is there keeps its
// permissions, which its temporary file has from the moment it is made, so that the bytes
// are never more readable than the file was; a new one gets the usual permissions of a new
// file. A path that is a symbolic link replaces the file the link points to, or makes it
// when it is not there yet, and the link stays.
//
// Raises on failure; the number and the description give the reason:
//   61 "Disk full"           no space left, or the quota is used up
//   70 "Permission denied"   the folder or file may not be written, or is read-only
//   76 "Path not found"      the folder does not exist
//   75 "Path/File access error"  the path is a folder, a pipe, a socket or a device,
//                            or any other failure to create or rename the file
//   57 "Device I/O error"    the disk failed while writing
// A failure raised after the rename, as the folder's new name is made durable, leaves the
// new file in place and whole, but a power loss soon after may still give back the old one.
void WriteFileAtomically(const std::string& nativePath, std::string_view bytes);

// Hands the bytes of a file to the temporary file as they are made.
using AppendBytes = std::function<void(std::string_view)>;

// The same with the bytes made in pieces: produce is handed an AppendBytes that writes
// its piece at once, and may call it any number of times. The file is completed and
// renamed into place only once produce has returned. A failed write raises from the
// AppendBytes call as above; when produce raises, by its own failure or by passing one
// on, the old file stays as it was and the exception reaches the caller unchanged.
void WriteFileAtomically(const std::string& nativePath,
                         const std::function<void(const AppendBytes&)>& produce);

// The same onto the file named in its folder, as a lock resolved it once (RunLock): the
// name is replaced, whatever it has come to be since, and nothing behind it.
void WriteFileAtomically(const platform::FileInFolder& target, std::string_view bytes);
void WriteFileAtomically(const platform::FileInFolder& target,
                         const std::function<void(const AppendBytes&)>& produce);

// What a write that may find its bytes already in place did.
enum class FileWriteOutcome { Written, AlreadyInPlace };

// As WriteFileAtomically, except that a regular file that holds exactly the bytes already
// is left as it is, a read-only one too: nothing is written, flushed or renamed. A file
// that must change and may not be written fails as WriteFileAtomically fails.
[[nodiscard]] FileWriteOutcome WriteFileUnlessInPlace(const std::string& nativePath,
                                                      std::string_view bytes);
[[nodiscard]] FileWriteOutcome WriteFileUnlessInPlace(const platform::FileInFolder& target,
                                                      std::string_view bytes);

// Whether the file named in its folder is a regular file that holds exactly the bytes.
bool HoldsBytes(const platform::FileInFolder& file, std::string_view bytes);

// A new file beside another in its folder, written whole and flushed as the temporary file
// of WriteFileAtomically is, with the permissions, owner and group of `like` from the
// moment it is made, that takes a name of its own only once it is whole, and never one
// that something has. Until then it has no name where the file system allows it, and a
// temporary one where not, which goes again with the object, or with the next write
// beside it when a kill cut it short: no failure or kill leaves anything under a name it
// would take.
class WholeNewFile {
public:
    // Raises as WriteFileAtomically does.
    WholeNewFile(const platform::FileInFolder& beside, std::string_view bytes,
                 const platform::FileState& like);
    ~WholeNewFile();
    WholeNewFile(const WholeNewFile&) = delete;
    WholeNewFile& operator=(const WholeNewFile&) = delete;

    // Gives the file the name in the folder and makes the name durable: 0, EEXIST when
    // something has the name, or the errno of another failure, which leaves nothing under
    // the name.
    [[nodiscard]] int Name(const std::string& name);

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

// The number a file failure of that errno raises with, as listed above (61 for ENOSPC).
std::int32_t FileErrorNumber(int error);
// Its description as a user reads it ("Disk full").
std::string FileErrorDescription(int error);

// What a user reads when writing the file failed: "An error occurred while writing file: ",
// the path, CR LF, "Error was: " and the reason ("Disk full").
std::string WriteFailureMessage(const std::string& path, const Error& error);

// A seam for tests: while one is alive, every atomic write fails as a disk would, after
// the given number of bytes of the temporary file were written, counted over all its
// pieces, with the errno given (ENOSPC for a full disk, EIO, EACCES...); a write of fewer
// bytes fails once they are written. The next one made replaces it.
class ScopedWriteFault {
public:
    ScopedWriteFault(int errorNumber, std::size_t bytesBeforeFailure = 0);
    ~ScopedWriteFault();
    ScopedWriteFault(const ScopedWriteFault&) = delete;
    ScopedWriteFault& operator=(const ScopedWriteFault&) = delete;

private:
    int previousError_;
    std::size_t previousBytes_;
};

// A seam for tests: while one is alive, every atomic write names its temporary file from
// the start, as on a file system without files that have no name.
class ScopedNamedTemporaryFiles {
public:
    ScopedNamedTemporaryFiles();
    ~ScopedNamedTemporaryFiles();
    ScopedNamedTemporaryFiles(const ScopedNamedTemporaryFiles&) = delete;
    ScopedNamedTemporaryFiles& operator=(const ScopedNamedTemporaryFiles&) = delete;

private:
    bool previous_;
};

// A seam for tests: while one is alive, every atomic write calls it with the name of its
// complete, named temporary file in the target's folder just before renaming it over the
// target, where a kill at the rename finds the write. The next one made replaces it.
class ScopedBeforeRename {
public:
    explicit ScopedBeforeRename(std::function<void(const std::string&)> hook);
    ~ScopedBeforeRename();
    ScopedBeforeRename(const ScopedBeforeRename&) = delete;
    ScopedBeforeRename& operator=(const ScopedBeforeRename&) = delete;

private:
    std::function<void(const std::string&)> previous_;
};

}  // namespace halvo
