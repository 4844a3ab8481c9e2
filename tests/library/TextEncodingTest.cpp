/*
 * Checks the conversion between UTF-8 text in memory and Windows-1252 bytes, and the helpers that
 * recognise, compare and shorten UTF-8 text. Apart from two single tests, a case struct holds
 * input and expected result, a parameterised test reads one row through GetParam(), and the
 * instantiation below it supplies the rows and names each test after its row. Those names must
 * therefore be unique within a table and hold only letters, digits and underscores. Characters
 * beyond ASCII are written as hex escapes, so the expected bytes do not depend on how the source
 * itself is encoded.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "CaseNames.h"
#include "RepeatedText.h"
#include "TextEncoding.h"

namespace {

// Every byte survives the way to UTF-8 and back: files read and written unchanged keep
// their bytes, the five undefined ones included.
TEST(TextEncoding, EveryByteRoundTrips) {
    std::string all;
    // The counter is an int because an 8-bit one would wrap to 0 after 255 and the loop would
    // never end.
    for (int b = 0; b < 256; ++b) {
        all.push_back(static_cast<char>(b));
    }
    // The string starts with a zero byte, so both conversions have to go by its length and not
    // stop at a terminator.
    EXPECT_EQ(halvo::Utf8ToWindows1252(halvo::Windows1252ToUtf8(all)), all);
}

// A pair that must hold in both directions, so a character that turns into a question mark cannot
// stand here.
struct CharacterCase {
    const char* name;
    std::string bytes;  // on disk
    std::string text;   // in memory, UTF-8
};

// GoogleTest finds this overload through the namespace of the struct; without it a failing row
// would be printed as raw bytes instead of by its name.
void PrintTo(const CharacterCase& c, std::ostream* os) { *os << c.name; }

class TextEncodingCharacters : public ::testing::TestWithParam<CharacterCase> {};

TEST_P(TextEncodingCharacters, ConvertBothWays) {
    const CharacterCase& c = GetParam();
    EXPECT_EQ(halvo::Windows1252ToUtf8(c.bytes), c.text);
    EXPECT_EQ(halvo::Utf8ToWindows1252(c.text), c.bytes);
}

// From 0x80 to 0x9F the byte is not the code point: 0x80 is the euro, U+20AC, three bytes in
// UTF-8. From 0xA0 up it is: 0xE9 is U+00E9, which becomes C3 A9. The undefined byte 0x81 passes
// as the control character U+0081, C2 81. In Mixed the literal is split after \xB1 because a hex
// escape takes in all hex digits that follow, the 0 of 0.5 included.
INSTANTIATE_TEST_SUITE_P(Set, TextEncodingCharacters,
                         ::testing::Values(CharacterCase{"Ascii", "Camber [deg]\t-1.5\r\n",
                                                         "Camber [deg]\t-1.5\r\n"},
                                           CharacterCase{"Euro", "\x80", "\xE2\x82\xAC"},
                                           CharacterCase{"LowQuote", "\x82", "\xE2\x80\x9A"},
                                           CharacterCase{"TradeMark", "\x99", "\xE2\x84\xA2"},
                                           CharacterCase{"YDiaeresis", "\x9F", "\xC5\xB8"},
                                           CharacterCase{"UndefinedByte", "\x81", "\xC2\x81"},
                                           CharacterCase{"NoBreakSpace", "\xA0", "\xC2\xA0"},
                                           CharacterCase{"Degree", "\xB0", "\xC2\xB0"},
                                           CharacterCase{"Micro", "\xB5", "\xC2\xB5"},
                                           CharacterCase{"EAcute", "\xE9", "\xC3\xA9"},
                                           CharacterCase{"YDiaeresisSmall", "\xFF", "\xC3\xBF"},
                                           CharacterCase{"Mixed",
                                                         "\xB1"
                                                         "0.5 \x80",
                                                         "\xC2\xB1"
                                                         "0.5 \xE2\x82\xAC"}),
                         [](const auto& info) { return std::string(info.param.name); });

// These go one way: the question mark in bytes no longer tells which character it came from.
struct UnmappableCase {
    const char* name;
    std::string text;
    std::string bytes;
};

void PrintTo(const UnmappableCase& c, std::ostream* os) { *os << c.name; }

class TextEncodingUnmappable : public ::testing::TestWithParam<UnmappableCase> {};

TEST_P(TextEncodingUnmappable, BecomeQuestionMarks) {
    EXPECT_EQ(halvo::Utf8ToWindows1252(GetParam().text), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(Set, TextEncodingUnmappable,
                         ::testing::Values(UnmappableCase{"LessOrEqual",
                                                          "a\xE2\x89\xA4"
                                                          "b",
                                                          "a?b"},
                                           UnmappableCase{"FourByteCharacter", "\xF0\x9F\x98\x80",
                                                          "?"},
                                           UnmappableCase{"LoneContinuationByte", "x\x80y", "x?y"},
                                           UnmappableCase{"CutSequence", "ab\xC3", "ab?"},
                                           UnmappableCase{"Surrogate", "\xED\xA0\x80", "???"},
                                           UnmappableCase{"OverlongSlash", "\xC0\xAF", "??"},
                                           UnmappableCase{"C1ControlWithoutByte", "\xC2\x80", "?"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Characters the set lacks are still UTF-8; broken sequences are not.
TEST(TextEncoding, TellsUtf8FromBrokenSequences) {
    // F4 90 80 80 would be U+110000, one past the last code point U+10FFFF. The single byte E9
    // announces two more bytes that do not come, and FF and FE occur nowhere in UTF-8.
    const struct {
        const char* name;
        std::string text;
        bool utf8;
    } cases[] = {
        {"Empty", "", true},
        {"Ascii", "[DEC SEP]\t.", true},
        {"SetCharacter", "caf\xC3\xA9", true},
        {"FourByteCharacter", "\xF0\x9F\x98\x80", true},
        {"Windows1252Byte", "caf\xE9", false},
        {"LoneContinuationByte", "x\x80y", false},
        {"CutSequence", "ab\xC3", false},
        {"Surrogate", "\xED\xA0\x80", false},
        {"OverlongSlash", "\xC0\xAF", false},
        {"BeyondTheLastCodePoint", "\xF4\x90\x80\x80", false},
        {"Utf16ByteOrderMark", "\xFF\xFE[", false},
    };
    for (const auto& c : cases) {
        // EXPECT lets the loop go on after a failure, and the name says which row failed.
        EXPECT_EQ(halvo::IsUtf8(c.text), c.utf8) << c.name;
    }
}

struct CaseCompare {
    const char* name;
    std::string a;
    std::string b;
    bool equal;
};

void PrintTo(const CaseCompare& c, std::ostream* os) { *os << c.name; }

class TextEncodingIgnoringCase : public ::testing::TestWithParam<CaseCompare> {};

// Both orders are compared, so a comparison that folds the case of one side alone is caught.
TEST_P(TextEncodingIgnoringCase, ComparesLetters) {
    const CaseCompare& c = GetParam();
    EXPECT_EQ(halvo::EqualIgnoringCase(c.a, c.b), c.equal);
    EXPECT_EQ(halvo::EqualIgnoringCase(c.b, c.a), c.equal);
}

// The capital Y with diaeresis is byte 9F and its small letter FF, so a fixed distance of 0x20
// between cases is not enough. The times and division signs, D7 and F7, are 0x20 apart and still
// must differ. The signs E2 89 A4 and E2 89 A5 would both become "?" in Windows-1252, so a
// comparison of converted bytes would wrongly find them equal.
INSTANTIATE_TEST_SUITE_P(
    Set, TextEncodingIgnoringCase,
    ::testing::Values(CaseCompare{"Ascii", "Front_Susp.KGV", "front_susp.kgv", true},
                      CaseCompare{"AccentedLetters", "\xC3\x89T\xC3\x89", "\xC3\xA9t\xC3\xA9",
                                  true},
                      CaseCompare{"SCaron", "\xC5\xA0", "\xC5\xA1", true},
                      CaseCompare{"OeLigature", "\xC5\x92", "\xC5\x93", true},
                      CaseCompare{"YDiaeresis", "\xC5\xB8", "\xC3\xBF", true},
                      CaseCompare{"TimesIsNoLetter", "\xC3\x97", "\xC3\xB7", false},
                      CaseCompare{"DifferentLength", "abc", "abcd", false},
                      CaseCompare{"DifferentLetter", "camber", "caster", false},
                      CaseCompare{"OutsideTheSetKeepApart", "\xE2\x89\xA4", "\xE2\x89\xA5", false},
                      CaseCompare{"NotAQuestionMark", "\xE2\x89\xA4", "?", false},
                      CaseCompare{"Empty", "", "", true}),
    [](const auto& info) { return std::string(info.param.name); });

// The ellipsis is a single character of three bytes and comes on top of the 200 kept, so a
// shortened text has 201 characters.
const std::string kEllipsis = "\xE2\x80\xA6";
const std::string kEAcute = "\xC3\xA9";
const std::string kEuro = "\xE2\x82\xAC";
const std::string kGrinningFace = "\xF0\x9F\x98\x80";

struct CutCase {
    const char* name;
    std::string text;
    std::string quoted;
};

using testing_support::PrintTo;
using testing_support::Repeated;

class CutForMessageTest : public ::testing::TestWithParam<CutCase> {};

// Characters are counted, not bytes, and the cut falls between two of them.
TEST_P(CutForMessageTest, KeepsTwoHundredCharacters) {
    EXPECT_EQ(halvo::CutForMessage(GetParam().text), GetParam().quoted);
}

// With 199 letters, a euro and a "b", the euro is the 200th character and stays whole, and the "b"
// gives way to the ellipsis. With 200 letters before it the euro is the 201st and goes whole. A
// text of exactly 200 characters gets no ellipsis, even where it takes 400 bytes. A byte that
// belongs to no valid sequence counts as one character.
INSTANTIATE_TEST_SUITE_P(
    Lengths, CutForMessageTest,
    ::testing::Values(
        CutCase{"Empty", "", ""}, CutCase{"Short", "Data 4.1", "Data 4.1"},
        CutCase{"TwoHundred", Repeated("a", 200), Repeated("a", 200)},
        CutCase{"TwoHundredAndOne", Repeated("a", 201), Repeated("a", 200) + kEllipsis},
        CutCase{"SeventyThousand", Repeated("a", 70000), Repeated("a", 200) + kEllipsis},
        CutCase{"TwoHundredTwoByteCharacters", Repeated(kEAcute, 200), Repeated(kEAcute, 200)},
        CutCase{"TwoHundredAndOneTwoByteCharacters", Repeated(kEAcute, 201),
                Repeated(kEAcute, 200) + kEllipsis},
        CutCase{"ThreeByteCharacterLastKept", Repeated("a", 199) + kEuro + "b",
                Repeated("a", 199) + kEuro + kEllipsis},
        CutCase{"ThreeByteCharacterFirstLeft", Repeated("a", 200) + kEuro,
                Repeated("a", 200) + kEllipsis},
        CutCase{"FourByteCharacterLastKept", Repeated(kEAcute, 199) + kGrinningFace + kGrinningFace,
                Repeated(kEAcute, 199) + kGrinningFace + kEllipsis},
        CutCase{"TwoHundredEndingInAFourByteCharacter", Repeated("a", 199) + kGrinningFace,
                Repeated("a", 199) + kGrinningFace},
        CutCase{"BrokenBytesOneEach", Repeated("\xE9", 201), Repeated("\xE9", 200) + kEllipsis}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
