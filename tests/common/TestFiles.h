// Whole test files as raw bytes, read and written through the library's own helpers.
#pragma once

#include <gtest/gtest.h>

#include <string>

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

}  // namespace testing_support
