#include "CustomViewList.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string>
#include <system_error>

#include "CFile.h"
#include "DamagedListFile.h"
#include "ListFileFields.h"
#include "ProgramFileStream.h"
#include "SGlobals.h"
#include "SetupNames.h"

namespace views {

namespace {

inline constexpr int kListedViews = 12;

// The flags of a whole list, each "True" or "False", or the reason the fields cannot be
// the list; the flags are set only when they can. Fields of other names are passed over.
std::string ReadFlags(const ListFields& fields, bool (&flags)[kListedViews + 1]) {
    bool read[kListedViews + 1] = {};
    for (int view = 1; view <= kListedViews; ++view) {
        const std::string name = engine::ViewName(view);
        const auto field = fields.values.find(name);
        if (field == fields.values.end()) {
            return "the field " + name + " is missing";
        }
        if (field->second != "True" && field->second != "False") {
            return "the field " + name + " is neither True nor False";
        }
        read[view] = field->second == "True";
    }
    std::copy(std::begin(read), std::end(read), std::begin(flags));
    return {};
}

}  // namespace

ListWrite CustomViewListRead(const std::string& oldPath, const std::string& path) {
    ProgramFileStream stream;
    stream.Initialise(kCustomViewsVersion);
    bool flags[kListedViews + 1] = {};
    ListWrite write = ListWrite::Allowed;
    const halvo::CFile files;
    if (files.FileExists(oldPath)) {
        stream.FileRead(oldPath);
        // A copy that cannot be deleted (read-only, say) is simply read again next time.
        std::error_code ignored;
        std::filesystem::remove(halvo::NativePath(oldPath), ignored);
        // Any one word that is not "True" is False.
        for (int view = 1; view <= kListedViews; ++view) {
            const halvo::Value flag = stream.GetFieldString(engine::ViewName(view));
            flags[view] = flag.IsText() && flag.Text() == "True";
        }
    } else {
        write = ReadListFile(
            path, [&](std::string& bytes) { return stream.FileRead(path, nullptr, &bytes); },
            [&flags](const ListFields& fields) { return ReadFlags(fields, flags); });
    }
    for (int view = 1; view <= kListedViews; ++view) {
        engine::Settings.ExportOptions.ExportTables(view) = flags[view];
    }
    return write;
}

void CustomViewListWrite(const std::string& path) {
    ProgramFileStream stream;
    stream.Initialise(kCustomViewsVersion);
    for (int view = 1; view <= kListedViews; ++view) {
        stream.AddField(engine::ViewName(view),
                        halvo::Value(engine::Settings.ExportOptions.ExportTables(view)));
    }
    stream.FileWriteUnlessInPlace(path);
}

}  // namespace views
