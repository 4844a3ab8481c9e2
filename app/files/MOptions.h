// Options and display units kept between runs in the settings store, sections "Options"
// and "Units" of the application "Kestrune". Values are stored as text in internal units
// (mm), Booleans as "True" or "False". Read once at start-up, written once at shutdown.
#pragma once

#include <string>

namespace app {

// The program folder's "Data" folder: the data and export folders of a new user, where
// the build puts the example corners.
std::string DefaultDataFolder();

// Loads the options into Setup and Settings and the unit labels into rows 5, 6, 7 and 9
// of the unit table (whose factors follow when the tables are built). An absent key, a
// stored value that does not convert and an unknown unit label all give the default.
void OptionsRead();

// Saves the options and the unit labels.
void OptionsWrite();

}  // namespace app
