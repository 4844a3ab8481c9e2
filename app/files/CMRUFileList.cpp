/*
 * Keeps a bounded most-recent-first list of file names in memory and merges it into the settings
 * store on saving. Initialise must come first, since it sizes the list and reads the stored
 * entries; until then AddFile does nothing. AddFile changes only memory and logs the name in
 * added_. SaveToRegistry replays that log on a freshly read copy of the stored list and writes the
 * copy, not this object's own entries.
 */
#include "CMRUFileList.h"

#include <algorithm>

#include "Error.h"
#include "Messages.h"
#include "NumberText.h"
#include "SettingsStore.h"

namespace app {
namespace {

constexpr std::size_t kCaptionLength = 32;

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

}  // namespace

std::string RecentFileCaption(std::int32_t index, const std::string& path) {
    std::string shown = path;
    const std::size_t length = path.size();
    if (length > kCaptionLength) {
        // Scans every separator from the end: the cut is the leftmost one that still
        // leaves at most 32 characters; with none, the leftmost separator of all.
        std::size_t cut = 0;  // 1-based, 0 for none yet
        // For 40 characters with separators at 1, 6 and 20: 20 leaves 20 characters and becomes
        // the cut; 6 leaves 34, so the caption shows "..." and the text from position 20 on; 1
        // gives the same again. A long path without a separator stays whole.
        for (std::size_t j = length; j >= 1; --j) {
            if (!IsSeparator(path[j - 1])) {
                continue;
            }
            if (length - j <= kCaptionLength) {
                cut = j;
            } else {
                shown = "..." + path.substr((cut != 0 ? cut : j) - 1);
            }
        }
    }
    return "&" + halvo::GeneralText(index) + "  " + shown;
}

void CMRUFileList::Initialise(std::int32_t maxCount, const std::string& listName) {
    try {
        listName_ = listName;
        if (maxCount != maxCount_) {
            files_.resize(maxCount > 0 ? static_cast<std::size_t>(maxCount) : 0);
            maxCount_ = maxCount;
            // count_ must not exceed the size of files_, as the loops index by it unchecked; a
            // negative maxCount counts as 0.
            count_ = std::min(count_, std::max(maxCount_, 0));
        }
        LoadFromRegistry();
    } catch (const halvo::Error& error) {
        halvo::ShowMessageBox("There was an error while initialising the MRU object.\rError was " +
                                  error.Description(),
                              halvo::kMsgInformation, "");
    }
}

void CMRUFileList::AddFile(const std::string& fileName) {
    if (fileName.empty() || maxCount_ < 1) {
        return;
    }
    added_.push_back(fileName);
    PutOnTop(fileName);
}

// Needs at least one slot, which AddFile checks. In a full list A, B, C, adding C gives C, A, B,
// while adding D overwrites C and gives D, A, B.
void CMRUFileList::PutOnTop(const std::string& fileName) {
    std::int32_t target = 0;
    for (std::int32_t i = 1; i <= count_; ++i) {
        if (files_[static_cast<std::size_t>(i - 1)] == fileName) {
            target = i;
            break;
        }
    }
    if (target == 0) {
        if (count_ < maxCount_) {
            ++count_;
        }
        target = count_;
    }
    // Runs from the bottom up so that each entry is copied before it is overwritten.
    for (std::int32_t k = target - 1; k >= 1; --k) {
        files_[static_cast<std::size_t>(k)] = files_[static_cast<std::size_t>(k - 1)];
    }
    files_[0] = fileName;
}

std::string CMRUFileList::File(std::int32_t index) const {
    if (index < 1 || index > count_) {
        return {};
    }
    return files_[static_cast<std::size_t>(index - 1)];
}

std::string CMRUFileList::MenuCaption(std::int32_t index) const {
    return RecentFileCaption(index, File(index));
}

void CMRUFileList::ListFiles(
    const std::function<void(std::int32_t index, const std::string& caption)>& show) const {
    for (std::int32_t i = 1; i <= count_; ++i) {
        // Tests only for a non-empty name, not the disk. A skipped entry leaves a gap in the
        // numbers, so the index still fits File.
        if (FileExists(i)) {
            show(i, MenuCaption(i));
        }
    }
}

void CMRUFileList::LoadFromRegistry() {
    if (maxCount_ < 1) {
        return;
    }
    double stored = 0.0;
    // The cap at 1e9 keeps CLng within 32 bits.
    if (halvo::TryCDbl(GetSetting(Section(), "Count", "0"), stored)) {
        // A count above the list's size (a store edited by hand) keeps the first entries.
        const std::int32_t wanted = stored > 0.0 ? halvo::CLng(std::min(stored, 1e9)) : 0;
        count_ = std::min(wanted, maxCount_);
    }
    for (std::int32_t i = 1; i <= count_; ++i) {
        files_[static_cast<std::size_t>(i - 1)] =
            GetSetting(Section(), "File" + halvo::GeneralText(i), "");
    }
}

void CMRUFileList::SaveToRegistry() const {
    UpdateSettings([this] {
        CMRUFileList stored;
        stored.Initialise(maxCount_, listName_);
        for (const std::string& fileName : added_) {
            stored.PutOnTop(fileName);
        }
        stored.WriteEntries();
    });
}

void CMRUFileList::WriteEntries() const {
    SaveSetting(Section(), "MaxCount", halvo::GeneralText(maxCount_));
    // The entries close up over an empty one, so that Count covers every entry written and
    // none of the list's own keys is left beyond it.
    std::int32_t written = 0;
    for (std::int32_t i = 1; i <= count_; ++i) {
        const std::string& entry = files_[static_cast<std::size_t>(i - 1)];
        if (!entry.empty()) {
            ++written;
            SaveSetting(Section(), "File" + halvo::GeneralText(written), entry);
        }
    }
    // With three entries and the second empty, File2 takes the third, File3 is deleted and Count
    // becomes 2.
    for (std::int32_t i = written + 1; i <= count_; ++i) {
        DeleteSetting(Section(), "File" + halvo::GeneralText(i));
    }
    SaveSetting(Section(), "Count", halvo::GeneralText(written));
}

}  // namespace app
