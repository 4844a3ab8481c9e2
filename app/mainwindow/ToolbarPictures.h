// The toolbar's pictures: the desktop's icon theme for the file commands where it has
// them, and small drawings of our own for the program's buttons (views, properties,
// adjustment, options, export) and wherever the theme has nothing.
#pragma once

#include <QIcon>
#include <string>

class QStyle;

namespace app {

// The picture of a toolbar button by its image key; empty for an unknown key.
QIcon ToolbarPicture(const std::string& imageKey, const QStyle* style);

}  // namespace app
