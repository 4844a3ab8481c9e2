#include "CustomViewList.h"

#include <filesystem>
#include <system_error>

#include "CFile.h"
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
    if (files.FileExists(oldPath)) {
        stream.FileRead(oldPath);
        // A copy that cannot be deleted (read-only, say) is simply read again next time.
        std::error_code ignored;
        std::filesystem::remove(halvo::NativePath(oldPath), ignored);
    } else {
        stream.FileRead(path);
    }
    for (int view = 1; view <= kListedViews; ++view) {
        const halvo::Value flag = stream.GetFieldString(engine::ViewName(view));
        engine::Settings.ExportOptions.ExportTables(view) = flag.IsText() && flag.Text() == "True";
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
