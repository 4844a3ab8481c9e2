/*
 * Keeps the dependent drop-down lists of the type page consistent and converts between the page, a
 * plain SuspensionType and the set-up record. The dependency runs one way: the layout decides the
 * spring arrangements and the anti-roll bars, and the chosen arrangement decides the centre-spring
 * routes. RebuildTypeControls therefore has to run again after the layout or the arrangement
 * changes, before a lower list is read or selected. Selections survive a rebuild by their text,
 * while the record stores numbers, so loading a record selects by index or code instead.
 */
#include "SuspensionTypeLists.h"

#include "Error.h"
#include "SetupNames.h"

namespace app {
namespace {

constexpr std::int32_t kErrInvalidPropertyValue = 380;

// The old text is taken before the entries are replaced, since the old index means nothing in the
// new list. A list with nothing selected remembers empty text, matches no entry and ends on entry
// 0.
void Refill(TypeList& list, std::vector<std::string> entries, std::vector<std::int32_t> codes) {
    const std::string remembered = list.SelectedText();
    list.entries = std::move(entries);
    list.codes = std::move(codes);
    list.selected = ComboSelectText(list.entries, remembered);
}

std::vector<std::int32_t> Indices(std::size_t count) {
    std::vector<std::int32_t> codes;
    for (std::size_t i = 0; i < count; ++i) {
        codes.push_back(static_cast<std::int32_t>(i));
    }
    return codes;
}

void RefillByIndex(TypeList& list, std::vector<std::string> entries) {
    // The codes are counted before the entries are moved; inside one call the order of the
    // arguments is not fixed, and the count could be taken from an emptied vector.
    std::vector<std::int32_t> codes = Indices(entries.size());
    Refill(list, std::move(entries), std::move(codes));
}

[[noreturn]] void InvalidValue() {
    halvo::Raise(kErrInvalidPropertyValue, "frmEditGeometry", "Invalid property value");
}

// Stricter than ComboSelectText: a record value outside the list raises instead of falling back to
// the first entry, so a record's type is not silently replaced by another.
void Select(TypeList& list, std::int32_t index) {
    if (index < 0 || index >= static_cast<std::int32_t>(list.entries.size())) {
        InvalidValue();
    }
    list.selected = index;
}

}  // namespace

std::string TypeList::SelectedText() const {
    if (selected < 0 || selected >= static_cast<int>(entries.size())) {
        return {};
    }
    return entries[static_cast<std::size_t>(selected)];
}

std::vector<std::string> SpringMechanismEntries() {
    std::vector<std::string> names;
    // The loop counts through the codes from smNone to smMacphersonStrut, so the enumeration must
    // stay without gaps and with these two at its ends for entry and code to agree.
    for (std::int32_t i = engine::smNone; i <= engine::smMacphersonStrut; ++i) {
        names.push_back(engine::SpringMechanismName(i));
    }
    return names;
}

int ComboSelectText(const std::vector<std::string>& entries, const std::string& text) {
    if (entries.empty()) {
        return -1;
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i] == text) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

// Works on a copy and returns it, leaving the caller's controls as they were. The spring list is
// refilled before the centre-spring list because the latter depends on the selection that the
// refill leaves.
TypeControls RebuildTypeControls(const TypeControls& before) {
    TypeControls c = before;
    const std::int32_t spring = c.springMechanism;
    c.springs.visible = true;
    c.centreSpring.visible = true;
    c.arb.visible = true;

    // Spring arrangement: only a rocker driven by a rod can drive a centre spring.
    c.springs.enabled = spring != engine::smNone;
    if (spring == engine::smNone) {
        RefillByIndex(c.springs, {"None"});
    } else if (engine::IsRodDriven(spring)) {
        RefillByIndex(c.springs, {"Corner springs", "Corner and centre springs", "Centre spring"});
    } else {
        RefillByIndex(c.springs, {"Corner springs"});
    }
    // Hiding changes neither entries nor selection, so TypeOfControls still reads a value from the
    // hidden lists.
    if (spring == engine::smMacphersonStrut) {
        c.springs.visible = false;
        c.centreSpring.visible = false;
    }

    // Centre-spring route, offered only with a centre spring.
    c.centreSpring.enabled = engine::HasCentreSpring(c.springs.selected);
    if (c.centreSpring.enabled) {
        RefillByIndex(c.centreSpring, {engine::CentreSpringViaName(engine::cssLongitudinalViaTBar),
                                       engine::CentreSpringViaName(engine::cssLateralViaRocker)});
    } else {
        RefillByIndex(c.centreSpring, {"None"});
    }

    // Anti-roll bar: every layout offers none and a bar to the lower wishbone.
    std::vector<std::string> names = {"None", "Lateral bar via drop link to lower wishbone"};
    std::vector<std::int32_t> codes = {engine::arbNone, engine::arbDropLinkToLowerWishbone};
    const auto add = [&](const char* name, std::int32_t code) {
        names.emplace_back(name);
        codes.push_back(code);
    };
    if (spring == engine::smOutboardToUpright || spring == engine::smOutboardToLowerWishbone) {
        add("Lateral bar via drop link to upright", engine::arbDropLinkToUpright);
    } else if (engine::IsRodDriven(spring)) {
        add("Lateral bar via drop link to rocker", engine::arbDropLinkToRocker);
        add("T-bar via drop link to rocker", engine::arbTBarToRocker);
    } else if (engine::HasTwoRockers(spring)) {
        // The code is that of the rod-driven rocker bar but the text differs. As selections are
        // kept by text, moving from a rod-driven layout to this one does not find "Lateral bar via
        // drop link to rocker" and falls back to "None".
        add("Lateral bar via drop link to first rocker", engine::arbDropLinkToRocker);
    } else if (spring == engine::smMacphersonStrut) {
        add("Lateral bar via drop link to Macpherson strut", engine::arbDropLinkToUpright);
    }
    Refill(c.arb, std::move(names), std::move(codes));
    return c;
}

TypeControls TypeControlsOfRecord(const TypeControls& current, const engine::TSetup& setup) {
    TypeControls c = current;
    if (setup.SpringMechanism < engine::smNone ||
        setup.SpringMechanism > engine::smMacphersonStrut) {
        InvalidValue();
    }
    c.springMechanism = setup.SpringMechanism;
    c = RebuildTypeControls(c);
    Select(c.springs, setup.ThirdSpringMechanism);
    // The second rebuild is needed because the first one made the centre-spring list for the
    // arrangement shown earlier. It keeps the arrangement just selected, as that text is still in
    // the list.
    c = RebuildTypeControls(c);
    // Without a centre spring the list holds the single entry "None", so a record value other than
    // 0 raises here.
    Select(c.centreSpring, setup.CentreSpringSystem);
    for (std::size_t i = 0; i < c.arb.codes.size(); ++i) {
        if (c.arb.codes[i] == setup.ARBMechanism) {
            c.arb.selected = static_cast<int>(i);
            break;
        }
    }
    c.driveshaft = setup.DriveShaftExists;
    return c;
}

SuspensionType TypeOfControls(const TypeControls& controls) {
    SuspensionType type;
    type.springMechanism = controls.springMechanism;
    // An empty selection (-1) becomes 0, the first entry, so a negative index does not reach the
    // record.
    type.thirdSpringMechanism = controls.springs.selected < 0 ? 0 : controls.springs.selected;
    type.centreSpringSystem =
        controls.centreSpring.selected < 0 ? 0 : controls.centreSpring.selected;
    // The list index is not the record's value here: the third entry may stand for the upright,
    // the rocker or the first rocker, so it is translated through the codes.
    const int arb = controls.arb.selected;
    type.arbMechanism = arb >= 0 && arb < static_cast<int>(controls.arb.codes.size())
                            ? controls.arb.codes[static_cast<std::size_t>(arb)]
                            : engine::arbNone;
    type.driveShaftExists = controls.driveshaft;
    return type;
}

SuspensionType TypeOfRecord(const engine::TSetup& setup) {
    // The values are matched to the members by position, so this order must follow the declaration
    // of SuspensionType; four of them share one type and a swap would still compile.
    return {setup.SpringMechanism, setup.ThirdSpringMechanism, setup.CentreSpringSystem,
            setup.ARBMechanism, setup.DriveShaftExists};
}

void WriteType(const SuspensionType& type, engine::TSetup& setup) {
    setup.ARBMechanism = type.arbMechanism;
    setup.SpringMechanism = type.springMechanism;
    setup.DriveShaftExists = type.driveShaftExists;
    setup.ThirdSpringMechanism = type.thirdSpringMechanism;
    setup.CentreSpringSystem = type.centreSpringSystem;
}

}  // namespace app
