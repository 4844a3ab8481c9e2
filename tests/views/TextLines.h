// Reading what the exports wrote: text cut at CR LF.
#pragma once

#include <string>
#include <vector>

namespace views_test {

// The pieces between separators; a text ending in one gives an empty last piece.
inline std::vector<std::string> Split(const std::string& text, const std::string& by) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = text.find(by, from);
        parts.push_back(text.substr(from, at - from));
        if (at == std::string::npos) {
            return parts;
        }
        from = at + by.size();
    }
}

inline std::vector<std::string> Lines(const std::string& text) { return Split(text, "\r\n"); }

}  // namespace views_test
