// Data-file tests: the records put back to a fresh start with chosen units, and files
// written and read as raw bytes so that tests see exactly what is on disk.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "EngineTestSupport.h"
#include "TestFiles.h"

namespace data_test {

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
