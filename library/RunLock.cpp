#include "RunLock.h"

#include <cerrno>
#include <set>
#include <thread>
#include <tuple>

#include "AtomicFile.h"
#include "Error.h"
#include "Messages.h"
#include "Platform.h"

namespace halvo {
namespace {

constexpr std::chrono::milliseconds kPoll{5};

struct Waits {
    std::chrono::milliseconds total{10000};
    std::chrono::milliseconds each{1000};
    std::chrono::steady_clock::duration left = total;
    // The lock files another run held past a wait: held still, they are not waited for.
    // A lock file is told by its identity and the moment its state last changed.
    std::set<std::tuple<std::string, unsigned long long, unsigned long long, long long>> givenUp;
    // The lock files whose removal failed and was said.
    std::set<std::string> unremoved;
};

Waits& RunWaits() {
    static Waits waits;
    return waits;
}

}  // namespace

RunLock::RunLock(const std::string& lockedFile, HeldMessages& said)
    : target_(lockedFile, platform::LastPart::FileBehindLinks), said_(said) {
    lockPath_ = target_.Path() + ".lock";
    name_ = target_.Name() + ".lock";
    error_ = target_.Error();
    if (error_ != 0) {
        return;
    }
    Waits& waits = RunWaits();
    const auto start = std::chrono::steady_clock::now();
    while (true) {
        if (const int error = platform::OpenLockFileIn(target_.Folder(), name_, fd_); error != 0) {
            fd_ = -1;
            error_ = error;
            break;
        }
        // The lock file as made: one made anew after a holder let go is a hold of its own.
        platform::FileState made;
        (void)platform::StateOf(fd_, made);
        const auto mark =
            std::make_tuple(lockPath_, made.identity.device, made.identity.inode, made.changed);
        bool locked = platform::LockFile(fd_);
        if (!locked && !waits.givenUp.contains(mark)) {
            const auto giveUp =
                start + std::max<std::chrono::steady_clock::duration>(waits.left, waits.each);
            while (!locked && std::chrono::steady_clock::now() < giveUp) {
                std::this_thread::sleep_for(kPoll);
                locked = platform::LockFile(fd_);
            }
            if (!locked) {
                waits.givenUp.insert(mark);
            }
        }
        if (!locked) {
            break;
        }
        // The holder before removed the file as it let go: the lock is that of the file
        // made after it.
        if (platform::StillNamedByIn(fd_, target_.Folder(), name_)) {
            held_ = true;
            break;
        }
        Close();
    }
    const auto waited = std::chrono::steady_clock::now() - start;
    waits.left = waited < waits.left ? waits.left - waited : decltype(waits.left)::zero();
}

RunLock::~RunLock() {
    int error = 0;
    if (held_ && platform::StillNamedByIn(fd_, target_.Folder(), name_)) {
        error = platform::RemoveFileIn(target_.Folder(), name_);
    }
    Close();
    // Said once in the run: a lock file that stays is taken up by the next run all the same.
    if (error != 0 && error != ENOENT && RunWaits().unremoved.insert(lockPath_).second) {
        said_.Add("The lock file " + lockPath_ + " could not be removed (" +
                      FileErrorDescription(error) + ").",
                  kMsgExclamation);
    }
}

void RemoveLeftRunLock(const std::string& lockedFile) {
    const platform::FileInFolder target(lockedFile, platform::LastPart::FileBehindLinks);
    if (target.Error() == 0) {
        (void)platform::RemoveUnlessLockedIn(target.Folder(), target.Name() + ".lock");
    }
}

void RunLock::Close() {
    if (fd_ >= 0) {
        (void)platform::CloseFile(fd_);
        fd_ = -1;
    }
}

void SetRunLockWaits(std::chrono::milliseconds total, std::chrono::milliseconds each) {
    Waits& waits = RunWaits();
    waits.total = total;
    waits.each = each;
    RestartRunLockWaits();
}

void RestartRunLockWaits() {
    Waits& waits = RunWaits();
    waits.left = waits.total;
    waits.givenUp.clear();
    waits.unremoved.clear();
}

}  // namespace halvo
