// The one place where the library speaks to the operating system (POSIX): files and
// folders by path, child processes, the file the library was loaded from, the arguments
// the process was started with, the processors it may run on, memory, the user account
// and the local time. The utility classes above it are portable C++. Failures come back
// as errno values, which <cerrno> names portably.
#pragma once

#include <chrono>
#include <cstddef>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace halvo::platform {

bool IsRegularFile(const std::string& nativePath);
bool IsFolder(const std::string& nativePath);
// 0, or the errno of the failure.
int MakeFolder(const std::string& nativePath);
// Failures are passed over.
void RemoveFile(const std::string& nativePath);
void RemoveEmptyFolder(const std::string& nativePath);
// Every name in the folder but "." and ".."; false with errno set when it cannot be listed.
bool FolderEntries(const std::string& nativePath, std::vector<std::string>& names);

// Who a file is, whatever its name now: the same device and inode is the same file.
struct FileIdentity {
    unsigned long long device = 0;
    unsigned long long inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

enum class FileKind { Regular, Folder, Link, Other };

// A file as it was when it was looked at: one changed in place since has another size or
// another moment of its last change of state. Its permissions, owner and group are what a
// file that replaces it or copies it keeps.
struct FileState {
    FileIdentity identity;
    FileKind kind = FileKind::Other;
    unsigned long long size = 0;
    long long changed = 0;     // in nanoseconds
    unsigned permissions = 0;  // the mode bits below the file type
    unsigned long owner = 0;
    unsigned long group = 0;
    bool operator==(const FileState&) const = default;
};
// 0 when this process may write the folder's file of that name, or the errno that says why
// not.
int CheckWritableIn(int folder, const std::string& name);
// Files named within an open folder: only the name, not the folder's path with it, must
// fit the system's limits. The folder is opened for naming files in it only (no reading
// of it is asked for): 0 with its descriptor, or the errno of the failure.
int OpenFolder(const std::string& nativePath, int& descriptor);
// The same for a folder whose files are also listed, and whose names are made durable
// (SyncFolderIn). A folder this process may write in but not read is opened for naming
// files only, with readable false: it can then be neither listed nor synced.
int OpenFolderToWriteIn(const std::string& nativePath, int& descriptor, bool& readable);
// Every name in the open folder but "." and ".."; false with errno set when it cannot be
// listed.
bool FolderEntriesIn(int folder, std::vector<std::string>& names);
// Creates a file of the folder that must not exist yet, open for writing, with the
// permission bits (0777 at most; the process's umask narrows them): 0 with its
// descriptor, or the errno of the failure (EEXIST when something is there).
int CreateNewFileIn(int folder, const std::string& name, unsigned permissions, int& descriptor);
// Creates a file in the folder that has no name, open for writing, with the permission
// bits as above, so that nothing of it stays when the process ends before
// NameUnnamedFileIn: 0 with its descriptor, or the errno of the failure. EOPNOTSUPP, EISDIR
// or EINVAL say that the file system or the system has no such files, or that one could
// not be named later.
int CreateUnnamedFileIn(int folder, unsigned permissions, int& descriptor);
// Gives a file that CreateUnnamedFileIn made a name in its folder, failing with EEXIST when
// the name is taken: 0, or the errno of the failure.
int NameUnnamedFileIn(int descriptor, int folder, const std::string& name);
// Replaces whatever is at the new name in the same folder with the folder's file in one
// step: 0, or the errno of the failure.
int RenameFileIn(int folder, const std::string& fromName, const std::string& toName);
// Gives the folder's file a new name in the same folder, failing with EEXIST when that
// name is taken: nothing is ever replaced. 0, or the errno of the failure.
int RenameWithoutReplacingIn(int folder, const std::string& fromName, const std::string& toName);
// Removes the folder's file of that name, a link itself: 0, or the errno of the failure.
int RemoveFileIn(int folder, const std::string& name);
// Removes the folder's file unless a live process holds its lock (LockFile), or it was
// changed less than keptWhileYounger ago: whether it was removed. What is removed is
// proven to be the file that was opened and locked: when the name has come to stand for
// another file in between, nothing is. A link, and anything else that is not a regular
// file, is left alone.
bool RemoveUnlessLockedIn(int folder, const std::string& name,
                          std::chrono::seconds keptWhileYounger = std::chrono::seconds(0));
// A seam for tests: while one is alive, RemoveUnlessLockedIn calls it with the descriptor
// it opened, between opening the file and taking its lock, where another run may remove the
// name and make a new file under it. The next one made replaces it.
class ScopedBetweenOpenAndLock {
public:
    explicit ScopedBetweenOpenAndLock(std::function<void(int descriptor)> hook);
    ~ScopedBetweenOpenAndLock();
    ScopedBetweenOpenAndLock(const ScopedBetweenOpenAndLock&) = delete;
    ScopedBetweenOpenAndLock& operator=(const ScopedBetweenOpenAndLock&) = delete;

private:
    std::function<void(int descriptor)> previous_;
};
// Writes all bytes, however many calls that takes: 0, or the errno of the failure.
int WriteAll(int descriptor, const char* bytes, std::size_t count);
// Flushes the file's bytes to the disk: 0, or the errno of the failure.
int SyncFile(int descriptor);
// Gives the open file the permissions, owner and group of the state; failures are passed
// over.
void KeepModeAndOwner(int descriptor, const FileState& state);
// 0, or the errno of the failure.
int CloseFile(int descriptor);
// Makes the names in the open folder (OpenFolderToWriteIn, readable) durable, a rename
// into it: 0, or the errno of the failure (EINVAL where the file system cannot sync a
// folder at all).
int SyncFolderIn(int folder);
// Takes the lock a file's writer holds while the file is its own: false when another
// holds it. It ends when the descriptor is closed, or when the process ends however it
// ends.
bool LockFile(int descriptor);
// Opens the folder's file whose lock (LockFile) stands for something else held, making it
// when it is not there: 0 with its descriptor, or the errno of the failure. A link is not
// followed.
int OpenLockFileIn(int folder, const std::string& name, int& descriptor);
// Whether the name in the folder still names the open file (it was neither removed nor
// replaced).
bool StillNamedByIn(int descriptor, int folder, const std::string& name);

// Reads the regular file of the folder of that name, a link followed, whole through one
// descriptor: 0 with its bytes and its state as read, or the errno of the failure (EINVAL
// when it is no regular file). Opening it never waits, not for a pipe either.
int ReadRegularFileIn(int folder, const std::string& name, std::string& bytes, FileState& state);
// 0 with the state of the open file, whose moment of its last change tells a file made anew
// from one gone before it though the new one has the old one's number; or the errno of the
// failure.
int StateOf(int descriptor, FileState& state);
// The file a path names once every symbolic link in its last part is followed, also to a
// file that is not there yet; a relative link names its file from its own folder. A path
// reached through a link is given from its folder's own path, without "." or "..". 0, or
// the errno of the failure (ELOOP for a ring of links).
int FileBehindLinks(const std::string& nativePath, std::string& target);

// How a path's last part is taken: as the file behind every link in it (FileBehindLinks),
// or as the name itself, a link itself.
enum class LastPart { FileBehindLinks, Name };

// A file named within its folder, the folder held open from the moment the path was
// resolved: every later step on the file (its lock, its read, its keep-aside, its write)
// names it there, so that none resolves the path again and meets another file when a link
// or a folder on the way changes meanwhile. Only the name, not the folder's path with it,
// must fit the system's limits.
class FileInFolder {
public:
    // Resolves the path once and opens its folder, to be listed and synced where it may be
    // read, for naming files in it only where it may not.
    FileInFolder(const std::string& nativePath, LastPart lastPart);
    ~FileInFolder();
    FileInFolder(const FileInFolder&) = delete;
    FileInFolder& operator=(const FileInFolder&) = delete;

    // 0, or the errno of the failure to resolve the path or to open its folder.
    int Error() const { return error_; }
    // The folder's descriptor, while Error() is 0.
    int Folder() const { return folder_; }
    // Whether the folder's names can be listed and synced.
    bool Readable() const { return readable_; }
    // The file's name in its folder.
    const std::string& Name() const { return name_; }
    // The file's path as resolved.
    const std::string& Path() const { return path_; }
    // The path of another name in the same folder.
    std::string PathOf(const std::string& name) const;

private:
    std::string path_;
    std::string name_;
    int folder_ = -1;
    bool readable_ = false;
    int error_ = 0;
};

// 0 with the state of the folder's file of that name, taken as the file behind its links or
// as the name itself, or the errno of the failure.
int StateIn(int folder, const std::string& name, FileState& state,
            LastPart lastPart = LastPart::Name);

using ProcessId = long;

// The id of this process.
ProcessId CurrentProcess();
// Whether a process of that id exists (another user's included).
bool ProcessExists(ProcessId id);
// What tells the space of process ids this process lives in from every other that may
// share a folder with it, another machine's or another container's on the same kernel:
// the kernel's boot id and the identity of the process's PID namespace, as text. Empty
// when the system does not say.
std::string ProcessSpaceIdentity();

// Starts the program, looked up on the search path, with one argument and its standard
// streams on /dev/null, without waiting for it: 0 with its id, or the errno of the failure.
int StartProcess(const std::string& program, const std::string& argument, ProcessId& id);

enum class ProcessState {
    Running,
    Exited,  // ended by itself with exitCode
    Killed,  // ended by a signal
    Gone,    // not a child of this process any longer
};
struct ProcessStatus {
    ProcessState state = ProcessState::Running;
    int exitCode = 0;
};
// Looks without waiting; a process that ended is reaped by this call.
ProcessStatus PollProcess(ProcessId id);
// Reaps the process whenever it ends, so that no finished child is left behind.
void ReapWhenDone(ProcessId id);

// The file that holds the code at the address (an executable or a shared library);
// empty when the loader cannot tell.
std::string LoadedFileOf(const void* address);

// The arguments the process was started with, its own name first; empty when unknown.
std::vector<std::string> ProcessArguments();

// The path of the program file this process runs; empty when unknown.
std::string RunningProgramPath();

// Runs the program at the path in place of this process, with the arguments (its name
// first, a null pointer last). Returns only when it could not: the errno of the failure.
int ReplaceProcess(const std::string& programPath, char* const* arguments);

// The processors this process may be scheduled on (its affinity mask); 0 when unknown.
int AllowedProcessors();

// Address space of the given size, page-aligned, read-write and zero, whose pages take
// memory only when first written; nullptr when none is to be had.
void* ReserveMemory(std::size_t bytes);
// Gives back what ReserveMemory reserved, with the same size.
void ReleaseMemory(void* address, std::size_t bytes);

// The user id the process acts as, which owns the files it makes.
unsigned long CurrentUser();

// The home folder of the account the process runs as; empty when unknown.
std::string AccountHomeFolder();

// The moment as the calendar date and clock time of the machine's time zone.
std::tm LocalTimeOf(std::time_t moment);

}  // namespace halvo::platform
