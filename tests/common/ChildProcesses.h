// Other processes a test needs beside it: the id of one that has ended, one that holds a
// file's lock (the kernel's, as the program's runs take it) while it does what the test
// asks, stopped (as by Ctrl+Z) or waiting, and one killed as it wrote a file.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "AtomicFile.h"
#include "TestFiles.h"

namespace testing_support {

// The id of a process that has ended.
inline pid_t EndedProcess() {
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    ::waitpid(child, nullptr, 0);
    return child;
}

// A child that takes the lock of the file, tells the test so, runs `hold` and ends; a
// child still there when the holder goes is killed.
class LockHolder {
public:
    LockHolder(const std::string& lockFile, const std::function<void()>& hold) {
        int ready[2];
        EXPECT_EQ(::pipe(ready), 0);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT, 0600);
            if (fd < 0 || ::flock(fd, LOCK_EX) != 0) {
                ::_exit(1);
            }
            const char taken = 'x';
            (void)!::write(ready[1], &taken, 1);
            hold();
            ::_exit(0);
        }
        ::close(ready[1]);
        char taken = 0;
        EXPECT_EQ(::read(ready[0], &taken, 1), 1) << "the holder did not take the lock";
        ::close(ready[0]);
    }
    ~LockHolder() {
        if (pid_ > 0 && !ended_) {
            ::kill(pid_, SIGKILL);
            ::kill(pid_, SIGCONT);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    // What `hold` does to stop it where it stands, as Ctrl+Z stops a run.
    static void StopHere() { ::raise(SIGSTOP); }

    // Waits until the holder has stopped itself.
    void WaitStopped() const {
        int status = 0;
        ASSERT_EQ(::waitpid(pid_, &status, WUNTRACED), pid_);
        ASSERT_TRUE(WIFSTOPPED(status));
    }
    // Lets a stopped holder go on and waits for its end, which must be a clean one.
    void ResumeToEnd() {
        ::kill(pid_, SIGCONT);
        int status = 0;
        ASSERT_EQ(::waitpid(pid_, &status, 0), pid_);
        ended_ = true;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }

private:
    pid_t pid_ = -1;
    bool ended_ = false;
};

// The path of the temporary file that a write of the file, killed at its rename on this
// machine, leaves beside it.
inline std::string LeftByAWriteKilledAtItsRename(const std::string& file) {
    const pid_t writer = ::fork();
    if (writer == 0) {
        const halvo::ScopedBeforeRename kill([](const std::string&) { ::raise(SIGKILL); });
        halvo::WriteFileAtomically(file, "[Options]\n");
        ::_exit(0);
    }
    int status = 0;
    EXPECT_EQ(::waitpid(writer, &status, 0), writer);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    const std::filesystem::path path(file);
    for (const std::string& name : FolderNames(path.parent_path())) {
        if (name.starts_with("." + path.filename().string() + ".~")) {
            return path.parent_path() / name;
        }
    }
    ADD_FAILURE() << "the killed write left no temporary file";
    return {};
}

}  // namespace testing_support
