#include "CustomViewList.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string>
#include <system_error>

#include "CFile.h"
#include "DamagedListFile.h"
#include "NumberText.h"
#include "ProgramFileStream.h"
#include "SGlobals.h"
#include "SetupNames.h"

namespace views {

namespace {

inline constexpr int kListedViews = 12;

}  // namespace

void CustomViewListRead(const std::string& oldPath, const std::string& path) {
    ProgramFileStream stream;
    stream.Initialise(kCustomViewsVersion);
    const halvo::CFile files;
    const bool older = files.FileExists(oldPath);
    if (older) {
        stream.FileRead(oldPath);
        // A copy that cannot be deleted (read-only, say) is simply read again next time.
        std::error_code ignored;
        std::filesystem::remove(halvo::NativePath(oldPath), ignored);
    } else {
        stream.FileRead(path);
    }
    bool flags[kListedViews + 1] = {};
    for (int view = 1; view <= kListedViews; ++view) {
        const std::string name = engine::ViewName(view);
        const halvo::Value flag = stream.GetFieldString(name);
        const bool isText = flag.IsText();
        flags[view] = isText && flag.Text() == "True";
        // Any one word that is not "True" is False; a field that runs on over several
        // values or lines is no list's.
        const bool sound =
            older || (isText && flag.Text().find_first_of("\t\r\n") == std::string::npos);
        if (!sound) {
            SetDamagedListAside(path, "the field " + name + " holds more than one value");
            std::fill(std::begin(flags), std::end(flags), false);
            break;
        }
    }
    for (int view = 1; view <= kListedViews; ++view) {
        engine::Settings.ExportOptions.ExportTables(view) = flags[view];
    }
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
