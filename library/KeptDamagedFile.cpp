#include "KeptDamagedFile.h"

#include <cerrno>
#include <filesystem>

#include "NumberText.h"
#include "Platform.h"

namespace halvo {
namespace {

// Names tried before the file is left where it is; only a folder full of earlier copies
// takes them all.
constexpr int kMostKeptCopies = 1000000;

}  // namespace

std::optional<std::string> KeepDamagedFile(const std::string& path) {
    const std::filesystem::path native(path);
    const std::filesystem::path folderPath =
        native.has_parent_path() ? native.parent_path() : std::filesystem::path(".");
    int folder = -1;
    if (platform::OpenFolder(folderPath.string(), folder) != 0) {
        return std::nullopt;
    }
    const std::string name = native.filename().string();
    std::optional<std::string> kept;
    for (int copy = 1; copy <= kMostKeptCopies; ++copy) {
        const std::string suffix =
            ".damaged" + (copy == 1 ? std::string() : GeneralText(static_cast<double>(copy)));
        const int error = platform::RenameWithoutReplacingIn(folder, name, name + suffix);
        if (error == 0) {
            kept = path + suffix;
        }
        if (error != EEXIST) {
            break;
        }
    }
    (void)platform::CloseFile(folder);
    return kept;
}

}  // namespace halvo
