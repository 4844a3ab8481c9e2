// The lock the program's runs take on a file they read, keep aside and write (the settings,
// the list files): the kernel's lock on a lock file beside it, held from the read to the
// end of the write, so that one run at a time changes the file. A killed holder frees it
// at once; a live one is waited for a bounded time, so that a stopped run never holds a
// batch for long.
#pragma once

#include <chrono>
#include <string>

namespace halvo {

class RunLock {
public:
    // Takes the lock of the file at the (native) path: "<name>.lock" beside the file behind
    // the path's links, the one read and written, so that runs reaching one file through
    // different links take one lock. It is named within its folder so that a file at the
    // system's path limit is locked all the same. Another run's hold is waited for as long
    // as the run's waits allow.
    explicit RunLock(const std::string& lockedFile);
    // Lets go of a held lock and removes its file; one that cannot be removed is said once
    // the lock is let go.
    ~RunLock();
    RunLock(const RunLock&) = delete;
    RunLock& operator=(const RunLock&) = delete;

    bool Held() const { return held_; }
    // The errno of a lock file that could not be opened or made, else 0.
    int Error() const { return error_; }

private:
    void Close();

    std::string lockPath_;
    std::string name_;
    int folder_ = -1;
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
