// The window program on the corner given, until its window is first painted, then ended:
// a whole run of it, as scripts/bench times it, is the start to the first paint. On the
// offscreen platform; a message the program would show goes to standard error instead.
#include <QApplication>
#include <QPixmap>
#include <QTimer>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "MServices.h"
#include "MSusp.h"
#include "Messages.h"
#include "frmMain.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    QApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    app::InstallMessageFunction();
    app::SetMessageBoxPresenter([](const app::MessageBoxRequest& request) {
        std::fprintf(stderr, "%s\n", request.text.c_str());
        return halvo::kAnswerOk;
    });
    if (!app::AppStart(arguments).interactive) {
        return 1;
    }
    // The first turn of the event loop, with the window up: its paint, and the end.
    QTimer::singleShot(0, [] {
        const QPixmap painted = app::MainWindow()->grab();
        std::fflush(nullptr);
        std::_Exit(painted.isNull() ? 1 : 0);
    });
    return QApplication::exec();
}
