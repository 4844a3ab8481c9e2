#include "EditorCommit.h"

#include <exception>

#include "Messages.h"
#include "PointsPage.h"

namespace app {

EditorRecords ProgramRecords() { return {engine::Setup, engine::Vehicle, engine::StaticPoints()}; }

void DataTravelSet(const TravelTexts& texts, EditorRecords records) {
    const TravelValues values = TravelFromDisplay(texts);
    WriteTravel(values, records.setup);
    if (!values.message.empty()) {
        halvo::ShowMessageBox(values.message, halvo::kMsgInformation, "");
    }
}

bool DataPointsSet(const ViewTable& grid, EditorRecords records) {
    try {
        WritePoints(PointsFromGrid(engine::PointNames(), grid), records.design);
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
    if (confirm && halvo::ShowMessageBox(kTypeQuestion, halvo::kMsgYesNo | halvo::kMsgExclamation,
                                         "") != halvo::kAnswerYes) {
        return TypeCommit::Declined;
    }
    WriteType(type, records.setup);
    return TypeCommit::Written;
}

ApplyOutcome ApplyEditorPages(const EditorPages& pages, EditorRecords records,
                              const EditorActions& actions) {
    bool pagesOk = true;
    try {
        DataTravelSet(pages.travel, records);
        pagesOk = DataPointsSet(pages.points, records) && pagesOk;
        if (DataTypeSet(pages.type, false, records) == TypeCommit::Written && actions.typeWritten) {
            actions.typeWritten();
        }
        pagesOk = DataDynamicsSet(pages.vehicle, records) && pagesOk;
        records.vehicle.Description = pages.description;
        if (actions.initGeo) {
            actions.initGeo();
        }
        records.setup.Calculated = false;
        records.setup.DataValid = true;
    } catch (const std::exception& error) {
        halvo::ShowMessageBox(
            std::string("There was an error while applying data.\rError was: ") + error.what(),
            halvo::kMsgExclamation, "");
        return ApplyOutcome::Stopped;
    }
    // The refresh reports its own failures.
    if (actions.refresh) {
        actions.refresh();
    }
    return pagesOk ? ApplyOutcome::Applied : ApplyOutcome::PageFailed;
}

}  // namespace app
