// How the Suspension Properties editor moves its pages into the program-wide records:
// each page's commit with the message of its failure, the commit of the points and the
// type when the user leaves the type page with a new type, and the order of Apply. The
// points are written with the type, before the grid is rebuilt for it, so a type change
// never drops point edits made with it. A commit that finds a typed text that is no
// number writes nothing.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "GridClipboard.h"
#include "SuspensionTypeLists.h"
#include "TravelPage.h"
#include "VehiclePage.h"

namespace app {

inline constexpr const char* kTypeQuestion =
    "Changes made on the Type page cannot be undone with Cancel. Continue anyway?";

// The records the editor writes in place.
struct EditorRecords {
    engine::TSetup& setup;
    engine::TVehicle& vehicle;
    engine::TPointArray& design;  // the static design geometry
};

// The records of the program.
EditorRecords ProgramRecords();

// The editor's pages as the user left them.
struct EditorPages {
    TravelTexts travel;
    ViewTable points;
    SuspensionType type;
    VehicleTexts vehicle;
    std::string description;
};

// The first field of the points, travel, vehicle and load-case pages, in page order,
// whose typed text is no number.
std::optional<FieldRefusal> RefusalOfPages(const EditorPages& pages, EditorRecords records);

// Travel page into the set-up, showing the corrections made; a box that cannot be read
// raises and nothing is stored.
void DataTravelSet(const TravelTexts& texts, EditorRecords records);

// Points grid into the design geometry; all or nothing. False after a reported failure.
[[nodiscard]] bool DataPointsSet(const ViewTable& grid, EditorRecords records);

// Vehicle and load-case pages into the vehicle record, then the results marked stale;
// all or nothing. False after a reported failure.
[[nodiscard]] bool DataDynamicsSet(const VehicleTexts& texts, EditorRecords records);

enum class TypeCommit {
    Unchanged,  // the page shows the record's type: nothing written, nothing asked
    Written,
    Declined,  // the user kept the record's type (No, or no answer without windows)
    Refused,   // a points cell holds no number: said so, nothing written or asked
};

// The type page into the set-up, asking first when confirm is set.
[[nodiscard]] TypeCommit DataTypeSet(const SuspensionType& type, bool confirm,
                                     EditorRecords records);

struct EditorActions {
    std::function<void()> typeWritten;    // rebuild the points grid for the new type
    std::function<void()> travelWritten;  // the travel page shows what the set-up holds
    std::function<void()> initGeo;        // derived set-up, sweep sizes and point set
    std::function<void()> refresh;        // recalculate and redisplay at the static position
    std::function<void(const FieldPlace&)> refused;  // show the page and select the field
};

// Leaving the type page: when it shows a new type and the user confirms, the type and
// the points grid into the records, the grid rebuilt, and the records recalculated and
// redisplayed as Apply does, so that the main window never shows results of other data.
// Without a new type nothing is written: point edits wait for Apply.
[[nodiscard]] TypeCommit LeaveTypePage(const SuspensionType& type, const ViewTable& points,
                                       EditorRecords records, const EditorActions& actions);

enum class ApplyOutcome {
    Applied,
    PageFailed,  // a page reported its own failure; the other steps ran
    Stopped,     // "There was an error while applying data." shown; later steps not run
    Refused,     // a typed text is no number: said so and selected; nothing written
};

// Every page into the records, the derived set-up, the data marked valid and not yet
// calculated, and the redisplay; nothing at all when a field is refused. A description
// whose line breaks the box rewrote, and nothing else, stays as the record holds it.
[[nodiscard]] ApplyOutcome ApplyEditorPages(const EditorPages& pages, EditorRecords records,
                                            const EditorActions& actions);

}  // namespace app
