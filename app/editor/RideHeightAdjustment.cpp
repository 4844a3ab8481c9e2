#include "RideHeightAdjustment.h"

#include <exception>
#include <optional>

#include "EditorFields.h"
#include "Error.h"
#include "MChannels.h"
#include "Messages.h"
#include "NumberText.h"

namespace app {
namespace {

void Report(const std::string& reason, const std::string& status) {
    std::string text = std::string(kAdjustFailed) + "\rReason: " + reason;
    if (!status.empty()) {
        text += "\r\n" + status;
    }
    halvo::ShowMessageBox(text, halvo::kMsgExclamation, "");
}

// The window shows what the records hold after the failure: the results solved again,
// or no view and the calculation's own message.
AdjustOutcome Failed(engine::TSetup& setup, const RideHeightActions& actions) {
    setup.Calculated = false;
    if (actions.redisplay) {
        actions.redisplay();
    }
    return AdjustOutcome::Failed;
}

}  // namespace

std::string RideHeightDifferenceText(const std::string& reference, const std::string& target) {
    try {
        return halvo::CStr(halvo::GroupedVal(target) - halvo::GroupedVal(reference));
    } catch (const halvo::Error&) {
        return {};  // the user is still typing a number the label cannot show
    }
}

double RideHeightChange(const std::string& reference, const std::string& target) {
    return FieldValue(reference, engine::utLength) - FieldValue(target, engine::utLength);
}

AdjustOutcome ApplyRideHeight(const RideHeightValues& values, EditorRecords records,
                              const RideHeightActions& actions) {
    // A number beyond the range fails below, as the adjustment's other errors do.
    if (halvo::KindOfGroupedText(values.target) != halvo::NumberTextKind::OutOfRange) {
        if (const std::optional<std::string> refusal = RefusalOfTargetText(
                values.target, engine::FundUnits(engine::utLength).Units, kTargetRideHeight)) {
            halvo::ShowMessageBox(*refusal, halvo::kMsgExclamation, "");
            return AdjustOutcome::Refused;
        }
    }
    const engine::TPointArray design = records.design;
    const bool option = records.setup.AdjustRHByPushRodLength;
    std::string status;
    const auto restore = [&] {
        records.design = design;
        records.setup.AdjustRHByPushRodLength = option;
    };
    try {
        records.setup.AdjustRHByPushRodLength = values.byActuatorLength;
        const double change = RideHeightChange(values.reference, values.target);
        records.design(engine::ptRHM).Z = FieldValue(values.target, engine::utLength);
        if (!actions.adjust(change, status)) {
            restore();
            halvo::ShowMessageBox(std::string(kAdjustFailed) + "\rReason: " + status,
                                  halvo::kMsgExclamation, "");
            return Failed(records.setup, actions);
        }
    } catch (const std::exception& error) {
        restore();
        Report(error.what(), status);
        return Failed(records.setup, actions);
    }
    // The geometry has moved: an editor that fails now leaves it moved.
    try {
        actions.pushIntoEditor();
        const ApplyOutcome applied = actions.applyEditor();
        if (applied == ApplyOutcome::Stopped || applied == ApplyOutcome::Refused) {
            return Failed(records.setup, actions);
        }
    } catch (const std::exception& error) {
        Report(error.what(), status);
        return Failed(records.setup, actions);
    }
    return AdjustOutcome::Adjusted;
}

}  // namespace app
