// A text table written out row by row in a test.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "TextTable.h"

namespace views_test {

inline views::TextTable Filled(const std::vector<std::vector<std::string>>& rows) {
    views::TextTable table(static_cast<std::int32_t>(rows.size()) - 1,
                           static_cast<std::int32_t>(rows[0].size()) - 1);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            table(static_cast<std::int32_t>(r), static_cast<std::int32_t>(c)) = rows[r][c];
        }
    }
    return table;
}

}  // namespace views_test
