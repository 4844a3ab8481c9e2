/*
 * Runs the library's self tests through Initialise and checks which beeps and message boxes come
 * out, for different arguments and with or without the reference file. Recorder catches both kinds
 * of event in order of arrival, while the SelfTestRunner fixture points the library folder at a
 * temporary one, fills it when asked and lifts the override at the end. The folder has to be set
 * before Initialise is called, since the outcome rests on what the run finds there. Two tests do
 * without the fixture: one checks that the accessors share their objects, the other runs in the
 * build tree.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "App.h"
#include "CaseNames.h"
#include "Error.h"
#include "MSupport.h"
#include "Main.h"
#include "MessageCapture.h"
#include "Messages.h"
#include "NumberText.h"
#include "TempFolder.h"

namespace {

namespace fs = std::filesystem;
using halvo::Value;

using testing_support::PrintTo;

// Beeps and boxes in the order they came.
class Recorder {
public:
    Recorder() {
        // The handlers capture this, so a Recorder must stay where it was built while they are
        // installed. The style goes into the text as a number, as in "box 64 [Halvocore] ...".
        halvo::InstallMessageHandler([this](const std::string& prompt, int style,
                                            const std::string& title) {
            events_.push_back("box " + halvo::GeneralText(style) + " [" + title + "] " + prompt);
            return halvo::kAnswerOk;
        });
        halvo::InstallBeepHandler([this] { events_.push_back("beep"); });
    }
    // The body runs before events_ is destroyed, so the handlers are replaced while their list
    // still exists.
    ~Recorder() { testing_support::InstallFailingHandlers(); }
    const std::vector<std::string>& Events() const { return events_; }

private:
    std::vector<std::string> events_;
};

// The shared objects are the same for every caller.
TEST(Main, LibAccessorsHandOutTheSameObjects) {
    halvo::Main& main = halvo::LibraryMain();
    EXPECT_EQ(main.LibFile(), halvo::LibraryMain().LibFile());
    EXPECT_EQ(main.LibOSUtils(), main.LibOSUtils());
    EXPECT_EQ(main.LibInterpolate(), main.LibInterpolate());
    // The objects are shared, so the log path and the field set here stay in place for whatever
    // runs later in the same process.
    main.LibLog()->Initialise("/tmp/shared.log", 10, true, true, "T");
    EXPECT_EQ(halvo::LibraryMain().LibLog()->Filepath(), "/tmp/shared.log");
    EXPECT_TRUE(halvo::LibraryMain().LibLog()->LogDiagnostics());
    main.LibFilestream()->AddField("Probe", 1.5);
    EXPECT_TRUE(halvo::LibraryMain().LibFilestream()->FieldExists("Probe"));
}

// A library folder of its own, with or without the file stream's reference file.
class SelfTestRunner : public ::testing::Test {
protected:
    ~SelfTestRunner() override { halvo::SetLibraryFolderOverride(""); }

    void UseFolder(bool withReference) {
        halvo::SetLibraryFolderOverride(folder_.Path());
        if (withReference) {
            fs::create_directory(folder_ / "self test");
            fs::copy_file(fs::path(KESTRUNE_SOURCE_DIR) / "library/selftest/3d ref.txt",
                          folder_ / "self test/3d ref.txt");
        }
    }

    testing_support::TempFolder folder_;
    halvo::Main main_;
};

struct InitialiseCase {
    const char* name;
    std::vector<Value> arguments;
    bool withReference;
    std::vector<std::string> events;
};

class RunnerRequest : public SelfTestRunner,
                      public ::testing::WithParamInterface<InitialiseCase> {};

TEST_P(RunnerRequest, RunsOnlyWhenAskedAndShowsOnlyWhenAsked) {
    UseFolder(GetParam().withReference);
    Recorder recorder;
    // The result is empty for every request in the table, so the events alone tell a run from no
    // run.
    EXPECT_TRUE(main_.Initialise(GetParam().arguments).IsEmpty());
    EXPECT_EQ(recorder.Events(), GetParam().events);
}

// Without the reference file any run fails, so a run that should not happen would show.
INSTANTIATE_TEST_SUITE_P(
    Requests, RunnerRequest,
    ::testing::Values(
        InitialiseCase{"NoArgument", {}, false, {}},
        InitialiseCase{"MissingArgument", {Value::Missing(), 2}, false, {}},
        InitialiseCase{"Zero", {0}, false, {}}, InitialiseCase{"Three", {3}, false, {}},
        InitialiseCase{"EmptyValue", {Value()}, false, {}},
        InitialiseCase{"OneRunsSilently", {1}, true, {}},
        InitialiseCase{"OneStillBeepsOnFailure", {1}, false, {"beep"}},
        InitialiseCase{
            "TwoShowsThePass", {2, 1}, true, {"box 64 [Halvocore] All self tests passed"}},
        InitialiseCase{"TwoAsTextToo", {"2"}, true, {"box 64 [Halvocore] All self tests passed"}},
        InitialiseCase{"TwoShowsTheFailuresAfterTheBeep",
                       {2},
                       false,
                       {"beep",
                        "box 48 [Self Tests in Halvomaths] Failed the following tests:\r"
                        "SelfTest_3dTable\r"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SelfTestRunner, MissingReferenceFailsExactlyTheTableTest) {
    UseFolder(false);
    testing_support::MessageCapture capture;
    // A stale entry goes in to show that the run rebuilds the list and does not add to it.
    std::vector<std::string> failed{"left over"};
    EXPECT_FALSE(halvo::RunAllSelfTests(failed));
    EXPECT_EQ(failed, std::vector<std::string>{"SelfTest_3dTable"});
    EXPECT_EQ(capture.Beeps(), 1);
    EXPECT_TRUE(capture.Messages().empty());
}

TEST_F(SelfTestRunner, AnErrorInsideASelfTestEndsTheRunWithoutABox) {
    // Here the library folder itself is absent. That raises out of Initialise, unlike a missing
    // reference file, which counts as one failed test, and not even a beep comes before it.
    halvo::SetLibraryFolderOverride(folder_ / "missing/library");
    Recorder recorder;
    EXPECT_THROW((void)main_.Initialise({2}), halvo::Error);
    EXPECT_TRUE(recorder.Events().empty());
}

// The whole run in the build tree, against the reference file installed next to the
// library: every class's self test passes.
TEST(SelfTestRunnerInBuildTree, EveryClassPasses) {
    Recorder recorder;
    (void)halvo::LibraryMain().Initialise({2});
    EXPECT_EQ(recorder.Events(),
              std::vector<std::string>{"box 64 [Halvocore] All self tests passed"});
}

}  // namespace
