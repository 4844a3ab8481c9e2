#include "DxfExport.h"

#include <cstdio>

#include "CDXF.h"
#include "CFile.h"
#include "Error.h"
#include "FileBytes.h"
#include "MDisplay3d.h"

namespace views {
namespace {

constexpr std::int32_t kErrPathFileAccess = 75;

// Written beside the target and renamed over it when complete.
void WriteWholeFile(const std::string& path, const std::string& bytes) {
    const std::string target = halvo::NativePath(path);
    const std::string temporary = target + ".tmp";
    if (!halvo::WriteAllBytes(temporary, bytes) ||
        std::rename(temporary.c_str(), target.c_str()) != 0) {
        std::remove(temporary.c_str());
        halvo::Raise(kErrPathFileAccess, "frmMain.mnuFExportDXF_Click");
    }
}

}  // namespace

std::string DxfDrawing(const engine::TSuspState& state, const engine::TSuspState& staticState,
                       const engine::TSetup& setup) {
    std::string file;
    CDXF::WriteOpening(file);
    CDXF target(file);
    DrawCorner(state, staticState, setup, false, target);
    CDXF::WriteClosing(file);
    return file;
}

void ExportDxf(const std::string& path, const engine::TSuspState& state,
               const engine::TSuspState& staticState, const engine::TSetup& setup) {
    WriteWholeFile(path, DxfDrawing(state, staticState, setup));
}

std::string DxfExportFailedText(const std::string& description) {
    return "There was an error while exporting. \rError was: " + description;
}

}  // namespace views
