// Which menu entries and toolbar buttons of the main window are available, recomputed
// from the data and result flags, the spring layout and the shown view after every
// refresh; and the tables that tie the View menu and the toolbar to the view types.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace app {

inline constexpr int kViewMenuCount = 17;

// One entry of the View menu, by its index 0 to 16.
struct ViewMenuEntry {
    const char* caption;    // "-" for a separator
    std::int32_t viewType;  // 0 for a separator
};
const std::array<ViewMenuEntry, kViewMenuCount>& ViewMenuEntries();

// The view type of a View menu index; 0 for a separator or an index outside 0 to 16.
std::int32_t ViewTypeOfMenuIndex(int index);
// The View menu index of a view type; -1 for a view the menu does not offer.
int MenuIndexOfViewType(std::int32_t viewType);

// One entry of the toolbar, left to right; an empty key is a separator.
struct ToolbarEntry {
    const char* key;
    const char* imageKey;
    const char* toolTip;
    bool check;  // a view button, pressed while its view shows
};
const std::vector<ToolbarEntry>& ToolbarEntries();

// The View menu index that a toolbar view button chooses; -1 for other keys.
int ViewMenuIndexOfToolbarKey(const std::string& key);

struct MenuStates {
    std::array<bool, kViewMenuCount> viewEntries{};  // separators stay true
    bool newFile = true;
    bool open = true;
    bool save = true;
    bool print = false;
    bool exportMenu = false;
    bool adjust = false;
    bool copy = false;
};

MenuStates ComputeMenuStates(bool dataValid, bool calculated, std::int32_t springMechanism,
                             std::int32_t viewType);

// Whether Copy has a grid to copy while the view shows.
bool CanCopyView(std::int32_t viewType);

struct ToolbarButtonState {
    std::string key;
    bool enabled = true;
    bool pressed = false;
};

// The keyed buttons whose state follows the menu, in their update order; the other
// buttons keep what the toolbar was built with.
std::vector<ToolbarButtonState> ComputeToolbarStates(const MenuStates& menu, std::int32_t viewType);

}  // namespace app
