/*
 * Parses command lines and splits, trims, replaces and extracts text. Operations that work by
 * character position first cut the UTF-8 text into a vector of characters with Characters, search
 * it with InStr or inspect its end, and put the result together again with Join. ReplaceMulti and
 * SplitMulti search the bytes directly instead. Lists of text leave through TextArray, which
 * numbers them from 0. The methods are const and share no state; the self test runs one group of
 * checks for each tested operation.
 */
#include "CString.h"

#include <string_view>

#include "Platform.h"
#include "TextEncoding.h"

namespace halvo {
namespace {

using Chars = std::vector<std::string>;

// The characters of a UTF-8 text, one code point each; a byte that starts no valid
// sequence stands alone, so nothing is lost on the way back.
Chars Characters(std::string_view text) {
    Chars chars;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 1;
        // The lead byte proposes a length, and the tests below cut it back to 1 if the text ends
        // too soon or a following byte lacks the 10xxxxxx pattern. The bytes C3 A9 make one
        // character; in C3 41 the C3 stands alone and 41 is read next as its own character. Each
        // entry therefore holds at least one byte.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
        }
        if (i + length > text.size()) {
            length = 1;
        }
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
                length = 1;
                break;
            }
        }
        chars.emplace_back(text.substr(i, length));
        i += length;
    }
    return chars;
}

std::string Join(const Chars& chars, std::size_t first, std::size_t count) {
    std::string text;
    // The second condition clamps the range, so a count reaching past the end yields just the
    // characters that exist.
    for (std::size_t i = first; i < first + count && i < chars.size(); ++i) {
        text += chars[i];
    }
    return text;
}

bool SameText(const Chars& text, std::size_t at, const Chars& find, bool ignoreCase) {
    // This length test must come first, since the loop below indexes text[at + k] without a check
    // of its own.
    if (at + find.size() > text.size()) {
        return false;
    }
    if (!ignoreCase) {
        for (std::size_t k = 0; k < find.size(); ++k) {
            if (text[at + k] != find[k]) {
                return false;
            }
        }
        return true;
    }
    // Ignoring case, the whole slice is joined and compared as one text, not character by
    // character.
    return EqualIgnoringCase(Join(text, at, find.size()), Join(find, 0, find.size()));
}

// The 1-based position of `find` in `text` at or after `start`; 0 when absent. An empty
// `find` is found at `start` itself.
std::size_t InStr(std::size_t start, const Chars& text, const Chars& find,
                  bool ignoreCase = false) {
    // A start past the end finds nothing, even for an empty search text. Positions begin at 1, so
    // start must be at least 1, or start - 1 below would wrap round.
    if (text.empty() || start > text.size()) {
        return 0;
    }
    if (find.empty()) {
        return start;
    }
    for (std::size_t at = start - 1; at + find.size() <= text.size(); ++at) {
        if (SameText(text, at, find, ignoreCase)) {
            return at + 1;
        }
    }
    return 0;
}

// Every occurrence of `find` replaced, left to right, without rescanning what was put in.
std::string ReplaceAll(const std::string& text, const std::string& find,
                       const std::string& replaceWith) {
    std::string result;
    std::size_t from = 0;
    // The search text must not be empty: it would be found at the same place forever. ReplaceMulti
    // returns early in that case.
    for (std::size_t at = text.find(find); at != std::string::npos; at = text.find(find, from)) {
        result.append(text, from, at - from);
        result += replaceWith;
        from = at + find.size();
    }
    result.append(text, from, std::string::npos);
    return result;
}

ValueArray TextArray(const std::vector<std::string>& parts) {
    // The cast comes before the subtraction, so an empty list gives the bounds 0 to -1, an array
    // without elements, and not a wrapped unsigned number.
    ValueArray array = ValueArray::OneD(0, static_cast<std::int32_t>(parts.size()) - 1);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        array(static_cast<std::int32_t>(i)) = parts[i];
    }
    return array;
}

// The arguments the process was started with, after its own name, as one line: an
// argument that holds a blank is quoted so that parsing the line gives it back whole.
std::string HostCommandLine() {
    const std::vector<std::string> arguments = platform::ProcessArguments();
    std::string line;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (!line.empty()) {
            line += ' ';
        }
        line += argument.find(' ') == std::string::npos ? argument : '"' + argument + '"';
    }
    return line;
}

// The self test's checks; each stops at its first mismatch.
bool CommandLineParseChecks(const CString& strings) {
    ValueArray args = strings.CommandLineArgumentsParse(true, "\"/q1\" /s2 /s3 \"/q 4\"");
    if (args.UBound() != 4 || args(1).ToText() != "/q1" || args(2).ToText() != "/s2" ||
        args(3).ToText() != "/s3" || args(4).ToText() != "/q 4") {
        return false;
    }
    args = strings.CommandLineArgumentsParse(true, "/s1 /s2 /s3 \"/q 4\"");
    if (args.UBound() < 2 || args(1).ToText() != "/s1" || args(2).ToText() != "/s2") {
        return false;
    }
    // Even an empty line yields the placeholder element 0, so the upper bound is 0 and not -1.
    return strings.CommandLineArgumentsParse(true, "").UBound() == 0;
}

bool MidBracketedChecks(const CString& strings) {
    return strings.MidBracketed("q;lwefj;alf<goodbit>poaifasf", "<", ">") == "goodbit" &&
           strings.MidBracketed("q;lwefj;alf'goodbit'poaifasf", "'", "'") == "goodbit";
}

bool ReplaceMultiChecks(const CString& strings) {
    return strings.ReplaceMulti("", "", "").empty() &&
           strings.ReplaceMulti("aaaa", "", "") == "aaaa" &&
           strings.ReplaceMulti("aaaa", "a", "").empty() &&
           strings.ReplaceMulti("aaabaaaba", "a", "x") == "xbxbx";
}

bool SplitMultiChecks(const CString& strings) {
    ValueArray parts = strings.SplitMulti("1 2 3 4", "");
    if (parts.UBound() != 0 || parts(0).ToText() != "1 2 3 4") {
        return false;
    }
    parts = strings.SplitMulti("1 2 3 4", " ");
    if (parts.UBound() != 3 || parts(0).ToText() != "1") {
        return false;
    }
    parts = strings.SplitMulti("1 2  3 4", " ");
    if (parts.UBound() != 4 || !parts(2).ToText().empty()) {
        return false;
    }
    parts = strings.SplitMulti("1 2  3 4", " ", true);
    return parts.UBound() == 3 && parts(2).ToText() == "3";
}

bool RTrimMultiChecks(const CString& strings) {
    return strings.RTrimMulti("   mid   ", TextArray({""})) == "   mid   " &&
           strings.RTrimMulti("   mid   ", TextArray({" "})) == "   mid" &&
           strings.RTrimMulti("   midx", TextArray({"x"})) == "   mid" &&
           strings.RTrimMulti("   midxyz", TextArray({"y", "z"})) == "   midx" &&
           strings.RTrimMulti("   midxyz", TextArray({"z", "y"})) == "   midx";
}

// A list entry matches the character only as text; an empty entry is the empty text and
// entries of other kinds never match.
bool EntryMatches(const Value& entry, const std::string& character) {
    // RTrimMulti passes characters of at least one byte, so an empty entry in its list removes
    // nothing, and an entry of several characters never matches either.
    if (entry.IsText()) {
        return entry.Text() == character;
    }
    return entry.IsEmpty() && character.empty();
}

}  // namespace

std::int32_t CString::CommandLineArgumentIndex(const ValueArray& commandArgs,
                                               const std::string& argName) const {
    // An array without elements skips the loop and gives 0. For arrays from
    // CommandLineArgumentsParse that result cannot be confused with a real argument, because those
    // begin at index 1.
    for (std::int32_t i = commandArgs.LBound(); i <= commandArgs.UBound(); ++i) {
        if (EqualIgnoringCase(commandArgs(i).ToText(), argName)) {
            return i;
        }
    }
    return 0;
}

ValueArray CString::CommandLineArgumentsParse(bool isTestMode,
                                              const std::string& testCommandLine) const {
    const std::string line = isTestMode ? testCommandLine : HostCommandLine();
    // The vector starts with one empty text, which becomes element 0 and moves the real arguments
    // to 1 onward. The line /a "b c" gives "", "/a" and "b c".
    std::vector<std::string> args(1);
    bool inArgument = false;
    bool quoted = false;
    // Blanks and quotes are single bytes, never part of a longer UTF-8 character.
    for (const char c : line) {
        if (inArgument) {
            // The way an argument began decides what ends it: a closing quote for a quoted one, a
            // blank for the others. A quote in the middle of an unquoted argument is dropped
            // without grouping anything, so /a"b c" gives "/ab" and "c".
            if (quoted ? c == '"' : c == ' ') {
                inArgument = false;
                quoted = false;
            }
        } else if (c != ' ') {
            inArgument = true;
            quoted = c == '"';
            // The entry is added as soon as the argument begins, so a pair of quotes with nothing
            // between them still counts as an empty argument.
            args.emplace_back();
        }
        // This runs after the state change above, so the first character of an unquoted argument
        // is kept, while the blank or quote that ends an argument is not.
        if (inArgument && c != '"') {
            args.back() += c;
        }
    }
    return TextArray(args);
}

std::string CString::MidBracketed(const std::string& text, const std::string& openBracket,
                                  const std::string& closeBracket) const {
    const Chars chars = Characters(text);
    const std::size_t p = InStr(1, chars, Characters(openBracket));
    // If the open bracket is absent, p is 0 and the search for the close bracket begins at the
    // first character. Starting at p + 1 also lets both brackets be the same character, such as a
    // single quote.
    const std::size_t q = InStr(p + 1, chars, Characters(closeBracket));
    // An absent close bracket gives q = 0, which is caught here before q - p - 1 could wrap round
    // as an unsigned number.
    if (q < p + 1) {
        return {};
    }
    // In "al<go>x" the brackets are at 3 and 6. Counted from 0, index 3 is the character after the
    // open bracket, and 6 - 3 - 1 = 2 characters give "go".
    return Join(chars, p, q - p - 1);
}

std::string CString::ReplaceMulti(const std::string& original, const std::string& find,
                                  const std::string& replaceWith) const {
    if (find.empty()) {
        return original;
    }
    // Collapsing runs first; it never lengthens the text, so it ends.
    const std::string doubled = find + find;
    std::string text = original;
    // One pass only shortens a run, so passes repeat until no two neighbours are left: "aaaa"
    // becomes "aa", then "a". Only then does the replacement go in, once for each former run.
    while (text.find(doubled) != std::string::npos) {
        text = ReplaceAll(text, doubled, find);
    }
    return ReplaceAll(text, find, replaceWith);
}

std::string CString::RTrimMulti(const std::string& original, const ValueArray& trimChars) const {
    Chars chars = Characters(original);
    // An empty text has no last character to remove, whatever the list holds.
    while (!chars.empty()) {
        bool matched = false;
        // The whole list is tried again for each trailing character, so the order of its entries
        // has no effect: "midxyz" with y and z loses z, then y, and stops at x.
        for (std::int32_t i = trimChars.LBound(); i <= trimChars.UBound() && !matched; ++i) {
            matched = EntryMatches(trimChars(i), chars.back());
        }
        if (!matched) {
            break;
        }
        chars.pop_back();
    }
    return Join(chars, 0, chars.size());
}

ValueArray CString::Split5(const std::string& text, const std::string& delimiter,
                           std::int32_t limit, ECompareMethod compareMethod,
                           bool treatMultipleDelimitersAsOne) const {
    if (text.empty()) {
        return TextArray({""});
    }
    // An empty delimiter would never move the position on.
    if (delimiter.empty()) {
        return TextArray({text});
    }
    const Chars chars = Characters(text);
    const Chars delimiterChars = Characters(delimiter);
    const bool ignoreCase = compareMethod == vbTextCompare;
    std::vector<std::string> parts;
    std::size_t position = 1;
    // A limit of -1 never equals the number of parts, so it sets no bound, while 0 stops before
    // the first part. Parts skipped as empty do not count towards the limit.
    while (position <= chars.size() && static_cast<std::int32_t>(parts.size()) != limit) {
        std::size_t found = InStr(position, chars, delimiterChars, ignoreCase);
        if (found == 0) {
            // With no further delimiter, an imagined one just past the end makes the last part run
            // to the end of the text and then ends the loop.
            found = chars.size() + 1;
        }
        // A delimiter found at the current position means an empty part, which comes from a
        // leading or repeated delimiter.
        if (!(treatMultipleDelimitersAsOne && found == position)) {
            parts.push_back(Join(chars, position - 1, found - position));
        }
        // In "a,b," the position goes 1, 3, 5; 5 lies past the four characters, so the closing
        // delimiter adds no empty part.
        position = found + delimiterChars.size();
    }
    return TextArray(parts);
}

ValueArray CString::SplitMulti(const std::string& text, const std::string& delimiter,
                               bool treatMultipleDelimitersAsOne) const {
    std::vector<std::string> pieces;
    if (delimiter.empty()) {
        if (!text.empty()) {
            pieces.push_back(text);
        }
    } else if (!text.empty()) {
        std::size_t from = 0;
        for (std::size_t at = text.find(delimiter); at != std::string::npos;
             at = text.find(delimiter, from)) {
            pieces.push_back(text.substr(from, at - from));
            from = at + delimiter.size();
        }
        // The remainder is added even when it is empty, so "a," gives "a" and "" here, where
        // Split5 gives just "a".
        pieces.push_back(text.substr(from));
    }
    if (treatMultipleDelimitersAsOne) {
        // Empty pieces are removed after splitting, so those at the start and end go as well; "1 2
        // 3 4" shrinks from five pieces to four.
        std::erase_if(pieces, [](const std::string& piece) { return piece.empty(); });
    }
    return TextArray(pieces);
}

// Each group contributes one name at most, whatever the number of its mismatches, and a failing
// group does not keep the later ones from running. The returned value is empty and says nothing
// about the outcome.
Value CString::SelfTest_Main(std::vector<std::string>& failedTests) const {
    if (!CommandLineParseChecks(*this)) {
        failedTests.emplace_back("SelfTest_CommandLineArgumentsParse");
    }
    if (!MidBracketedChecks(*this)) {
        failedTests.emplace_back("SelfTest_MidBracketed");
    }
    if (!ReplaceMultiChecks(*this)) {
        failedTests.emplace_back("SelfTest_ReplaceMulti");
    }
    if (!SplitMultiChecks(*this)) {
        failedTests.emplace_back("SelfTest_SplitMulti");
    }
    if (!RTrimMultiChecks(*this)) {
        failedTests.emplace_back("SelfTest_RTrimMulti");
    }
    return Value();
}

}  // namespace halvo
