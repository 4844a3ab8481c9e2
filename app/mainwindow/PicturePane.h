// The picture pane of the main window: the Dynamics Report's text, or the 3-D view of the
// corner, which it replays from a recorded picture (views::Picture) with crisp lines.
// Its user coordinates are twips of its own size; the drawing itself is made without it.
#pragma once

#include <QWidget>

#include "Picture.h"

class QLabel;

namespace app {

class PicturePane : public QWidget {
    Q_OBJECT

public:
    explicit PicturePane(QWidget* parent = nullptr);

    // The report's text label.
    QLabel* Text() const { return text_; }

    // Draws view 15 for the view state's position at the pane's present size.
    void ShowView3d();
    // Forgets the drawing (another view, or no view).
    void ClearDrawing();

    const views::Picture& Picture() const { return picture_; }
    bool ShowsDrawing() const { return drawing_; }
    // How many drawings were made, for tests and benchmarks.
    int DrawCount() const { return drawCount_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* text_ = nullptr;
    // Kept for the life of the window: the text colour lasts from one drawing to the next.
    views::Picture picture_;
    bool drawing_ = false;
    int drawCount_ = 0;
};

}  // namespace app
