#include "DamagedListFile.h"

#include <filesystem>
#include <system_error>

#include "CFile.h"
#include "Messages.h"
#include "NumberText.h"

namespace views {
namespace {

// Kept copies beyond this many are not looked for: the last name is used again.
constexpr int kMostKeptCopies = 100;

bool IsTaken(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(halvo::NativePath(path), error));
}

}  // namespace

std::string DamagedListPath(const std::string& path) {
    std::string kept = path + ".damaged";
    for (int copy = 2; copy <= kMostKeptCopies && IsTaken(kept); ++copy) {
        kept = path + ".damaged" + halvo::GeneralText(static_cast<double>(copy));
    }
    return kept;
}

void SetDamagedListAside(const std::string& path, const std::string& reason) {
    const std::string kept = DamagedListPath(path);
    std::error_code error;
    std::filesystem::rename(halvo::NativePath(path), halvo::NativePath(kept), error);
    std::string text =
        "The list file " + path + " is damaged (" + reason + "): the default list is used";
    text += error ? ". It could not be kept under another name: the next save replaces it."
                  : ", and the file is kept as " + kept + ".";
    halvo::ShowMessageBox(text, halvo::kMsgExclamation, "");
}

}  // namespace views
