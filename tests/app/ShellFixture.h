// A shell under test: settings store, config folder and program folder in a temporary
// folder; fake data, calculation, view and export modules that record their calls;
// scripted file dialog; every message captured. Records and the main window are reset
// around each test.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Error.h"
#include "FileDialog.h"
#include "ListFile.h"
#include "MChannels.h"
#include "MServices.h"
#include "MSusp.h"
#include "MessageCapture.h"
#include "Messages.h"
#include "NumberText.h"
#include "SGlobals.h"
#include "SettingsStore.h"
#include "ShellServices.h"
#include "TempFolder.h"

namespace shell_testing {

// The fakes and the dialog presenter are lambdas that hold this fixture's address and write into
// its members, so they must not stay installed after TearDown. A derived fixture that overrides
// SetUp or TearDown has to call the base version, as WiredWindowTest does before it puts the real
// modules over the fakes.
class ShellFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("XDG_CONFIG_HOME", (folder_ / "config").c_str(), 1);
        app::SetSettingsFolder(folder_ / "config");
        app::SetProgramFolder(folder_.Path());
        // Settings and Setup are shared by the whole test process, so values left by an earlier
        // test would leak into this one without the reset.
        engine::Settings = engine::TAppSettings{};
        engine::Setup = engine::TSetup{};
        // The units of an empty settings store.
        engine::FundUnits(engine::utLength).Units = "mm";
        engine::FundUnits(engine::utForce).Units = "kg";
        engine::FundUnits(engine::utMass).Units = "kg";
        engine::FundUnits(engine::utRate).Units = "lb/in";
        // The services found here are kept for TearDown. A later install by a derived fixture does
        // not change previousServices_, so the restore still brings back what stood before the
        // fakes.
        previousServices_ = app::InstallShellServices(FakeServices());
        previousDialog_ =
            app::SetFileDialogPresenter([this](QWidget*, const app::FileDialogRequest& request) {
                // The request is recorded even when no answer is scripted. Answers are used up
                // from the front, one for each dialog, and once the list is empty a
                // default-constructed answer is returned: with one scripted answer and two
                // dialogs, the second dialog gets the default.
                dialogs_.push_back(request);
                app::FileDialogAnswer answer;
                if (!dialogAnswers_.empty()) {
                    answer = dialogAnswers_.front();
                    dialogAnswers_.erase(dialogAnswers_.begin());
                }
                return answer;
            });
    }

    void TearDown() override {
        // Ends the shell while the test's services, dialog presenter and folders are still in
        // place. The restores below must follow it, or the shell would shut down against the
        // previous set-up.
        app::AppEnd();
        app::SetNoGui(false);
        app::InstallShellServices(previousServices_);
        app::SetFileDialogPresenter(previousDialog_);
        app::SetSettingsFolder({});
        app::SetProgramFolder({});
        ::unsetenv("XDG_CONFIG_HOME");
    }

    // Every module call in order, by name ("OpenDataFile front.kgv" and so on).
    std::vector<std::string> log_;
    // Paths whose open fails with "File not found"; a calculation that fails.
    std::string failingPath_ = "missing";
    bool failCalculation_ = false;
    // Independent of writeExport_: with both true, the fake leaves a file behind and still reports
    // failure.
    bool failExport_ = false;
    bool writeExport_ = true;            // false: an export that says it wrote but made no file
    bool exportWithoutResults_ = false;  // an export allowed but holding no result rows
    // What the list reads answer: a list start-up could neither read nor keep is withheld.
    views::ListWrite channelListWrite_ = views::ListWrite::Allowed;
    views::ListWrite viewListWrite_ = views::ListWrite::Allowed;
    std::vector<std::string> saved_;
    std::vector<app::FileDialogRequest> dialogs_;
    std::vector<app::FileDialogAnswer> dialogAnswers_;
    testing_support::MessageCapture messages_;
    testing_support::TempFolder folder_;

    app::ShellServices FakeServices() {
        // Starting from the defaults means that a service not replaced below keeps its program
        // version.
        app::ShellServices s = app::DefaultShellServices();
        s.InitialiseData = [this] {
            log_.push_back("InitialiseData");
            engine::Setup.DataValid = false;
            engine::Setup.Calculated = false;
            engine::Setup.GeometryValid = false;
        };
        // The real tables: the selector strip shows its travel lists in display units.
        s.InitialiseChannels = [this] {
            log_.push_back("InitialiseChannels");
            engine::InitialiseChannels();
        };
        s.ReadOptions = [this] {
            log_.push_back("ReadOptions");
            engine::Settings.ViewState.DrawAxes = false;  // as a stored option would
        };
        s.WriteOptions = [this] { log_.push_back("WriteOptions"); };
        s.OpenDataFile = [this](const std::string& path, bool) {
            log_.push_back("OpenDataFile " + path);
            // Matches by substring, so any path that contains failingPath_ fails, and an empty
            // failingPath_ would fail every open. The raise comes before Setup is touched, so a
            // failed open leaves the flags and counts as they were.
            if (path.find(failingPath_) != std::string::npos) {
                halvo::Raise(53, "MData.DataRead", "File not found");
            }
            engine::Setup.DataValid = true;
            engine::Setup.SpringMechanism = engine::smPushrodToUpright;
            engine::Setup.NumWheelPoints = 5;
            engine::Setup.StaticWheelIdx = 4;
            engine::Setup.NumRackPoints = 3;
            engine::Setup.StaticRackIdx = 3;
            return true;
        };
        s.SaveDataFile = [this](const std::string& path) {
            log_.push_back("SaveDataFile " + path);
            // Records the path and reports success without writing a file, so a test that needs
            // one on disk must make it.
            saved_.push_back(path);
            return true;
        };
        s.Calculate = [this] {
            log_.push_back("Calculate");
            // A failure shows its message and returns without raising. GeometryValid and
            // Calculated keep their earlier values, so the flags, not an exception, tell the
            // caller.
            if (failCalculation_) {
                halvo::ShowMessageBox("Calculations could not be completed.", 48, "");
                return;
            }
            engine::Setup.GeometryValid = true;
            engine::Setup.Calculated = true;
        };
        s.BuildViewTable = [this](int viewType, int, int, int wheelIdx, int rackIdx) {
            log_.push_back("BuildViewTable " + halvo::GeneralText(viewType));
            views::ViewContent content;
            content.kind = views::ViewContentKind::Table;
            content.table = views::ResultTable(2, 3, 1, 1);
            // The second row echoes the arguments, so a test can read from the grid which view and
            // position were asked for: view type 4 at wheel index 4 and rack index 3 gives "view
            // 4", "4", "3". The two unnamed arguments are not recorded.
            const std::vector<std::vector<std::string>> cells = {
                {"Point", "X", "Y"},
                {"view " + halvo::GeneralText(viewType), halvo::GeneralText(wheelIdx),
                 halvo::GeneralText(rackIdx)}};
            for (int r = 0; r < 2; ++r) {
                for (int c = 0; c < 3; ++c) {
                    content.table.Text(r, c) = cells[r][c];
                }
            }
            return content;
        };
        s.RunExport = [this](int type, const std::string& path, bool batch) {
            log_.push_back("RunExport " + halvo::GeneralText(type) + " " + path +
                           (batch ? " batch" : ""));
            // The file is made before the failure check and is empty; opening with "w" also
            // empties a file already at that path. exportWithoutResults_ counts only when
            // failExport_ is false.
            if (writeExport_) {
                std::FILE* f = std::fopen(path.c_str(), "w");
                if (f != nullptr) {
                    std::fclose(f);
                }
            }
            if (failExport_) {
                halvo::ShowMessageBox("There was an error while exporting. \rError was: disk", 48,
                                      "");
                return app::ExportOutcome::Failed;
            }
            return exportWithoutResults_ ? app::ExportOutcome::WrittenWithoutResults
                                         : app::ExportOutcome::Written;
        };
        s.ReadCustomChannelList = [this](const std::string& oldPath, const std::string& path) {
            log_.push_back("ReadCustomChannelList " + oldPath + " " + path);
            return channelListWrite_;
        };
        s.WriteCustomChannelList = [this](const std::string& path) {
            log_.push_back("WriteCustomChannelList " + path);
        };
        s.ReadCustomViewList = [this](const std::string& oldPath, const std::string& path) {
            log_.push_back("ReadCustomViewList " + oldPath + " " + path);
            return viewListWrite_;
        };
        s.WriteCustomViewList = [this](const std::string& path) {
            log_.push_back("WriteCustomViewList " + path);
        };
        s.ShowSplash = [this](QWidget*) { log_.push_back("ShowSplash"); };
        s.ShowEditor = [this](QWidget*) { log_.push_back("ShowEditor"); };
        s.CloseEditor = [this] { log_.push_back("CloseEditor"); };
        s.CloseAdjust = [this] { log_.push_back("CloseAdjust"); };
        return s;
    }

    // The calls whose name begins with one of the given words, in order.
    std::vector<std::string> Calls(std::initializer_list<const char*> names) const {
        std::vector<std::string> calls;
        for (const std::string& entry : log_) {
            for (const char* name : names) {
                // Searching back from position 0 matches only at the start of the entry, so "Read"
                // picks ReadOptions and both custom list reads. An entry is added once for each
                // name it begins with: passing "Write" and "WriteOptions" together would list a
                // WriteOptions call twice.
                if (entry.rfind(name, 0) == 0) {
                    calls.push_back(entry);
                }
            }
        }
        return calls;
    }

    // A data file that exists, for the command line's check.
    std::string ExistingFile(const std::string& name) {
        const std::string path = folder_ / name;
        // Leaves an empty file, emptying one that is already there. The path is returned even if
        // the file could not be opened.
        std::FILE* f = std::fopen(path.c_str(), "w");
        if (f != nullptr) {
            std::fclose(f);
        }
        return path;
    }

private:
    app::ShellServices previousServices_;
    app::FileDialogPresenter previousDialog_;
};

}  // namespace shell_testing
