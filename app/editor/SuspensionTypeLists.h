// The choices of the editor's type page and how they follow each other: which spring
// arrangements, centre-spring routes and anti-roll bars a layout offers, which rows it
// shows, and the move of the page's choices to and from the set-up record.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "SGlobals.h"

namespace app {

// One drop-down list of the page. For the anti-roll bar list each entry carries its
// EARBMechanism code; the other lists take the entry index as their value.
struct TypeList {
    std::vector<std::string> entries;
    std::vector<std::int32_t> codes;
    int selected = -1;  // -1: nothing selected
    bool enabled = true;
    bool visible = true;

    std::string SelectedText() const;
};

// Everything the page shows.
struct TypeControls {
    int springMechanism = 0;  // entry of the twelve layouts
    TypeList springs;
    TypeList centreSpring;
    TypeList arb;
    bool driveshaft = false;
};

// The page's choices as the set-up record holds them.
struct SuspensionType {
    std::int32_t springMechanism = engine::smNone;
    std::int32_t thirdSpringMechanism = engine::tsmCornerSpring;
    std::int32_t centreSpringSystem = engine::cssLongitudinalViaTBar;
    std::int32_t arbMechanism = engine::arbNone;
    bool driveShaftExists = false;

    bool operator==(const SuspensionType&) const = default;
};

// The twelve layout names, entry index = ESpringMechanism.
std::vector<std::string> SpringMechanismEntries();

// The first entry equal to the text (case-sensitive); the first entry when none is;
// -1 for an empty list.
int ComboSelectText(const std::vector<std::string>& entries, const std::string& text);

// The lists below the layout rebuilt for the chosen layout and spring arrangement, each
// selecting again the text it showed before when the new list still holds it.
TypeControls RebuildTypeControls(const TypeControls& before);

// The record's type shown on the page as it stands. A record value that its rebuilt
// list has no entry for raises 380 (invalid property value); an anti-roll bar code
// that no entry carries leaves the rebuilt list's selection.
TypeControls TypeControlsOfRecord(const TypeControls& current, const engine::TSetup& setup);

SuspensionType TypeOfControls(const TypeControls& controls);
SuspensionType TypeOfRecord(const engine::TSetup& setup);

// Writes the type into the record, in the record's own order.
void WriteType(const SuspensionType& type, engine::TSetup& setup);

}  // namespace app
