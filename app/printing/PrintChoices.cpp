/*
 * Moves the print options into a plain struct and back, and works out the dialog's positions from
 * numbers alone. The enabled flags set on loading decide which options saving may write, so the
 * same struct has to make the whole trip. Views count from 1 in the options and from 0 in the
 * arrays, hence the shift by one in the loops.
 */
#include "PrintChoices.h"

#include "SetupNames.h"

namespace app {

namespace {

inline constexpr int kMargin = 100;  // twips around the preview and the buttons
inline constexpr int kButtonGap = 120;

}  // namespace

PrintChoices LoadPrintChoices(const engine::TPrintOptions& options, std::int32_t currentViewType) {
    PrintChoices choices;
    choices.coordinates = options.PrintCoordinates;
    choices.pageThrow = options.PageThrow;
    choices.chassisDetails = options.PrintChassisDetails;
    choices.selectedViews = options.PrintSelectedTables;
    for (int i = 1; i <= kPrintViewCount; ++i) {
        choices.ticked[static_cast<std::size_t>(i - 1)] = options.SelectedTables(i);
    }
    // A plot prints on a landscape page of its own, without chassis details.
    if (currentViewType == engine::vtPlot) {
        // These values are forced, not the user's; the cleared enabled flags keep SavePrintChoices
        // from writing them over the stored options.
        choices.pageThrow = false;
        choices.pageThrowEnabled = false;
        choices.chassisDetails = false;
        choices.chassisDetailsEnabled = false;
    }
    return choices;
}

void SavePrintChoices(const PrintChoices& choices, engine::TPrintOptions& options) {
    options.PrintCoordinates = choices.coordinates;
    if (choices.pageThrowEnabled) {
        options.PageThrow = choices.pageThrow;
    }
    if (choices.chassisDetailsEnabled) {
        options.PrintChassisDetails = choices.chassisDetails;
    }
    options.PrintSelectedTables = choices.selectedViews;
    // The ticks are stored even when selectedViews is false, so a selection outlasts a print of
    // the current view.
    for (int i = 1; i <= kPrintViewCount; ++i) {
        options.SelectedTables(i) = choices.ticked[static_cast<std::size_t>(i - 1)];
    }
}

std::array<std::string, kPrintViewCount> PrintViewNames() {
    std::array<std::string, kPrintViewCount> names;
    for (int i = 1; i <= kPrintViewCount; ++i) {
        names[static_cast<std::size_t>(i - 1)] = engine::ViewName(i);
    }
    return names;
}

PrintDialogLayout LayOutPrintDialog(int innerWidth, int innerHeight, bool preview,
                                    const TwipsRect& cancel, const TwipsRect& print) {
    PrintDialogLayout layout;
    int width = innerWidth - 2 * kMargin;
    if (width < 1) {
        width = 10;
    }
    // Three margins: above the preview, between it and the button, and below the button. With an
    // inner height of 3000 and a button of 400, the preview is 2300 high and ends at 2400, and the
    // button starts at 2500.
    int height = innerHeight - cancel.height - 3 * kMargin;
    if (height <= 0) {
        height = 10;
    }
    layout.preview = TwipsRect{kMargin, kMargin, width, height};
    if (preview) {
        layout.cancelTop = innerHeight - cancel.height - kMargin;
        layout.cancelLeft = innerWidth - cancel.width - kMargin;
        layout.cancelCaption = "&Close";
    } else {
        // Here Cancel follows the Print button's rectangle, so the window's size has no effect on
        // it.
        layout.cancelLeft = print.left;
        layout.cancelTop = print.top + print.height + kButtonGap;
        layout.cancelCaption = "Cancel";
    }
    return layout;
}

}  // namespace app
