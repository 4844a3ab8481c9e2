// The display units as the Options dialog offers them: one unit for lengths, one for
// mass and force together, one for spring rates; and the unit labels of the unit table
// (rows 5, 6, 7 and 9) that each choice stands for.
#pragma once

#include <string>

namespace app {

enum class LengthChoice { None, Inch, Millimetre };
enum class MassChoice { None, Kilogram, Pound };
enum class RateChoice { None, PoundPerInch, KilogramPerMillimetre, NewtonPerMillimetre };

struct UnitChoices {
    LengthChoice length = LengthChoice::None;
    MassChoice mass = MassChoice::None;
    RateChoice rate = RateChoice::None;
};

struct UnitLabels {
    std::string length;  // row 5
    std::string force;   // row 6
    std::string mass;    // row 7
    std::string rate;    // row 9
};

// The buttons the labels select; a label the dialog does not offer selects none of its
// group. The force label plays no part: the mass label decides the group.
UnitChoices ChoicesFromLabels(const UnitLabels& labels);

// The labels after the choices: mass and force both follow the mass choice; a group
// with no choice keeps its labels.
UnitLabels LabelsFromChoices(const UnitChoices& choices, const UnitLabels& current);

// The labels of the program's unit table, and writing them back.
UnitLabels CurrentUnitLabels();
void SetUnitLabels(const UnitLabels& labels);

}  // namespace app
