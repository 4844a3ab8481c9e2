// The ride-height adjustment without its window: the difference it shows, the change it
// hands the engine in mm (reference minus target, so a lower target moves the wheel
// into bump), and the order of Apply. A failed adjustment changes nothing, says so and
// redisplays what the records hold.
#pragma once

#include <functional>
#include <string>

#include "EditorCommit.h"

namespace app {

inline constexpr const char* kAdjustFailed =
    "Unable to complete calculations for adjusted geometry.";

// The target box's name in a message.
inline constexpr const char* kTargetRideHeight = "Target ride height";

// Target minus reference as plain decimal text of the leading numbers of the two
// texts, read as every box reads numbers ("1,234.5"); empty while either is a number
// beyond the range of a double.
std::string RideHeightDifferenceText(const std::string& reference, const std::string& target);

// Reference minus target, each read through the length unit, in mm. A number beyond
// the range raises 6.
double RideHeightChange(const std::string& reference, const std::string& target);

// The dialog's controls as Apply reads them: the reference and target ride heights as
// display text, and whether the actuator's length takes the change.
struct RideHeightValues {
    std::string reference;
    std::string target;
    bool byActuatorLength = false;
};

struct RideHeightActions {
    // The engine's move of the design geometry (AdjustRideHeight).
    std::function<bool(double change, std::string& status)> adjust;
    // The adjusted points into the editor's grid, then the editor's Apply, which reports
    // its own failures and redisplays unless it stopped or refused a field.
    std::function<void()> pushIntoEditor;
    std::function<ApplyOutcome()> applyEditor;
    // The main window redisplayed at the position it shows; it recalculates, as the
    // results are marked stale first.
    std::function<void()> redisplay;
};

enum class AdjustOutcome {
    Adjusted,
    Failed,
    Refused,  // the target is no number: said so; nothing changed
};

// Stores the option and the target height of the reference point, moves the geometry
// and applies the editor. A target that is no number ("0,8", "abc", blank) is refused by
// the box's name before anything changes: read as 0 it would move the corner by its whole
// ride height. When the move fails the design geometry and the option are put back and the
// reason shown; the editor is not applied.
// After any failure the results are marked stale and redisplayed: a failed move may have found the
// geometry invalid (or have run on results older than a committed Type page), and the window must
// not go on showing tables that the next redisplay would drop.
[[nodiscard]] AdjustOutcome ApplyRideHeight(const RideHeightValues& values, EditorRecords records,
                                            const RideHeightActions& actions);

}  // namespace app
