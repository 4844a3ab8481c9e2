// The floor under every batch run: a program that starts Qt's core application, as the
// batch does, and exits. scripts/bench times each batch beside it.
#include <QCoreApplication>

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    return 0;
}
