/*
 * Checks the texts of the editor's pages and writes them into the set-up, vehicle and point
 * records. RefusalOfPages looks without writing, the DataXxxSet functions write one part each, and
 * LeaveTypePage and ApplyEditorPages combine them, checking first. EditorRecords holds references,
 * so a copy passed by value still writes to the caller's records. In both sequences the points are
 * stored before typeWritten runs, because that callback rebuilds the grid they are read from.
 */
#include "EditorCommit.h"

#include <exception>

#include "Messages.h"
#include "PointsPage.h"

namespace app {

EditorRecords ProgramRecords() { return {engine::Setup, engine::Vehicle, engine::StaticPoints()}; }

namespace {

// Says why the field is refused and shows it to the user.
void Refuse(const FieldRefusal& refusal, const EditorActions& actions) {
    // The message comes first, so the field is selected after the user has closed it. The
    // callbacks in EditorActions may be left empty, and calling an empty one would throw, hence
    // the test before each call.
    halvo::ShowMessageBox(refusal.message, halvo::kMsgExclamation, "");
    if (actions.refused) {
        actions.refused(refusal.place);
    }
}

// The derived set-up and the results marked stale, for the redisplay to recalculate.
void Recalculate(EditorRecords records, const EditorActions& actions) {
    if (actions.initGeo) {
        actions.initGeo();
    }
    // Cleared after the callback, so the flag ends up false whatever the callback did to it.
    records.setup.Calculated = false;
}

// The description as its box shows it: the box breaks lines with a line feed alone.
std::string DescriptionAsShown(const std::string& description) {
    std::string shown;
    for (std::size_t i = 0; i < description.size(); ++i) {
        if (description[i] != '\r') {
            // A carriage return before a line feed is dropped, and a lone one becomes a line feed:
            // "A\r\nB" and "A\rB" both give "A\nB". The length is tested first, so a carriage
            // return at the very end is not followed by a read past the text.
            shown += description[i];
        } else if (i + 1 >= description.size() || description[i + 1] != '\n') {
            shown += '\n';
        }
    }
    return shown;
}

// The refresh reports its own failures.
void Redisplay(const EditorActions& actions) {
    if (actions.refresh) {
        actions.refresh();
    }
}

}  // namespace

std::optional<FieldRefusal> RefusalOfPages(const EditorPages& pages, EditorRecords records) {
    if (auto refusal = PointsRefusal(engine::PointNames(), pages.points, records.design)) {
        return refusal;
    }
    if (auto refusal = TravelRefusal(pages.travel, records.setup)) {
        return refusal;
    }
    return VehicleRefusal(pages.vehicle, records.vehicle);
}

void DataTravelSet(const TravelTexts& texts, EditorRecords records) {
    const TravelValues values = TravelFromDisplay(texts, records.setup);
    WriteTravel(values, records.setup);
    if (!values.message.empty()) {
        halvo::ShowMessageBox(values.message, halvo::kMsgInformation, "");
    }
}

bool DataPointsSet(const ViewTable& grid, EditorRecords records) {
    try {
        // The whole grid is converted before WritePoints starts, so a cell that raises leaves the
        // geometry untouched.
        WritePoints(PointsFromGrid(engine::PointNames(), grid, records.design), records.design);
        return true;
    } catch (const std::exception& error) {
        halvo::ShowMessageBox(
            std::string("There was an error while getting the points data. Error was: ") +
                error.what(),
            halvo::kMsgExclamation, "");
        return false;
    }
}

bool DataDynamicsSet(const VehicleTexts& texts, EditorRecords records) {
    try {
        records.vehicle = VehicleFromDisplay(texts, records.vehicle);
        records.setup.Calculated = false;
        return true;
    } catch (const std::exception& error) {
        halvo::ShowMessageBox(
            std::string("There was an error while setting the dynamics data.\rError was: ") +
                error.what(),
            halvo::kMsgExclamation, "");
        return false;
    }
}

TypeCommit DataTypeSet(const SuspensionType& type, bool confirm, EditorRecords records) {
    if (type == TypeOfRecord(records.setup)) {
        return TypeCommit::Unchanged;
    }
    // Without confirm the question is skipped. With it, any answer but Yes declines.
    if (confirm && halvo::ShowMessageBox(kTypeQuestion, halvo::kMsgYesNo | halvo::kMsgExclamation,
                                         "") != halvo::kAnswerYes) {
        return TypeCommit::Declined;
    }
    WriteType(type, records.setup);
    return TypeCommit::Written;
}

TypeCommit LeaveTypePage(const SuspensionType& type, const ViewTable& points, EditorRecords records,
                         const EditorActions& actions) {
    // DataTypeSet makes this test too, but it is needed ahead of the points check: otherwise a bad
    // cell would be refused even though the type is unchanged and nothing is to be written.
    if (type == TypeOfRecord(records.setup)) {
        return TypeCommit::Unchanged;
    }
    // Checked before the question, so the user is not asked to agree to a change that is then
    // refused.
    if (auto refusal = PointsRefusal(engine::PointNames(), points, records.design)) {
        Refuse(*refusal, actions);
        return TypeCommit::Refused;
    }
    const TypeCommit commit = DataTypeSet(type, true, records);
    if (commit == TypeCommit::Written) {
        // The points go by the used flags of the old type until the grid is rebuilt.
        (void)DataPointsSet(points, records);
        // Also runs when storing the points failed: that failure has been shown, and the new type
        // is already in the record.
        if (actions.typeWritten) {
            actions.typeWritten();
        }
        Recalculate(records, actions);
        Redisplay(actions);
    }
    return commit;
}

ApplyOutcome ApplyEditorPages(const EditorPages& pages, EditorRecords records,
                              const EditorActions& actions) {
    bool pagesOk = true;
    try {
        if (auto refusal = RefusalOfPages(pages, records)) {
            Refuse(*refusal, actions);
            return ApplyOutcome::Refused;
        }
        // Returns no result; a box it cannot read raises, which ends the whole sequence in the
        // handler below.
        DataTravelSet(pages.travel, records);
        if (actions.travelWritten) {
            actions.travelWritten();
        }
        pagesOk = DataPointsSet(pages.points, records) && pagesOk;
        if (DataTypeSet(pages.type, false, records) == TypeCommit::Written && actions.typeWritten) {
            actions.typeWritten();
        }
        // The call stands to the left of && so that it runs in any case. With pagesOk first, a
        // failed points page would silently skip the vehicle page.
        pagesOk = DataDynamicsSet(pages.vehicle, records) && pagesOk;
        // Compares with the text as the box shows it. A record of "A\r\nB" appears as "A\nB", and
        // an untouched box must not cost the record its carriage returns.
        if (!ShowsRecord(pages.description, DescriptionAsShown(records.vehicle.Description))) {
            records.vehicle.Description = pages.description;
        }
        Recalculate(records, actions);
        // Set last, so an exception in an earlier step leaves the flag as it was.
        records.setup.DataValid = true;
    } catch (const std::exception& error) {
        halvo::ShowMessageBox(
            std::string("There was an error while applying data.\rError was: ") + error.what(),
            halvo::kMsgExclamation, "");
        // Steps finished before the exception stay written, and there is no redisplay.
        return ApplyOutcome::Stopped;
    }
    // Runs even when a page failed, because the other pages have changed the records.
    Redisplay(actions);
    return pagesOk ? ApplyOutcome::Applied : ApplyOutcome::PageFailed;
}

}  // namespace app
