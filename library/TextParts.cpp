/*
 * Splits, trims and upper-cases texts byte by byte; SplitText copies the pieces SplitView finds,
 * so its result does not depend on the text staying alive.
 */
#include "TextParts.h"

namespace halvo {

std::vector<std::string> SplitText(const std::string& text, char separator) {
    std::vector<std::string> parts;
    for (std::string_view piece : SplitView(text, separator)) {
        parts.emplace_back(piece);
    }
    return parts;
}

std::vector<std::string_view> SplitView(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t from = 0;
    while (true) {
        const std::size_t at = text.find(separator, from);
        if (at == std::string_view::npos) {
            // The rest is a piece even when empty: "" gives one empty piece, and "a|" gives "a"
            // and "".
            pieces.push_back(text.substr(from));
            return pieces;
        }
        pieces.push_back(text.substr(from, at - from));
        from = at + 1;
    }
}

std::string TrimBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    // A character other than a space exists here, so the search from the end succeeds.
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

std::string UpperAscii(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return text;
}

}  // namespace halvo
