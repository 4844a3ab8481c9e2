// Test entry for the program's suites: the Qt application object exists before any
// test, on the offscreen platform unless QT_QPA_PLATFORM names another (a test of real
// key presses can then run under a virtual X server), with the C numeric locale.
#include <gtest/gtest.h>

#include <QApplication>
#include <clocale>

#include "MessageCapture.h"

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    ::testing::InitGoogleTest(&argc, argv);
    testing_support::InstallFailingHandlers();
    return RUN_ALL_TESTS();
}
