// Data-file tests: the records put back to a fresh start with chosen units, and files
// written and read as raw bytes so that tests see exactly what is on disk.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "EngineTestSupport.h"

namespace data_test {

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

inline std::string ReadBytes(const std::string& path) {
    std::string bytes;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        ADD_FAILURE() << "cannot read " << path;
        return bytes;
    }
    char block[4096];
    std::size_t count = 0;
    while ((count = std::fread(block, 1, sizeof block, file)) > 0) {
        bytes.append(block, count);
    }
    std::fclose(file);
    return bytes;
}

inline bool FileExists(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file != nullptr) {
        std::fclose(file);
    }
    return file != nullptr;
}

// Equal to 1e-14 of the expected value's size; exact where it is 0.
inline void ExpectClose(double actual, double expected, const std::string& what) {
    constexpr double kRelative = 1e-14;
    EXPECT_NEAR(actual, expected, kRelative * std::abs(expected)) << what;
}

}  // namespace data_test
