// Brenvex: the program's entry. A run with windows starts in AppStart; a batch under
// /nogui needs no display and builds no window: it runs in RunHeadlessBatch.
#include <QApplication>
#include <QCoreApplication>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "HeadlessBatch.h"
#include "MServices.h"
#include "MSusp.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    if (app::CommandLineHasNoGui(arguments)) {
        QCoreApplication application(argc, argv);
        std::setlocale(LC_NUMERIC, "C");
        app::SetNoGui(true);
        app::InstallMessageFunction();
        const int exitCode = app::RunHeadlessBatch(arguments);
        // Every file of the batch is written, renamed into place and closed, and the
        // settings are flushed: nothing is left for the destructors but freeing memory.
        std::fflush(nullptr);
        std::_Exit(exitCode);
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
