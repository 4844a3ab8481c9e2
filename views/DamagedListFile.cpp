#include "DamagedListFile.h"

#include <cerrno>
#include <filesystem>

#include "CFile.h"
#include "Messages.h"
#include "NumberText.h"
#include "Platform.h"

namespace views {
namespace {

// Names tried before the run gives up keeping the file; only a folder full of earlier
// copies takes them all.
constexpr int kMostKeptCopies = 1000000;

// Renames the file to its first free kept name within its folder, so that only the name,
// not the folder's path with it, must fit the system's limits: the kept path, or empty
// when no name could be made.
std::string KeepUnderFreeName(const std::string& path) {
    const std::filesystem::path native(halvo::NativePath(path));
    const std::filesystem::path folderPath =
        native.has_parent_path() ? native.parent_path() : std::filesystem::path(".");
    int folder = -1;
    if (halvo::platform::OpenFolder(folderPath.string(), folder) != 0) {
        return {};
    }
    const std::string name = native.filename().string();
    std::string kept;
    for (int copy = 1; copy <= kMostKeptCopies; ++copy) {
        const std::string suffix =
            ".damaged" +
            (copy == 1 ? std::string() : halvo::GeneralText(static_cast<double>(copy)));
        const int error = halvo::platform::RenameWithoutReplacingIn(folder, name, name + suffix);
        if (error == 0) {
            kept = path + suffix;
        }
        if (error != EEXIST) {
            break;
        }
    }
    (void)halvo::platform::CloseFile(folder);
    return kept;
}

}  // namespace

ListWrite ReadListFile(const std::string& path, const std::function<bool(std::string& bytes)>& read,
                       const std::function<std::string(const ListFields&)>& take) {
    const halvo::CFile files;
    if (!files.FileExists(path)) {
        return ListWrite::Allowed;
    }
    std::string bytes;
    if (!read(bytes)) {
        return ListWrite::Withheld;
    }
    const ListFields fields = ReadListFields(bytes);
    const std::string fault = fields.fault.empty() ? take(fields) : fields.fault;
    return fault.empty() ? ListWrite::Allowed : SetDamagedListAside(path, fault);
}

ListWrite SetDamagedListAside(const std::string& path, const std::string& reason) {
    const std::string kept = KeepUnderFreeName(path);
    std::string text =
        "The list file " + path + " is damaged (" + reason + "): the default list is used";
    text += kept.empty() ? ". It could not be kept under another name, so it is left as it is "
                           "and this run does not save the list."
                         : ", and the file is kept as " + kept + ".";
    halvo::ShowMessageBox(text, halvo::kMsgExclamation, "");
    return kept.empty() ? ListWrite::Withheld : ListWrite::Allowed;
}

}  // namespace views
