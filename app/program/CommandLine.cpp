/*
 * Splits the arguments into key and value items, then checks them one after another into the
 * command-line record, raising at the first failure. The item list and the test for a run without
 * windows share one splitting helper, so they agree on what a key is. A lone argument is tried as
 * a data file first; if it is one, the item list stays empty and the reader returns false. The
 * record is filled as the checks proceed, so after a failure it keeps what was stored before it.
 */
#include "CommandLine.h"

#include <algorithm>
#include <array>

#include "BatchPaths.h"
#include "CFile.h"
#include "Error.h"
#include "NumberText.h"
#include "TextParts.h"

namespace app {
namespace {

// Takes the argument without its leading "/". For example "output=/tmp/a=b.csv" gives the key
// "output" and the value "/tmp/a=b.csv", while "hdr" gives a key with an empty value.
CommandLineItem SplitItem(const std::string& body) {
    const std::size_t equals = body.find('=');
    if (equals == std::string::npos) {
        return {halvo::TrimBlanks(body), {}};
    }
    return {halvo::TrimBlanks(body.substr(0, equals)), halvo::TrimBlanks(body.substr(equals + 1))};
}

// The result points into the vector, so it must not be used after the list changes.
const CommandLineItem* Find(const std::vector<CommandLineItem>& items, const char* key) {
    const auto it = std::find_if(items.begin(), items.end(),
                                 [key](const CommandLineItem& item) { return item.key == key; });
    return it == items.end() ? nullptr : &*it;
}

// Being noreturn, it lets callers use a pointer straight after the null check that calls it.
[[noreturn]] void Fail(const char* text) { halvo::Raise(kErrCommandLine, {}, text); }

// A whole number as the record holds it: the value read as a number, halves to even.
std::int32_t WholeNumber(const std::string& value) { return halvo::CLng(halvo::CDbl(value)); }

// Holds the keys that CommandLineRead looks up; a key added there belongs here too, or it could be
// taken for a file when given alone.
bool IsProgramKey(const std::string& key) {
    static const std::array<const char*, 7> keys{"nogui",    "input", "output", "type",
                                                 "variable", "table", "hdr"};
    return std::any_of(keys.begin(), keys.end(), [&key](const char* k) { return key == k; });
}

}  // namespace

std::string DataFileArgument(const std::vector<std::string>& arguments) {
    if (arguments.size() != 1 || arguments.front().empty()) {
        return {};
    }
    const std::string& argument = arguments.front();
    if (argument.front() != '/') {
        return argument;
    }
    if (argument.find('=') != std::string::npos ||
        IsProgramKey(halvo::TrimBlanks(argument.substr(1)))) {
        return {};
    }
    // The search starts after the leading "/": "/data/car.txt" is accepted without looking at the
    // disk, "/car.txt" only if it exists.
    const bool inFolder = argument.find('/', 1) != std::string::npos;
    return inFolder || halvo::CFile().FileExists(argument) ? argument : std::string();
}

std::vector<CommandLineItem> CommandLineItems(const std::vector<std::string>& arguments) {
    std::vector<CommandLineItem> items;
    if (!DataFileArgument(arguments).empty()) {
        return items;
    }
    for (const std::string& argument : arguments) {
        if (argument.empty() || argument.front() != '/') {
            continue;
        }
        if (argument.size() == 1) {
            halvo::Raise(halvo::kErrSubscript);
        }
        CommandLineItem item = SplitItem(argument.substr(1));
        if (Find(items, item.key.c_str()) != nullptr) {
            halvo::Raise(kErrDuplicateKey, {},
                         "This key is already associated with an element of this collection");
        }
        items.push_back(std::move(item));
    }
    return items;
}

bool CommandLineHasNoGui(const std::vector<std::string>& arguments) {
    // Reads the arguments directly, because CommandLineItems raises on a "/" alone or a repeated
    // key.
    return std::any_of(arguments.begin(), arguments.end(), [](const std::string& argument) {
        return argument.size() > 1 && argument.front() == '/' &&
               SplitItem(argument.substr(1)).key == "nogui";
    });
}

bool CommandLineRead(const std::vector<std::string>& arguments, engine::TCommandLine& commandLine) {
    const std::vector<CommandLineItem> items = CommandLineItems(arguments);
    if (items.empty()) {
        return false;
    }
    // Set first, so that a failing check of a run without windows shows nothing.
    if (Find(items, "nogui") != nullptr) {
        commandLine.NoGUI = true;
    }

    const halvo::CFile files;
    const CommandLineItem* input = Find(items, "input");
    if (input == nullptr) {
        Fail("No input filepath");
    }
    commandLine.InputPath = input->value;
    if (!files.FileExists(commandLine.InputPath)) {
        Fail("Invalid input filepath specified");
    }

    const CommandLineItem* output = Find(items, "output");
    if (output == nullptr) {
        Fail("No output filepath");
    }
    commandLine.OutputPath = output->value;
    // A bare file name has no folder part and fails here as well.
    if (!files.DirExists(files.ParseFileDir(commandLine.OutputPath))) {
        Fail("Invalid output filepath");
    }
    if (const std::string refusal =
            OutputPathRefusal(commandLine.InputPath, commandLine.OutputPath);
        !refusal.empty()) {
        halvo::Raise(kErrCommandLine, {}, refusal);
    }

    const CommandLineItem* type = Find(items, "type");
    if (type == nullptr) {
        Fail("No export type");
    }
    // Rounding comes before the check of the type, so "2.5" is treated as 2.
    commandLine.ExportType = WholeNumber(type->value);

    const CommandLineItem* variable = Find(items, "variable");
    // Only an absent key gives the default; a value that was given must pass the check below.
    commandLine.Variable = variable != nullptr ? WholeNumber(variable->value)
                                               : static_cast<std::int32_t>(engine::vvRackTravel);
    if (!IsExportVariable(commandLine.Variable)) {
        Fail("Invalid export variable");
    }

    switch (commandLine.ExportType) {
        case engine::etAllChannels:
        case engine::etSelectedViews:
        case engine::etSUSPVAR1_1:
        case engine::etSUSPVAR2_2:
            break;
        // Only this type needs a table; with the others the key is ignored.
        case engine::etCurrentView: {
            const CommandLineItem* table = Find(items, "table");
            if (table == nullptr) {
                Fail("Invalid export table");
            }
            commandLine.Table = WholeNumber(table->value);
            break;
        }
        default:
            Fail("Invalid export type");
    }

    // The key's presence is what counts; its value is not read.
    if (Find(items, "hdr") != nullptr) {
        commandLine.Header = true;
    }
    return true;
}

}  // namespace app
