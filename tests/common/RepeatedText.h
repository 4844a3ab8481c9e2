// A text made of one piece over and over, for tests of long texts and of where a text of
// multi-byte characters is cut.
#pragma once

#include <string>

namespace testing_support {

inline std::string Repeated(const std::string& piece, int times) {
    std::string repeated;
    for (int i = 0; i < times; ++i) {
        repeated += piece;
    }
    return repeated;
}

}  // namespace testing_support
