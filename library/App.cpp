/*
 * Finds the folder the library was loaded from, builds the self-test paths on it and shows
 * messages under the library's title. An override is looked up on each call, while the real folder
 * is worked out once and kept.
 */
#include "App.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "Messages.h"
#include "Platform.h"

namespace halvo {
namespace {

std::string& FolderOverride() {
    static std::string folder;
    return folder;
}

// Where the loader found the file that holds this function.
std::string LoadedLibraryFolder() {
    const std::string loaded =
        platform::LoadedFileOf(reinterpret_cast<const void*>(&LibraryFolder));
    std::error_code ec;
    if (loaded.empty()) {
        return std::filesystem::current_path(ec).string();
    }
    std::filesystem::path file = std::filesystem::absolute(loaded, ec);
    std::filesystem::path canonical = std::filesystem::weakly_canonical(file, ec);
    // If links cannot be resolved, the absolute path stands.
    if (!ec) {
        file = canonical;
    }
    return file.parent_path().string();
}

}  // namespace

std::string LibraryFolder() {
    if (!FolderOverride().empty()) {
        return FolderOverride();
    }
    static const std::string folder = LoadedLibraryFolder();
    return folder;
}

void SetLibraryFolderOverride(std::string folder) {
    // Stopping at one character keeps a bare "/" intact.
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) {
        folder.pop_back();
    }
    FolderOverride() = std::move(folder);
}

std::string SelfTestFolder() { return LibraryFolder() + "/self test"; }

std::string SelfTestPath(std::string_view fileName) {
    return SelfTestFolder() + "/" + std::string(fileName);
}

int ShowLibraryMessage(const std::string& prompt, int style) {
    return ShowMessageBox(prompt, style, std::string(kAppTitle));
}

}  // namespace halvo
