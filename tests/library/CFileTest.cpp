/*
 * Checks halvo::CFile and its companion functions against real files in temporary folders and
 * against tables of paths. Most groups pair a case struct with a parameterised test: the struct
 * holds input and expected result, and the test builds a CFile and compares. File content is
 * prepared and inspected with raw byte helpers that bypass CFile, so a mistake in its conversion
 * cannot hide behind a matching mistake on the way back. The document opener, the folder picker
 * and the library folder are settings outside the CFile objects; tests that change them must put
 * them back, or later tests would inherit them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "App.h"
#include "CFile.h"
#include "Error.h"
#include "MessageCapture.h"
#include "TempFolder.h"

namespace {

using testing_support::MessageCapture;
using testing_support::TempFolder;

// Reads through stream buffer iterators, which skip no whitespace, and in binary mode, so CR, LF
// and trailing blanks arrive exactly as stored. A file that cannot be opened gives an empty
// string, not an error.
std::string RawBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes the string by its length, so embedded NUL bytes reach the disk. The stream closes when
// the function returns, so the content is complete before the code under test opens the file. A
// failed write goes unreported, and missing parent folders are not made.
void WriteRaw(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Matches a call that raises the library error `number`.
auto RaisesError(int number) {
    // The matcher runs the callable itself, so tests hand it a lambda and not the result of a
    // call. It fails when nothing is thrown, when another type is thrown, or when Number()
    // differs.
    return ::testing::Throws<halvo::Error>(::testing::Property(&halvo::Error::Number, number));
}

// ---- paths ----

struct PathCase {
    // Becomes the last part of the test name through the lambda given to the instantiation. It
    // must therefore be unique within its table and hold only letters, digits and underscores.
    const char* name;
    std::string path;
    // Keeps its closing separator, so "C:\a\b.txt" gives "C:\a\".
    std::string dir;
    std::string ext;
    std::string title;
    // Equals title, a dot and ext, or just title when ext is empty. That is why "x." gives "x":
    // the trailing dot belongs to no part.
    std::string fileName;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of the struct. Without it a failure would print the struct as raw bytes. The other case structs
// have one for the same reason.
void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

class CFilePaths : public ::testing::TestWithParam<PathCase> {};

// The split happens at the last separator and then at the last dot behind it. For "runs/a.tar.gz"
// that gives "runs/", then "a.tar" and "gz"; for "a.b/c" the dot lies before the separator, so the
// extension is empty.
TEST_P(CFilePaths, SplitIntoParts) {
    const PathCase& c = GetParam();
    halvo::CFile file;
    EXPECT_EQ(file.ParseFileDir(c.path), c.dir);
    EXPECT_EQ(file.ParseFileExt(c.path), c.ext);
    EXPECT_EQ(file.ParseFileTitle(c.path), c.title);
    EXPECT_EQ(file.ParseFileName(c.path), c.fileName);
}

// "/" separates like "\" in every part, so a dot in a folder name is never an extension.
INSTANTIATE_TEST_SUITE_P(
    Examples, CFilePaths,
    ::testing::Values(PathCase{"DriveFolderFile", "C:\\a\\b.txt", "C:\\a\\", "txt", "b", "b.txt"},
                      PathCase{"DotInFolderOnly", "C:\\a.b\\c", "C:\\a.b\\", "", "c", "c"},
                      PathCase{"LeadingDotOnly", ".profile", "", "profile", "", ".profile"},
                      PathCase{"DotBeforeSlash", "a.b/c", "a.b/", "", "c", "c"},
                      PathCase{"Empty", "", "", "", "", ""},
                      PathCase{"UnixPath", "/home/eng/corner.kgv", "/home/eng/", "kgv", "corner",
                               "corner.kgv"},
                      PathCase{"MixedSeparators", "/home/eng\\set.up/front.KGV",
                               "/home/eng\\set.up/", "KGV", "front", "front.KGV"},
                      PathCase{"TwoDots", "runs/a.tar.gz", "runs/", "gz", "a.tar", "a.tar.gz"},
                      PathCase{"TrailingDot", "x.", "", "", "x", "x"},
                      PathCase{"EndsWithSeparator", "C:\\data\\", "C:\\data\\", "", "", ""},
                      PathCase{"NameOnly", "front_susp", "", "", "front_susp", "front_susp"}),
    [](const auto& info) { return std::string(info.param.name); });

struct ExtensionCase {
    const char* name;
    std::string path;
    std::string expected;
};

void PrintTo(const ExtensionCase& c, std::ostream* os) { *os << c.name; }

class CFileEnsureExtension : public ::testing::TestWithParam<ExtensionCase> {};

// An existing extension is replaced, not extended: "x.tx" becomes "x.txt". One that differs only
// in case stays as written, so "Front.TXT" is returned unchanged. Only text behind a dot in the
// last path part counts, so "/data/txt" still gets ".txt" added.
TEST_P(CFileEnsureExtension, GivesTheFileNameTheExtension) {
    EXPECT_EQ(halvo::CFile().EnsureExtension(GetParam().path, "txt"), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, CFileEnsureExtension,
    ::testing::Values(ExtensionCase{"ShortExtension", "x.tx", "x.txt"},
                      ExtensionCase{"NoExtension", "x", "x.txt"},
                      ExtensionCase{"TrailingDot", "x.", "x.txt"},
                      ExtensionCase{"TwoDotsTrailing", "a.b.", "a.b.txt"},
                      ExtensionCase{"AlreadyThereOtherCase", "Front.TXT", "Front.TXT"},
                      ExtensionCase{"DotInFolderBackslash", "d.x\\f", "d.x\\f.txt"},
                      ExtensionCase{"DotInFolderSlash", "/home/eng/corner.v2/front_susp",
                                    "/home/eng/corner.v2/front_susp.txt"},
                      ExtensionCase{"DotInFolderAndName", "/home/eng/corner.v2/front.susp.",
                                    "/home/eng/corner.v2/front.susp.txt"},
                      ExtensionCase{"ReplacedInName", "C:\\a.b\\front_susp.kgv",
                                    "C:\\a.b\\front_susp.txt"},
                      ExtensionCase{"NameEqualsExtension", "/data/txt", "/data/txt.txt"}),
    [](const auto& info) { return std::string(info.param.name); });

// A path kept for a later run from another folder must not depend on this one.
TEST(CFilePaths, AbsolutePathIsFoundFromAnyFolder) {
    // Read at run time because relative inputs are resolved against the folder the test is started
    // from. A backslash in a relative path comes out as "/", and a "." step is dropped. A ".."
    // step stays, since folding it as text could name a different file when the folder before it
    // is a symbolic link.
    const std::string here = std::filesystem::current_path().string();
    const struct {
        const char* path;
        std::string expected;
    } cases[] = {
        {"big/big.kgv", here + "/big/big.kgv"},
        {"./front.kgv", here + "/front.kgv"},
        {"data\\front.kgv", here + "/data/front.kgv"},
        {"/corners/./front.kgv", "/corners/front.kgv"},
        {"/corners/../front.kgv", "/corners/../front.kgv"},
        {"/corners/front.kgv", "/corners/front.kgv"},
        {"", ""},
    };
    for (const auto& c : cases) {
        // Streams the input path into the failure text, as the loop has no test name per case.
        // EXPECT rather than ASSERT lets the remaining cases run.
        EXPECT_EQ(halvo::AbsolutePath(c.path), c.expected) << c.path;
    }
}

// A plain TEST runs once and not per parameter. An empty path has no name that could take the
// extension, so the call raises instead of returning ".txt".
TEST(CFileEnsureExtension, EmptyPathRaises) {
    EXPECT_THAT([] { (void)halvo::CFile().EnsureExtension("", "txt"); },
                RaisesError(halvo::kErrSubscript));
}

// ---- CRC-32 ----

struct CrcCase {
    const char* name;
    std::string text;
    // Upper-case hexadecimal without leading zeros: "ae" gives the six digits "E7DDCE", and the
    // empty text gives "0". Code that compares such strings must not pad one side to eight digits.
    std::string crc;
};

void PrintTo(const CrcCase& c, std::ostream* os) { *os << c.name; }

class CFileCrc32 : public ::testing::TestWithParam<CrcCase> {};

// Reference values from an independent zip/PNG CRC-32 over the Windows-1252 bytes.
TEST_P(CFileCrc32, MatchesTheZipChecksum) {
    halvo::CFile file;
    // The same object computes the checksum twice, so a running value left over from the first
    // call would show up in the second.
    EXPECT_EQ(file.Crc32Make(GetParam().text), GetParam().crc);
    EXPECT_EQ(file.Crc32Make(GetParam().text), GetParam().crc) << "second use of the object";
}

// The inputs are UTF-8, while the checksum runs over the converted text: the two bytes C3 A9 count
// as the single byte E9, and the three bytes E2 82 AC as 80.
INSTANTIATE_TEST_SUITE_P(Values, CFileCrc32,
                         ::testing::Values(CrcCase{"Abc", "abc", "352441C2"},
                                           CrcCase{"Empty", "", "0"},
                                           CrcCase{"CheckString", "123456789", "CBF43926"},
                                           CrcCase{"SixDigits", "ae", "E7DDCE"},
                                           CrcCase{"EAcuteIsOneByte", "\xC3\xA9", "BD4B551"},
                                           CrcCase{"EuroIsOneByte", "\xE2\x82\xAC", "3FBA6CAD"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- whole files ----

TEST(CFileText, WritesWindows1252WithCrLfAndReadsBackUnchanged) {
    TempFolder folder;
    halvo::CFile file;
    const std::string path = folder / "corner.txt";
    // Holds characters that take two or three bytes in UTF-8 but one on disk, plus a lone CR, a CR
    // LF and a trailing blank. Of these only the characters may change on disk; the line breaks
    // inside the text stay as they are.
    const std::string text = "Wheel \xC2\xB5 \xC2\xB0 \xE2\x82\xAC \xC5\x92\rline two\r\nlast ";
    ASSERT_TRUE(file.FileWriteAsString(path, text));
    // Writing appends one CR LF to the text, and reading takes one line break off again. The two
    // must stay in step, or text would grow or shrink with each save and load.
    EXPECT_EQ(RawBytes(path), "Wheel \xB5 \xB0 \x80 \x8C\rline two\r\nlast \r\n");
    // Starts with content so that a read which appended to the argument instead of replacing it
    // would fail.
    std::string readBack = "stale";
    ASSERT_TRUE(file.FileReadAsString(path, readBack));
    EXPECT_EQ(readBack, text);
}

TEST(CFileText, WriteReplacesALongerFile) {
    TempFolder folder;
    halvo::CFile file;
    const std::string path = folder / "f.txt";
    // The old content is far longer than the new, so a write that did not truncate would leave a
    // tail of x behind "short".
    WriteRaw(path, std::string(1000, 'x'));
    ASSERT_TRUE(file.FileWriteAsString(path, "short"));
    EXPECT_EQ(RawBytes(path), "short\r\n");
}

TEST(CFileText, BackslashPathsReachTheSameFile) {
    TempFolder folder;
    halvo::CFile file;
    ASSERT_TRUE(std::filesystem::create_directory(folder / "sub"));
    // Written through backslashes and read through slashes. On a system where a backslash is an
    // ordinary name character, an untranslated path would create one oddly named file, and the
    // read below would miss it.
    ASSERT_TRUE(file.FileWriteAsString(folder.Path() + "\\sub\\f.txt", "via backslash"));
    std::string text;
    ASSERT_TRUE(file.FileReadAsString(folder / "sub/f.txt", text));
    EXPECT_EQ(text, "via backslash");
}

struct EndingCase {
    const char* name;
    std::string bytes;
    std::string text;
};

void PrintTo(const EndingCase& c, std::ostream* os) { *os << c.name; }

class CFileReadEndings : public ::testing::TestWithParam<EndingCase> {};

// At most one line break goes from the end, where CR LF counts as one. "abc\r\n\r\n" therefore
// keeps one pair, and "abc\n\r" loses just the CR because LF CR is no pair. A trailing NUL is
// dropped first, so "abc\r\n\0" still ends as "abc".
TEST_P(CFileReadEndings, LoseOneLineBreak) {
    TempFolder folder;
    const std::string path = folder / "f.txt";
    WriteRaw(path, GetParam().bytes);
    std::string text = "stale";
    ASSERT_TRUE(halvo::CFile().FileReadAsString(path, text));
    EXPECT_EQ(text, GetParam().text);
}

// Cases with a NUL pass an explicit length, since a string built from the bare literal would stop
// at the NUL. In HighBytes, 81 has no printable character in Windows-1252 and comes back as
// U+0081, not as an error or a replacement sign.
INSTANTIATE_TEST_SUITE_P(
    Endings, CFileReadEndings,
    ::testing::Values(EndingCase{"CrLf", "abc\r\n", "abc"}, EndingCase{"Lf", "abc\n", "abc"},
                      EndingCase{"Cr", "abc\r", "abc"},
                      EndingCase{"LfCrKeepsLf", "abc\n\r", "abc\n"},
                      EndingCase{"TwoCrLfKeepOne", "abc\r\n\r\n", "abc\r\n"},
                      EndingCase{"None", "abc", "abc"}, EndingCase{"EmptyFile", "", ""},
                      EndingCase{"OnlyCrLf", "\r\n", ""},
                      EndingCase{"TrailingNul", std::string("abc\0", 4), "abc"},
                      EndingCase{"CrLfAfterNul", std::string("abc\r\n\0", 6), "abc"},
                      EndingCase{"InnerBreaksStay", "a\rb\r\nc\nd\r\n", "a\rb\r\nc\nd"},
                      EndingCase{"HighBytes", "\x80\x81\xFF\r\n", "\xE2\x82\xAC\xC2\x81\xC3\xBF"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CFileText, MissingFileIsFalseWithoutMessageEvenWhenNotSilent) {
    TempFolder folder;
    std::string text = "stale";
    EXPECT_FALSE(halvo::CFile().FileReadAsString(folder / "missing.txt", text, false));
    // The output is emptied although the call fails, so a caller that ignores the result does not
    // go on with old text.
    EXPECT_EQ(text, "");
}

TEST(CFileText, UnreadableFileShowsTheMessageUnlessSilent) {
    TempFolder folder;
    WriteRaw(folder / "a.txt", "x");
    // The pattern finds a file, but no file carries the pattern's name.
    const std::string path = folder / "*.txt";
    halvo::CFile file;
    std::string text;
    {
        // The silent calls get a capture of their own in this block. It ends before the next one
        // starts, so the count of one below belongs to the single call with false. Leaving out the
        // third argument behaves like true.
        MessageCapture capture;
        EXPECT_FALSE(file.FileReadAsString(path, text));
        EXPECT_FALSE(file.FileReadAsString(path, text, true));
        EXPECT_TRUE(capture.Messages().empty());
    }
    MessageCapture capture;
    EXPECT_FALSE(file.FileReadAsString(path, text, false));
    // ASSERT ends the test here when no message came, because the next lines index the first
    // element.
    ASSERT_EQ(capture.Messages().size(), 1u);
    EXPECT_EQ(capture.Messages()[0].prompt, "An error occurred while reading file: " + path);
    EXPECT_EQ(capture.Messages()[0].style, 48);
    EXPECT_EQ(capture.Messages()[0].title, "Halvocore");
}

TEST(CFileText, UnwritableFileShowsTheMessageUnlessSilent) {
    TempFolder folder;
    // The parent folder does not exist, and writing does not create it, so the open fails whatever
    // rights the user running the test has.
    const std::string path = folder / "no such folder/f.txt";
    halvo::CFile file;
    {
        MessageCapture capture;
        EXPECT_FALSE(file.FileWriteAsString(path, "x"));
        EXPECT_TRUE(capture.Messages().empty());
    }
    MessageCapture capture;
    EXPECT_FALSE(file.FileWriteAsString(path, "x", false));
    ASSERT_EQ(capture.Messages().size(), 1u);
    EXPECT_EQ(capture.Messages()[0].prompt, "An error occurred while writing file: " + path);
    EXPECT_EQ(capture.Messages()[0].style, 48);
    EXPECT_EQ(capture.Messages()[0].title, "Halvocore");
}

// C9 and E9 are the upper and lower case of one letter in Windows-1252, so the comparison has to
// fold case beyond ASCII. A missing file equals nothing, not even itself: two failed reads must
// not pass as two equal empty texts.
TEST(CFileText, CompareFilesIgnoresCaseAndTheFinalLineBreak) {
    TempFolder folder;
    halvo::CFile file;
    WriteRaw(folder / "a.txt", "Camber \xC9\r\n");  // É
    WriteRaw(folder / "b.txt", "CAMBER \xE9");      // é
    WriteRaw(folder / "c.txt", "Caster \xE9");
    EXPECT_TRUE(file.CompareFiles(folder / "a.txt", folder / "b.txt"));
    EXPECT_FALSE(file.CompareFiles(folder / "a.txt", folder / "c.txt"));
    EXPECT_FALSE(file.CompareFiles(folder / "a.txt", folder / "missing.txt"));
    EXPECT_FALSE(file.CompareFiles(folder / "missing.txt", folder / "missing.txt"));
}

// ---- existence ----

struct ExistsCase {
    const char* name;
    std::string relative;  // below the test folder; "" is the empty path itself
    bool exists;
};

void PrintTo(const ExistsCase& c, std::ostream* os) { *os << c.name; }

class CFileExists : public ::testing::TestWithParam<ExistsCase> {};

// The folder named like a file shows that a match must be a file: "runs.*" finds just that folder
// and gives false, while "*.kgv" is true because of front.kgv. Patterns ignore case, so "FRONT.*"
// matches as well.
TEST_P(CFileExists, FindsOnlyFiles) {
    TempFolder folder;
    WriteRaw(folder / "front.kgv", "x");
    WriteRaw(folder / ".hidden", "x");
    ASSERT_TRUE(std::filesystem::create_directory(folder / "runs.kgv"));
    // Joining an empty name to the folder would ask about the folder and leave the empty path
    // untested.
    const std::string path = GetParam().relative.empty() ? "" : folder / GetParam().relative;
    EXPECT_EQ(halvo::CFile().FileExists(path), GetParam().exists);
}

INSTANTIATE_TEST_SUITE_P(
    Names, CFileExists,
    ::testing::Values(ExistsCase{"EmptyName", "", false},
                      ExistsCase{"ExistingFile", "front.kgv", true},
                      ExistsCase{"DotFile", ".hidden", true},
                      ExistsCase{"Missing", "rear.kgv", false},
                      ExistsCase{"FolderIsNoFile", "runs.kgv", false},
                      ExistsCase{"EndsWithBackslash", "front.kgv\\", false},
                      ExistsCase{"EndsWithSlash", "front.kgv/", false},
                      ExistsCase{"WildcardMatches", "*.kgv", true},
                      ExistsCase{"WildcardOtherCase", "FRONT.*", true},
                      ExistsCase{"QuestionMark", "fron?.kgv", true},
                      ExistsCase{"WildcardMatchesOnlyAFolder", "runs.*", false},
                      ExistsCase{"WildcardNoMatch", "*.txt", false},
                      ExistsCase{"WildcardInMissingFolder", "none/*.kgv", false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- folders ----

TEST(CFileFolders, DirMakeMakesOneLevel) {
    TempFolder folder;
    halvo::CFile file;
    EXPECT_TRUE(file.DirMake(folder / "one"));
    EXPECT_TRUE(file.DirExists(folder / "one"));
    EXPECT_TRUE(file.DirMake(folder / "one")) << "an existing folder is fine";
    EXPECT_FALSE(file.DirMake(folder / "two/three")) << "the parent must exist";
    EXPECT_FALSE(file.DirMake(""));
    EXPECT_FALSE(file.DirExists(""));
    WriteRaw(folder / "plain", "x");
    EXPECT_FALSE(file.DirExists(folder / "plain"));
}

// The path mixes both separators and ends with one, which must not produce an extra nameless
// level. The second call runs on the finished tree and has to leave its content alone, hence the
// file put there in between.
TEST(CFileFolders, DirMakeNestedMakesEveryMissingLevel) {
    TempFolder folder;
    halvo::CFile file;
    const std::string deep = folder.Path() + "\\Corvath Design\\Kestrune/Settings\\";
    file.DirMakeNested(deep);
    EXPECT_TRUE(std::filesystem::is_directory(folder / "Corvath Design/Kestrune/Settings"));
    WriteRaw(folder / "Corvath Design/Kestrune/Settings/keep.txt", "x");
    file.DirMakeNested(deep);
    EXPECT_TRUE(file.FileExists(folder / "Corvath Design/Kestrune/Settings/keep.txt"));
}

// DirMake reports failure through its result, but DirMakeNested returns nothing and raises. The
// number depends on where the file sits: 76 when it blocks a level above the last, 75 when it
// holds the last name itself.
TEST(CFileFolders, DirMakeNestedRaisesWhenAFileIsInTheWay) {
    TempFolder folder;
    halvo::CFile file;
    WriteRaw(folder / "blocker", "x");
    EXPECT_THAT([&] { file.DirMakeNested(folder / "blocker/below"); }, RaisesError(76));
    // The last name taken by a file: nothing can be made, and that is no success.
    EXPECT_THAT([&] { file.DirMakeNested(folder / "blocker"); }, RaisesError(75));
    EXPECT_THAT([&] { file.DirMakeNested(""); }, RaisesError(75));
}

// ---- listings ----

TEST(CFileListing, ListsMatchingFilesSorted) {
    TempFolder folder;
    // Four of the six match. "B.TT1" counts because case is ignored, "f.tt1.bak" does not because
    // only the last extension matters, and the folder made below is left out despite its name.
    for (const char* name : {"c.tt1", "a.tt1", "B.TT1", ".d.tt1", "e.tt2", "f.tt1.bak"}) {
        WriteRaw(folder / name, "x");
    }
    ASSERT_TRUE(std::filesystem::create_directory(folder / "folder.tt1"));
    // Six old entries against four results show that the list is cut to the new size and not just
    // overwritten from the front.
    std::vector<std::string> names = {"stale", "stale", "stale", "stale", "stale", "stale"};
    std::int32_t count = -1;
    halvo::CFile().ListFilesMatchingExt(folder.Path(), "tt1", names, count);
    EXPECT_EQ(count, 4);
    // The order ignores case: by byte value "B.TT1" would come before "a.tt1".
    EXPECT_EQ(names, (std::vector<std::string>{".d.tt1", "a.tt1", "B.TT1", "c.tt1"}));
}

// With no match the count is 0 but the vector keeps its old entries, so callers must go by the
// count and not by the size of the list.
TEST(CFileListing, NothingMatchingLeavesTheListAlone) {
    TempFolder folder;
    WriteRaw(folder / "a.txt", "x");
    std::vector<std::string> names = {"kept"};
    std::int32_t count = 7;
    halvo::CFile().ListFilesMatchingExt(folder.Path(), "tt1", names, count);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(names, std::vector<std::string>{"kept"});
}

TEST(CFileListing, MissingFolderRaises) {
    TempFolder folder;
    std::vector<std::string> names;
    std::int32_t count = 7;
    EXPECT_THAT(
        [&] { halvo::CFile().ListFilesMatchingExt(folder / "missing", "tt1", names, count); },
        RaisesError(76));
    // The count is reset before the error is raised, so a caller that catches it does not see the
    // old 7.
    EXPECT_EQ(count, 0);
}

// ---- desktop ----

// An opener that records its arguments, one per line, and ends with `exitCode`.
std::string MakeOpener(const TempFolder& folder, char exitCode) {
    // The exit code is a character because it is pasted into the script text and into the file
    // name: '3' gives a script "opener3" ending in "exit 3". The script writes its arguments to
    // "args" in the same folder, and it needs the execute permission set below to be started
    // directly.
    const std::string script = folder / (std::string("opener") + exitCode);
    WriteRaw(script, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" +
                         folder.Path() + "/args\"\nexit " + exitCode + "\n");
    ::chmod(script.c_str(), 0755);
    return script;
}

class CFileOpenDoc : public ::testing::Test {
protected:
    // Runs after a failed assertion too, so a test cannot leave its opener to the next one. The
    // body of the destructor runs before folder_ is destroyed, so the setting is gone before the
    // folder object that held the script.
    ~CFileOpenDoc() override { halvo::SetDocumentOpener(""); }
    TempFolder folder_;
};

TEST_F(CFileOpenDoc, HandsTheDocumentOverAsOneArgumentWithoutAShell) {
    // Quotes, blanks, a command substitution and a semicolon are all plain characters of this one
    // file name. A shell reading it would split it or run the touch command.
    const std::string doc = folder_ / "it's a \"$(touch hacked)\" file;.kgv";
    WriteRaw(doc, "x");
    halvo::SetDocumentOpener(MakeOpener(folder_, '0'));
    std::string msg = "untouched";
    EXPECT_TRUE(halvo::CFile().OpenDoc(doc, msg));
    EXPECT_EQ(msg, "untouched");
    // One line equal to the whole name proves a single unsplit argument with nothing added.
    // OpenDoc has to wait for the opener to end, as the file is read right after it returns.
    EXPECT_EQ(RawBytes(folder_ / "args"), doc + "\n");
    EXPECT_FALSE(std::filesystem::exists(folder_ / "hacked"));
    // A relative name would land in the current folder of the process, so that place is checked as
    // well as the test folder.
    EXPECT_FALSE(std::filesystem::exists("hacked"));
}

struct OpenFailureCase {
    const char* name;
    char openerExit;
    std::string document;  // below the test folder
    std::string msg;
};

void PrintTo(const OpenFailureCase& c, std::ostream* os) { *os << c.name; }

// CFileOpenDoc already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base.
class CFileOpenDocFailures : public CFileOpenDoc,
                             public ::testing::WithParamInterface<OpenFailureCase> {};

TEST_P(CFileOpenDocFailures, ReportTheReason) {
    WriteRaw(folder_ / "doc.xyz", "x");
    halvo::SetDocumentOpener(MakeOpener(folder_, GetParam().openerExit));
    std::string msg;
    EXPECT_FALSE(halvo::CFile().OpenDoc(folder_ / GetParam().document, msg));
    EXPECT_EQ(msg, GetParam().msg);
}

// The two missing-document cases use an opener that ends with 0, so the failure must come from
// checking the document and not from the exit code. A missing folder is told apart from a missing
// file.
INSTANTIATE_TEST_SUITE_P(
    Reasons, CFileOpenDocFailures,
    ::testing::Values(
        OpenFailureCase{"NoProgramForTheType", '3', "doc.xyz", "No association for file extension"},
        OpenFailureCase{"ProgramFailed", '4', "doc.xyz", "No association for file extension"},
        OpenFailureCase{"OpenerSyntaxError", '1', "doc.xyz", "Unknown error"},
        OpenFailureCase{"MissingFile", '0', "missing.xyz", "File not found"},
        OpenFailureCase{"MissingFolder", '0', "none/doc.xyz", "Path not found"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CFileOpenDoc, NoOpenerOnThisDesktop) {
    WriteRaw(folder_ / "doc.xyz", "x");
    // The opener itself cannot be started here, which must give the same text as an opener that
    // finds no program.
    halvo::SetDocumentOpener(folder_ / "no-such-opener");
    std::string msg;
    EXPECT_FALSE(halvo::CFile().OpenDoc(folder_ / "doc.xyz", msg));
    EXPECT_EQ(msg, "No association for file extension");
    EXPECT_FALSE(halvo::CFile().OpenDoc(folder_ / "doc.xyz"));
}

TEST(CFileBrowseForFolder, WithoutAPickerNothingChanges) {
    std::string chosen = "/previous";
    halvo::CFile().BrowseForFolder(0, "Choose the data folder", chosen);
    EXPECT_EQ(chosen, "/previous");
}

TEST(CFileBrowseForFolder, ThePickerChoosesOrCancels) {
    std::string askedTitle;
    std::string askedStart;
    std::int32_t askedOwner = 0;
    bool confirm = true;
    // The picker captures locals by reference, so it must be removed before this test returns. The
    // folder argument works both ways: it brings in the starting folder and takes the choice back.
    halvo::InstallFolderPicker(
        [&](std::int32_t owner, const std::string& title, std::string& folder) {
            askedOwner = owner;
            askedTitle = title;
            askedStart = folder;
            folder = "/home/eng/runs";
            return confirm;
        });
    std::string chosen = "/previous";
    halvo::CFile().BrowseForFolder(42, "Choose the data folder", chosen);
    EXPECT_EQ(chosen, "/home/eng/runs");
    EXPECT_EQ(askedOwner, 42);
    EXPECT_EQ(askedTitle, "Choose the data folder");
    EXPECT_EQ(askedStart, "/previous");
    // The installed lambda sees this change through its reference. It still writes a new folder
    // before returning false, so BrowseForFolder must discard what a cancelled picker wrote.
    confirm = false;
    chosen = "/previous";
    halvo::CFile().BrowseForFolder(42, "Choose the data folder", chosen);
    EXPECT_EQ(chosen, "/previous");
    halvo::InstallFolderPicker(nullptr);
}

// ---- self test ----

class CFileSelfTest : public ::testing::Test {
protected:
    // Takes the override back after each test, before folder_ is destroyed, so later code does not
    // look for library files in a folder of a finished test.
    ~CFileSelfTest() override { halvo::SetLibraryFolderOverride(""); }
    TempFolder folder_;
};

TEST_F(CFileSelfTest, PassesAndCleansUp) {
    halvo::SetLibraryFolderOverride(folder_.Path());
    std::vector<std::string> failed;
    halvo::CFile().SelfTest(failed);
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(failed.empty()) << failed.size() << " failed, first \"" << failed.front() << "\"";
    EXPECT_FALSE(std::filesystem::exists(folder_ / "DirMakeTest"));
    EXPECT_FALSE(std::filesystem::exists(folder_ / "self test/test1.tt1"));
}

TEST_F(CFileSelfTest, KeepsTheReadWriteFileWhenTheFolderIsThere) {
    halvo::SetLibraryFolderOverride(folder_.Path());
    // With the folder there beforehand, the run must leave it in place: its own delme.txt remains
    // for inspection, and the reference file keeps its content.
    ASSERT_TRUE(std::filesystem::create_directory(folder_ / "self test"));
    WriteRaw(folder_ / "self test/3d ref.txt", "reference");
    std::vector<std::string> failed;
    halvo::CFile().SelfTest(failed);
    EXPECT_TRUE(failed.empty());
    EXPECT_EQ(RawBytes(folder_ / "self test/delme.txt"),
              "Line ended by CR\rLine ended by CR LF\r\nLast piece \r\n");
    EXPECT_EQ(RawBytes(folder_ / "self test/3d ref.txt"), "reference");
}

// Starts without the "self test" folder, unlike the test above. delme.txt must exist at the end
// all the same, so the read-write check cannot count on a folder left by an earlier check.
TEST_F(CFileSelfTest, ReadWriteCheckRunsAfterTheListingRemovedTheFolder) {
    halvo::SetLibraryFolderOverride(folder_.Path());
    std::vector<std::string> failed;
    halvo::CFile().SelfTest(failed);
    EXPECT_TRUE(failed.empty());
    EXPECT_EQ(RawBytes(folder_ / "self test/delme.txt"),
              "Line ended by CR\rLine ended by CR LF\r\nLast piece \r\n");
}

TEST_F(CFileSelfTest, AFileThatCannotBeWrittenFailsTheReadWriteCheckByName) {
    halvo::SetLibraryFolderOverride(folder_.Path());
    // Makes a folder with the name of the file to be written. That blocks the write even for a
    // user whom file permissions would not stop.
    ASSERT_TRUE(std::filesystem::create_directories(folder_ / "self test/delme.txt"));
    std::vector<std::string> failed;
    halvo::CFile().SelfTest(failed);
    EXPECT_EQ(failed, std::vector<std::string>{"SelfTest_FileReadWrite"});
}

// The parent of the library folder is missing too, so nothing can be created below it. Such an
// error leaves SelfTest as an exception, whereas a failing check is added by name to the list.
TEST_F(CFileSelfTest, AnUnusableFolderEndsTheRunWithTheError) {
    halvo::SetLibraryFolderOverride(folder_ / "missing/library");
    std::vector<std::string> failed;
    EXPECT_THAT([&] { halvo::CFile().SelfTest(failed); }, RaisesError(76));
}

}  // namespace
