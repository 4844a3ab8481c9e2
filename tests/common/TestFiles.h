// Whole test files as raw bytes, read and written through the library's own helpers,
// and the names a folder holds.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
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

}  // namespace testing_support
