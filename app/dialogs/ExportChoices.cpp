/*
 * Translates between the stored export options and the plain state of the export dialog.
 * ExportChoicesOf fills the state before editing and StoreExportChoices writes it back.
 */
#include "ExportChoices.h"

#include "SetupNames.h"

namespace app {

namespace {

constexpr int kSelectedViewsButton = 2;

}  // namespace

int ExportTypeButton(std::int32_t exportType) {
    switch (exportType) {
        case engine::etCurrentView:
            return 1;
        case engine::etSelectedViews:
            return kSelectedViewsButton;
        // Unknown types land on button 0, which ExportTypeOfButton turns into etAllChannels, so
        // storing the choices replaces such a type.
        default:
            return 0;
    }
}

std::int32_t ExportTypeOfButton(int typeButton) {
    switch (typeButton) {
        case 1:
            return engine::etCurrentView;
        case kSelectedViewsButton:
            return engine::etSelectedViews;
        default:
            return engine::etAllChannels;
    }
}

bool ExportViewsEnabled(int typeButton) { return typeButton == kSelectedViewsButton; }

std::vector<ExportViewItem> ExportViewItems() {
    std::vector<ExportViewItem> items;
    for (std::int32_t view = 1; view <= kExportViewCount; ++view) {
        std::string name = engine::ViewName(view);
        if (!name.empty()) {
            // The view number travels with the name because skipped views make the position in the
            // list differ from it.
            items.push_back({view, std::move(name)});
        }
    }
    return items;
}

ExportChoices ExportChoicesOf(const engine::TExportOptions& options) {
    ExportChoices choices;
    choices.typeButton = ExportTypeButton(options.ExportType);
    choices.header = options.ExportHeaderOn;
    for (int view = 1; view <= kExportViewCount; ++view) {
        // The option tables count from 1 and the array from 0, so view 12 is at index 11.
        choices.views[static_cast<std::size_t>(view - 1)] = options.ExportTables(view);
    }
    return choices;
}

void StoreExportChoices(const ExportChoices& choices, engine::TExportOptions& options) {
    for (int view = 1; view <= kExportViewCount; ++view) {
        options.ExportTables(view) = choices.views[static_cast<std::size_t>(view - 1)];
    }
    options.ExportHeaderOn = choices.header;
    options.ExportType = ExportTypeOfButton(choices.typeButton);
}

}  // namespace app
