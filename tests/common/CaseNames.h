// Tests of a table of cases print each case by its name. A test file brings this in with
// `using testing_support::PrintTo;` in the namespace of its case structs, where GoogleTest
// looks for it.
#pragma once

#include <ostream>

namespace testing_support {

template <typename Case>
    requires requires(const Case& c) { c.name; }
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

}  // namespace testing_support
