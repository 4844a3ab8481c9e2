// Every file a batch run writes, byte for byte: the export of each type and table, the
// settings file and both list files, for each example corner. The runs of one corner share
// one settings folder, so that the first starts without settings and the others read and
// rewrite what the run before them left. The reference files were written by the program
// and are rewritten with KESTRUNE_WRITE_REFERENCE set.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ExampleCorners.h"
#include "MSusp.h"
#include "ProgramEnvironment.h"
#include "TempFolder.h"
#include "TestFiles.h"

namespace {

namespace fs = std::filesystem;

// One batch run: its export type, variable and table, and the name of its reference file.
struct BatchCase {
    const char* name;
    int type;
    int variable;
    int table;  // 0 when the type takes none
    bool header = false;
    bool selectTables = false;  // marks every other table selected in the settings first
};

// The tables a single-view export can take.
constexpr int kTables[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15, 16};

std::vector<BatchCase> Cases() {
    std::vector<BatchCase> cases = {
        {"all-channels-wheel", 1, 2, 0},
        {"all-channels-rack-header", 1, 1, 0, true},
        {"selected-views", 3, 2, 0, false, true},
        {"suspvar-1-1", 5, 2, 0},
        {"suspvar-2-2", 6, 2, 0},
    };
    for (const int table : kTables) {
        cases.push_back({"", 2, 2, table});
    }
    return cases;
}

// A small whole number as text.
std::string Digits(int value) {
    return value < 10 ? std::string(1, static_cast<char>('0' + value))
                      : Digits(value / 10) + Digits(value % 10);
}

std::string CaseName(const BatchCase& c) {
    if (c.table == 0) {
        return c.name;
    }
    return std::string("table-") + (c.table < 10 ? "0" : "") + Digits(c.table);
}

// What the run said on standard error, without the platform's own notes.
std::string Messages(const std::string& errors) {
    std::string kept;
    std::size_t from = 0;
    while (from < errors.size()) {
        std::size_t end = errors.find('\n', from);
        end = end == std::string::npos ? errors.size() : end + 1;
        const std::string line = errors.substr(from, end - from);
        if (line.rfind("QStandardPaths:", 0) != 0 && line.rfind("qt.", 0) != 0) {
            kept += line;
        }
        from = end;
    }
    return kept;
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

// The folder of the run is a fresh temporary one: it is written as FOLDER. The time of
// day a header gives is written as its pattern.
std::string Normalised(std::string bytes, const std::string& folder) {
    ReplaceAll(bytes, folder, "FOLDER");
    const std::string timestamp = "TIMESTAMP:\t";
    if (const std::size_t at = bytes.find(timestamp); at != std::string::npos) {
        bytes.replace(at + timestamp.size(), std::string("dd/mm/yyyy hh:mm:ss").size(),
                      "dd/mm/yyyy hh:mm:ss");
    }
    return bytes;
}

void Rewrite(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Marks tables 1, 3, 5 ... 11 selected for printing in the settings file and for export
// in the list file, as the dialogs would.
void SelectEveryOtherTable(const std::string& settingsPath, const std::string& tablesPath) {
    std::string settings = testing_support::FileBytes(settingsPath);
    for (const char* table : {"1=", "3=", "5=", "7=", "9=", "11="}) {
        ReplaceAll(settings, std::string("SelectedTables") + table + "False",
                   std::string("SelectedTables") + table + "True");
    }
    Rewrite(settingsPath, settings);
    std::string tables = testing_support::FileBytes(tablesPath);
    const std::string flag = "]\tFalse\r\n";
    std::size_t at = tables.find(flag);
    for (bool select = true; at != std::string::npos; select = !select) {
        if (select) {
            tables.replace(at, flag.size(), "]\tTrue\r\n");
        }
        at = tables.find(flag, at + 1);
    }
    Rewrite(tablesPath, tables);
}

// Each file of the run under its name relative to the run's folder, in name order, so
// that a difference names its file.
std::string Bundle(const std::string& folder, const std::vector<std::string>& names) {
    std::string bundle;
    for (const std::string& name : names) {
        bundle += "==== " + name + " ====\n";
        const fs::path path = fs::path(folder) / name;
        bundle += fs::exists(path) ? Normalised(testing_support::FileBytes(path.string()), folder)
                                   : std::string("(not written)\n");
    }
    return bundle;
}

std::vector<std::string> SettingsFiles(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(folder) / "config")) {
        if (entry.is_regular_file()) {
            names.push_back(fs::relative(entry.path(), folder).string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The first line where the two differ, for the failure message.
std::string FirstDifference(const std::string& expected, const std::string& actual) {
    std::size_t at = 0;
    while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) {
        ++at;
    }
    const std::size_t lineStart = expected.rfind('\n', at == 0 ? 0 : at - 1);
    const std::size_t from = lineStart == std::string::npos ? 0 : lineStart + 1;
    return "at byte " + Digits(static_cast<int>(at)) +
           ", expected line: " + expected.substr(from, expected.find('\n', from) - from) +
           "\nactual line: " + actual.substr(from, actual.find('\n', from) - from);
}

class BatchReferenceTest : public ::testing::TestWithParam<const char*> {};

TEST_P(BatchReferenceTest, WritesEveryFileAsTheReferenceHasIt) {
    const std::string corner = GetParam();
    const fs::path referenceFolder =
        fs::path(KESTRUNE_REFERENCE_DIR) / corner.substr(0, corner.find('.'));
    const bool write = std::getenv("KESTRUNE_WRITE_REFERENCE") != nullptr;
    if (write) {
        fs::create_directories(referenceFolder);
    }

    testing_support::TempFolder folder;
    fs::copy_file(fs::path(KESTRUNE_EXAMPLES_DIR) / corner, folder / corner);
    const QProcessEnvironment environment = app_testing::WithoutDisplay(folder / "config");

    for (const BatchCase& c : Cases()) {
        const std::string name = CaseName(c);
        SCOPED_TRACE(name);
        const std::string output = "out-" + name + ".txt";
        QStringList args = {"/nogui", QString::fromStdString("/input=" + (folder / corner)),
                            QString::fromStdString("/output=" + (folder / output)),
                            QString::fromStdString("/type=" + Digits(c.type)),
                            QString::fromStdString("/variable=" + Digits(c.variable))};
        if (c.table != 0) {
            args << QString::fromStdString("/table=" + Digits(c.table));
        }
        if (c.header) {
            args << "/hdr";
        }
        if (c.selectTables) {
            SelectEveryOtherTable(
                folder / "config/Corvath Design/Kestrune.ini",
                folder / "config/Corvath Design/Kestrune/Settings/exporttables.txt");
        }
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(BRENVEX_PATH, args);
        ASSERT_TRUE(program.waitForFinished(60000));
        const std::string errors = program.readAllStandardError().toStdString();

        std::vector<std::string> names = SettingsFiles(folder.Path());
        names.insert(names.begin(), output);
        const std::string bundle = "exit " + Digits(program.exitCode()) + "\n" +
                                   Normalised(Messages(errors), folder.Path()) +
                                   Bundle(folder.Path(), names);
        const fs::path reference = referenceFolder / (name + ".txt");
        if (write) {
            std::ofstream(reference, std::ios::binary) << bundle;
            continue;
        }
        ASSERT_TRUE(fs::exists(reference)) << reference;
        const std::string expected = testing_support::FileBytes(reference.string());
        EXPECT_TRUE(bundle == expected) << FirstDifference(expected, bundle);
    }
}

INSTANTIATE_TEST_SUITE_P(Examples, BatchReferenceTest,
                         ::testing::ValuesIn(app_testing::kExampleCorners),
                         [](const auto& info) { return app_testing::ExampleCaseName(info.param); });

}  // namespace
