// Brenvex: start-up of the program.
#include <QApplication>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <string>

#include "MServices.h"

namespace {

bool HasArgument(int argc, char** argv, const char* key) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], key) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    const bool noGui = HasArgument(argc, argv, "/nogui");
    if (noGui) {
        // A batch run needs no display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    app::SetNoGui(noGui);
    app::InstallMessageFunction();

    if (HasArgument(argc, argv, "/version")) {
        const std::string version = "Kestrune " + std::to_string(KESTRUNE_VERSION_MAJOR) + "." +
                                    std::to_string(KESTRUNE_VERSION_MINOR) + "." +
                                    std::to_string(KESTRUNE_VERSION_REVISION) + "\n";
        std::fputs(version.c_str(), stdout);
        return 0;
    }
    return 0;
}
