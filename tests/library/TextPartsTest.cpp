/*
 * Pins the edge cases of three text helpers: trimming takes off the space character alone,
 * splitting keeps empty pieces, and upper-casing leaves bytes outside ASCII as they are.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TextParts.h"

namespace {

using halvo::SplitText;
using halvo::TrimBlanks;
using halvo::UpperAscii;

struct TrimCase {
    const char* name;
    std::string text;
    std::string trimmed;
};

class TrimBlanksTest : public ::testing::TestWithParam<TrimCase> {};

TEST_P(TrimBlanksTest, RemovesSpacesOnlyAtBothEnds) {
    EXPECT_EQ(TrimBlanks(GetParam().text), GetParam().trimmed);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TrimBlanksTest,
    ::testing::Values(TrimCase{"Empty", "", ""}, TrimCase{"OnlySpaces", "   ", ""},
                      TrimCase{"InnerSpacesStay", "  a b  ", "a b"},
                      TrimCase{"TabsAndLineBreaksStay", "\t a \r\n", "\t a \r\n"},
                      TrimCase{"NothingToTrim", "x", "x"}),
    [](const auto& info) { return std::string(info.param.name); });

// There is one piece more than there are separators: "|a|" has two and gives three pieces, and the
// empty text gives one empty piece, not an empty list.
TEST(SplitTextTest, KeepsEmptyPiecesAtEitherEndAndBetween) {
    EXPECT_EQ(SplitText("a||b", '|'), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(SplitText("|a|", '|'), (std::vector<std::string>{"", "a", ""}));
    EXPECT_EQ(SplitText("", '|'), (std::vector<std::string>{""}));
}

TEST(UpperAsciiTest, ChangesOnlyTheLettersAToZ) {
    // The brackets and braces are the neighbours of Z and z in ASCII, so a letter range one too
    // wide would show here.
    EXPECT_EQ(UpperAscii("data 4.0 [x]_{z}"), "DATA 4.0 [X]_{Z}");
    // Bytes of other encodings pass unchanged, whatever the machine's locale.
    EXPECT_EQ(UpperAscii("\xe9t\xe9"), "\xe9T\xe9");
}

}  // namespace
