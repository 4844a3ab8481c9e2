// The Print dialog without its widgets: the print options as the dialog's boxes and tree
// show them and back, and where the preview and the Cancel/Close button stand (twips).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "SGlobals.h"

namespace app {

inline constexpr int kPrintViewCount = 12;  // the views 1 to 12 of the tree

struct PrintChoices {
    bool coordinates = false;
    bool chassisDetails = false;
    bool chassisDetailsEnabled = true;
    bool pageThrow = false;
    bool pageThrowEnabled = true;
    bool selectedViews = false;                  // "Selected &Views:"; "&Current View" otherwise
    std::array<bool, kPrintViewCount> ticked{};  // views 1 to 12 in order
};

// The options as the dialog opens with them. With the plot as the current view, "One
// table per page" and "Chassis details" open unticked and disabled.
PrintChoices LoadPrintChoices(const engine::TPrintOptions& options, std::int32_t currentViewType);

// The dialog's choices into the options; a disabled box leaves its option as it was.
void SavePrintChoices(const PrintChoices& choices, engine::TPrintOptions& options);

// The twelve node texts of the tree, the views' names.
std::array<std::string, kPrintViewCount> PrintViewNames();

struct TwipsRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct PrintDialogLayout {
    TwipsRect preview;
    int cancelLeft = 0;
    int cancelTop = 0;
    std::string cancelCaption;
};

// In preview the Close button stands in the bottom right corner under the preview;
// otherwise "Cancel" stands under "Print". A window too small gives the preview 10 twips
// each way rather than nothing or less.
PrintDialogLayout LayOutPrintDialog(int innerWidth, int innerHeight, bool preview,
                                    const TwipsRect& cancel, const TwipsRect& print);

}  // namespace app
