// A solved corner in the main window for the report's tests, and the pages of a PDF read
// back with pdfinfo and pdftotext.
#pragma once

#include <gtest/gtest.h>

#include <QProcess>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "NumberText.h"
#include "SGlobals.h"
#include "WiredWindowFixture.h"

namespace print_testing {

inline std::string RunTool(const QString& tool, const QStringList& args) {
    QProcess process;
    process.start(tool, args);
    EXPECT_TRUE(process.waitForFinished(30000)) << tool.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput().toStdString();
}

// The lines of a page's text that hold more than blanks.
inline std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (char ch : text) {
        if (ch == '\n' || ch == '\f') {
            if (line.find_first_not_of(' ') != std::string::npos) {
                lines.push_back(line);
            }
            line.clear();
        } else {
            line += ch;
        }
    }
    return lines;
}

// The text of each page of the PDF, laid out as on the page.
inline std::vector<std::string> PdfPages(const std::string& pdf) {
    const std::string info = RunTool("pdfinfo", {QString::fromStdString(pdf)});
    const std::size_t at = info.find("Pages:");
    EXPECT_NE(at, std::string::npos) << info;
    const int count = static_cast<int>(halvo::Val(info.substr(at + 6)));
    std::vector<std::string> pages;
    for (int p = 1; p <= count; ++p) {
        const QString page = QString::fromStdString(halvo::Format(p, "0"));
        pages.push_back(RunTool(
            "pdftotext", {"-layout", "-f", page, "-l", page, QString::fromStdString(pdf), "-"}));
    }
    return pages;
}

// The page's width and height in points, as pdfinfo gives them.
inline std::pair<double, double> PdfPageSize(const std::string& pdf, int page) {
    const QString p = QString::fromStdString(halvo::Format(page, "0"));
    const std::string info = RunTool("pdfinfo", {"-f", p, "-l", p, QString::fromStdString(pdf)});
    const std::string key = " size:";
    const std::size_t at = info.find(key);
    EXPECT_NE(at, std::string::npos) << info;
    const std::string rest = info.substr(at + key.size());
    const std::size_t x = rest.find(" x ");
    return {halvo::Val(rest.substr(0, x)), halvo::Val(rest.substr(x + 3))};
}

// The front double wishbone example, solved and shown in the main window, saved as
// "front corner.kgv" so the running line names it, with the default vehicle figures.
class PrintFixture : public shell_testing::WiredWindowTest {
protected:
    void SetUp() override {
        WiredWindowTest::SetUp();
        app::Services().InitialiseData();
        const engine::TVehicle defaults = engine::Vehicle;
        const std::string copy = folder_ / "front corner.kgv";
        std::filesystem::copy_file(shell_testing::Example("FrontDoubleWishbone.kgv"), copy);
        engine::Settings.ViewState.ViewType = engine::vtLateralGeometry;
        ASSERT_TRUE(main_->FileOpen(copy));
        ASSERT_TRUE(engine::Setup.Calculated);
        engine::Vehicle = defaults;
        engine::Settings.PrintOptions = engine::TPrintOptions{};
    }

    std::string pdf_ = folder_ / "report.pdf";
};

}  // namespace print_testing
