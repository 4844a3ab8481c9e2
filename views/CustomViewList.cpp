/*
 * Carries the export flags of the views between the global settings and a text file with one field
 * per view name. Reading hands ReadList three callbacks that share one local array of flags, then
 * copies that array into the settings once ReadList has returned. Writing copies the settings into
 * such an array and goes through the same FillStream as the read path, so both produce the same
 * fields in the same order.
 */
#include "CustomViewList.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "CFile.h"
#include "ListFile.h"
#include "ListFileFields.h"
#include "ProgramFileStream.h"
#include "SGlobals.h"
#include "SetupNames.h"
#include "TextEncoding.h"

namespace views {

namespace {

// Views are numbered from 1, so each flag array has kListedViews + 1 = 13 elements and element 0
// stays false.
inline constexpr int kListedViews = 12;

// The flags of a whole list, each "True" or "False", or the reason the fields cannot be
// the list; the flags are set only when they can. Fields of other names are passed over.
std::string ReadFlags(const ListFields& fields, bool (&flags)[kListedViews + 1]) {
    // Collected apart from the caller's flags: a fault at view 7 must not leave views 1 to 6
    // already taken over.
    bool read[kListedViews + 1] = {};
    for (int view = 1; view <= kListedViews; ++view) {
        const std::string name = engine::ViewName(view);
        const auto field = fields.values.find(name);
        if (field == fields.values.end()) {
            return "the field " + name + " is missing";
        }
        // The comparison is exact, so "true" is a fault here, while the older list below takes it
        // as False.
        if (field->second != "True" && field->second != "False") {
            return "the field " + name + " is neither True nor False";
        }
        read[view] = field->second == "True";
    }
    std::copy(std::begin(read), std::end(read), std::begin(flags));
    return {};
}

void FillStream(ProgramFileStream& stream, const bool (&flags)[kListedViews + 1]) {
    stream.Initialise(kCustomViewsVersion);
    for (int view = 1; view <= kListedViews; ++view) {
        stream.AddField(engine::ViewName(view), halvo::Value(flags[view]));
    }
}

}  // namespace

ListWrite CustomViewListRead(const std::string& oldPath, const std::string& path) {
    bool flags[kListedViews + 1] = {};
    ListReading reading;
    // An older list: any one word that is not "True" is False.
    reading.takeOlder = [&flags](std::string_view bytes) {
        // Without this check a file holding no field would pass as a list with every view
        // deselected, since a missing field reads as False.
        if (!HoldsAnyField(bytes)) {
            return false;
        }
        ProgramFileStream stream;
        stream.Initialise(kCustomViewsVersion);
        stream.SetContents(halvo::Windows1252ToUtf8(bytes));
        for (int view = 1; view <= kListedViews; ++view) {
            const halvo::Value flag = stream.GetFieldString(engine::ViewName(view));
            flags[view] = flag.IsText() && flag.Text() == "True";
        }
        return true;
    };
    reading.write = [&flags](ProgramFileStream& stream) { FillStream(stream, flags); };
    reading.take = [&flags](const ListFields& fields) { return ReadFlags(fields, flags); };
    const ListWrite write = ReadList(oldPath, path, reading);
    // This runs whatever ReadList returned, so flags that no callback filled reach the settings as
    // false instead of leaving earlier values standing.
    for (int view = 1; view <= kListedViews; ++view) {
        engine::Settings.ExportOptions.ExportTables(view) = flags[view];
    }
    return write;
}

void CustomViewListWrite(const std::string& path) {
    bool flags[kListedViews + 1] = {};
    for (int view = 1; view <= kListedViews; ++view) {
        flags[view] = engine::Settings.ExportOptions.ExportTables(view);
    }
    ProgramFileStream stream;
    FillStream(stream, flags);
    WriteList(path, stream);
}

}  // namespace views
