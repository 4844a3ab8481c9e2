/*
 * Walks the running application through a list of states and leaves PNG pictures and an index.txt
 * in the output folder. main starts the program, passes the states to Run and ends the program
 * again. Run calls each state's function, which either returns a window for Run to photograph or
 * takes its pictures through the Shoot functions and returns null. Both ways end in Save, which
 * files the picture under the description Run has put in current_. Message box texts gather in
 * messages_, and Run copies them into the index after the state that raised them.
 */
#include "ScreenTour.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <clocale>
#include <cstdio>
#include <exception>
#include <set>

#include "MServices.h"
#include "MSusp.h"
#include "Messages.h"
#include "frmMain.h"

namespace screens {

ScreenTour::ScreenTour(std::string outputFolder, std::string examplesFolder)
    : outputFolder_(std::move(outputFolder)), examplesFolder_(std::move(examplesFolder)) {
    // A message box would stop the tour: its text goes to the index instead.
    app::SetMessageBoxPresenter([this](const app::MessageBoxRequest& request) {
        // The presenter captures `this`, so the tour has to outlive every message box; in main it
        // still exists when AppEnd runs.
        messages_.push_back(request.text);
        return halvo::kAnswerOk;
    });
}

app::frmMain& ScreenTour::Main() const { return *app::MainWindow(); }

void ScreenTour::OpenExample(const std::string& fileName) {
    (void)Main().FileOpen(QDir(QString::fromStdString(examplesFolder_))
                              .absoluteFilePath(QString::fromStdString(fileName))
                              .toStdString());
}

void ScreenTour::Settle(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

void ScreenTour::Save(const std::string& name, const QPixmap& picture) {
    const QString path = QString::fromStdString(outputFolder_ + "/" + name + ".png");
    if (picture.isNull() || !picture.save(path)) {
        index_.push_back(name + ".png: NOT WRITTEN");
        return;
    }
    index_.push_back(name + ".png: " + current_);
}

void ScreenTour::Written(const std::string& file) { index_.push_back(file + ": " + current_); }

// The null result lets a state return this call directly, and Run then takes no second picture.
QWidget* ScreenTour::ShootModal(const std::string& name, const std::function<void()>& open) {
    InModal(name, open, [this, &name](QWidget& dialog) {
        Settle();
        Save(name, dialog.grab());
    });
    return nullptr;
}

QWidget* ScreenTour::ShootModalScreen(const std::string& name, const std::function<void()>& open,
                                      const std::function<void(QWidget& dialog)>& inside) {
    InModal(name, open, [this, &name, &inside](QWidget& dialog) {
        inside(dialog);
        ShootScreen(name);
    });
    return nullptr;
}

void ScreenTour::InModal(const std::string& name, const std::function<void()>& open,
                         const std::function<void(QWidget& dialog)>& shoot) {
    bool shot = false;
    // The dialog's own event loop runs the timer; a dialog that never shows leaves it
    // to fire into nothing once `open` has returned.
    QTimer poll;
    poll.setInterval(100);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog == nullptr || shot) {
            return;
        }
        // From here on later ticks do nothing, so a second modal dialog brought up by the same
        // `open` is neither photographed nor closed.
        shot = true;
        shoot(*dialog);
        dialog->close();
    });
    poll.start();
    open();
    poll.stop();
    if (!shot) {
        index_.push_back(name + ".png: no dialog showed (" + current_ + ")");
    }
}

QWidget* ScreenTour::ShootNewWindow(const std::string& name, const std::function<void()>& open) {
    // The list includes hidden windows, so a window that existed before and is merely shown by
    // `open` does not count as new.
    const QWidgetList before = QApplication::topLevelWidgets();
    open();
    Settle();
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && !before.contains(widget) && widget->isWindow()) {
            Save(name, widget->grab());
            widget->close();
            Settle(50);
            return nullptr;
        }
    }
    index_.push_back(name + ".png: no window showed (" + current_ + ")");
    return nullptr;
}

void ScreenTour::ShootScreen(const std::string& name) {
    Settle(300);
    Save(name, QGuiApplication::primaryScreen()->grabWindow(0));
}

int ScreenTour::Run(const std::vector<ScreenState>& states) {
    QDir().mkpath(QString::fromStdString(outputFolder_));
    for (const ScreenState& state : states) {
        current_ = state.description;
        // Marks where this state's messages begin: with 3 stored and 2 more raised, entries 3 and
        // 4 are listed below.
        const std::size_t before = messages_.size();
        try {
            if (QWidget* window = state.show(*this)) {
                Settle();
                Save(state.name, window->grab());
            }
        } catch (const std::exception& error) {
            // A failing state costs only its own picture: its messages are still listed, the tour
            // goes on, and Run's result stays 0 if the index can be written.
            index_.push_back(state.name + ".png: FAILED: " + error.what());
        }
        for (std::size_t i = before; i < messages_.size(); ++i) {
            index_.push_back("    message: " + messages_[i]);
        }
    }
    QFile index(QString::fromStdString(outputFolder_ + "/index.txt"));
    if (!index.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "kestrune_screens: cannot write the index in %s\n",
                     outputFolder_.c_str());
        return 1;
    }
    for (const std::string& line : index_) {
        index.write(line.data(), static_cast<qint64>(line.size()));
        index.write("\n");
    }
    return 0;
}

}  // namespace screens

// kestrune_screens OUTPUT_FOLDER EXAMPLES_FOLDER
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: kestrune_screens OUTPUT_FOLDER EXAMPLES_FOLDER\n");
        return 2;
    }
    QApplication application(argc, argv);
    // This comes after QApplication, whose constructor may set the C locale from the environment;
    // LC_NUMERIC "C" keeps the decimal point in C number conversions.
    std::setlocale(LC_NUMERIC, "C");
    app::InstallMessageFunction();
    // Built before AppStart, so that message boxes raised during start-up already go to the tour
    // and do not wait for a user.
    screens::ScreenTour tour(argv[1], argv[2]);
    const app::StartResult start = app::AppStart({});
    if (!start.interactive) {
        std::fprintf(stderr, "kestrune_screens: the program did not start\n");
        app::AppEnd();
        return 1;
    }
    const int result = tour.Run(screens::TourStates());
    app::AppEnd();
    return result;
}
