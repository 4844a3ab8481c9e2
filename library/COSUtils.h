// The platform's special folders, found on this desktop through the XDG base
// directories: per-user settings, per-user data, shared data and the home folder.
#pragma once

#include <cstdint>
#include <string>

namespace halvo {

enum EOSUtilsSpecialFolders : std::int32_t {
    eSpecialFolder_ADMINTOOLS = 48,
    eSpecialFolder_COMMON_ADMINTOOLS = 47,
    eSpecialFolder_APPDATA = 26,
    eSpecialFolder_COMMON_APPDATA = 35,
    eSpecialFolder_COMMON_DOCUMENTS = 46,
    eSpecialFolder_COOKIES = 33,
    eSpecialFolder_HISTORY = 34,
    eSpecialFolder_INTERNET_CACHE = 32,
    eSpecialFolder_LOCAL_APPDATA = 28,
    eSpecialFolder_MYPICTURES = 39,
    eSpecialFolder_PERSONAL = 5,
    eSpecialFolder_PROGRAM_FILES = 38,
    eSpecialFolder_PROGRAM_FILES_COMMON = 43,
    eSpecialFolder_SYSTEM = 37,
    eSpecialFolder_WINDOWS = 36,
    eSpecialFolder_FLAG_CREATE = 32768,
};

class COSUtils {
public:
    // The folder of `folderId` (eSpecialFolder_FLAG_CREATE added: made when missing):
    // true with its path, without a trailing separator, in `path`; false with
    // "Folder Does Not Exist" or "Folder Not Valid on this OS" in `path`.
    //   APPDATA        $XDG_CONFIG_HOME, else ~/.config
    //   LOCAL_APPDATA  $XDG_DATA_HOME, else ~/.local/share
    //   COMMON_APPDATA the first folder of $XDG_DATA_DIRS, else /usr/local/share
    //   PERSONAL       the home folder
    // Every other folder has no counterpart here. Nothing is shown.
    bool GetSpecialFolderPath(std::int32_t folderId, std::string& path) const;
};

}  // namespace halvo
