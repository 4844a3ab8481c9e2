/*
 * Checks how a list of arguments becomes a filled TCommandLine record, a plain "no" or an error.
 * The fixture puts an empty input file and a free output path in a temporary folder, and the tests
 * build their arguments from those two paths. CommandLineRead returns false when the list holds no
 * item, returns true once the record is filled, and throws halvo::Error when an item is malformed
 * or a check fails. The two table-driven suites derive from the same fixture, because their rows
 * need real paths that exist only while a test runs. DataFileArgument and CommandLineHasNoGui are
 * tried on the same kinds of lists, but they give their answer without a record.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "Error.h"
#include "TempFolder.h"

namespace {

using Args = std::vector<std::string>;

// A data file and an output folder that exist, for the checks that look at the disk.
class CommandLineTest : public ::testing::Test {
protected:
    // Creates the input, since a missing one is an error, but only names the output: the
    // successful reads below thus also show that an output need not exist yet. A failed ASSERT
    // here keeps the test body from running.
    void SetUp() override {
        input_ = folder_ / "front.kgv";
        std::FILE* f = std::fopen(input_.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fclose(f);
        output_ = folder_ / "all.txt";
    }
    testing_support::TempFolder folder_;
    std::string input_;
    std::string output_;
};

TEST_F(CommandLineTest, NoItemIsAnInteractiveStart) {
    // A dash does not start an item, so the third list counts as having none, like the empty one.
    // No error is raised for the absent input either.
    for (const Args& args : {Args{}, Args{"front.kgv"}, Args{"-x", "front.kgv"}}) {
        engine::TCommandLine record;
        EXPECT_FALSE(app::CommandLineRead(args, record));
        EXPECT_FALSE(record.NoGUI);
    }
}

// A data file named alone, as a file manager passes it or as typed, is no command-line
// item; a key alone, an item with a value or a longer command line is no data file.
TEST_F(CommandLineTest, ADataFileNamedAloneIsOpenedNotRead) {
    // Never created, so its rows show that a name is taken as a data file whether or not the file
    // exists.
    const std::string misspelt = folder_ / "frnt.kgv";
    const struct {
        const char* name;
        Args args;
        std::string file;
    } cases[] = {
        {"RelativeName", {"front.kgv"}, "front.kgv"},
        {"MisspeltRelativeName", {"frnt.kgv"}, "frnt.kgv"},
        {"AbsolutePath", {input_}, input_},
        {"MisspeltAbsolutePath", {misspelt}, misspelt},
        {"Key", {"/nogui"}, ""},
        {"KeyInUpperCaseIsNoFile", {"/NOGUI"}, ""},
        {"ItemWithValue", {"/input=" + input_}, ""},
        {"WithAnotherArgument", {input_, "/nogui"}, ""},
        {"Nothing", {}, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(app::DataFileArgument(c.args), c.file) << c.name;
        // An absolute path starts with a slash just as a key does, so the reader must also decline
        // it. Rows without a file are left out: "/nogui" alone, for one, makes the reader throw.
        if (!c.file.empty()) {
            engine::TCommandLine record;
            EXPECT_FALSE(app::CommandLineRead(c.args, record)) << c.name;
        }
    }
}

TEST_F(CommandLineTest, AFullBatchFillsTheRecord) {
    engine::TCommandLine record;
    // " ignored" has no leading slash and is passed over, and the blanks around the equals sign of
    // "/output = " belong to neither key nor value.
    ASSERT_TRUE(
        app::CommandLineRead({"/nogui", "/input=" + input_, " ignored", "/output = " + output_,
                              "/type=2", "/table=8", "/hdr=0", "/variable=2.5"},
                             record));
    EXPECT_TRUE(record.NoGUI);
    EXPECT_EQ(record.InputPath, input_);
    EXPECT_EQ(record.OutputPath, output_);
    EXPECT_EQ(record.ExportType, 2);
    EXPECT_EQ(record.Table, 8);
    EXPECT_TRUE(record.Header);     // any value turns the header on
    EXPECT_EQ(record.Variable, 2);  // halves go to the even number
    EXPECT_EQ(record.RackIdx, 0);
    EXPECT_EQ(record.WheelIdx, 0);
}

TEST_F(CommandLineTest, ValuesKeepSlashesAndEquals) {
    // The argument holds two equals signs and several slashes. Only the first equals sign may
    // split it, or the path would end at "a". The file has to exist to get past the input check.
    const std::string odd = folder_ / "a=b";
    std::FILE* f = std::fopen(odd.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    engine::TCommandLine record;
    ASSERT_TRUE(app::CommandLineRead({"/input=" + odd, "/output=" + output_, "/type=1"}, record));
    EXPECT_EQ(record.InputPath, odd);
    EXPECT_EQ(record.Variable, 1);  // rack travel when absent
    EXPECT_FALSE(record.Header);
    // A batch line is read in full without "/nogui"; the flag merely stays off.
    EXPECT_FALSE(record.NoGUI);
}

struct FailingCase {
    const char* name;
    Args args;  // "IN" and "OUT" stand for the existing file and output path
    int number;
    const char* description;
};

// GoogleTest finds this through the namespace of the type and prints the row's name in messages
// instead of its raw bytes.
void PrintTo(const FailingCase& c, std::ostream* os) { *os << c.name; }

class CommandLineErrors : public CommandLineTest,
                          public ::testing::WithParamInterface<FailingCase> {};

TEST_P(CommandLineErrors, RaiseTheirNumberAndText) {
    Args args;
    // Puts the real paths into a copy, as the row itself is const. In "/output=OUT" the three
    // letters at index 8 give way to the path of all.txt.
    for (const std::string& arg : GetParam().args) {
        std::string a = arg;
        if (const auto at = a.find("IN"); at != std::string::npos) {
            a.replace(at, 2, input_);
        }
        if (const auto at = a.find("OUT"); at != std::string::npos) {
            a.replace(at, 3, output_);
        }
        args.push_back(a);
    }
    engine::TCommandLine record;
    try {
        (void)app::CommandLineRead(args, record);
        // Without this line a read that wrongly succeeds would pass unnoticed.
        ADD_FAILURE() << "no error raised";
    } catch (const halvo::Error& error) {
        EXPECT_EQ(error.Number(), GetParam().number);
        EXPECT_EQ(error.Description(), GetParam().description);
        // Only the command line's own errors promise an empty source; for 9, 13 and 457 the source
        // is left unchecked.
        if (error.Number() == app::kErrCommandLine) {
            EXPECT_EQ(error.Source(), "");
        }
    }
}

// Malformed items come before the checks: "KeyTwice" has no input either, yet raises 457. The
// checks then run in the order input, output, type, so "FirstFailingCheckWins" reports the input
// although its output and type are bad too. Types 4 and 7 lie just outside the accepted 1, 2, 3, 5
// and 6. Row names become test names, so they must be unique and hold no blanks or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Checks, CommandLineErrors,
    ::testing::Values(
        FailingCase{"NoguiAlone", {"/nogui"}, 10000, "No input filepath"},
        FailingCase{"UpperCaseKeyIsNotInput", {"/INPUT=IN"}, 10000, "No input filepath"},
        FailingCase{"MissingInputFile",
                    {"/input=/no/such/file.kgv"},
                    10000,
                    "Invalid input filepath specified"},
        FailingCase{"NoOutput", {"/input=IN"}, 10000, "No output filepath"},
        FailingCase{"OutputFolderMissing",
                    {"/input=IN", "/output=/no/such/dir/x.txt"},
                    10000,
                    "Invalid output filepath"},
        FailingCase{
            "BareOutputName", {"/input=IN", "/output=x.txt"}, 10000, "Invalid output filepath"},
        FailingCase{"NoType", {"/input=IN", "/output=OUT"}, 10000, "No export type"},
        FailingCase{
            "TypeFour", {"/input=IN", "/output=OUT", "/type=4"}, 10000, "Invalid export type"},
        FailingCase{
            "TypeSeven", {"/input=IN", "/output=OUT", "/type=7"}, 10000, "Invalid export type"},
        FailingCase{"TypeTwoWithoutTable",
                    {"/input=IN", "/output=OUT", "/type=2"},
                    10000,
                    "Invalid export table"},
        FailingCase{"VariableZero",
                    {"/input=IN", "/output=OUT", "/type=1", "/variable=0"},
                    10000,
                    "Invalid export variable"},
        FailingCase{"VariableNegative",
                    {"/input=IN", "/output=OUT", "/type=2", "/table=8", "/variable=-7"},
                    10000,
                    "Invalid export variable"},
        FailingCase{"VariableHuge",
                    {"/input=IN", "/output=OUT", "/type=3", "/variable=99999"},
                    10000,
                    "Invalid export variable"},
        FailingCase{"OutputIsTheInput",
                    {"/input=IN", "/output=IN", "/type=1"},
                    10000,
                    "Invalid output filepath: it is the input file"},
        FailingCase{"FirstFailingCheckWins", {"/type=9", "/output=x"}, 10000, "No input filepath"},
        FailingCase{
            "TypeNotANumber", {"/input=IN", "/output=OUT", "/type=abc"}, 13, "Type mismatch"},
        FailingCase{"KeyTwice",
                    {"/nogui", "/type=1", "/type=2"},
                    457,
                    "This key is already associated with an element of this collection"},
        FailingCase{"EmptyItem", {"/input=IN", "/"}, 9, "Subscript out of range"}),
    [](const ::testing::TestParamInfo<FailingCase>& info) { return info.param.name; });

// Outputs that would block the run, can never become a file or would overwrite the data
// file being read: refused before anything opens, whatever else the line holds.
struct RefusedOutputCase {
    // Becomes part of the test name.
    const char* name;
    // Makes the output path beside the input and returns it.
    std::string (*make)(const std::string& folder, const std::string& input);
    const char* description;
};

void PrintTo(const RefusedOutputCase& c, std::ostream* os) { *os << c.name; }

class RefusedOutputs : public CommandLineTest,
                       public ::testing::WithParamInterface<RefusedOutputCase> {};

TEST_P(RefusedOutputs, RaiseAtOnceWithTheirReason) {
    // Has to run before the read, because the refusal depends on what is on disk at that path.
    const std::string output = GetParam().make(folder_.Path(), input_);
    engine::TCommandLine record;
    try {
        (void)app::CommandLineRead({"/nogui", "/input=" + input_, "/output=" + output, "/type=1"},
                                   record);
        ADD_FAILURE() << "no error raised";
    } catch (const halvo::Error& error) {
        EXPECT_EQ(error.Number(), app::kErrCommandLine);
        EXPECT_EQ(error.Description(), GetParam().description);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, RefusedOutputs,
    ::testing::Values(RefusedOutputCase{"Folder",
                                        [](const std::string& folder, const std::string&) {
                                            std::filesystem::create_directory(folder + "/out");
                                            return folder + "/out";
                                        },
                                        "Invalid output filepath: it is a folder"},
                      RefusedOutputCase{
                          "Fifo",
                          [](const std::string& folder, const std::string&) {
                              // Opening a pipe for writing waits until someone reads it, so a late
                              // refusal would hang the test. EXPECT is used because ASSERT cannot
                              // stand in a function that returns a value.
                              EXPECT_EQ(::mkfifo((folder + "/out").c_str(), 0600), 0);
                              return folder + "/out";
                          },
                          "Invalid output filepath: it is a pipe, a socket or a device"},
                      RefusedOutputCase{"LinkToTheInput",
                                        [](const std::string& folder, const std::string& input) {
                                            // The target comes first, then the link. The two names
                                            // differ, so comparing the paths as text would not
                                            // reveal the input.
                                            std::filesystem::create_symlink(input,
                                                                            folder + "/out.txt");
                                            return folder + "/out.txt";
                                        },
                                        "Invalid output filepath: it is the input file"},
                      RefusedOutputCase{"InputByAnotherRoute",
                                        [](const std::string& folder, const std::string& input) {
                                            // The folder must exist, or the system could not walk
                                            // through "sub/.." back to the input.
                                            std::filesystem::create_directory(folder + "/sub");
                                            return folder + "/sub/../" +
                                                   std::filesystem::path(input).filename().string();
                                        },
                                        "Invalid output filepath: it is the input file"}),
    [](const ::testing::TestParamInfo<RefusedOutputCase>& info) { return info.param.name; });

// Type 2 is absent because it alone is refused without a table.
TEST_F(CommandLineTest, TypeThreeNeedsNoTableAndSuspvarTypesPass) {
    for (const char* type : {"1", "3", "5", "6"}) {
        engine::TCommandLine record;
        EXPECT_TRUE(app::CommandLineRead(
            {"/input=" + input_, "/output=" + output_, std::string("/type=") + type}, record))
            << type;
    }
}

TEST(CommandLineNoGui, IsFoundEvenWhenOtherItemsAreMalformed) {
    // CommandLineRead would throw on both the bare slash and the repeated key; this lookup must
    // still answer.
    EXPECT_TRUE(app::CommandLineHasNoGui({"/", "/nogui", "/nogui"}));
    // Blanks around the key and a value after it do not hide it.
    EXPECT_TRUE(app::CommandLineHasNoGui({" x", "/ nogui =1"}));
    // Case, the leading slash and the whole key must match.
    EXPECT_FALSE(app::CommandLineHasNoGui({"/NOGUI", "nogui", "/noguiX"}));
}

}  // namespace
