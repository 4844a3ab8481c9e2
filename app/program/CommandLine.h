// The command line of a batch run: items that begin with "/", each a key with an
// optional "=" and value, checked into the command-line record. Widget-free, so that
// the checks run before any window exists and the tests can drive them directly.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "SGlobals.h"

namespace app {

// The error number of every failed command-line check.
inline constexpr std::int32_t kErrCommandLine = 10000;
// A key given twice.
inline constexpr std::int32_t kErrDuplicateKey = 457;

struct CommandLineItem {
    std::string key;
    std::string value;
};

// Each argument that begins with "/" is one item: the key runs to the first "=", the
// value is the rest (it may hold "/" and "=" so that paths pass whole); both are
// trimmed of blanks. Other arguments, and a data file named alone, are ignored. An
// argument that is "/" alone raises 9, a key given twice 457 (keys compare exactly, case
// included).
std::vector<CommandLineItem> CommandLineItems(const std::vector<std::string>& arguments);

// The data file that a command line of one argument names for the window to open, or
// empty. An argument that does not begin with "/" is one, whether or not the file is
// there (opening it says so). One that begins with "/" is one when it holds no "=", is
// none of the program's keys, and names an existing file or a file within a folder, as a
// file manager's "Open with" passes it; it is then no command-line item.
std::string DataFileArgument(const std::vector<std::string>& arguments);

// Whether an item's key is "nogui". Never raises, so that a run without windows stays
// silent even when its other items are malformed.
bool CommandLineHasNoGui(const std::vector<std::string>& arguments);

// Fills the record from the arguments (program name excluded). False when there is no
// item at all (an interactive start); true when every check passed. A failed check
// raises 10000 with its text; a number that is not one raises 13.
bool CommandLineRead(const std::vector<std::string>& arguments, engine::TCommandLine& commandLine);

}  // namespace app
