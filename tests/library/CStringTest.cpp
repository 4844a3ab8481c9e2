/*
 * Checks the text functions of CString: parsing and searching command line arguments, taking
 * bracketed text, collapsing runs, trimming ends and splitting. Most tests run over tables of
 * named cases, with one parameterized test per function comparing the result with the expected
 * text or parts. Arrays pass between the tests and the library as ValueArray, so two helpers
 * convert them to and from vectors of strings. The tests share one constant CString object.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CString.h"
#include "CaseNames.h"
#include "Value.h"

namespace {

using halvo::CString;
using halvo::ValueArray;

using testing_support::PrintTo;

// Walks the array over its own bounds, so the lower bound is lost in the result and has to be
// checked apart. An array whose upper bound is below its lower bound gives an empty vector.
std::vector<std::string> Parts(const ValueArray& array) {
    std::vector<std::string> parts;
    for (std::int32_t i = array.LBound(); i <= array.UBound(); ++i) {
        parts.push_back(array(i).Text());
    }
    return parts;
}

// The upper bound is the count less one, so three texts take indexes 0 to 2.
ValueArray List(const std::vector<std::string>& texts) {
    ValueArray list = ValueArray::OneD(0, static_cast<std::int32_t>(texts.size()) - 1);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        list(static_cast<std::int32_t>(i)) = texts[i];
    }
    return list;
}

const CString kStrings{};

// The self test reports in two ways, through its return value and through the list it is given,
// and both must be empty.
TEST(CString, SelfTestPasses) {
    std::vector<std::string> failed;
    EXPECT_TRUE(kStrings.SelfTest_Main(failed).IsEmpty());
    EXPECT_THAT(failed, ::testing::IsEmpty());
}

// ---- command line ----

struct ParseCase {
    // The name becomes the last part of the test's name, so it must be unique within its table and
    // free of blanks and punctuation.
    const char* name;
    std::string line;
    std::vector<std::string> arguments;  // from index 1
};

class CommandLineParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(CommandLineParse, GivesTheArgumentsFromIndexOne) {
    const ValueArray args = kStrings.CommandLineArgumentsParse(true, GetParam().line);
    ASSERT_EQ(args.LBound(), 0);
    // Element 0 is an empty text even when the line holds no argument, so an empty line still
    // gives an array of one element.
    std::vector<std::string> expected{""};
    expected.insert(expected.end(), GetParam().arguments.begin(), GetParam().arguments.end());
    EXPECT_EQ(Parts(args), expected);
}

// A quote inside a plain argument is dropped without ending it, so /s1"/s2 becomes /s1/s2. A
// closing quote does end a quoted argument, so "/a"/b gives two arguments with no blank between
// them. A quote left open keeps its blanks up to the end of the line.
INSTANTIATE_TEST_SUITE_P(
    Lines, CommandLineParse,
    ::testing::Values(
        ParseCase{"QuotedAndPlain", "\"/q1\" /s2 /s3 \"/q 4\"", {"/q1", "/s2", "/s3", "/q 4"}},
        ParseCase{"QuoteInsidePlainIsDropped", "/s1\"/s2 /s3", {"/s1/s2", "/s3"}},
        ParseCase{"UnclosedQuoteRunsToTheEnd", "/a \"/b c  d", {"/a", "/b c  d"}},
        ParseCase{"RunsOfBlanksSeparateOnce", "  /a   /b  ", {"/a", "/b"}},
        ParseCase{"QuoteRightAfterAnArgument", "\"/a\"/b", {"/a", "/b"}},
        ParseCase{"EmptyLine", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The result 0 means not found, but it is also the position of the empty element that the parser
// puts first. Searching for an empty text therefore gives 0 in a parsed array. The search for /out
// shows that the start of /out=x is not enough for a match.
TEST(CString, ArgumentIndexMatchesWholeElementsIgnoringCase) {
    const ValueArray args = kStrings.CommandLineArgumentsParse(true, "/s1 /s2 /s3 \"/q 4\" /out=x");
    EXPECT_EQ(kStrings.CommandLineArgumentIndex(args, "/S2"), 2);
    EXPECT_EQ(kStrings.CommandLineArgumentIndex(args, "/q 4"), 4);
    EXPECT_EQ(kStrings.CommandLineArgumentIndex(args, "/q1"), 0);
    EXPECT_EQ(kStrings.CommandLineArgumentIndex(args, "/out"), 0);
    EXPECT_EQ(kStrings.CommandLineArgumentIndex(args, ""), 0) << "the empty element 0";
    EXPECT_EQ(kStrings.CommandLineArgumentIndex(List({"x", "", "y"}), ""), 1);
}

// The real arguments depend on how the test program was started, so the test checks their shape
// and not their texts.
TEST(CString, HostCommandLineStartsWithAnEmptyElement) {
    const ValueArray args = kStrings.CommandLineArgumentsParse();
    ASSERT_EQ(args.LBound(), 0);
    EXPECT_EQ(args(0).Text(), "");
    for (std::int32_t i = 1; i <= args.UBound(); ++i) {
        EXPECT_FALSE(args(i).Text().empty());
    }
}

// ---- bracketed text, runs, trailing trim ----

struct TextCase {
    const char* name;
    std::string text;
    // For MidBracketed the two texts are the opening and closing brackets; for ReplaceMulti they
    // are the text to find and its replacement.
    std::string a;
    std::string b;
    std::string expected;
};

class MidBracketed : public ::testing::TestWithParam<TextCase> {};

TEST_P(MidBracketed, TakesTheTextBetween) {
    EXPECT_EQ(kStrings.MidBracketed(GetParam().text, GetParam().a, GetParam().b),
              GetParam().expected);
}

// The result begins one character after the start of the opening bracket, whatever that bracket's
// length. In x<<in>y the opening is found at the second character, so its own second < stays in
// the result. A missing opening makes the result begin at the first character, which is why abc>de
// gives abc. A missing closing bracket, or one found only before the opening, gives an empty text.
INSTANTIATE_TEST_SUITE_P(
    Texts, MidBracketed,
    ::testing::Values(TextCase{"Angles", "q;lwefj;alf<goodbit>poaifasf", "<", ">", "goodbit"},
                      TextCase{"SameCharTwice", "q;lwefj;alf'goodbit'poaifasf", "'", "'",
                               "goodbit"},
                      TextCase{"NoCloseAfterOpen", "ab>c<de", "<", ">", ""},
                      TextCase{"NoOpenGivesTextBeforeClose", "abc>de", "<", ">", "abc"},
                      TextCase{"NeitherBracket", "abc", "<", ">", ""},
                      TextCase{"TwoCharOpenKeepsItsSecondChar", "x<<in>y", "<<", ">", "<in"},
                      TextCase{"CountsCharactersNotBytes", "é«mörk»ü", "«", "»", "mörk"},
                      TextCase{"Adjacent", "a<>b", "<", ">", ""}),
    [](const auto& info) { return std::string(info.param.name); });

class ReplaceMulti : public ::testing::TestWithParam<TextCase> {};

TEST_P(ReplaceMulti, ReplacesEveryRunByOne) {
    EXPECT_EQ(kStrings.ReplaceMulti(GetParam().text, GetParam().a, GetParam().b),
              GetParam().expected);
}

// A run of the searched text counts as one find, so aaabaaaba with a and x becomes xbxbx. Inserted
// text must not be searched again: replacing a by aa would otherwise go on without end, and ab
// with ba for a would not stay bab.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReplaceMulti,
    ::testing::Values(TextCase{"AllEmpty", "", "", "", ""},
                      TextCase{"EmptyFindChangesNothing", "aaaa", "", "", "aaaa"},
                      TextCase{"RunRemoved", "aaaa", "a", "", ""},
                      TextCase{"RunsBecomeOne", "aaabaaaba", "a", "x", "xbxbx"},
                      TextCase{"LongerReplacementEnds", "a", "a", "aa", "aa"},
                      TextCase{"LineBreakRuns", "a\r\n\r\nb\r\nc", "\r\n", ": ", "a: b: c"},
                      TextCase{"InsertedTextNotRescanned", "ab", "a", "ba", "bab"}),
    [](const auto& info) { return std::string(info.param.name); });

struct TrimCase {
    const char* name;
    std::string text;
    std::vector<std::string> trimChars;
    std::string expected;
};

class RTrimMulti : public ::testing::TestWithParam<TrimCase> {};

TEST_P(RTrimMulti, RemovesTrailingListedCharacters) {
    EXPECT_EQ(kStrings.RTrimMulti(GetParam().text, List(GetParam().trimChars)),
              GetParam().expected);
}

// Characters come off the end until the last one is not in the list, so the order of the entries
// is irrelevant and line\r\n\r loses three. An entry is compared with a single character, so the
// pair \r\n matches nothing, while ö counts as one character although it takes two bytes in UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Texts, RTrimMulti,
    ::testing::Values(TrimCase{"EmptyEntryTrimsNothing", "   mid   ", {""}, "   mid   "},
                      TrimCase{"Blank", "   mid   ", {" "}, "   mid"},
                      TrimCase{"OneChar", "   midx", {"x"}, "   mid"},
                      TrimCase{"ListOrderDoesNotMatter", "   midxyz", {"y", "z"}, "   midx"},
                      TrimCase{"ListOrderReversed", "   midxyz", {"z", "y"}, "   midx"},
                      TrimCase{"RepeatedEntry", "   midx", {"x", "x"}, "   mid"},
                      TrimCase{"LineBreaks", "line\r\n\r", {"\r", "\n"}, "line"},
                      TrimCase{"TwoCharEntryNeverMatches", "line\r\n", {"\r\n"}, "line\r\n"},
                      TrimCase{"EverythingTrimmed", "xxx", {"x"}, ""},
                      TrimCase{"WholeCharacterAtTheEnd", "mö", {"ö"}, "m"},
                      // Once empty, the empty entry has no character left to match.
                      TrimCase{"EmptyTextWithEmptyEntry", "", {""}, ""},
                      TrimCase{"TrimmedToEmptyWithEmptyEntry", "xx", {"x", ""}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The z is removed first and leaves 5 at the end. The list holds 5 as a number, not as text, so
// trimming stops there. The list also starts at index 1, so the lower bound must be respected.
TEST(CString, RTrimMultiMatchesOnlyTextEntries) {
    ValueArray list = ValueArray::OneD(1, 2);
    list(1) = 5;
    list(2) = "z";
    EXPECT_EQ(kStrings.RTrimMulti("a5z", list), "a5");
}

// ---- splitting ----

struct SplitCase {
    const char* name;
    std::string text;
    std::string delimiter;
    // -1 means no limit. The SplitMulti test shares this struct but passes on neither the limit
    // nor the case flag, so those fields have no effect in its table.
    std::int32_t limit;
    bool ignoreCase;
    bool multipleAsOne;
    std::vector<std::string> parts;
};

class Split5 : public ::testing::TestWithParam<SplitCase> {};

TEST_P(Split5, GivesThePartsFromIndexZero) {
    const SplitCase& c = GetParam();
    const ValueArray parts = kStrings.Split5(
        c.text, c.delimiter, c.limit, c.ignoreCase ? halvo::vbTextCompare : halvo::vbBinaryCompare,
        c.multipleAsOne);
    EXPECT_EQ(parts.LBound(), 0);
    // The upper bound is compared as well as the parts, because an array without parts must still
    // have the bounds 0 and -1.
    EXPECT_EQ(parts.UBound(), static_cast<std::int32_t>(c.parts.size()) - 1);
    EXPECT_EQ(Parts(parts), c.parts);
}

// Parts beyond the limit are dropped, not joined to the last one: 1 2 3 4 with limit 2 gives 1 and
// 2. A delimiter at the start gives an empty first part, but one at the end gives no empty last
// part. An empty text is one empty part, unless the limit is 0. With delimiters taken as one, a
// text made of nothing else has no parts.
INSTANTIATE_TEST_SUITE_P(
    Texts, Split5,
    ::testing::Values(
        SplitCase{"Blanks", "1 2 3 4", " ", -1, false, false, {"1", "2", "3", "4"}},
        SplitCase{"LimitDropsTheRest", "1 2 3 4", " ", 2, false, false, {"1", "2"}},
        SplitCase{"DoubleBlankGivesEmptyPart",
                  "1 2  3 4",
                  " ",
                  -1,
                  false,
                  false,
                  {"1", "2", "", "3", "4"}},
        SplitCase{"MultipleAsOne", "1 2  3 4", " ", -1, false, true, {"1", "2", "3", "4"}},
        SplitCase{"LeadingDelimiter", ",a,b", ",", -1, false, false, {"", "a", "b"}},
        SplitCase{"TrailingDelimiterNoEmptyLast", "a,b,", ",", -1, false, false, {"a", "b"}},
        SplitCase{"EmptyTextOneEmptyPart", "", ",", -1, false, false, {""}},
        SplitCase{"LongDelimiter", "a::b::c", "::", -1, false, false, {"a", "b", "c"}},
        SplitCase{"CaseSensitive", "aXbxc", "x", -1, false, false, {"aXb", "c"}},
        SplitCase{"IgnoringCase", "aXbxc", "x", -1, true, false, {"a", "b", "c"}},
        SplitCase{"IgnoringCaseBeyondAscii", "aÄbäc", "ä", -1, true, false, {"a", "b", "c"}},
        SplitCase{"EmptyDelimiterWholeText", "1 2 3 4", "", -1, false, false, {"1 2 3 4"}},
        SplitCase{"LimitZeroNoPart", "1 2", " ", 0, false, false, {}},
        SplitCase{"OnlyDelimitersAsOneNoPart", "   ", " ", -1, false, true, {}}),
    [](const auto& info) { return std::string(info.param.name); });

class SplitMulti : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitMulti, GivesThePiecesFromIndexZero) {
    const SplitCase& c = GetParam();
    const ValueArray parts = kStrings.SplitMulti(c.text, c.delimiter, c.multipleAsOne);
    EXPECT_EQ(parts.LBound(), 0);
    EXPECT_EQ(parts.UBound(), static_cast<std::int32_t>(c.parts.size()) - 1);
    EXPECT_EQ(Parts(parts), c.parts);
}

// Two results differ from Split5 and must not be unified: a,b, ends with an empty piece here, and
// an empty text gives no piece at all. Taking delimiters as one removes that empty last piece.
INSTANTIATE_TEST_SUITE_P(
    Texts, SplitMulti,
    ::testing::Values(
        SplitCase{"EmptyDelimiterWholeText", "1 2 3 4", "", -1, false, false, {"1 2 3 4"}},
        SplitCase{"Blanks", "1 2 3 4", " ", -1, false, false, {"1", "2", "3", "4"}},
        SplitCase{"DoubleBlank", "1 2  3 4", " ", -1, false, false, {"1", "2", "", "3", "4"}},
        SplitCase{"DoubleBlankAsOne", "1 2  3 4", " ", -1, false, true, {"1", "2", "3", "4"}},
        SplitCase{"TrailingDelimiterEmptyLast", "a,b,", ",", -1, false, false, {"a", "b", ""}},
        SplitCase{"TrailingDelimiterAsOne", "a,b,", ",", -1, false, true, {"a", "b"}},
        SplitCase{"EmptyTextNoPiece", "", ",", -1, false, false, {}},
        SplitCase{"OnlyDelimitersAsOneNoPiece", ",,,", ",", -1, false, true, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
