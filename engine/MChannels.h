// The unit table and the 51 result channels: names, unit labels, factors and formats,
// and the conversion of internal values to and from display text. Internal values are
// mm, N, kg, N/mm, N.mm/deg, degrees and fractions; display = internal x Factor.
#pragma once

#include <cstdint>
#include <string>

#include "ChannelValue.h"
#include "IndexedArray.h"
#include "SGlobals.h"

namespace engine {

// Raised by either conversion when the unit type's factor is 0, that is when the
// unit label of its row is none of the known ones.
inline constexpr std::int32_t kErrUnitConversion = 1000;
inline constexpr const char* kUnitConversionText = "There was a problem converting units.";

// Indexed by EUnitType; the shell writes the chosen labels into Units of rows 5 (length),
// 6 (force), 7 (mass) and 9 (rate) before the tables are built.
extern IndexedArray<TChannel, 0, 10> FundUnits;
// Indexed by EChannel; row 0 stays empty.
extern IndexedArray<TChannel, 0, kNumChannels> Channels;

// Factor and format of every unit row, and the fixed labels, from the labels that rows
// 5, 6, 7 and 9 hold. A label that is none of its row's choices leaves the row's factor
// and format as they were; row 10 follows row 9.
void SetFundUnitsData();

// Channels(channel) takes the name and the unit type, and copies label, factor and format
// of that unit type as they are now.
void SetChannel(int channel, const std::string& name, int unitType);

// The unit table, then all 51 channels with their default (anti-dive, anti-squat) names.
void InitialiseChannels();

// Names chAntiDiveAngle, chAntiDiveSwingAxleLength, chAntiDivePC, chAntiSquatSwingAxleLength,
// chAntiSquatAngle and chAntiSquatPC by axle: anti-dive and anti-lift on a front corner, anti-rise
// and anti-squat on a rear one.
void SetAxleChannelNames();

// The value in display units, formatted with the unit's mask; an empty value shows "0".
std::string ValueToDisplay(const ChannelValue& value, int unitType);
std::string ValueToDisplay(double value, int unitType);

// The leading number of the text ("." as decimal separator whatever the locale, 0 when
// there is none) turned into internal units.
double ValueFromDisplay(const std::string& text, int unitType);

// A number already read from display text, in display units, turned into internal units.
double ValueFromDisplayNumber(double shown, int unitType);

}  // namespace engine
