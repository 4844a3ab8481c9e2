/*
 * Wraps Linux system calls for files, folders, locks, processes and memory in plain functions.
 * Those that return int mostly give 0 or the errno value of the call that failed; the bool ones
 * only tell whether it worked. Names ending in "In" work from an open folder descriptor, so a
 * folder renamed or swapped meanwhile does not redirect them. FileInFolder turns a path into such
 * a descriptor and a file name. A lock counts only when LockFile is followed by StillNamedByIn,
 * because RemoveUnlessLockedIn may take the name away in between. The one shared state is the hook
 * run inside that removal.
 */
#include "Platform.h"

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <pwd.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <thread>
#include <utility>

#include "NumberText.h"

extern char** environ;

namespace halvo::platform {
namespace {

// Built on first use and shared by the whole process. Nothing guards it, so it may only be set
// while no other thread is removing files.
std::function<void(int descriptor)>& BetweenOpenAndLock() {
    static std::function<void(int descriptor)> hook;
    return hook;
}

// Whether the open file was changed less than that long ago; one changed in the future,
// by another machine's clock, counts as young.
bool ChangedWithin(const struct stat& info, std::chrono::seconds age) {
    // An age of zero or less switches the test off, even for a file stamped in the future.
    if (age.count() <= 0) {
        return false;
    }
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    // Whole seconds only: with an age of 10, a file stamped in second 95 is young through second
    // 104 and no longer from 105.
    const std::chrono::seconds since(now.tv_sec - info.st_mtim.tv_sec);
    return since < age;
}

// Inode numbers repeat from one file system to the next, so only the pair with the device tells
// files apart.
FileIdentity IdentityOfStatus(const struct stat& info) {
    return {static_cast<unsigned long long>(info.st_dev),
            static_cast<unsigned long long>(info.st_ino)};
}

// Link can only come out when the status was taken without following links.
FileKind KindOfStatus(const struct stat& info) {
    if (S_ISREG(info.st_mode)) {
        return FileKind::Regular;
    }
    if (S_ISDIR(info.st_mode)) {
        return FileKind::Folder;
    }
    return S_ISLNK(info.st_mode) ? FileKind::Link : FileKind::Other;
}

// Takes the change time, which also moves when mode or owner change and which a program cannot set
// back as it can the modification time. It is held in nanoseconds: 2 s and 5 ns give 2000000005.
// The mask 07777 drops the file type and keeps the set-id and sticky bits.
FileState StateOfStatus(const struct stat& info) {
    return {IdentityOfStatus(info),
            KindOfStatus(info),
            static_cast<unsigned long long>(info.st_size),
            static_cast<long long>(info.st_ctim.tv_sec) * 1000000000LL + info.st_ctim.tv_nsec,
            static_cast<unsigned>(info.st_mode & 07777),
            info.st_uid,
            info.st_gid};
}

// The folder a path's file is in: "." for a bare name.
std::filesystem::path FolderOf(const std::filesystem::path& path) {
    return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

// The magic link by which a process reaches its own open file.
std::string OwnDescriptorPath(int descriptor) {
    // GeneralText writes whole numbers of this size without point or exponent, whatever the
    // locale: 7 gives "/proc/self/fd/7".
    return "/proc/self/fd/" + GeneralText(static_cast<double>(descriptor));
}

}  // namespace

bool IsRegularFile(const std::string& nativePath) {
    struct stat info {};
    return ::stat(nativePath.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool IsFolder(const std::string& nativePath) {
    struct stat info {};
    return ::stat(nativePath.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The mode is narrowed by the process's umask. Parents are not made, and a name already taken
// gives EEXIST, even if it is a folder.
int MakeFolder(const std::string& nativePath) {
    return ::mkdir(nativePath.c_str(), 0777) == 0 ? 0 : errno;
}

void RemoveFile(const std::string& nativePath) { ::unlink(nativePath.c_str()); }

void RemoveEmptyFolder(const std::string& nativePath) { ::rmdir(nativePath.c_str()); }

namespace {

// Every name of the open folder but "." and ".."; closes it.
void TakeNames(DIR* dir, std::vector<std::string>& names) {
    while (const dirent* entry = ::readdir(dir)) {
        // Copied at once, since the next readdir may overwrite the entry.
        const std::string name = entry->d_name;
        if (name != "." && name != "..") {
            names.push_back(name);
        }
    }
    ::closedir(dir);
}

}  // namespace

// Names are appended to what the vector already holds; on false it is left as it was.
bool FolderEntries(const std::string& nativePath, std::vector<std::string>& names) {
    DIR* dir = ::opendir(nativePath.c_str());
    if (dir == nullptr) {
        return false;
    }
    TakeNames(dir, names);
    return true;
}

int CheckWritableIn(int folder, const std::string& name) {
    return ::faccessat(folder, name.c_str(), W_OK, 0) == 0 ? 0 : errno;
}

// O_PATH needs no read permission on the folder. Such a descriptor serves as the starting point of
// the "In" calls, but cannot be listed or synced itself.
int OpenFolder(const std::string& nativePath, int& descriptor) {
    descriptor = ::open(nativePath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    return descriptor >= 0 ? 0 : errno;
}

int OpenFolderToWriteIn(const std::string& nativePath, int& descriptor, bool& readable) {
    readable = true;
    descriptor = ::open(nativePath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder may allow writing and searching but not reading (mode 0300). It can still take new
    // files, so it is opened by O_PATH, and `readable` tells the caller that listing and syncing
    // are out.
    if (descriptor < 0 && errno == EACCES) {
        readable = false;
        return OpenFolder(nativePath, descriptor);
    }
    return descriptor >= 0 ? 0 : errno;
}

// Opening "." anew gives a separate read position that starts at the first entry; a duplicated
// descriptor would share the position with `folder`.
bool FolderEntriesIn(int folder, std::vector<std::string>& names) {
    // A descriptor of its own: the listing moves it and closes it.
    const int listed = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listed < 0) {
        return false;
    }
    DIR* dir = ::fdopendir(listed);
    if (dir == nullptr) {
        // close may overwrite errno, which the caller can still read after false.
        const int error = errno;
        ::close(listed);
        errno = error;
        return false;
    }
    TakeNames(dir, names);
    return true;
}

// O_EXCL makes a taken name fail with EEXIST, even when it is a link that leads nowhere, so an
// existing file is never opened here.
int CreateNewFileIn(int folder, const std::string& name, unsigned permissions, int& descriptor) {
    descriptor = ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                          static_cast<mode_t>(permissions & 0777));
    return descriptor >= 0 ? 0 : errno;
}

// The file has no name and vanishes when its descriptor is closed, unless NameUnnamedFileIn links
// it first.
int CreateUnnamedFileIn(int folder, unsigned permissions, int& descriptor) {
    descriptor = ::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC,
                          static_cast<mode_t>(permissions & 0777));
    if (descriptor < 0) {
        return errno;
    }
    // Without the process's own view of its files (no /proc) the file could never be
    // named by a process that may not link by descriptor.
    struct stat open {};
    struct stat reached {};
    if (::fstat(descriptor, &open) != 0 ||
        ::stat(OwnDescriptorPath(descriptor).c_str(), &reached) != 0 ||
        open.st_dev != reached.st_dev || open.st_ino != reached.st_ino) {
        ::close(descriptor);
        descriptor = -1;
        // Also the error open gives where the file system has no unnamed files, so a caller can
        // treat both cases alike.
        return EOPNOTSUPP;
    }
    return 0;
}

// AT_SYMLINK_FOLLOW makes the link go to the open file and not to the /proc entry. A name that is
// taken is not replaced: the result is EEXIST.
int NameUnnamedFileIn(int descriptor, int folder, const std::string& name) {
    return ::linkat(AT_FDCWD, OwnDescriptorPath(descriptor).c_str(), folder, name.c_str(),
                    AT_SYMLINK_FOLLOW) == 0
               ? 0
               : errno;
}

// Replaces a file already called `toName` in one step: others see the old file or the new one,
// never neither.
int RenameFileIn(int folder, const std::string& fromName, const std::string& toName) {
    return ::renameat(folder, fromName.c_str(), folder, toName.c_str()) == 0 ? 0 : errno;
}

int RenameWithoutReplacingIn(int folder, const std::string& fromName, const std::string& toName) {
    if (::renameat2(folder, fromName.c_str(), folder, toName.c_str(), RENAME_NOREPLACE) == 0) {
        return 0;
    }
    // Only these two mean that the file system or the kernel lacks the flag. Others, such as
    // EEXIST, are the real answer and must not reach the fallback.
    if (errno != EINVAL && errno != ENOSYS) {
        return errno;
    }
    // A file system that cannot rename without replacing: a second name, which is never
    // made over a name that is taken, and then the first one removed.
    if (::linkat(folder, fromName.c_str(), folder, toName.c_str(), 0) != 0) {
        return errno;
    }
    if (::unlinkat(folder, fromName.c_str(), 0) != 0) {
        // The new name is taken back so that the file does not keep two. The first error is saved
        // because that second call may change errno.
        const int error = errno;
        ::unlinkat(folder, toName.c_str(), 0);
        return error;
    }
    return 0;
}

int RemoveFileIn(int folder, const std::string& name) {
    return ::unlinkat(folder, name.c_str(), 0) == 0 ? 0 : errno;
}

// True only when this call removed the file. A link, a locked or young file, or anything but a
// regular file stays. O_NONBLOCK keeps the open from waiting on a pipe.
bool RemoveUnlessLockedIn(int folder, const std::string& name,
                          std::chrono::seconds keptWhileYounger) {
    // Opened for writing where it may be: a file system that locks for the network (NFS)
    // grants the lock only on such a descriptor.
    constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    int descriptor = ::openat(folder, name.c_str(), O_RDWR | kFlags);
    if (descriptor < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
        descriptor = ::openat(folder, name.c_str(), O_RDONLY | kFlags);
    }
    if (descriptor < 0) {
        return false;
    }
    if (BetweenOpenAndLock()) {
        BetweenOpenAndLock()(descriptor);
    }
    // Removed while locked, so that no writer can take it up in between, and only while
    // the name still stands for the locked file: another run may have removed the file
    // opened here and made and locked a new one under its name.
    struct stat info {};
    const bool removed = LockFile(descriptor) && StillNamedByIn(descriptor, folder, name) &&
                         ::fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode) &&
                         !ChangedWithin(info, keptWhileYounger) &&
                         ::unlinkat(folder, name.c_str(), 0) == 0;
    ::close(descriptor);
    return removed;
}

// Keeps the former hook for the destructor to put back, so nested objects must end in the reverse
// order of their making.
ScopedBetweenOpenAndLock::ScopedBetweenOpenAndLock(std::function<void(int descriptor)> hook)
    : previous_(std::exchange(BetweenOpenAndLock(), std::move(hook))) {}

ScopedBetweenOpenAndLock::~ScopedBetweenOpenAndLock() {
    BetweenOpenAndLock() = std::move(previous_);
}

// write may take fewer bytes than asked: if 4 of 10 go out, the next call starts at byte 4 with 6
// left. After an error, part of the bytes may already be in the file.
int WriteAll(int descriptor, const char* bytes, std::size_t count) {
    std::size_t done = 0;
    while (done < count) {
        const ssize_t written = ::write(descriptor, bytes + done, count - done);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        done += static_cast<std::size_t>(written);
    }
    return 0;
}

int SyncFile(int descriptor) { return ::fsync(descriptor) == 0 ? 0 : errno; }

void KeepModeAndOwner(int descriptor, const FileState& state) {
    (void)::fchmod(descriptor, static_cast<mode_t>(state.permissions));
    (void)::fchown(descriptor, static_cast<uid_t>(state.owner), static_cast<gid_t>(state.group));
}

// Some file systems report a failed write only here. The descriptor is gone even after an error,
// so it must not be closed again.
int CloseFile(int descriptor) { return ::close(descriptor) == 0 ? 0 : errno; }

// Makes new and renamed entries last through a crash, which syncing the file alone does not
// promise. It needs a folder opened for reading; an O_PATH descriptor gives EBADF.
int SyncFolderIn(int folder) { return ::fsync(folder) == 0 ? 0 : errno; }

// Does not wait: false means held elsewhere or failed. The lock belongs to this opening of the
// file, so a second open in the same process is refused too, and it ends when the last copy of the
// descriptor is closed.
bool LockFile(int descriptor) { return ::flock(descriptor, LOCK_EX | LOCK_NB) == 0; }

// Opens the file or makes it, leaving any content alone, and returns it unlocked. The caller still
// has to call LockFile and then StillNamedByIn.
int OpenLockFileIn(int folder, const std::string& name, int& descriptor) {
    descriptor = ::openat(folder, name.c_str(),
                          O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    return descriptor >= 0 ? 0 : errno;
}

bool StillNamedByIn(int descriptor, int folder, const std::string& name) {
    struct stat open {};
    struct stat named {};
    return ::fstat(descriptor, &open) == 0 &&
           ::fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

// Appends to `bytes`, which may hold a part of the file after an error. Kind and state come from
// the open descriptor, so they describe the very file being read, as it was before the first read.
int ReadRegularFileIn(int folder, const std::string& name, std::string& bytes, FileState& state) {
    const int descriptor = ::openat(folder, name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        return errno;
    }
    int error = StateOf(descriptor, state);
    if (error == 0 && state.kind != FileKind::Regular) {
        error = EINVAL;
    }
    char block[65536];
    while (error == 0) {
        const ssize_t got = ::read(descriptor, block, sizeof block);
        if (got > 0) {
            bytes.append(block, static_cast<std::size_t>(got));
        } else if (got == 0) {
            break;
        } else if (errno != EINTR) {
            error = errno;
        }
    }
    ::close(descriptor);
    return error;
}

int StateIn(int folder, const std::string& name, FileState& state, LastPart lastPart) {
    struct stat info {};
    if (::fstatat(folder, name.c_str(), &info,
                  lastPart == LastPart::Name ? AT_SYMLINK_NOFOLLOW : 0) != 0) {
        return errno;
    }
    state = StateOfStatus(info);
    return 0;
}

int StateOf(int descriptor, FileState& state) {
    struct stat info {};
    if (::fstat(descriptor, &info) != 0) {
        return errno;
    }
    state = StateOfStatus(info);
    return 0;
}

// Follows the links one by one. A missing file at the end is no error, so a link to a file yet to
// be made still gives its target.
int FileBehindLinks(const std::string& nativePath, std::string& target) {
    // As many links as the system itself follows in one path.
    constexpr int kMostLinks = 40;
    std::filesystem::path path(nativePath);
    // With 40 links the last pass only checks that the fortieth led to something that is no link;
    // one more gives ELOOP.
    for (int links = 0; links <= kMostLinks; ++links) {
        std::error_code error;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, error))) {
            target = path.string();
            if (links > 0) {
                // A link's own folder joined to a relative link holds ".." where the link
                // climbs; the folder it reaches, named as it is, is what a user recognises.
                const std::filesystem::path reached =
                    std::filesystem::canonical(FolderOf(path), error);
                if (!error) {
                    target = (reached / path.filename()).string();
                }
            }
            return 0;
        }
        const std::filesystem::path named = std::filesystem::read_symlink(path, error);
        if (error) {
            return error.value();
        }
        // A relative link counts from its own folder: "/a/l" holding "../b/f" becomes "/a/../b/f",
        // which the step above turns into "/b/f" if "/b" is a real folder.
        path = named.is_absolute() ? named : path.parent_path() / named;
    }
    return ELOOP;
}

FileInFolder::FileInFolder(const std::string& nativePath, LastPart lastPart) {
    path_ = nativePath;
    if (lastPart == LastPart::FileBehindLinks) {
        error_ = FileBehindLinks(nativePath, path_);
        if (error_ != 0) {
            return;
        }
    }
    const std::filesystem::path path(path_);
    name_ = path.filename().string();
    error_ = OpenFolderToWriteIn(FolderOf(path).string(), folder_, readable_);
    if (error_ != 0) {
        folder_ = -1;
    }
}

FileInFolder::~FileInFolder() {
    if (folder_ >= 0) {
        ::close(folder_);
    }
}

// Swaps the last name and keeps the folder as it was spelled: "docs/a.txt" with "b.tmp" gives
// "docs/b.tmp", and a bare "a.txt" gives "b.tmp".
std::string FileInFolder::PathOf(const std::string& name) const {
    return path_.substr(0, path_.size() - name_.size()) + name;
}

ProcessId CurrentProcess() { return ::getpid(); }

// Signal 0 only checks. EPERM means the process exists but belongs to someone else. Zero and
// negative ids would address process groups, so they are turned away first.
bool ProcessExists(ProcessId id) {
    return id > 0 && (::kill(static_cast<pid_t>(id), 0) == 0 || errno == EPERM);
}

// A process number means something only within one boot and one pid namespace, so the text joins
// both. It is empty when either cannot be read.
std::string ProcessSpaceIdentity() {
    std::string boot;
    const int fd = ::open("/proc/sys/kernel/random/boot_id", O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        char block[64];
        ssize_t count = 0;
        while ((count = ::read(fd, block, sizeof block)) > 0) {
            boot.append(block, static_cast<std::size_t>(count));
        }
        ::close(fd);
    }
    std::error_code error;
    const std::filesystem::path space = std::filesystem::read_symlink("/proc/self/ns/pid", error);
    if (boot.empty() || error || space.empty()) {
        return {};
    }
    return boot + space.string();
}

// The argument goes to the program as one piece, with no shell to split it. The child must later
// be collected by PollProcess or ReapWhenDone, or it stays as a zombie.
int StartProcess(const std::string& program, const std::string& argument, ProcessId& id) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::string name = program;
    std::string value = argument;
    char* argv[] = {name.data(), value.data(), nullptr};
    pid_t pid = 0;
    // Returns the error itself and does not report through errno.
    const int spawnError = posix_spawnp(&pid, name.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    id = pid;
    return spawnError;
}

// The end of a process can be collected once: after Exited or Killed, a further call for the same
// id gives Gone.
ProcessStatus PollProcess(ProcessId id) {
    int status = 0;
    const pid_t done = ::waitpid(static_cast<pid_t>(id), &status, WNOHANG);
    if (done == 0) {
        return {ProcessState::Running, 0};
    }
    if (done < 0) {
        return {ProcessState::Gone, 0};
    }
    if (WIFEXITED(status)) {
        return {ProcessState::Exited, WEXITSTATUS(status)};
    }
    return {ProcessState::Killed, 0};
}

// The waiting is done on a thread of its own, so the caller goes on at once. The id must not be
// polled afterwards, as either side could collect the result.
void ReapWhenDone(ProcessId id) {
    std::thread([id] {
        int status = 0;
        ::waitpid(static_cast<pid_t>(id), &status, 0);
    }).detach();
}

std::string LoadedFileOf(const void* address) {
    Dl_info info{};
    if (dladdr(address, &info) == 0 || info.dli_fname == nullptr) {
        return {};
    }
    return info.dli_fname;
}

std::vector<std::string> ProcessArguments() {
    std::string raw;
    if (std::FILE* file = std::fopen("/proc/self/cmdline", "rb")) {
        char block[4096];
        std::size_t count = 0;
        while ((count = std::fread(block, 1, sizeof block, file)) > 0) {
            raw.append(block, count);
        }
        std::fclose(file);
    }
    // NUL-terminated arguments, one after the other.
    std::vector<std::string> arguments;
    std::size_t start = 0;
    // Empty arguments are kept: "a", NUL, NUL, "b", NUL gives "a", "" and "b".
    while (start < raw.size()) {
        std::size_t end = raw.find('\0', start);
        if (end == std::string::npos) {
            end = raw.size();
        }
        arguments.push_back(raw.substr(start, end - start));
        start = end + 1;
    }
    return arguments;
}

std::string RunningProgramPath() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : self.string();
}

// Returns only on failure. `arguments` must end with a null pointer. Descriptors opened with
// O_CLOEXEC close on success, and locks held through them alone end.
int ReplaceProcess(const std::string& programPath, char* const* arguments) {
    ::execv(programPath.c_str(), arguments);
    return errno;
}

// Counts the processors the calling thread may run on, which can be fewer than the machine has; 0
// means unknown.
int AllowedProcessors() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (::sched_getaffinity(0, sizeof allowed, &allowed) != 0) {
        return 0;
    }
    return CPU_COUNT(&allowed);
}

// Pages take up memory only once written, and read as zero until then. ReleaseMemory needs the
// same size again.
void* ReserveMemory(std::size_t bytes) {
    void* address = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                           MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    return address == MAP_FAILED ? nullptr : address;
}

void ReleaseMemory(void* address, std::size_t bytes) {
    if (address != nullptr) {
        ::munmap(address, bytes);
    }
}

unsigned long CurrentUser() { return ::geteuid(); }

// Asks the account database for the real user, not the HOME variable. getpwuid's result may be
// overwritten by a later call, so the folder is copied out.
std::string AccountHomeFolder() {
    if (const passwd* entry = ::getpwuid(::getuid())) {
        if (entry->pw_dir != nullptr) {
            return entry->pw_dir;
        }
    }
    return {};
}

std::tm LocalTimeOf(std::time_t moment) {
    std::tm local{};
    ::localtime_r(&moment, &local);
    return local;
}

}  // namespace halvo::platform
