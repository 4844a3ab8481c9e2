// The lock the program's runs take on a file they read, keep aside and write (the settings,
// the list files): the kernel's lock on a lock file beside it, held from the read to the
// end of the write, so that one run at a time changes the file. A killed holder frees it
// at once; a live one is waited for a bounded time, so that a stopped run never holds a
// batch for long.
//
// The path is resolved once, as the lock is taken: the file behind its links, in its
// folder held open, is the one the run then reads, keeps aside and writes, whatever
// becomes of the links meanwhile. Runs that reach one file through different symbolic
// links take one lock; a hard link gives one file two names, and so two locks.
#pragma once

#include <chrono>
#include <string>

#include "Messages.h"
#include "Platform.h"

namespace halvo {

class RunLock {
public:
    // Takes the lock of the file at the (native) path: "<name>.lock" beside the file behind
    // the path's links. It is named within its folder so that a file at the system's path
    // limit is locked all the same. Another run's hold is waited for as long as the run's
    // waits allow. What the lock has to say as it is let go goes to `said`, which is made
    // before the lock and so says it once the lock is let go.
    RunLock(const std::string& lockedFile, HeldMessages& said);
    // Lets go of a held lock and removes its file; one that cannot be removed is said.
    ~RunLock();
    RunLock(const RunLock&) = delete;
    RunLock& operator=(const RunLock&) = delete;

    bool Held() const { return held_; }
    // The errno of a lock file that could not be opened or made, else 0.
    int Error() const { return error_; }
    // The file the lock stands for, in its folder held open.
    const platform::FileInFolder& Target() const { return target_; }

private:
    void Close();

    platform::FileInFolder target_;
    HeldMessages& said_;
    std::string lockPath_;
    std::string name_;
    int fd_ = -1;
    bool held_ = false;
    int error_ = 0;
};

// Removes the lock file of the file at the path that a killed run left behind, when no
// live run holds it, so that nothing of the kill stays beside the file.
void RemoveLeftRunLock(const std::string& lockedFile);

// How long a run waits for the locks others hold: all its waits together no longer than
// `total` (10 s), but each lock at least `each` (1 s), so that an ordinary overlap with
// another run at its end never costs a save; a lock the run already gave up on, held all
// the while, is not waited for again. Tests shorten them; the run's waits start afresh.
void SetRunLockWaits(std::chrono::milliseconds total, std::chrono::milliseconds each);
// The run's waits start afresh, as long as set last.
void RestartRunLockWaits();

}  // namespace halvo
