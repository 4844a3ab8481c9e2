// The About window's pictures, drawn for this program: a front view of a double-wishbone
// corner (wheel, upright, both wishbones, spring and damper, pickup points) and a small
// wheel emblem for the bottom band.
#pragma once

#include <QPixmap>
#include <QSize>

namespace app {

QPixmap SuspensionCornerPicture(const QSize& size);
QPixmap WheelEmblem(int side);

}  // namespace app
