// The recent-files list: the data files last opened or saved, most recent first, with
// their File-menu captions, kept in the settings store under "MRU" and the list's name.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace app {

class CMRUFileList {
public:
    // Sets the size and the name, then reads the stored entries. A failure shows the
    // initialising message and leaves the stored entries unread.
    void Initialise(std::int32_t maxCount, const std::string& listName);

    // Puts the file at the top; a file already listed moves up (paths compare exactly,
    // as the file system does), a full list drops its last entry. Empty names are ignored.
    void AddFile(const std::string& fileName);

    // The entry at a 1-based index; empty outside the list.
    std::string File(std::int32_t index) const;
    std::int32_t FileCount() const { return count_; }
    bool FileExists(std::int32_t index) const { return !File(index).empty(); }

    // Hands every entry that is not empty, in order, to the menu that shows it: its index
    // and its menu caption. Nothing is hidden here, as entries never leave the list.
    void ListFiles(
        const std::function<void(std::int32_t index, const std::string& caption)>& show) const;

    std::int32_t MaxFileCount() const { return maxCount_; }

    // The menu caption of an entry: "&", the index, two blanks, and the path, shortened
    // to "..." and its last folders when longer than 32 characters.
    std::string MenuCaption(std::int32_t index) const;

    // Writes the list to the store; the owner calls it when it releases the list. The
    // files this list added are put, in the order it added them, on top of the list as
    // stored at that moment, so that lists of runs at once lose none of their files.
    void SaveToRegistry() const;

private:
    void LoadFromRegistry();
    // The list's part of AddFile: the file at the top, a listed one moved up.
    void PutOnTop(const std::string& fileName);
    void WriteEntries() const;
    std::string Section() const { return "MRU" + listName_; }

    std::int32_t maxCount_ = 0;
    std::int32_t count_ = 0;
    std::vector<std::string> files_;  // index 0 is entry 1
    std::string listName_;
    std::vector<std::string> added_;  // by AddFile, oldest first
};

// The caption rule alone, for a path and its index.
std::string RecentFileCaption(std::int32_t index, const std::string& path);

}  // namespace app
