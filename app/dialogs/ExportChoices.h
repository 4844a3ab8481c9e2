// The choices of the Export Results dialog apart from its widgets: which type button a
// stored export type selects, when the views list is open for ticking, the twelve views
// offered, and how the choices go back into the export options.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "SGlobals.h"

namespace app {

inline constexpr int kExportViewCount = 12;

// The dialog's state: the type button (0 all channels, 1 current view, 2 selected views),
// the header box and the tick of each view 1 to 12 (index 0 is view 1).
struct ExportChoices {
    int typeButton = 0;
    bool header = false;
    std::array<bool, kExportViewCount> views{};
};

// The button a stored type selects; a type the dialog does not offer selects button 0.
int ExportTypeButton(std::int32_t exportType);
// The export type of a button: 1, 2 or 3.
std::int32_t ExportTypeOfButton(int typeButton);
// The views are ticked only for "selected views"; they keep their ticks meanwhile.
bool ExportViewsEnabled(int typeButton);

struct ExportViewItem {
    std::int32_t viewType = 0;  // the item's tag
    std::string name;
};
// The views 1 to 12 that have a name, in view-type order.
std::vector<ExportViewItem> ExportViewItems();

ExportChoices ExportChoicesOf(const engine::TExportOptions& options);
// Stores every tick (whatever the type), the header flag and the type.
void StoreExportChoices(const ExportChoices& choices, engine::TExportOptions& options);

}  // namespace app
