// Whole test files as raw bytes, read and written through the library's own helpers,
// the names a folder holds, and which file a name stands for.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "FileBytes.h"

namespace testing_support {

inline std::string FileBytes(const std::string& path) {
    std::string bytes;
    EXPECT_TRUE(halvo::ReadAllBytes(path, bytes)) << "cannot read " << path;
    return bytes;
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    ASSERT_TRUE(halvo::WriteAllBytes(path, bytes)) << "cannot write " << path;
}

// Every name in the folder, sorted, so a test sees a temporary file left behind.
inline std::vector<std::string> FolderNames(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The inode of the file at the path, a link followed: a file replaced under its name has
// another.
inline ino_t InodeOf(const std::string& path) {
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return status.st_ino;
}

// Whether another run could take the lock of the file at the path now.
inline bool FreeToLock(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const bool free = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (fd >= 0) {
        ::close(fd);
    }
    return free;
}

// Whether a lock file is there and held, so that another run would wait for it now.
inline bool HeldNow(const std::string& lockFile) {
    return std::filesystem::exists(lockFile) && !FreeToLock(lockFile);
}

// The permission bits of the file at the path, a link followed.
inline mode_t ModeOf(const std::string& path) {
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
}

// A path of exactly the system's longest length in the folder, ending in the name: folders
// of names up to the longest there is lead to it, and are made.
inline std::string PathAtTheLimit(const std::string& folder, const std::string& name) {
    std::string deep = folder;
    std::size_t room = PATH_MAX - 1 - deep.size() - 1 - name.size();
    while (room > 0) {
        std::size_t part = std::min<std::size_t>(NAME_MAX, room - 1);
        if (room - (part + 1) == 1) {
            --part;
        }
        deep += "/" + std::string(part, 'f');
        room -= part + 1;
    }
    std::filesystem::create_directories(deep);
    return deep + "/" + name;
}

}  // namespace testing_support
