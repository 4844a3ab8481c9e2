// The screen tour: a driver that runs the program's own start-up in a real window
// system, brings the window into one state after another and saves a picture of each.
// It is a tool for looking at the windows, never a test; scripts/screens runs it.
#pragma once

#include <QString>
#include <functional>
#include <string>
#include <vector>

class QPixmap;
class QWidget;

namespace app {
class frmMain;
}

namespace screens {

class ScreenTour;

// One state of the tour: a file name (without ".png"), a line for the index, and what
// brings the program into the state. `Show` returns the window to photograph, or null
// when it has already taken its picture (ShootModal, ShootNewWindow) or nothing showed.
struct ScreenState {
    std::string name;
    std::string description;
    std::function<QWidget*(ScreenTour& tour)> show;
};

class ScreenTour {
public:
    ScreenTour(std::string outputFolder, std::string examplesFolder);

    app::frmMain& Main() const;
    // Where the pictures go.
    const std::string& OutputFolder() const { return outputFolder_; }
    // The example corner of that file name, opened as File > Open would.
    void OpenExample(const std::string& fileName);
    // Runs the event loop for a while so that layout and painting settle.
    static void Settle(int milliseconds = 120);

    // A modal dialog that `open` shows: photographed once it is up, then closed.
    QWidget* ShootModal(const std::string& name, const std::function<void()>& open);
    // The same, but `inside` acts in the dialog first and the whole screen is taken, for
    // windows the dialog brings up over it.
    QWidget* ShootModalScreen(const std::string& name, const std::function<void()>& open,
                              const std::function<void(QWidget& dialog)>& inside);
    // A modeless window that `open` shows: the first new top-level window is
    // photographed, then closed.
    QWidget* ShootNewWindow(const std::string& name, const std::function<void()>& open);
    // The whole screen, for windows that lie over one another (the splash).
    void ShootScreen(const std::string& name);
    // A file the state wrote itself (a report), listed in the index with the state's text.
    void Written(const std::string& file);

    // Visits every state in order and writes the pictures and index.txt.
    int Run(const std::vector<ScreenState>& states);

private:
    void Save(const std::string& name, const QPixmap& picture);
    // Runs `shoot` in the dialog's own event loop once the dialog `open` shows is up, then
    // closes the dialog.
    void InModal(const std::string& name, const std::function<void()>& open,
                 const std::function<void(QWidget& dialog)>& shoot);

    std::string outputFolder_;
    std::string examplesFolder_;
    std::string current_;
    std::vector<std::string> index_;
    std::vector<std::string> messages_;
};

// The states visited, in order (ScreenStates.cpp). Add a window's states there.
std::vector<ScreenState> TourStates();

}  // namespace screens
