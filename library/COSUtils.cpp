/*
 * Turns a numeric folder id into an existing directory by way of environment variables and the
 * account's home. GetSpecialFolderPath takes the create flag off the id, FolderFor picks a
 * candidate path, and the method then trims it, creates it on request and checks it. Empty or
 * relative environment values are passed over in favour of the next source. The environment is
 * read again on each call, and no state is kept.
 */
#include "COSUtils.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "Platform.h"

namespace halvo {
namespace {

constexpr std::string_view kFolderDoesNotExist = "Folder Does Not Exist";
constexpr std::string_view kFolderNotValid = "Folder Not Valid on this OS";

// A base-directory variable counts only when it holds an absolute path.
std::string AbsoluteOrEmpty(std::string_view value) {
    return !value.empty() && value.front() == '/' ? std::string(value) : std::string();
}

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

std::string HomeFolder() {
    std::string home = AbsoluteOrEmpty(Environment("HOME"));
    if (home.empty()) {
        home = AbsoluteOrEmpty(platform::AccountHomeFolder());
    }
    return home;
}

std::string UnderHome(std::string_view below) {
    const std::string home = HomeFolder();
    return home.empty() ? std::string() : home + std::string(below);
}

std::string FirstDataDir() {
    const std::string dirs = Environment("XDG_DATA_DIRS");
    std::size_t start = 0;
    // The bound includes dirs.size(), so an unset variable makes one harmless pass and reaches the
    // default. With "rel:/opt/share", the first pass ends at 3 and rejects "rel", and the second
    // starts at 4 and returns "/opt/share".
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) {
            end = dirs.size();
        }
        const std::string entry =
            AbsoluteOrEmpty(std::string_view(dirs).substr(start, end - start));
        if (!entry.empty()) {
            return entry;
        }
        start = end + 1;
    }
    return "/usr/local/share";
}

// The folder's path, or empty text when the platform has no such folder here or no
// home to put it in.
std::string FolderFor(std::int32_t folderId, bool& known) {
    known = true;
    switch (folderId) {
        case eSpecialFolder_APPDATA: {
            const std::string configured = AbsoluteOrEmpty(Environment("XDG_CONFIG_HOME"));
            return configured.empty() ? UnderHome("/.config") : configured;
        }
        case eSpecialFolder_LOCAL_APPDATA: {
            const std::string configured = AbsoluteOrEmpty(Environment("XDG_DATA_HOME"));
            return configured.empty() ? UnderHome("/.local/share") : configured;
        }
        case eSpecialFolder_COMMON_APPDATA:
            return FirstDataDir();
        case eSpecialFolder_PERSONAL:
            return HomeFolder();
        default:
            known = false;
            return {};
    }
}

}  // namespace

bool COSUtils::GetSpecialFolderPath(std::int32_t folderId, std::string& path) const {
    const bool create = (folderId & eSpecialFolder_FLAG_CREATE) != 0;
    bool known = false;
    std::string folder = FolderFor(folderId & ~eSpecialFolder_FLAG_CREATE, known);
    if (!known) {
        path = kFolderNotValid;
        return false;
    }
    // Stopping at one character keeps the root "/" from being trimmed to nothing; "/data//"
    // becomes "/data".
    while (folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
    }
    std::error_code ec;
    // The error_code overload keeps a failed creation from throwing a filesystem error. Its result
    // is not read, because the directory test below settles success either way.
    if (!folder.empty() && create) {
        std::filesystem::create_directories(folder, ec);
    }
    if (folder.empty() || !std::filesystem::is_directory(folder, ec)) {
        path = kFolderDoesNotExist;
        return false;
    }
    path = folder;
    return true;
}

}  // namespace halvo
