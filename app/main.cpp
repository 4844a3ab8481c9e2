// Brenvex: the program's entry. Everything it does starts in AppStart.
#include <QApplication>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "MServices.h"
#include "MSusp.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    const bool noGui = app::CommandLineHasNoGui(arguments);
    if (noGui) {
        // A batch without windows needs no display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    app::SetNoGui(noGui);
    app::InstallMessageFunction();

    const app::StartResult start = app::AppStart(arguments);
    int exitCode = start.exitCode;
    if (start.interactive) {
        exitCode = QApplication::exec();
    } else if (noGui) {
        // Every file of the batch is written, renamed into place and closed, and the
        // settings are flushed: nothing is left for the destructors but freeing memory.
        std::fflush(nullptr);
        std::_Exit(exitCode);
    }
    app::AppEnd();
    return exitCode;
}
