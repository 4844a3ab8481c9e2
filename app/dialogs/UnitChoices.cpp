/*
 * Maps unit label texts to dialog choices and back, and reads and writes the labels in the
 * engine's unit table. A round trip goes from CurrentUnitLabels through ChoicesFromLabels to the
 * dialog, then through LabelsFromChoices to SetUnitLabels.
 */
#include "UnitChoices.h"

#include "MChannels.h"

namespace app {

UnitChoices ChoicesFromLabels(const UnitLabels& labels) {
    UnitChoices choices;
    // The comparisons are exact, including case, so "IN" or an empty label leaves the choice at
    // None.
    if (labels.length == "in") {
        choices.length = LengthChoice::Inch;
    } else if (labels.length == "mm") {
        choices.length = LengthChoice::Millimetre;
    }
    if (labels.mass == "kg") {
        choices.mass = MassChoice::Kilogram;
    } else if (labels.mass == "lbs") {
        choices.mass = MassChoice::Pound;
    }
    if (labels.rate == "lb/in") {
        choices.rate = RateChoice::PoundPerInch;
    } else if (labels.rate == "kg/mm") {
        choices.rate = RateChoice::KilogramPerMillimetre;
    } else if (labels.rate == "N/mm") {
        choices.rate = RateChoice::NewtonPerMillimetre;
    }
    return choices;
}

UnitLabels LabelsFromChoices(const UnitChoices& choices, const UnitLabels& current) {
    // Starting from the current labels is what preserves a group without a choice: a length of
    // "ft" gives None and comes back as "ft".
    UnitLabels labels = current;
    if (choices.length == LengthChoice::Inch) {
        labels.length = "in";
    } else if (choices.length == LengthChoice::Millimetre) {
        labels.length = "mm";
    }
    if (choices.mass == MassChoice::Kilogram) {
        labels.mass = "kg";
        // Force has no choice of its own, so it is set here too; a force label that differed from
        // the mass label is overwritten.
        labels.force = "kg";
    } else if (choices.mass == MassChoice::Pound) {
        labels.mass = "lbs";
        labels.force = "lbs";
    }
    if (choices.rate == RateChoice::PoundPerInch) {
        labels.rate = "lb/in";
    } else if (choices.rate == RateChoice::KilogramPerMillimetre) {
        labels.rate = "kg/mm";
    } else if (choices.rate == RateChoice::NewtonPerMillimetre) {
        labels.rate = "N/mm";
    }
    return labels;
}

UnitLabels CurrentUnitLabels() {
    using engine::FundUnits;
    // The values fill UnitLabels by position, so they must keep the order of its fields: length,
    // force, mass, rate. All are strings, and a swap would still compile.
    return {FundUnits(engine::utLength).Units, FundUnits(engine::utForce).Units,
            FundUnits(engine::utMass).Units, FundUnits(engine::utRate).Units};
}

void SetUnitLabels(const UnitLabels& labels) {
    using engine::FundUnits;
    // Just the label texts are assigned here; no number is converted.
    FundUnits(engine::utLength).Units = labels.length;
    FundUnits(engine::utForce).Units = labels.force;
    FundUnits(engine::utMass).Units = labels.mass;
    FundUnits(engine::utRate).Units = labels.rate;
}

}  // namespace app
