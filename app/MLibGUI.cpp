/*
 * Moves a window's placement between Qt's pixels and the settings store, where it is kept as text
 * in twips. RestoreFormPosition and SaveFormPosition only convert units and read the window;
 * RestoredPlacement and SavePlacement make the decisions and need no widget. The object name picks
 * the section, so it must be set before either call and be the same for both.
 */
#include "MLibGUI.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

#include "NumberText.h"
#include "SettingsStore.h"

namespace app {
namespace {

// The default is turned into text and parsed back, so it takes the same road as a stored value.
float ReadSingle(const std::string& section, const std::string& key, float defaultValue) {
    return halvo::CSng(
        halvo::CDbl(GetSetting(section, key, halvo::GeneralTextSingle(defaultValue))));
}

int ToPixels(float twips) { return halvo::CLng(static_cast<double>(twips) / kTwipsPerPixel); }

float ToTwips(int pixels) { return static_cast<float>(pixels * kTwipsPerPixel); }

}  // namespace

FormPlacement RestoredPlacement(const std::string& section, const FormPlacement& design,
                                float screenWidth, float screenHeight, int defaultWidth,
                                int defaultHeight) {
    FormPlacement placement = design;
    // Centring uses the design width, whatever width is stored: a 1024-pixel screen is 15360
    // twips, and a design 6000 wide starts at 7680 - 3000 = 4680, or 312 pixels.
    placement.left = ReadSingle(section, "Left", screenWidth * 0.5f - design.width * 0.5f);
    placement.top = ReadSingle(section, "Top", screenHeight * 0.5f - design.height * 0.5f);
    if (placement.left < 0.0f) {
        placement.left = 0.0f;
    }
    if (placement.top < 0.0f) {
        placement.top = 0.0f;
    }
    const std::string width = GetSetting(section, "Width", halvo::GeneralText(defaultWidth));
    // The "0" that SavePlacement writes for an unsaved size, or a default of -1, fails this test
    // and leaves the design width.
    if (halvo::Val(width) > 0.0) {
        placement.width = halvo::CSng(halvo::CDbl(width));
    }
    const std::string height = GetSetting(section, "Height", halvo::GeneralText(defaultHeight));
    if (halvo::Val(height) > 0.0) {
        placement.height = halvo::CSng(halvo::CDbl(height));
    }
    return placement;
}

void SavePlacement(const std::string& section, const FormPlacement& placement, bool saveSize,
                   bool maximisedOrMinimised) {
    // Leaving early keeps the last normal placement in the store.
    if (maximisedOrMinimised) {
        return;
    }
    SaveSetting(section, "Left", halvo::GeneralTextSingle(placement.left));
    SaveSetting(section, "Top", halvo::GeneralTextSingle(placement.top));
    SaveSetting(section, "Width", saveSize ? halvo::GeneralTextSingle(placement.width) : "0");
    SaveSetting(section, "Height", saveSize ? halvo::GeneralTextSingle(placement.height) : "0");
}

void RestoreFormPosition(QWidget& window, int defaultWidth, int defaultHeight) {
    // The geometry at the time of the call serves as the design placement.
    const QRect inner = window.geometry();
    const FormPlacement design{ToTwips(inner.x()), ToTwips(inner.y()), ToTwips(inner.width()),
                               ToTwips(inner.height())};
    // Stands in when Qt reports no primary screen.
    QRect screen(0, 0, 1024, 768);
    if (const QScreen* primary = QGuiApplication::primaryScreen()) {
        screen = primary->geometry();
    }
    const FormPlacement placement =
        RestoredPlacement(window.objectName().toStdString(), design, ToTwips(screen.width()),
                          ToTwips(screen.height()), defaultWidth, defaultHeight);
    window.setGeometry(ToPixels(placement.left), ToPixels(placement.top), ToPixels(placement.width),
                       ToPixels(placement.height));
}

void SaveFormPosition(const QWidget& window, bool saveSize) {
    const QRect inner = window.geometry();
    SavePlacement(
        window.objectName().toStdString(),
        {ToTwips(inner.x()), ToTwips(inner.y()), ToTwips(inner.width()), ToTwips(inner.height())},
        saveSize, window.isMaximized() || window.isMinimized());
}

}  // namespace app
