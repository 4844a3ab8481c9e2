/*
 * Tests CFileStream, a text of fields written as "[name]", tab-separated values and a CRLF, both
 * in memory and as a Windows-1252 file on disk. Most tests fill one stream, compare its whole text
 * or the bytes of its file, then read the fields, tables or version back, often through a second
 * stream. Fixtures derive from one class that gives each test a folder and puts the process-wide
 * decimal separator back, so a test may change it freely. Parameterised suites keep their inputs
 * and expected results in rows whose names become test names. Failures are checked in two forms:
 * errors thrown to the caller, and messages gathered by a capture object that has to exist before
 * the call that shows them.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <future>
#include <random>
#include <string>
#include <vector>

#include "App.h"
#include "AtomicFile.h"
#include "CFileStream.h"
#include "CaseNames.h"
#include "Error.h"
#include "MessageCapture.h"
#include "Messages.h"
#include "NumberTable.h"
#include "NumberText.h"
#include "RepeatedText.h"
#include "TempFolder.h"
#include "TestFiles.h"
#include "TextEncoding.h"
#include "ValueLists.h"

namespace {

namespace fs = std::filesystem;
using halvo::CFileStream;
using halvo::Value;
using halvo::ValueArray;
using testing_support::Numbers;
using testing_support::Repeated;
using testing_support::Texts;

const char* const kExclamationTitle = "Halvocore";

// Table rows print as their names, which also name the tests.
using testing_support::PrintTo;

using testing_support::FileBytes;
using testing_support::WriteBytes;

// The upper bound is the count less one, so three values sit at 0 to 2, the lower bound that
// fields are read back with. Callers pass at least one value.
ValueArray List(std::initializer_list<Value> values) {
    ValueArray list = ValueArray::OneD(0, static_cast<std::int32_t>(values.size()) - 1);
    std::int32_t i = 0;
    for (const Value& v : values) {
        list(i++) = v;
    }
    return list;
}

// A folder of its own for each test; the decimal separator and the library folder are
// set back afterwards.
class FileStreamTest : public ::testing::Test {
protected:
    // gtest runs this after a failed ASSERT too, since that merely returns from the test body.
    // Tests therefore change the separators or the library folder without undoing it themselves;
    // otherwise a comma machine would leak into the next test of the process.
    void TearDown() override {
        halvo::SetLocaleSeparators('.', ',');
        halvo::SetLibraryFolderOverride("");
    }
    // Joins the name to the folder and creates nothing, so "no folder/x.tst" gives a path whose
    // parent does not exist, which the write failure tests depend on.
    std::string Path(const char* file) const { return folder_ / file; }

    // gtest constructs a new fixture object for each test, so a plain member is enough to keep
    // files of one test out of the next.
    testing_support::TempFolder folder_;
};

// ---- The text of fields and files ----

TEST_F(FileStreamTest, CommaMachineWritesItsSeparatorAndNumbers) {
    // Has to come before Initialise and AddField, because both write text that depends on the
    // machine: the [DEC SEP] field and the number 1.2 as "1,2".
    halvo::SetLocaleSeparators(',', '.');
    CFileStream stream;
    stream.Initialise("VERSION 2");
    stream.AddField("item4", Value(List({1.2, "elephant"})));
    const std::string expected =
        "[DEC SEP]\t,\r\n[FILEVERSION]\tVERSION 2\r\n[item4]\t1,2\telephant\r\n";
    EXPECT_EQ(stream.GetContents(), expected);
    ASSERT_TRUE(stream.FileWrite(Path("example.tst")));
    // FileWrite puts one more CRLF after the stream's text, so a file ends in a blank line.
    // FileRead takes that break off again.
    EXPECT_EQ(FileBytes(Path("example.tst")), expected + "\r\n");
}

// The line is the expected beginning of the contents, not the whole of them.
struct ValueLineCase {
    const char* name;
    Value values;
    std::string line;
};

class FieldLineTest : public FileStreamTest, public ::testing::WithParamInterface<ValueLineCase> {};

TEST_P(FieldLineTest, WritesEachValueAfterATab) {
    CFileStream stream;
    stream.AddField("f", GetParam().values);
    // The stream was never initialised, so GetContents completes it with version and separator
    // fields after the tested line. Cutting the text to the length of the expected line leaves
    // those out.
    EXPECT_EQ(stream.GetContents().substr(0, GetParam().line.size()), GetParam().line);
}

// Numbers keep 15 significant digits, so 2/3 ends in a rounded 7, and negative zero loses its
// sign. An empty text still writes its tab while an empty array writes none, which keeps the two
// apart in the file. A line break inside a text goes out unescaped, so a field may span several
// lines.
INSTANTIATE_TEST_SUITE_P(
    Values, FieldLineTest,
    ::testing::Values(
        ValueLineCase{"Number", Value(-1000.1), "[f]\t-1000.1\r\n"},
        ValueLineCase{"FifteenDigits", Value(2.0 / 3.0), "[f]\t0.666666666666667\r\n"},
        ValueLineCase{"NegativeZero", Value(-0.0), "[f]\t0\r\n"},
        ValueLineCase{"Boolean", Value(true), "[f]\tTrue\r\n"},
        ValueLineCase{"SingleEmptyValue", Value(""), "[f]\t\r\n"},
        ValueLineCase{"EmptyList", Value(ValueArray()), "[f]\r\n"},
        ValueLineCase{"ListFromZero", Value(List({1.0, "b", 2000.0})), "[f]\t1\tb\t2000\r\n"},
        ValueLineCase{"LineBreakInAText", Value("a\r\nb"), "[f]\ta\r\nb\r\n"}),
    [](const ::testing::TestParamInfo<ValueLineCase>& info) { return info.param.name; });

// Adding a field under an existing name takes the old one out and appends the new one, so [b]
// moves ahead of [a] and the name occurs once.
TEST_F(FileStreamTest, ReplacingAFieldMovesItToTheEnd) {
    CFileStream stream;
    stream.Initialise("VERSION 2");
    stream.AddField("a", 1.0);
    stream.AddField("b", 2.0);
    stream.AddField("a", 3.0);
    EXPECT_EQ(stream.GetContents(),
              "[DEC SEP]\t.\r\n[FILEVERSION]\tVERSION 2\r\n[b]\t2\r\n[a]\t3\r\n");
}

// The search is for the text "[b]" anywhere in the stream, with letter case respected. A value
// that mentions a bracketed name therefore counts as a field of that name, which matters to anyone
// storing free text.
TEST_F(FileStreamTest, FieldExistsWhereverTheBracketedNameOccurs) {
    CFileStream stream;
    stream.SetContents("[a]\tsee [b] here\r\n");
    EXPECT_TRUE(stream.FieldExists("a"));
    EXPECT_TRUE(stream.FieldExists("b"));
    EXPECT_FALSE(stream.FieldExists("A"));
}

// The missing fields go at the end, version first, the reverse of the order Initialise gives them.
// The second call must return the same text: completing the contents twice would duplicate both
// fields.
TEST_F(FileStreamTest, ContentsGainTheVersionThenTheSeparatorWhenMissing) {
    CFileStream stream;
    stream.Initialise("Data 4.1");
    stream.SetContents("[a]\t1\r\n");
    EXPECT_EQ(stream.GetContents(), "[a]\t1\r\n[FILEVERSION]\tData 4.1\r\n[DEC SEP]\t.\r\n");
    EXPECT_EQ(stream.GetContents(), "[a]\t1\r\n[FILEVERSION]\tData 4.1\r\n[DEC SEP]\t.\r\n");
}

// A [FILEVERSION] in the new contents replaces the version given to Initialise. That is why Data
// 3.0 passes the check without being listed as compatible, and why later contents without a
// version are completed with 3.0 instead of 4.1.
TEST_F(FileStreamTest, SetContentsTakesTheStreamsVersion) {
    CFileStream stream;
    stream.Initialise("Data 4.1");
    stream.SetContents("[FILEVERSION]\tData 3.0\r\n[a]\t1\r\n");
    EXPECT_TRUE(stream.IsCompatibleVersion(true));
    stream.SetContents("[a]\t1\r\n");
    EXPECT_EQ(stream.GetContents(), "[a]\t1\r\n[FILEVERSION]\tData 3.0\r\n[DEC SEP]\t.\r\n");
}

// ---- Reading values ----

// Stream used by the read cases: one number, a text number, a word and lists.
const char* const kReadStream =
    "[DEC SEP]\t.\r\n"
    "[item1]\t1.2\r\n"
    "[item3]\telephant\r\n"
    "[three]\t1.1\t1.2\t1.3\r\n"
    "[words]\ta\tb\t1.2\r\n"
    "[gap]\ta\t\tc\r\n"
    "[lead]\t\tb\r\n"
    "[trail]\ta\t\r\n"
    "[cut]\tx[y\r\n"
    "[open]\t[y\r\n";

// An empty list selects the single text as the expectation, so a row cannot ask for an empty
// array.
struct StringReadCase {
    const char* name;
    const char* field;
    Value defaults;
    std::vector<std::string> list;  // empty: a single text
    std::string single;
};

class GetFieldStringTest : public FileStreamTest,
                           public ::testing::WithParamInterface<StringReadCase> {};

// One value comes back as a plain text and several as an array, so callers have to look at the
// kind before using the result. Both branches assert the kind first, since Text() and Array() each
// suit just one of them.
TEST_P(GetFieldStringTest, GivesOneTextOrAListFromZero) {
    const StringReadCase& c = GetParam();
    CFileStream stream;
    stream.SetContents(kReadStream);
    const Value got = stream.GetFieldString(c.field, c.defaults);
    if (c.list.empty()) {
        ASSERT_TRUE(got.IsText());
        EXPECT_EQ(got.Text(), c.single);
    } else {
        ASSERT_TRUE(got.IsArray());
        EXPECT_EQ(got.Array().LBound(), 0);
        EXPECT_EQ(Texts(got), c.list);
    }
}

// Four entries against the three items of [words] and [gap], so whatever appears at index 3 can
// come from the defaults alone.
const Value kFourWords(List({"AA", "BB", "CC", "DD"}));

// Defaults fill by index: [gap] holds "a", "", "c", so index 1 becomes "BB" and index 3 "DD". A
// single default does not reach index 1, which stays empty. An empty item at either end is
// dropped, and as [lead] and [trail] then have one value left, they give a text instead of an
// array. A bracket ends the value, so [cut] gives "x", while [open] has nothing before its bracket
// and takes the default.
INSTANTIATE_TEST_SUITE_P(
    Fields, GetFieldStringTest,
    ::testing::Values(
        StringReadCase{"OneValue", "item3", Value::Missing(), {}, "elephant"},
        StringReadCase{
            "ListFilledUpFromDefaults", "words", kFourWords, {"a", "b", "1.2", "DD"}, ""},
        StringReadCase{
            "EmptyItemTakesDefaultOfItsIndex", "gap", kFourWords, {"a", "BB", "c", "DD"}, ""},
        StringReadCase{
            "EmptyItemStaysWithoutDefaults", "gap", Value::Missing(), {"a", "", "c"}, ""},
        StringReadCase{"SingleDefaultOnlyForTheFirstItem", "gap", Value("Q"), {"a", "", "c"}, ""},
        StringReadCase{"OneValueIgnoresListDefaults", "item3", kFourWords, {}, "elephant"},
        StringReadCase{
            "AbsentGivesTheDefaultsAsTheyAre", "none", kFourWords, {"AA", "BB", "CC", "DD"}, ""},
        StringReadCase{"AbsentWithoutDefaultsIsEmptyText", "none", Value::Missing(), {}, ""},
        StringReadCase{"EmptyValueAtTheStartIsLost", "lead", Value::Missing(), {}, "b"},
        StringReadCase{"EmptyValueAtTheEndIsLost", "trail", Value::Missing(), {}, "a"},
        StringReadCase{"BracketEndsTheValue", "cut", Value::Missing(), {}, "x"},
        StringReadCase{"ValueBeginningWithBracketIsEmpty", "open", Value("dflt"), {}, "dflt"}),
    [](const ::testing::TestParamInfo<StringReadCase>& info) { return info.param.name; });

// As with the texts, an empty list means that the single number is expected; otherwise the single
// number is ignored.
struct NumberReadCase {
    const char* name;
    const char* field;
    Value defaults;
    std::vector<double> list;  // empty: a single number
    double single;
};

class GetFieldNumberTest : public FileStreamTest,
                           public ::testing::WithParamInterface<NumberReadCase> {};

TEST_P(GetFieldNumberTest, GivesOneNumberOrAListFromZero) {
    const NumberReadCase& c = GetParam();
    CFileStream stream;
    stream.SetContents(kReadStream);
    const Value got = stream.GetFieldNumber(c.field, c.defaults);
    if (c.list.empty()) {
        // Checks the kind as well as the amount, so a text that merely reads as 1.2 would not
        // pass.
        ASSERT_EQ(got.GetKind(), Value::Kind::Double);
        EXPECT_EQ(got.ToDouble(), c.single);
    } else {
        ASSERT_TRUE(got.IsArray());
        EXPECT_EQ(Numbers(got), c.list);
    }
}

// The fourth number fills index 3 of the three-item fields. The first three differ from what the
// fields hold, so a default used in the wrong place shows.
const Value kOneToFour(ValueArray::FromDoubles({1, 2, 3, 4}));

// Defaults stand in for absent items, not for unreadable ones: "a" and "b" in [words] read as 0
// although the defaults offer 1 and 2 there. A default that is no number does no harm while the
// field exists, because [item1] still gives 1.2 with "q" as its default.
INSTANTIATE_TEST_SUITE_P(
    Fields, GetFieldNumberTest,
    ::testing::Values(
        NumberReadCase{"OneNumber", "item1", Value::Missing(), {}, 1.2},
        NumberReadCase{"TextDefaultUnused", "item1", Value("q"), {}, 1.2},
        NumberReadCase{"ListFilledUpFromDefaults", "three", kOneToFour, {1.1, 1.2, 1.3, 4}, 0},
        NumberReadCase{"WordReadsAsZero", "words", kOneToFour, {0, 0, 1.2, 4}, 0},
        NumberReadCase{"AbsentGivesTheDefault", "none", Value(-3.0), {}, -3},
        NumberReadCase{
            "AbsentGivesTheDefaultList", "none", Value(ValueArray::FromDoubles({5, 6})), {5, 6}, 0},
        NumberReadCase{"AbsentWithoutDefaultIsZero", "none", Value::Missing(), {}, 0}),
    [](const ::testing::TestParamInfo<NumberReadCase>& info) { return info.param.name; });

struct SeparatorCase {
    const char* name;
    char localSeparator;
    char localThousands;
};

// Each row plays a machine with its own separators, while the file read stays the same.
class CommaFileTest : public FileStreamTest, public ::testing::WithParamInterface<SeparatorCase> {};

// The separator that counts is the one the file names in [DEC SEP], not the machine's. With a
// full-stop machine "12345,6" must not be taken for a grouped 123456, and on both machines it has
// to give 12345.6.
TEST_P(CommaFileTest, ReadsTheSameNumbersOnEveryMachine) {
    halvo::SetLocaleSeparators(GetParam().localSeparator, GetParam().localThousands);
    WriteBytes(Path("comma.txt"),
               "[DEC SEP]\t,\r\n[ONE]\t12345,6\r\n[TWO]\t0,123\r\n[THREE]\t1\r\n"
               "[EXP]\t-1,5E-05\r\n\r\n");
    CFileStream read;
    ASSERT_TRUE(read.FileRead(Path("comma.txt")));
    // The default 2.0 differs from all four expected numbers, so a field that was not found cannot
    // pass by accident.
    EXPECT_EQ(read.GetFieldNumber("ONE", 2.0).ToDouble(), 12345.6);
    EXPECT_EQ(read.GetFieldNumber("TWO", 2.0).ToDouble(), 0.123);
    EXPECT_EQ(read.GetFieldNumber("THREE", 2.0).ToDouble(), 1.0);
    EXPECT_EQ(read.GetFieldNumber("EXP", 2.0).ToDouble(), -1.5e-5);

    // The same stream built in memory: the separator is looked up on the first number.
    CFileStream built;
    built.Initialise("VERSION 2");
    // Initialise has already written the machine's own separator, and this replaces it. The
    // numbers are given as texts and so go in with their commas unchanged on either machine.
    built.AddField("DEC SEP", ",");
    built.AddField("ONE", "12345,6");
    built.AddField("TWO", "0,123");
    built.AddField("THREE", "1");
    EXPECT_EQ(built.GetFieldNumber("ONE", 2.0).ToDouble(), 12345.6);
    EXPECT_EQ(built.GetFieldNumber("TWO", 2.0).ToDouble(), 0.123);
    EXPECT_EQ(built.GetFieldNumber("THREE", 2.0).ToDouble(), 1.0);
}

INSTANTIATE_TEST_SUITE_P(Machines, CommaFileTest,
                         ::testing::Values(SeparatorCase{"FullStop", '.', ','},
                                           SeparatorCase{"Comma", ',', '.'}),
                         [](const ::testing::TestParamInfo<SeparatorCase>& info) {
                             return info.param.name;
                         });

// The opposite direction: here the full stop is the machine's thousands separator, yet the file's
// [DEC SEP] must still make it the decimal one.
TEST_F(FileStreamTest, FullStopFileReadsOnACommaMachine) {
    WriteBytes(Path("stop.txt"), "[DEC SEP]\t.\r\n[ONE]\t12345.6\r\n");
    halvo::SetLocaleSeparators(',', '.');
    CFileStream read;
    ASSERT_TRUE(read.FileRead(Path("stop.txt")));
    EXPECT_EQ(read.GetFieldNumber("ONE").ToDouble(), 12345.6);
}

TEST_F(FileStreamTest, ShortDefaultsWithAnEmptyItemPastTheirEndShowTheSubFieldMessage) {
    // Has to be in place before the stream is used, so that the message lands here for inspection.
    testing_support::MessageCapture capture;
    CFileStream stream;
    stream.SetContents("[gap]\ta\t\tc\r\n");
    // The one default covers index 0, but the empty item of [gap] is at index 1, past the end of
    // the defaults. The whole read then fails: the caller gets an Empty value, not the items that
    // were readable.
    EXPECT_TRUE(stream.GetFieldString("gap", Value(List({"X"}))).IsEmpty());
    // An ASSERT, because the lines below index the first message.
    ASSERT_EQ(capture.Messages().size(), 1u);
    EXPECT_EQ(capture.Messages()[0].prompt, "An error occurred while getting sub field:  3");
    EXPECT_EQ(capture.Messages()[0].style, halvo::kMsgExclamation);
    EXPECT_EQ(capture.Messages()[0].title, kExclamationTitle);
}

// Absent text fields hand their defaults back as they are, but number defaults have to start at
// index 0. With bounds 1 to 2 the subscript error reaches the caller as an exception instead of a
// message, so code that passes defaults has to keep them zero-based.
TEST_F(FileStreamTest, NumberDefaultsNotFromZeroRaiseForAnAbsentField) {
    CFileStream stream;
    ValueArray fromOne = ValueArray::OneD(1, 2);
    fromOne(1) = 1.0;
    fromOne(2) = 2.0;
    try {
        stream.GetFieldNumber("none", Value(fromOne));
        // Reached when the call returns normally; without it a missing error would let the test
        // pass.
        FAIL() << "no error raised";
    } catch (const halvo::Error& e) {
        EXPECT_EQ(e.Number(), halvo::kErrSubscript);
    }
}

// AddField removes the old field before it turns the new value into text. When that second step
// fails, the old value of [a] is already gone, so a caller cannot count on it surviving. Other
// fields are untouched.
TEST_F(FileStreamTest, ValueThatCannotBeWrittenLeavesTheOldFieldRemoved) {
    testing_support::MessageCapture capture;
    CFileStream stream;
    stream.SetContents("[a]\t1\r\n[b]\t2\r\n");
    // An array as an item of an array has no text form in a field line, which makes the value
    // impossible to write.
    ValueArray nested = ValueArray::OneD(0, 0);
    nested(0) = Value(List({1.0}));
    stream.AddField("a", Value(nested));
    EXPECT_EQ(capture.Prompts(), std::vector<std::string>{
                                     "An error occurred while adding field: a to the filestream"});
    EXPECT_EQ(capture.Messages()[0].title, kExclamationTitle);
    EXPECT_FALSE(stream.FieldExists("a"));
    EXPECT_EQ(stream.GetFieldString("b").Text(), "2");
}

// ---- Files ----

TEST_F(FileStreamTest, WrittenFileReadsBackAsTheSameStream) {
    CFileStream written;
    written.Initialise("Data 4.1", {"Data 4.0"});
    // The text is split after \xBC because a hex escape takes in all the hex digits that follow,
    // and the "b" and "e" of "ber" are such digits.
    written.AddField("Description",
                     "Front \xC3\xBC"
                     "ber 5\xE2\x82\xAC");
    written.AddField("Notes", "line one\r\nline two");
    written.AddField("Points", Value(List({1.5, -20.25, 0.0})));
    ASSERT_TRUE(written.FileWrite(Path("round.tst")));
    const std::string bytes = FileBytes(Path("round.tst"));
    // On disk each of these characters is a single byte: the two bytes C3 BC become FC and the
    // three bytes E2 82 AC become 80.
    EXPECT_NE(bytes.find("Front \xFC"
                         "ber 5\x80"),
              std::string::npos);
    // One break ends the last field and the other is the one FileWrite adds.
    EXPECT_TRUE(bytes.ends_with("\r\n\r\n"));

    CFileStream read;
    // Starts with other text to show that FileRead replaces the string instead of adding to it.
    std::string handedBack = "old";
    ASSERT_TRUE(read.FileRead(Path("round.tst"), &handedBack));
    EXPECT_EQ(read.GetContents(), written.GetContents());
    EXPECT_EQ(handedBack, written.GetContents());
    EXPECT_EQ(read.GetFieldString("Notes").Text(), "line one\r\nline two");
}

struct TrailingBreakCase {
    const char* name;
    std::string bytes;
    std::string stream;
};

class FileReadEndTest : public FileStreamTest,
                        public ::testing::WithParamInterface<TrailingBreakCase> {};

// The order matters: a line feed is looked for first, then a carriage return, each at most once.
// For a written file that removes exactly the break FileWrite added.
TEST_P(FileReadEndTest, DropsOneLineFeedThenOneCarriageReturn) {
    WriteBytes(Path("end.txt"), GetParam().bytes);
    CFileStream read;
    std::string text;
    ASSERT_TRUE(read.FileRead(Path("end.txt"), &text));
    // Compares the text handed back instead of GetContents, which would add version and separator
    // fields to these short streams.
    EXPECT_EQ(text, GetParam().stream);
}

// "\r\n\r\n" loses its last two bytes and keeps the field's own break. With "\n\r" the last byte
// is no line feed, so the first step does nothing, the second takes the carriage return, and the
// line feed stays because that step is already over. An empty file reads successfully and gives an
// empty text, unlike a missing one.
INSTANTIATE_TEST_SUITE_P(
    Ends, FileReadEndTest,
    ::testing::Values(TrailingBreakCase{"WrittenFile", "[a]\t1\r\n\r\n", "[a]\t1\r\n"},
                      TrailingBreakCase{"CrLf", "[a]\t1\r\n", "[a]\t1"},
                      TrailingBreakCase{"LfOnly", "[a]\t1\n", "[a]\t1"},
                      TrailingBreakCase{"CrOnly", "[a]\t1\r", "[a]\t1"},
                      TrailingBreakCase{"LfCrKeepsTheLf", "[a]\t1\n\r", "[a]\t1\n"},
                      TrailingBreakCase{"NoBreak", "[a]\t1", "[a]\t1"},
                      TrailingBreakCase{"EmptyFile", "", ""}),
    [](const ::testing::TestParamInfo<TrailingBreakCase>& info) { return info.param.name; });

// A missing file, a path ending in a slash and the folder itself all give false without an
// exception. The caller's string is emptied even so, while the stream keeps the contents it had,
// so the two no longer agree after a failed read.
TEST_F(FileStreamTest, MissingFileReadsNothingAndSaysNothing) {
    CFileStream stream;
    stream.SetContents("[a]\t1\r\n");
    std::string text = "old";
    EXPECT_FALSE(stream.FileRead(Path("missing.txt"), &text));
    EXPECT_FALSE(stream.FileRead(folder_.Path() + "/", &text));
    EXPECT_FALSE(stream.FileRead(folder_.Path(), &text));
    EXPECT_EQ(text, "");
    // Seven characters are the length of the one field; what follows them is the completion that
    // GetContents adds.
    EXPECT_EQ(stream.GetContents().substr(0, 7), "[a]\t1\r\n");
}

// The file is written through a path with a backslash and found through one with a slash, which
// shows that the backslash became a separator and not part of a file name.
TEST_F(FileStreamTest, BackslashesSeparateFolders) {
    CFileStream written;
    written.Initialise("V 1");
    ASSERT_TRUE(written.FileWrite(folder_.Path() + "\\back.tst"));
    CFileStream read;
    EXPECT_TRUE(read.FileRead(Path("back.tst")));
}

// A read that fails returns false, but a write that fails throws, so callers of FileWrite need a
// handler besides testing its result. The description carries the path as the caller gave it,
// followed by the cause.
TEST_F(FileStreamTest, WriteFailureRaisesWithThePath) {
    CFileStream stream;
    stream.Initialise("V 1");
    const std::string path = Path("no folder/x.tst");
    try {
        stream.FileWrite(path);
        FAIL() << "no error raised";
    } catch (const halvo::Error& e) {
        EXPECT_EQ(e.Number(), 76);
        EXPECT_EQ(e.Source(), "CFileStream.FileWrite");
        EXPECT_EQ(e.Description(), "An error occurred while writing file: " + path +
                                       "\r\nError was: Path not found");
    }
}

TEST_F(FileStreamTest, AppendAddsTheStreamToTheEnd) {
    CFileStream stream;
    stream.Initialise("V 1");
    ASSERT_TRUE(stream.FileWrite(Path("log.tst")));
    // The second argument selects appending; the first write, without it, creates the file.
    ASSERT_TRUE(stream.FileWrite(Path("log.tst"), true));
    // Each write ends with its own extra break, so the appended file is the same block twice, with
    // a blank line between the two streams.
    const std::string once = stream.GetContents() + "\r\n";
    EXPECT_EQ(FileBytes(Path("log.tst")), once + once);
}

TEST_F(FileStreamTest, AppendToAPipeIsRefusedAtOnce) {
    // Appending reads the old bytes first: a pipe has none and would block that read for as
    // long as nothing writes to it.
    const std::string path = Path("pipe.tst");
    // Owner-only permissions still let the test process open the pipe, so a refusal comes from its
    // being a pipe and not from access rights.
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    CFileStream stream;
    stream.Initialise("V 1");
    // The append runs on a thread of its own so that a blocked read can be noticed here. The
    // lambda uses stream and path by reference, and a future from std::async waits in its
    // destructor, so neither can go away while the thread still needs it.
    auto append = std::async(std::launch::async, [&stream, &path] {
        try {
            (void)stream.FileWrite(path, true);
            // Zero marks an append that raised nothing, which the final check tells apart from an
            // error number.
            return 0;
        } catch (const halvo::Error& e) {
            return static_cast<int>(e.Number());
        }
    });
    // The limit is generous because it is only used up when the append hangs; a refusal makes the
    // wait end at once.
    if (append.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
        // A writer that comes and goes lets the blocked read end, and the test with it.
        ::close(::open(path.c_str(), O_WRONLY | O_NONBLOCK));
        // Has to finish before FAIL() returns from the test, since destroying the future would
        // wait for the same thread anyway.
        append.wait();
        FAIL() << "the append waited for the pipe";
    }
    EXPECT_EQ(append.get(), 75);
}

// ---- Windows-1252 on disk ----

TEST_F(FileStreamTest, EveryByteAboveAsciiSurvivesReadAndWrite) {
    // The separator and version fields are already there, so nothing is added on writing and the
    // two files can be compared byte for byte.
    std::string bytes = "[DEC SEP]\t.\r\n[FILEVERSION]\tV 1\r\n[all]\t";
    // Covers all 128 upper bytes, including the few to which Windows-1252 assigns no character.
    // Those have to pass through UTF-8 in memory and come back as the same byte too.
    for (int b = 0x80; b < 0x100; ++b) {
        bytes += static_cast<char>(b);
    }
    // One break for the field and one that reading drops and writing puts back.
    bytes += "\r\n\r\n";
    WriteBytes(Path("in.txt"), bytes);
    CFileStream stream;
    ASSERT_TRUE(stream.FileRead(Path("in.txt")));
    ASSERT_TRUE(stream.FileWrite(Path("out.txt")));
    EXPECT_EQ(FileBytes(Path("out.txt")), bytes);
}

// One character outside ASCII at any place within eight bytes, across their bounds too,
// makes the whole file Windows-1252.
TEST_F(FileStreamTest, OneCharacterAboveAsciiAnywhereIsConverted) {
    // Each step moves the character one byte further, so sixteen steps pass every position within
    // a group of eight twice, wherever the field's value happens to begin.
    for (std::size_t place = 0; place < 16; ++place) {
        SCOPED_TRACE(place);
        CFileStream stream;
        stream.Initialise("V 1");
        // The degree sign takes two bytes in memory and one on disk, so at some places its bytes
        // fall into two different groups.
        stream.AddField("NAME", std::string(place, 'x') + "\xC2\xB0");
        const std::string contents = stream.GetContents();
        ASSERT_TRUE(stream.FileWrite(Path("one.tst")));
        EXPECT_EQ(FileBytes(Path("one.tst")), halvo::Utf8ToWindows1252(contents) + "\r\n");
    }
}

// Text and readBack are UTF-8, bytes is what the file must hold. The two texts differ where a
// character cannot be kept.
struct EncodingCase {
    const char* name;
    std::string text;
    std::string bytes;
    std::string readBack;
};

class Windows1252Test : public FileStreamTest,
                        public ::testing::WithParamInterface<EncodingCase> {};

// A character outside the code page, such as the arrow with its three bytes, becomes one "?", and
// so does a byte that is not valid UTF-8. The loss is permanent: reading gives "a?b", and no
// message or error reports it here.
TEST_P(Windows1252Test, WritesOneByteForEachCharacter) {
    CFileStream written;
    written.AddField("f", GetParam().text);
    ASSERT_TRUE(written.FileWrite(Path("enc.txt")));
    // Only the beginning is compared, because the written file is completed with the version and
    // separator fields.
    EXPECT_TRUE(FileBytes(Path("enc.txt")).starts_with("[f]\t" + GetParam().bytes + "\r\n"));
    CFileStream read;
    ASSERT_TRUE(read.FileRead(Path("enc.txt")));
    EXPECT_EQ(read.GetFieldString("f").Text(), GetParam().readBack);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Characters, Windows1252Test,
    ::testing::Values(
        EncodingCase{"Latin1Letters", "\xC3\x9C" "berh\xC3\xB6hung", "\xDC" "berh\xF6hung",
                     "\xC3\x9C" "berh\xC3\xB6hung"},
        EncodingCase{"Euro", "5\xE2\x82\xAC", "5\x80", "5\xE2\x82\xAC"},
        EncodingCase{"Degree", "90\xC2\xB0", "90\xB0", "90\xC2\xB0"},
        EncodingCase{"OutsideTheCodePage", "a\xE2\x86\x92" "b", "a?b", "a?b"},
        EncodingCase{"InvalidUtf8", "a\xFF" "b", "a?b", "a?b"}),
    [](const ::testing::TestParamInfo<EncodingCase>& info) { return info.param.name; });
// clang-format on

// ---- Tables ----

ValueArray Table2d(std::vector<std::vector<double>> rows) {
    // The number of columns is taken from the first row. Callers have to pass at least one row,
    // and no row may be longer than the first; a shorter one would leave its last cells Empty.
    ValueArray table = ValueArray::TwoD(0, static_cast<std::int32_t>(rows.size()) - 1, 0,
                                        static_cast<std::int32_t>(rows[0].size()) - 1);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        for (std::size_t j = 0; j < rows[i].size(); ++j) {
            table(static_cast<std::int32_t>(i), static_cast<std::int32_t>(j)) = rows[i][j];
        }
    }
    return table;
}

TEST_F(FileStreamTest, TwoByTwoTableText) {
    CFileStream stream;
    stream.Initialise("V 1");
    ASSERT_TRUE(stream.AddTable2d("T", Value(Table2d({{1, 2}, {3, 0}}))));
    // The table's field line ends right after its tab, and each row follows on a line of its own
    // with tabs between the cells. The row lines carry no name, so they belong to the field until
    // the next bracket.
    EXPECT_EQ(stream.GetContents(),
              "[DEC SEP]\t.\r\n[FILEVERSION]\tV 1\r\n[T]\t\r\n1\t2\r\n3\t0\r\n");
    const Value back = stream.GetTable2d("T");
    ASSERT_TRUE(back.IsArray());
    EXPECT_EQ(back.Array().UBound(1), 1);
    EXPECT_EQ(back.Array().UBound(2), 1);
    EXPECT_EQ(Numbers(back), (std::vector<double>{1, 2, 3, 0}));
}

TEST_F(FileStreamTest, TableWithEmptyFirstRowAndColumnSurvivesAFile) {
    // Row 0 and column 0 are left unset, since the loops below fill from 1.
    ValueArray table = ValueArray::TwoD(0, 4, 0, 3);
    const double cells[4][3] = {
        {0, 0, 0}, {-1000.1, -2000, -1000.1}, {1000.1, 2000, 1000.1}, {0.123, 0, 0.123}};
    for (std::int32_t i = 1; i <= 4; ++i) {
        for (std::int32_t j = 1; j <= 3; ++j) {
            table(i, j) = cells[i - 1][j - 1];
        }
    }
    CFileStream written;
    written.Initialise("none");
    ASSERT_TRUE(written.AddTable2d("TABLE", Value(table)));
    // A field after the table shows that reading the table stops at the next bracket, and that
    // this field is still found behind it.
    written.AddField("DESCRIPTION1", "description1");
    ASSERT_TRUE(written.FileWrite(Path("table.tst")));
    CFileStream read;
    ASSERT_TRUE(read.FileRead(Path("table.tst")));
    const Value back = read.GetTable2d("TABLE");
    ASSERT_TRUE(back.IsArray());
    ASSERT_EQ(back.Array().UBound(1), 4);
    ASSERT_EQ(back.Array().UBound(2), 3);
    for (std::int32_t i = 0; i <= 4; ++i) {
        for (std::int32_t j = 0; j <= 3; ++j) {
            // Cells that were Empty come back as the number 0: the file has no way to mark a cell
            // as unset.
            EXPECT_EQ(back.Array()(i, j).ToDouble(), i == 0 || j == 0 ? 0.0 : cells[i - 1][j - 1])
                << i << "," << j;
        }
    }
    EXPECT_EQ(read.GetFieldString("DESCRIPTION1").Text(), "description1");
}

TEST_F(FileStreamTest, ThreeDimensionalTableKeepsItsPagesFromOne) {
    ValueArray table = ValueArray::ThreeD(0, 2, 0, 1, 0, 3);
    for (std::int32_t i = 0; i <= 2; ++i) {
        for (std::int32_t j = 0; j <= 1; ++j) {
            for (std::int32_t k = 0; k <= 3; ++k) {
                // Gives each cell a number that tells its place: row 2, column 1 on page 1 is 100
                // + 20 + 1 + 0.5 = 121.5. Swapped indices would therefore show.
                table(i, j, k) = 100.0 * k + 10.0 * i + j + 0.5;
            }
        }
    }
    CFileStream stream;
    ASSERT_TRUE(stream.AddTable3d("LATERAL FORCE DATA", Value(table)));
    // The array has a page 0, but writing starts at page 1 and skips it without a message, so
    // callers must keep nothing there that has to survive.
    EXPECT_FALSE(stream.FieldExists("LATERAL FORCE DATA PAGE 0"));
    EXPECT_TRUE(stream.FieldExists("LATERAL FORCE DATA PAGE 3"));
    EXPECT_EQ(stream.GetTable2d("LATERAL FORCE DATA PAGE 1").Array()(2, 1).ToDouble(), 121.5);

    // The last row, column and page have to be given, as the pages are separate fields and nothing
    // in the stream records how many belong together.
    const Value back = stream.GetTable3d("LATERAL FORCE DATA", 2, 1, 3);
    ASSERT_TRUE(back.IsArray());
    for (std::int32_t i = 0; i <= 2; ++i) {
        for (std::int32_t j = 0; j <= 1; ++j) {
            // Page 0 exists in the result but stays unset, so its cells are Empty and not 0.
            EXPECT_TRUE(back.Array()(i, j, 0).IsEmpty());
            for (std::int32_t k = 1; k <= 3; ++k) {
                EXPECT_EQ(back.Array()(i, j, k).ToDouble(), table(i, j, k).ToDouble());
            }
        }
    }
}

TEST_F(FileStreamTest, ThreeDimensionalTableEndsLimitWhatIsWritten) {
    ValueArray table = ValueArray::ThreeD(0, 2, 0, 2, 0, 3);
    CFileStream stream;
    // The ends are last indices, not counts: rows 0 to 1, columns 0 to 1 and pages 1 to 2,
    // although the array reaches 2, 2 and 3.
    ASSERT_TRUE(stream.AddTable3d("T", Value(table), 1, 1, 2));
    EXPECT_TRUE(stream.FieldExists("T PAGE 2"));
    EXPECT_FALSE(stream.FieldExists("T PAGE 3"));
    const Value page = stream.GetTable2d("T PAGE 1");
    ASSERT_TRUE(page.IsArray());
    EXPECT_EQ(page.Array().UBound(1), 1);
    EXPECT_EQ(page.Array().UBound(2), 1);
}

// Compares the pages with tables added one by one under the names the pages get, so both ways of
// writing have to format cells alike.
TEST_F(FileStreamTest, EachPageIsWrittenAsTheTableOfItsCells) {
    // Cells of every kind a page may hold, each written as a table writes it.
    const Value cells[] = {Value(0.125),          Value(std::int32_t{-7}),
                           Value("1.50"),         Value(),
                           Value(1e-50),          Value(2.5f),
                           Value(-1234.56789),    Value(1e20),
                           Value(std::int16_t{3})};
    ValueArray table = ValueArray::ThreeD(0, 2, 0, 2, 1, 2);
    for (std::int32_t page = 1; page <= 2; ++page) {
        for (std::int32_t i = 0; i <= 2; ++i) {
            for (std::int32_t j = 0; j <= 2; ++j) {
                // For a fixed page 3 * i + j runs from 0 to 8, so each of the nine cells occurs
                // once a page, shifted by the page number. Page 1 starts at index 1, the -7, and
                // ends at index 0, the 0.125.
                table(i, j, page) = cells[(3 * i + j + page) % 9];
            }
        }
    }
    CFileStream pages;
    ASSERT_TRUE(pages.AddTable3d("T", Value(table)));
    CFileStream sheets;
    for (std::int32_t page = 1; page <= 2; ++page) {
        ValueArray sheet = ValueArray::TwoD(0, 2, 0, 2);
        for (std::int32_t i = 0; i <= 2; ++i) {
            for (std::int32_t j = 0; j <= 2; ++j) {
                sheet(i, j) = table(i, j, page);
            }
        }
        ASSERT_TRUE(sheets.AddTable2d("T PAGE " + halvo::GeneralText(page), Value(sheet)));
    }
    // In the text of page 1 below, a text that reads as a number keeps its spelling, "1.50". The
    // Empty cell becomes 0, and so does 1e-50, which is too small for single precision.
    EXPECT_EQ(pages.GetContents(), sheets.GetContents());
    EXPECT_NE(pages.GetContents().find(
                  "[T PAGE 1]\t\r\n-7\t1.50\t0\r\n0\t2.5\t-1234.56789\r\n1E+20\t3\t0.125\r\n"),
              std::string::npos);
}

// A table of numbers is written as the array of the same doubles would be, page by page,
// and takes the place of an earlier field of its name as that does.
TEST_F(FileStreamTest, NumberTablesAreWrittenAsArraysOfTheirDoubles) {
    // Includes both zeros and amounts near and below the limits of single precision, where two
    // ways of formatting would most easily disagree.
    const double numbers[] = {0.125, 1e-50, -1234.56789, 1e20, 0.0, -0.0, 2.5, 1e38, -3e-38};
    halvo::NumberTable table(2, 2, 2);
    ValueArray cells = ValueArray::ThreeD(0, 2, 0, 2, 1, 2);
    for (std::int32_t page = 1; page <= 2; ++page) {
        for (std::int32_t i = 0; i <= 2; ++i) {
            for (std::int32_t j = 0; j <= 2; ++j) {
                // Filled with the same shifting index as above, so each page holds all nine
                // numbers in another order.
                table(i, j, page) = numbers[(3 * i + j + page) % 9];
                // Copied from the table and not from the list of numbers, so both sides hold
                // exactly what the table stores.
                cells(i, j, page) = table(i, j, page);
            }
        }
    }
    ValueArray firstPage = ValueArray::TwoD(0, 2, 0, 2);
    for (std::int32_t i = 0; i <= 2; ++i) {
        for (std::int32_t j = 0; j <= 2; ++j) {
            firstPage(i, j) = table(i, j);
        }
    }
    // Holds an earlier [T] and an earlier second page of P, with [X] between them. Both old fields
    // have to give way, and the position of the new ones has to be the same in both streams.
    const std::string before = "[T]\t\r\nold\r\n[X]\t1\r\n[P PAGE 2]\tstale\r\n";
    CFileStream numbersStream;
    numbersStream.SetContents(before);
    ASSERT_TRUE(numbersStream.AddTable2d("T", table));
    ASSERT_TRUE(numbersStream.AddTable3d("P", table));
    CFileStream valuesStream;
    valuesStream.SetContents(before);
    ASSERT_TRUE(valuesStream.AddTable2d("T", Value(firstPage)));
    ASSERT_TRUE(valuesStream.AddTable3d("P", Value(cells)));
    EXPECT_EQ(numbersStream.GetContents(), valuesStream.GetContents());
    EXPECT_EQ(numbersStream.GetContents().find("stale"), std::string::npos);
}

// ---- A table of numbers written page by page to the file ----

// Three pages of zeros, negatives, numbers below and near the 32-bit range and large ones.
halvo::NumberTable MixedPages() {
    const double numbers[] = {0.0, -0.0, -1234.56789, 1e-50, 1.5e-38, 1e20, 3e38, -2.5, 7.0};
    // The constructor takes the last row and column, counted from 0, and the number of pages,
    // counted from 1, as the loops below show.
    halvo::NumberTable table(2, 3, 3);
    for (std::int32_t page = 1; page <= 3; ++page) {
        for (std::int32_t i = 0; i <= 2; ++i) {
            for (std::int32_t j = 0; j <= 3; ++j) {
                // A page has twelve cells and 4 * i + j runs from 0 to 11 in it, so all nine
                // numbers occur on every page. The step of two a page makes the pages differ, so
                // pages written in the wrong order would show.
                table(i, j, page) = numbers[(4 * i + j + 2 * page) % 9];
            }
        }
    }
    return table;
}

// The rows vary what stands before the table, because the streamed file has to match in the fields
// ahead of the pages, those the pages replace and those that follow them.
struct StreamedTableCase {
    const char* name;
    std::string contents;  // the stream before the table
    std::string tableName;
};

class StreamedTableTest : public FileStreamTest,
                          public ::testing::WithParamInterface<StreamedTableCase> {};

// The file is the one the pages added to the stream and then written make, and the stream
// is left as that leaves it, without the pages.
TEST_P(StreamedTableTest, WritesTheFileThatAddingThePagesWrites) {
    const StreamedTableCase& c = GetParam();
    const halvo::NumberTable table = MixedPages();
    CFileStream added;
    added.SetContents(c.contents);
    ASSERT_TRUE(added.AddTable3d(c.tableName, table));
    ASSERT_TRUE(added.FileWrite(Path("added.txt")));
    CFileStream streamed;
    streamed.SetContents(c.contents);

    // Takes the pages straight to the file without putting them into the stream, which is the
    // difference from the two calls above.
    ASSERT_TRUE(streamed.FileWriteWithTable3d(Path("streamed.txt"), c.tableName, table));

    EXPECT_EQ(FileBytes(Path("streamed.txt")), FileBytes(Path("added.txt")));
    for (const char* page : {" PAGE 1", " PAGE 2", " PAGE 3"}) {
        // Taking the pages out again makes the two streams comparable, and the result true proves
        // that each page had been there.
        EXPECT_TRUE(added.RemoveField(c.tableName + page));
    }
    EXPECT_EQ(streamed.GetContents(), added.GetContents());
    // Two names and no more: a temporary file left behind by the writing would appear here.
    EXPECT_EQ(testing_support::FolderNames(folder_.Path()),
              (std::vector<std::string>{"added.txt", "streamed.txt"}));
}

// In the second row [D PAGE 10] starts like [D PAGE 1] but is no page of a three-page table, so a
// search by the beginning of the name would remove it wrongly. The third row has an empty version
// and no separator field at all. In the last two, text above ASCII stands once in the stream and
// once in the table's own name.
INSTANTIATE_TEST_SUITE_P(
    Streams, StreamedTableTest,
    ::testing::Values(
        StreamedTableCase{"AfterTheFields", "[DEC SEP]\t.\r\n[FILEVERSION]\tV 2\r\n[COUNT]\t3\r\n",
                          "DATA"},
        StreamedTableCase{"EarlierFieldsOfPageNamesGiveWay",
                          "[DEC SEP]\t.\r\n[D PAGE 2]\tstale\r\n[FILEVERSION]\tV 2\r\n"
                          "[D PAGE 1]\t\r\n1\t2\r\n[D PAGE 10]\tkept\r\n",
                          "D"},
        // The version fields a file is completed with follow the pages.
        StreamedTableCase{"VersionFieldsMissingOrEmpty", "[FILEVERSION]\t\r\n[COUNT]\t3\r\n",
                          "DATA"},
        StreamedTableCase{"TextAboveAscii",
                          "[DEC SEP]\t.\r\n[FILEVERSION]\tV 2\r\n[NAME]\tcaf\xC3\xA9\r\n", "DATA"},
        StreamedTableCase{"TableNameAboveAscii", "[DEC SEP]\t.\r\n[FILEVERSION]\tV 2\r\n",
                          "DONN\xC3\x89"
                          "ES"}),
    [](const ::testing::TestParamInfo<StreamedTableCase>& info) { return info.param.name; });

// A page that cannot be made, or a disk that fails part-way through the pages, leaves the
// file at the path as it was and no temporary file beside it.
TEST_F(FileStreamTest, APageOrAWriteThatFailsLeavesTheOldFile) {
    const std::string path = Path("out.txt");
    const std::string oldBytes = "[FILEVERSION]\tV 1\r\n\r\n";
    halvo::NumberTable table = MixedPages();
    CFileStream reference;
    reference.Initialise("V 2");
    ASSERT_TRUE(reference.AddTable3d("DATA", table));
    // The same table built in memory tells at which offset its second page starts. As this text is
    // all ASCII, a character in the stream is a byte in the file and the offset holds for both.
    const std::size_t secondPage = reference.GetContents().find("[DATA PAGE 2]");
    ASSERT_NE(secondPage, std::string::npos);

    {
        SCOPED_TRACE("DiskFullInTheSecondPage");
        // The old file goes to disk before the fault begins, so the fault meets the write under
        // test.
        WriteBytes(path, oldBytes);
        CFileStream stream;
        stream.Initialise("V 2");
        // Places the fault five bytes into the field of page 2, after page 1 has gone out whole.
        // It lives in this block, so the second case below runs without it.
        halvo::ScopedWriteFault full(ENOSPC, secondPage + 5);
        try {
            stream.FileWriteWithTable3d(path, "DATA", table);
            // ADD_FAILURE and not FAIL, which would return from the test and skip the checks of
            // the old file below.
            ADD_FAILURE() << "no error raised";
        } catch (const halvo::Error& e) {
            EXPECT_EQ(e.Number(), 61);
            // The source names FileWrite although the call was FileWriteWithTable3d, so handlers
            // see the same source from both.
            EXPECT_EQ(e.Source(), "CFileStream.FileWrite");
            EXPECT_EQ(e.Description(),
                      "An error occurred while writing file: " + path + "\r\nError was: Disk full");
        }
        EXPECT_EQ(FileBytes(path), oldBytes);
        EXPECT_EQ(testing_support::FolderNames(folder_.Path()),
                  std::vector<std::string>{"out.txt"});
    }
    {
        SCOPED_TRACE("CellBeyondTheSingleRangeOnTheSecondPage");
        // Far beyond single precision, and on page 2, so that page 1 has already been made when
        // the failure comes.
        table(1, 2, 2) = 1e300;
        testing_support::MessageCapture capture;
        CFileStream stream;
        stream.Initialise("V 2");
        // A cell that cannot be written ends in a message and false, where the full disk threw.
        // Callers have to deal with both, and in both cases the old file stays.
        EXPECT_FALSE(stream.FileWriteWithTable3d(path, "DATA", table));
        EXPECT_EQ(capture.Prompts(),
                  std::vector<std::string>{
                      "An error occurred while adding table: DATA PAGE 2 to the filestream"});
        EXPECT_EQ(FileBytes(path), oldBytes);
        EXPECT_EQ(testing_support::FolderNames(folder_.Path()),
                  std::vector<std::string>{"out.txt"});
    }
}

// Writing a file leaves the stream as it was, written or not, in ASCII or not.
TEST_F(FileStreamTest, WritingLeavesTheStreamAsItWas) {
    // Once in plain ASCII, where the bytes on disk equal those in memory, and once with a
    // character that has to be converted. Conversion must not touch the stream's own text.
    for (const char* text : {"plain", "caf\xC3\xA9"}) {
        SCOPED_TRACE(text);
        CFileStream stream;
        stream.Initialise("V 1");
        stream.AddField("NAME", text);
        const std::string contents = stream.GetContents();
        ASSERT_TRUE(stream.FileWrite(Path("written.tst")));
        EXPECT_EQ(stream.GetContents(), contents);
        EXPECT_EQ(FileBytes(Path("written.tst")), halvo::Utf8ToWindows1252(contents) + "\r\n");
        // The second write fails for want of a folder, and the contents have to come through that
        // unchanged as well.
        EXPECT_THROW(stream.FileWrite(Path("no folder/x.tst")), halvo::Error);
        EXPECT_EQ(stream.GetContents(), contents);
    }
}

// An Empty value counts as a table with nothing to write and gives true without adding a field. A
// value that is neither Empty nor an array, such as a number, is a failure.
TEST_F(FileStreamTest, EmptyThreeDimensionalTableWritesNothing) {
    CFileStream stream;
    stream.SetContents("[a]\t1\r\n");
    EXPECT_TRUE(stream.AddTable3d("T", Value()));
    EXPECT_EQ(stream.GetContents().substr(0, 7), "[a]\t1\r\n");
    EXPECT_FALSE(stream.FieldExists("T PAGE 1"));
}

// A table that cannot be read gives Empty too, so the message is what tells a broken table from an
// absent one.
TEST_F(FileStreamTest, AbsentTableIsEmptyWithoutAMessage) {
    CFileStream stream;
    EXPECT_TRUE(stream.GetTable2d("T").IsEmpty());
}

// The result is what act returns, which often joins the outcome of the operation with a check of
// the stream afterwards.
struct TableFailureCase {
    const char* name;
    std::function<bool(CFileStream&)> act;  // the result the operation returned
    bool result;
    std::vector<std::string> messages;
};

class TableFailureTest : public FileStreamTest,
                         public ::testing::WithParamInterface<TableFailureCase> {};

TEST_P(TableFailureTest, ShowsItsMessageAndReturnsItsFailure) {
    testing_support::MessageCapture capture;
    CFileStream stream;
    // [T] holds a word so that a failed replacement can be seen, [R] has a second row one cell
    // short, and P has a first page but no second.
    stream.SetContents("[T]\t\r\nold\r\n[R]\t\r\n1\t2\t3\r\n4\t5\r\n[P PAGE 1]\t\r\n1\r\n");
    EXPECT_EQ(GetParam().act(stream), GetParam().result);
    // Compares the whole list, so an additional message fails the case just as a missing one does.
    EXPECT_EQ(capture.Prompts(), GetParam().messages);
    for (const auto& m : capture.Messages()) {
        EXPECT_EQ(m.style, halvo::kMsgExclamation);
        EXPECT_EQ(m.title, kExclamationTitle);
    }
}

// Works on its own copy of the table and returns that, so it can be used inside the expression
// that builds a case.
ValueArray WithCell(ValueArray table, std::int32_t i, std::int32_t j, const Value& cell) {
    table(i, j) = cell;
    return table;
}

// An act written as "ok || wrong" gives false only if the operation failed and the stream is as
// expected, so false means both. MissingPage is turned round: it gives true when it gets the
// failure value it looks for.
INSTANTIATE_TEST_SUITE_P(
    Failures, TableFailureTest,
    ::testing::Values(
        TableFailureCase{
            "TextCellKeepsTheOldTable",
            [](CFileStream& s) {
                // The text "\r\nold" is what [T] held before. Unlike AddField, AddTable2d has to
                // leave the old field in place when a cell cannot be written.
                const bool ok = s.AddTable2d("T", Value(WithCell(Table2d({{1, 2}}), 0, 1, "x")));
                return ok || s.GetFieldString("T").Text() != "\r\nold";
            },
            false,
            {"An error occurred while adding table: T to the filestream"}},
        TableFailureCase{"CellBeyondTheSingleRange",
                         [](CFileStream& s) {
                             // Single precision ends near 3.4e38, so 1e39 cannot be written
                             // although a double holds it easily.
                             return s.AddTable2d("N", Value(Table2d({{1, 1e39}})));
                         },
                         false,
                         {"An error occurred while adding table: N to the filestream"}},
        TableFailureCase{"NoArray",
                         [](CFileStream& s) { return s.AddTable2d("N", Value(5.0)); },
                         false,
                         {"An error occurred while adding table: N to the filestream"}},
        TableFailureCase{"RowWithTooFewCells",
                         [](CFileStream& s) { return !s.GetTable2d("R").IsEmpty(); },
                         false,
                         {"An error occurred while getting table: R"}},
        TableFailureCase{"FieldThatHoldsNoTable",
                         [](CFileStream& s) {
                             // The field exists but has no rows under it, so this is a failure
                             // with a message and not an absent table.
                             s.AddField("W", "word");
                             return !s.GetTable2d("W").IsEmpty();
                         },
                         false,
                         {"An error occurred while getting table: W"}},
        TableFailureCase{"MissingPage",
                         [](CFileStream& s) {
                             // GetTable3d reports failure as the Boolean False, where GetTable2d
                             // gives Empty. Callers have to test for the right one.
                             const Value v = s.GetTable3d("P", 0, 0, 2);
                             return v.GetKind() == Value::Kind::Boolean && !v.ToBool();
                         },
                         true,
                         {"An error occurred while getting 3d table: P"}},
        TableFailureCase{"NumberBeyondTheSingleRangeKeepsTheOldTable",
                         [](CFileStream& s) {
                             halvo::NumberTable t(0, 1);
                             // The table counterpart of the array case above: the failing number
                             // leaves the old [T] as it was.
                             t(0, 1) = 1e39;
                             return s.AddTable2d("T", t) ||
                                    s.GetFieldString("T").Text() != "\r\nold";
                         },
                         false,
                         {"An error occurred while adding table: T to the filestream"}},
        TableFailureCase{"NumberPageThatFailsFailsTheTable",
                         [](CFileStream& s) {
                             halvo::NumberTable t(0, 0, 3);
                             // Page 1 is written before the failure and stays in the stream, and
                             // page 3 is no longer tried. The message names the page, not the
                             // whole table.
                             t(0, 0, 2) = -1e39;
                             return s.AddTable3d("Q", t) || !s.FieldExists("Q PAGE 1") ||
                                    s.FieldExists("Q PAGE 3");
                         },
                         false,
                         {"An error occurred while adding table: Q PAGE 2 to the filestream"}},
        TableFailureCase{"ThreeDimensionalNoArray",
                         [](CFileStream& s) { return s.AddTable3d("Q", Value(5.0)); },
                         false,
                         {"An error occurred while adding 3d table: Q to the filestream"}},
        // A page that cannot be written fails the whole table; earlier pages stay.
        TableFailureCase{"PageThatFailsFailsTheTable",
                         [](CFileStream& s) {
                             // Pages 0 to 3 with a text on page 2; the other cells are unset,
                             // which a table writes as 0, so page 1 succeeds.
                             ValueArray t = ValueArray::ThreeD(0, 0, 0, 0, 0, 3);
                             t(0, 0, 2) = "x";
                             return s.AddTable3d("Q", Value(t)) || !s.FieldExists("Q PAGE 1") ||
                                    s.FieldExists("Q PAGE 3");
                         },
                         false,
                         {"An error occurred while adding table: Q PAGE 2 to the filestream"}},
        // Pages, rows or columns that the array lacks fail while the page is taken out,
        // with the message of the whole table; earlier pages stay.
        TableFailureCase{"PageBeyondTheArray",
                         [](CFileStream& s) {
                             // The array ends at page 2 and the call asks for 3, so two pages go
                             // in before the third cannot be taken out.
                             const ValueArray t = ValueArray::ThreeD(0, 1, 0, 1, 1, 2);
                             return s.AddTable3d("Q", Value(t), 0, 0, 3) ||
                                    !s.FieldExists("Q PAGE 2") || s.FieldExists("Q PAGE 3");
                         },
                         false,
                         {"An error occurred while adding 3d table: Q to the filestream"}},
        TableFailureCase{"RowsBeyondTheArray",
                         [](CFileStream& s) {
                             // The rows end at 1 and the call asks for 2, so the first page
                             // already fails and nothing is added.
                             const ValueArray t = ValueArray::ThreeD(0, 1, 0, 1, 1, 2);
                             return s.AddTable3d("Q", Value(t), 2, 0, 0) ||
                                    s.FieldExists("Q PAGE 1");
                         },
                         false,
                         {"An error occurred while adding 3d table: Q to the filestream"}},
        TableFailureCase{"ArrayWithoutRowZero",
                         [](CFileStream& s) {
                             // Writing begins at row 0 whatever the array's lower bound is, so an
                             // array starting at row 1 is refused instead of shifted.
                             const ValueArray t = ValueArray::ThreeD(1, 2, 0, 1, 1, 2);
                             return s.AddTable3d("Q", Value(t));
                         },
                         false,
                         {"An error occurred while adding 3d table: Q to the filestream"}},
        TableFailureCase{"TwoDimensionalArrayAsPages",
                         [](CFileStream& s) {
                             // An array of two dimensions has no page index, so taking out page 1
                             // fails.
                             return s.AddTable3d("Q", Value(Table2d({{1, 2}})), 0, 0, 1);
                         },
                         false,
                         {"An error occurred while adding 3d table: Q to the filestream"}}),
    [](const ::testing::TestParamInfo<TableFailureCase>& info) { return info.param.name; });

// ---- Versions ----

struct VersionCase {
    const char* name;
    std::vector<Value> compatible;  // given to Initialise("v2", ...)
    Value actual;                   // explicit actual version, or missing: the stream's
    std::string streamVersion;      // FILEVERSION of the stream when actual is missing
    Value currentArg;
    Value compatibleArg;
    bool accepted;
    std::string status;
};

class VersionTest : public FileStreamTest, public ::testing::WithParamInterface<VersionCase> {};

// Acceptance is a search of the version wanted within the list of accepted ones, with a closing
// space counted in. "V1 " does not occur in "V1.1  V2 ", so the shorter version is refused, but "1
// " and "2 " do occur, so a bare number passes.
TEST_P(VersionTest, AcceptsWholeVersionsBySubstring) {
    const VersionCase& c = GetParam();
    CFileStream stream;
    stream.Initialise("v2", c.compatible);
    // Set in the cases with an explicit version too. There it is often "x", which would be
    // refused, so acceptance shows that the argument goes before the field.
    stream.AddField("FILEVERSION", c.streamVersion);
    // Has to become empty when the version is accepted, so a status left from an earlier check
    // cannot be mistaken for a new one.
    std::string status = "old";
    EXPECT_EQ(stream.IsCompatibleVersion(true, c.actual, c.currentArg, c.compatibleArg, &status),
              c.accepted);
    // The compatible versions come first and the current one last, in capitals. A very long
    // version is cut after 200 characters, counted as characters and not bytes, as the accented
    // case shows, and ends in an ellipsis.
    EXPECT_EQ(status, c.status);
}

// Stands for an argument that was not given, so the check falls back to the stream's own versions.
// It differs from an empty text, which is a version given but blank and is refused.
const Value kMissing = Value::Missing();
// The required part reads the same in the cases with v1.1 and v2, whether the versions came from
// Initialise or as arguments.
const std::string kNoVersion =
    "Wrong file version\r\n\r\nFile version required = V1.1  V2 \r\nNo file version available";

const std::string kWrongV1 =
    "Wrong file version\r\n\r\nFile version required = V1.1  V2 \r\nFile version available = V1 ";
const Value kV2("v2");
const Value kV11("v1.1");

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Checks, VersionTest,
    ::testing::Values(
        VersionCase{"StreamCurrent", {"v1.1"}, kMissing, "v2", kMissing, kMissing, true, ""},
        VersionCase{"StreamCompatible", {"v1.1"}, kMissing, "v1.1", kMissing, kMissing, true, ""},
        VersionCase{"StreamOneOfThree", {"v1.1", "v1.2", "v1.3"}, kMissing, "v1.2", kMissing,
                    kMissing, true, ""},
        VersionCase{"StreamWithoutVersion", {"v1.1"}, kMissing, "", kMissing, kMissing, false,
                    kNoVersion},
        VersionCase{"StreamPrefixOfACompatible", {"v1.1"}, kMissing, "v1", kMissing, kMissing,
                    false, kWrongV1},
        VersionCase{"ExplicitCurrent", {}, kV2, "x", kV2, kV11, true, ""},
        VersionCase{"ExplicitCompatible", {}, kV11, "x", kV2, kV11, true, ""},
        VersionCase{"ExplicitOneOfThree", {}, Value("v1.2"), "x", kV2, Value("v1.1 v1.2 v1.3"),
                    true, ""},
        VersionCase{"ExplicitEmpty", {}, Value(""), "v2", kV2, kV11, false, kNoVersion},
        VersionCase{"ExplicitPrefix", {}, Value("v1"), "v2", kV2, kV11, false, kWrongV1},
        VersionCase{"BareNumberMatchesACompatible", {}, Value("1"), "x", kV2, kV11, true, ""},
        VersionCase{"BareNumberMatchesTheCurrent", {}, Value("2"), "x", kV2, kV11, true, ""},
        VersionCase{"LetterCaseIsIgnored", {"v1.1"}, kMissing, " V1.1 ", kMissing, kMissing, true,
                    ""},
        VersionCase{"AccentedLetterCaseIsIgnored", {"donn\xC3\xA9" "es 1"}, kMissing,
                    "DONN\xC3\x89" "ES 1", kMissing, kMissing, true, ""},
        VersionCase{"OtherType", {"Data 4.0"}, kMissing, "Tyre 4.0", Value("Data 4.1"), kMissing,
                    false,
                    "Wrong file version\r\n\r\nFile version required = DATA 4.0  DATA 4.1 \r\n"
                    "File version available = TYRE 4.0 "},
        VersionCase{"LongVersionIsCut", {"v1.1"}, kMissing, Repeated("v\xC3\xA9", 35000), kMissing,
                    kMissing, false,
                    "Wrong file version\r\n\r\nFile version required = V1.1  V2 \r\n"
                    "File version available = " + Repeated("V\xC3\x89", 100) + "\xE2\x80\xA6 "}),
    [](const ::testing::TestParamInfo<VersionCase>& info) { return info.param.name; });
// clang-format on

TEST_F(FileStreamTest, OlderVersionFieldIsRead) {
    CFileStream stream;
    stream.Initialise("Data 4.1", {"Data 3.0"});
    stream.SetContents("[FILE VERSION]\tData 3.0\r\n");
    EXPECT_TRUE(stream.IsCompatibleVersion(true));
}

TEST_F(FileStreamTest, VersionStatusIsShownUnlessSilent) {
    testing_support::MessageCapture capture;
    CFileStream stream;
    stream.Initialise("v2", {"v1.1"});
    stream.AddField("FILEVERSION", "v1");
    // The argument false lets the message appear; the text is the one that silent callers receive
    // through the status string.
    EXPECT_FALSE(stream.IsCompatibleVersion(false));
    ASSERT_EQ(capture.Messages().size(), 1u);
    EXPECT_EQ(capture.Messages()[0].prompt,
              "Wrong file version\r\n\r\nFile version required = V1.1  V2 \r\n"
              "File version available = V1 ");
    EXPECT_EQ(capture.Messages()[0].style, halvo::kMsgExclamation);
    EXPECT_EQ(capture.Messages()[0].title, kExclamationTitle);
}

// An array cannot be turned into a version text. The resulting type mismatch is caught inside the
// check and gives false, but its message appears even though the calls ask for silence.
TEST_F(FileStreamTest, VersionThatIsNoTextShowsTheCheckingMessage) {
    testing_support::MessageCapture capture;
    CFileStream stream;
    stream.Initialise("v2", {"v1.1"});
    // The array is passed as the compatible versions here and as the actual version in the next
    // call; both lead to the same message.
    EXPECT_FALSE(stream.IsCompatibleVersion(true, kMissing, kMissing, Value(List({"v1"}))));
    EXPECT_FALSE(stream.IsCompatibleVersion(true, Value(List({"v1"}))));
    EXPECT_EQ(capture.Prompts(),
              (std::vector<std::string>{
                  "An error occured while checking for the required file version: \r\n"
                  "Error was Type mismatch",
                  "An error occured while checking for the required file version: \r\n"
                  "Error was Type mismatch"}));
}

struct VersionPartsCase {
    const char* name;
    std::string version;
    char localSeparator;
    std::string type;
    std::string number;
};

class VersionPartsTest : public FileStreamTest,
                         public ::testing::WithParamInterface<VersionPartsCase> {};

TEST_P(VersionPartsTest, FirstWordAndLastNumber) {
    // The apostrophe as thousands separator cannot clash with either decimal separator used in the
    // rows.
    halvo::SetLocaleSeparators(GetParam().localSeparator, '\'');
    CFileStream stream;
    stream.Initialise(GetParam().version);
    EXPECT_EQ(stream.FileVersion(), GetParam().version);
    EXPECT_EQ(stream.FileVersionType(), GetParam().type);
    EXPECT_EQ(stream.FileVersionNumber(), GetParam().number);
}

// The type is the first word and the number the last one, so "TYRE DATA 2.1" drops its middle
// word. The number is given with the machine's separator, "4,1" on a comma machine. A version of a
// single word has neither part, and a last word that is no number gives "0".
INSTANTIATE_TEST_SUITE_P(
    Versions, VersionPartsTest,
    ::testing::Values(VersionPartsCase{"TyreData", "TYRE DATA 2.1", '.', "TYRE", "2.1"},
                      VersionPartsCase{"CommaMachine", "Data 4.1", ',', "Data", "4,1"},
                      VersionPartsCase{"OneWord", "v2", '.', "", ""},
                      VersionPartsCase{"NoNumber", "Data four", '.', "Data", "0"}),
    [](const ::testing::TestParamInfo<VersionPartsCase>& info) { return info.param.name; });

// ---- Random fields and tables through a file ----

// A number with at most 15 significant digits, as the files hold them.
double RandomNumber(std::mt19937& random) {
    std::uniform_int_distribution<long long> mantissa(-999999999999999LL, 999999999999999LL);
    std::uniform_int_distribution<int> digits(1, 15);
    std::uniform_int_distribution<int> exponent(-20, 20);
    // The remainder keeps the sign and limits the length, so short numbers occur as often as long
    // ones: with digits 3 the mantissa lies between -999 and 999.
    const long long m = mantissa(random) % static_cast<long long>(std::pow(10.0, digits(random)));
    std::string text = halvo::GeneralText(static_cast<double>(m));
    // For example -1234 with exponent 3 gives "-1234E3", that is -1234000. Going through text
    // yields the very double that such digits read as, so equality can be exact later. Amounts
    // stay below 1e35, within the single range that tables demand.
    text += "E" + halvo::GeneralText(exponent(random));
    return halvo::CDbl(text);
}

std::string RandomText(std::mt19937& random) {
    // Has no "[" and no tab, because the first would end the value and the second would split it.
    // A lone "]" and a line break are allowed inside a value.
    static const std::string pieces[] = {"a",        "Z",  "0",   "9", ".",        ",",
                                         "-",        "]",  "(",   " ", "\xC3\xA9", "\xE2\x82\xAC",
                                         "\xC2\xB0", "mm", "\r\n"};
    std::uniform_int_distribution<int> length(1, 12);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
    // An "x" at both ends keeps the text from being empty and from starting or ending with a space
    // or a break.
    std::string text = "x";
    for (int n = length(random); n > 0; --n) {
        text += pieces[pick(random)];
    }
    return text + "x";
}

TEST_F(FileStreamTest, RandomFieldsAndTablesReadBackAsWritten) {
    for (const char separator : {'.', ','}) {
        // The two separators always differ, as the thousands one is whichever the decimal one is
        // not.
        halvo::SetLocaleSeparators(separator, separator == '.' ? ',' : '.');
        // The seed is the code of the separator, so each run repeats the same sequence and a
        // failure can be reproduced.
        std::mt19937 random(separator);
        for (int round = 0; round < 20; ++round) {
            CFileStream written;
            written.Initialise("Random 1.0");
            std::vector<std::vector<Value>> fields;
            std::vector<ValueArray> tables;
            std::uniform_int_distribution<int> count(1, 6);
            std::uniform_int_distribution<int> coin(0, 1);
            for (int f = count(random); f > 0; --f) {
                std::vector<Value> values;
                for (int v = count(random); v > 0; --v) {
                    values.push_back(coin(random) != 0 ? Value(RandomNumber(random))
                                                       : Value(RandomText(random)));
                }
                ValueArray list = ValueArray::OneD(0, static_cast<std::int32_t>(values.size()) - 1);
                for (std::size_t i = 0; i < values.size(); ++i) {
                    list(static_cast<std::int32_t>(i)) = values[i];
                }
                // The number in the name is the count of fields so far, which is the index this
                // field gets in the vector below. Reading back relies on that match.
                written.AddField("field " + halvo::GeneralText(static_cast<double>(fields.size())),
                                 Value(list));
                fields.push_back(values);
            }
            for (int t = count(random); t > 0; --t) {
                // One to six rows and columns, so tables of a single cell occur as well.
                ValueArray table = ValueArray::TwoD(0, count(random) - 1, 0, count(random) - 1);
                for (Value& cell : table.Elements()) {
                    cell = RandomNumber(random);
                }
                ASSERT_TRUE(written.AddTable2d(
                    "table " + halvo::GeneralText(static_cast<double>(tables.size())),
                    Value(table)));
                tables.push_back(table);
            }
            ASSERT_TRUE(written.FileWrite(Path("random.tst")));

            CFileStream read;
            ASSERT_TRUE(read.FileRead(Path("random.tst")));
            EXPECT_EQ(read.GetContents(), written.GetContents());
            for (std::size_t f = 0; f < fields.size(); ++f) {
                const std::string name = "field " + halvo::GeneralText(static_cast<double>(f));
                const Value texts = read.GetFieldString(name);
                const Value numbers = read.GetFieldNumber(name);
                for (std::size_t i = 0; i < fields[f].size(); ++i) {
                    const auto at = static_cast<std::int32_t>(i);
                    // A list of one value comes back as a plain value and not as an array, so
                    // indexing is left to the longer ones.
                    const Value& text = fields[f].size() == 1 ? texts : texts.Array()(at);
                    const Value& number = fields[f].size() == 1 ? numbers : numbers.Array()(at);
                    // Each field is read both as texts and as numbers, but an item is compared
                    // only in the kind it was written as.
                    if (fields[f][i].IsText()) {
                        EXPECT_EQ(text.Text(), fields[f][i].Text());
                    } else {
                        EXPECT_EQ(number.ToDouble(), fields[f][i].ToDouble());
                    }
                }
            }
            for (std::size_t t = 0; t < tables.size(); ++t) {
                const Value back =
                    read.GetTable2d("table " + halvo::GeneralText(static_cast<double>(t)));
                ASSERT_TRUE(back.IsArray());
                // Numbers() gives a flat list in which two rows of three look like three rows of
                // two, so the bounds are compared on their own.
                EXPECT_EQ(back.Array().Bounds()[0].upper, tables[t].Bounds()[0].upper);
                EXPECT_EQ(back.Array().Bounds()[1].upper, tables[t].Bounds()[1].upper);
                EXPECT_EQ(Numbers(back), Numbers(Value(tables[t])));
            }
        }
    }
}

// ---- The class's own checks ----

fs::path ReferenceFile() {
    // Taken from the source tree, so it does not depend on the folder the tests run in.
    return fs::path(KESTRUNE_SOURCE_DIR) / "library" / "selftest" / "3d ref.txt";
}

TEST_F(FileStreamTest, SelfTestPassesWithTheReferenceFile) {
    // Sends the self test's folder into the test's own one; the reference file has to be copied
    // there before the self test runs.
    halvo::SetLibraryFolderOverride(folder_.Path());
    fs::create_directory(Path("self test"));
    fs::copy_file(ReferenceFile(), Path("self test/3d ref.txt"));
    std::vector<std::string> failed;
    CFileStream().SelfTest(failed);
    EXPECT_EQ(failed, std::vector<std::string>{});
    // The self test removes this working file itself but leaves "3d try.txt" behind, which is then
    // compared with the reference.
    EXPECT_FALSE(fs::exists(Path("self test/filestream.tst")));
    EXPECT_EQ(FileBytes(Path("self test/3d try.txt")), FileBytes(ReferenceFile().string()));
}

// Runs without an override, so the self test finds its folder and reference by the library's own
// rule.
TEST_F(FileStreamTest, SelfTestPassesInTheLibrarysOwnFolder) {
    std::vector<std::string> failed;
    CFileStream().SelfTest(failed);
    EXPECT_EQ(failed, std::vector<std::string>{});
}

TEST_F(FileStreamTest, SelfTestRecordsADifferentReference) {
    halvo::SetLibraryFolderOverride(folder_.Path());
    fs::create_directory(Path("self test"));
    std::string reference = FileBytes(ReferenceFile().string());
    // Changes one digit and keeps the length, so the reference still has its shape and differs in
    // one number. If the number were not in the file, replace would throw and the test fail.
    reference.replace(reference.find("1120.75"), 7, "1120.70");
    WriteBytes(Path("self test/3d ref.txt"), reference);
    std::vector<std::string> failed;
    CFileStream().SelfTest(failed);
    // The other checks do not use the reference, so exactly one name is recorded.
    EXPECT_EQ(failed, std::vector<std::string>{"SelfTest_3dTable"});
}

TEST_F(FileStreamTest, SelfTestRecordsEveryCheckWhoseFilesCannotBeWritten) {
    halvo::SetLibraryFolderOverride(folder_.Path());
    // A plain file under the folder's name keeps the folder from being created, so each check that
    // has to write there fails. The run goes on after the first failure and records the names in
    // the order of the checks.
    WriteBytes(Path("self test"), "a file where the folder should be");
    std::vector<std::string> failed;
    CFileStream().SelfTest(failed);
    EXPECT_EQ(failed, (std::vector<std::string>{"SelfTest_ReadWrite", "SelfTest_AddGetTable",
                                                "SelfTest_3dTable"}));
}

}  // namespace
