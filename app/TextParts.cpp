/*
 * Cuts text at a separator character and strips outer spaces, working on copies so that the
 * caller's string stays unchanged.
 */
#include "TextParts.h"

namespace app {

std::vector<std::string> SplitText(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        // The rest after the last separator is always a part, so an empty text gives one empty
        // part.
        if (at == std::string::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

std::string TrimBlanks(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        return {};
    }
    // For "  ab " first is 2 and last is 3, so the length is 2.
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace app
