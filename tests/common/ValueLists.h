// The elements of a library value array as plain lists, in storage order, so that tests
// can compare a whole list or table at once.
#pragma once

#include <string>
#include <vector>

#include "Value.h"

namespace testing_support {

inline std::vector<std::string> Texts(const halvo::Value& value) {
    std::vector<std::string> texts;
    for (const halvo::Value& v : value.Array().Elements()) {
        texts.push_back(v.ToText());
    }
    return texts;
}

inline std::vector<double> Numbers(const halvo::Value& value) {
    std::vector<double> numbers;
    for (const halvo::Value& v : value.Array().Elements()) {
        numbers.push_back(v.ToDouble());
    }
    return numbers;
}

}  // namespace testing_support
