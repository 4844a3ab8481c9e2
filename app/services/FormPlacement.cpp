/*
 * Reads a window's stored place, in twips, into a placement to open it with, and writes the
 * current one back under the same section. Each value falls back separately, so one bad entry does
 * not discard the others. A size saved as "0" reads back as a request to keep the design size.
 */
#include "FormPlacement.h"

#include <cmath>

#include "NumberText.h"
#include "SettingsStore.h"

namespace app {
namespace {

// Farther than any screen reaches, in twips.
constexpr double kFarthestTwips = 1.0e7;

// The stored value of a key, or the fallback when it is absent, no number, not finite or
// farther than any screen: a damaged settings file must not stop every start.
double StoredTwips(const std::string& section, const std::string& key, double fallback) {
    double value = 0.0;
    // NaN compares false with the limit, so it needs the finite test of its own.
    if (!halvo::TryCDbl(GetSetting(section, key, ""), value) || !std::isfinite(value) ||
        std::fabs(value) > kFarthestTwips) {
        return fallback;
    }
    return value;
}

}  // namespace

int TwipsToPixels(float twips) { return halvo::CLng(static_cast<double>(twips) / kTwipsPerPixel); }

float PixelsToTwips(int pixels) { return static_cast<float>(pixels * kTwipsPerPixel); }

// 8000 twips become 533 pixels (533.33 rounded) and come back as 7995.
FormPlacement PixelRoundTrip(const FormPlacement& placement) {
    return {PixelsToTwips(TwipsToPixels(placement.left)),
            PixelsToTwips(TwipsToPixels(placement.top)),
            PixelsToTwips(TwipsToPixels(placement.width)),
            PixelsToTwips(TwipsToPixels(placement.height))};
}

FormPlacement RestoredPlacement(const std::string& section, const FormPlacement& design,
                                float screenWidth, float screenHeight, int defaultWidth,
                                int defaultHeight) {
    FormPlacement placement = design;
    // With a screen of 15360 twips and a design 9600 wide the fallback is 2880; a design wider
    // than the screen gives a negative left, raised to 0 below.
    placement.left =
        halvo::CSng(StoredTwips(section, "Left", screenWidth * 0.5f - design.width * 0.5f));
    placement.top =
        halvo::CSng(StoredTwips(section, "Top", screenHeight * 0.5f - design.height * 0.5f));
    if (placement.left < 0.0f) {
        placement.left = 0.0f;
    }
    if (placement.top < 0.0f) {
        placement.top = 0.0f;
    }
    // The default counts only when the stored value is absent or unusable: a stored "0" is a valid
    // number, so it fails the test below and the design width stays.
    const double width = StoredTwips(section, "Width", defaultWidth);
    if (width > 0.0) {
        placement.width = halvo::CSng(width);
    }
    const double height = StoredTwips(section, "Height", defaultHeight);
    if (height > 0.0) {
        placement.height = halvo::CSng(height);
    }
    return placement;
}

void SavePlacement(const std::string& section, const FormPlacement& placement, bool saveSize,
                   bool maximisedOrMinimised) {
    // Returning before the first write leaves the place stored earlier as it was.
    if (maximisedOrMinimised) {
        return;
    }
    const SettingsWriteScope scope;
    SaveSetting(section, "Left", halvo::GeneralTextSingle(placement.left));
    SaveSetting(section, "Top", halvo::GeneralTextSingle(placement.top));
    SaveSetting(section, "Width", saveSize ? halvo::GeneralTextSingle(placement.width) : "0");
    SaveSetting(section, "Height", saveSize ? halvo::GeneralTextSingle(placement.height) : "0");
}

}  // namespace app
