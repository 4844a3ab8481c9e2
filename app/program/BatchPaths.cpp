/*
 * Two checks that give their answer as a return value, so that the command-line reader decides how
 * a refusal is raised.
 */
#include "BatchPaths.h"

#include <filesystem>
#include <system_error>

#include "CFile.h"
#include "SGlobals.h"

namespace app {

std::string OutputPathRefusal(const std::string& inputPath, const std::string& outputPath) {
    namespace fs = std::filesystem;
    const fs::path output(halvo::NativePath(outputPath));
    std::error_code error;
    const fs::file_status status = fs::status(output, error);
    // A path with nothing at it can take the export; its folder is the caller's check.
    if (!fs::exists(status)) {
        return {};
    }
    if (fs::is_directory(status)) {
        return "Invalid output filepath: it is a folder";
    }
    if (!fs::is_regular_file(status)) {
        return "Invalid output filepath: it is a pipe, a socket or a device";
    }
    // Compares the files themselves, not the spelling, so another path to the input is refused
    // too.
    if (fs::equivalent(fs::path(halvo::NativePath(inputPath)), output, error)) {
        return "Invalid output filepath: it is the input file";
    }
    return {};
}

bool IsExportVariable(std::int32_t variable) {
    return variable == engine::vvRackTravel || variable == engine::vvWheelTravel;
}

}  // namespace app
