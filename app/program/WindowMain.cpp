// The window program: every run of Brenvex but a batch under /nogui, started by brenvex
// itself (main.cpp). Everything it does with its window starts in AppStart.
#include <QApplication>
#include <clocale>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "HeadlessBatch.h"
#include "MServices.h"
#include "MSusp.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    // Started by hand with /nogui, it runs the batch as brenvex does: without a window.
    if (app::CommandLineHasNoGui(arguments)) {
        app::RunHeadlessProcess(argc, argv);
    }
    QApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    app::InstallMessageFunction();

    const app::StartResult start = app::AppStart(arguments);
    int exitCode = start.exitCode;
    if (start.interactive) {
        exitCode = QApplication::exec();
    }
    app::AppEnd();
    return exitCode;
}
