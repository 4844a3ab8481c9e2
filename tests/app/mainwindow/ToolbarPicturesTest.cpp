// Every toolbar button has a picture, and the program's own buttons tell apart.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QStyle>
#include <set>

#include "MenuStates.h"
#include "ToolbarPictures.h"

namespace {

TEST(ToolbarPictures, EveryButtonHasAPictureOfItsOwn) {
    std::set<QByteArray> seen;
    for (const app::ToolbarEntry& entry : app::ToolbarEntries()) {
        if (entry.key[0] == '\0') {
            continue;
        }
        const QIcon icon = app::ToolbarPicture(entry.imageKey, QApplication::style());
        // A null icon gives no image to examine, so the test stops here instead of going on to the
        // pixel checks.
        ASSERT_FALSE(icon.isNull()) << entry.key;
        const QImage image = icon.pixmap(24, 24).toImage();
        int inked = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // Counts pixels that are not fully transparent, whatever their colour.
                inked += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
            }
        }
        EXPECT_GT(inked, 40) << entry.key << " is next to empty";
        // The byte array copies the pixels, so it remains valid in the set after the image is
        // gone.
        const QByteArray bytes(reinterpret_cast<const char*>(image.constBits()),
                               static_cast<int>(image.sizeInBytes()));
        // The insertion fails when an earlier button produced exactly the same bytes; pictures
        // that differ in a single pixel still pass.
        EXPECT_TRUE(seen.insert(bytes).second) << entry.key << " looks like another button";
    }
    EXPECT_TRUE(app::ToolbarPicture("no such key", QApplication::style()).isNull());
}

}  // namespace
