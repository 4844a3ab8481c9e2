// Text operations of the library: command-line arguments, bracketed text, collapsing
// replacement, trimming a set of trailing characters and two ways of splitting a text.
// Positions are 1-based and count characters; comparison is case-sensitive unless an
// operation says otherwise.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Value.h"

namespace halvo {

// How Split5 compares the delimiter with the text.
enum ECompareMethod : std::int32_t {
    vbBinaryCompare = 0,
    vbTextCompare = 1,
};

class CString {
public:
    // The index of the first element equal to `argName` ignoring case; 0 when none is.
    // The whole element must match.
    std::int32_t CommandLineArgumentIndex(const ValueArray& commandArgs,
                                          const std::string& argName) const;

    // The arguments of the command line (or of `testCommandLine` in test mode), indexed
    // 1 onward; element 0 is empty. Double quotes group blanks into an argument and are
    // never part of one.
    ValueArray CommandLineArgumentsParse(bool isTestMode = false,
                                         const std::string& testCommandLine = {}) const;

    // The text between the first open bracket and the next close bracket after it; empty
    // when they do not fit. Without an open bracket, the text before the first close one.
    std::string MidBracketed(const std::string& text, const std::string& openBracket,
                             const std::string& closeBracket) const;

    // Every run of `find` replaced by one `replaceWith`.
    std::string ReplaceMulti(const std::string& original, const std::string& find,
                             const std::string& replaceWith) const;

    // The text without its trailing characters that occur in `trimChars`.
    std::string RTrimMulti(const std::string& original, const ValueArray& trimChars) const;

    // The parts between delimiters, indexed from 0: a delimiter at the start gives an
    // empty first part, one at the end no empty last part; `limit` parts at most (-1 for
    // all); the rest is dropped. An empty text gives one empty part; an empty delimiter
    // the whole text; no part at all an array without elements.
    ValueArray Split5(const std::string& text, const std::string& delimiter = " ",
                      std::int32_t limit = -1, ECompareMethod compareMethod = vbBinaryCompare,
                      bool treatMultipleDelimitersAsOne = false) const;

    // Every piece between delimiters, empty ones included, indexed from 0; with multiple
    // delimiters as one only the non-empty pieces. An empty text, or no non-empty piece,
    // gives an array without elements; an empty delimiter the whole text.
    ValueArray SplitMulti(const std::string& text, const std::string& delimiter = " ",
                          bool treatMultipleDelimitersAsOne = false) const;

    // The class's built-in self test: adds the name of every failed test.
    Value SelfTest_Main(std::vector<std::string>& failedTests) const;
};

}  // namespace halvo
