// The About window, which serves twice: as the splash while the program starts (closed
// by its timer, a double-click or any message) and as Help > About (closed by a click, a
// key or a double-click). While it shows it stays on top and its owner is disabled.
#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QTimer;

namespace app {

class frmAbout : public QWidget {
    Q_OBJECT

public:
    // Shows the window, modeless: the owner is disabled until it closes; a show time
    // above 0 closes it that many milliseconds later, once the program is idle; only a
    // window that can be dismissed closes on a click or a key, and it takes the keyboard
    // while it shows.
    static void Load(int minShowTime, QWidget* owner, bool canBeDismissed);
    // Closes the window if it shows; the owner is enabled again.
    static void Unload();
    static bool IsShowing();
    // The window itself while it shows, for tests and the screen tour; null otherwise.
    static frmAbout* Current();
    // Releases the window at the program's end.
    static void Release();

    QLabel* imgMain() const { return imgMain_; }
    QLabel* labProductName() const { return labProductName_; }
    QLabel* lblVersion() const { return lblVersion_; }
    QLabel* labBuild() const { return labBuild_; }
    QLabel* labCopyright() const { return labCopyright_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    frmAbout();
    void FormLoad();
    void imgMain_Click();
    void imgMain_DblClick();
    // However the window closes: the owner enabled again and forgotten.
    void ReleaseOwner();

    QPointer<QWidget> owner_;
    bool canBeDismissed_ = false;
    bool showing_ = false;
    QLabel* labProductName_ = nullptr;
    QLabel* lblVersion_ = nullptr;
    QLabel* labBuild_ = nullptr;
    QLabel* imgMain_ = nullptr;
    QLabel* image1_ = nullptr;
    QLabel* labCopyright_ = nullptr;
    QTimer* tmrTimer_ = nullptr;
};

}  // namespace app
