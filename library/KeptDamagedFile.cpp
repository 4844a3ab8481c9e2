#include "KeptDamagedFile.h"

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "NumberText.h"

namespace halvo {
namespace {

// Names tried before the file is left where it is; only a folder full of earlier copies
// takes them all.
constexpr int kMostKeptCopies = 1000000;

std::function<void()>& BeforeKeep() {
    static std::function<void()> action;
    return action;
}

std::string NumberedName(const std::string& name, const std::string& suffix, int copy) {
    return name + suffix + (copy == 1 ? std::string() : GeneralText(static_cast<double>(copy)));
}

// The folder of the file behind the path's links, held open while the file is kept.
class KeptFolder {
public:
    explicit KeptFolder(const std::string& path) {
        std::string target;
        if (platform::FileBehindLinks(path, target) != 0) {
            return;
        }
        const std::filesystem::path native(target);
        const std::filesystem::path folderPath =
            native.has_parent_path() ? native.parent_path() : std::filesystem::path(".");
        if (platform::OpenFolder(folderPath.string(), fd_) != 0) {
            fd_ = -1;
            return;
        }
        target_ = target;
        name_ = native.filename().string();
    }
    ~KeptFolder() {
        if (fd_ >= 0) {
            (void)platform::CloseFile(fd_);
        }
    }
    KeptFolder(const KeptFolder&) = delete;
    KeptFolder& operator=(const KeptFolder&) = delete;

    bool Open() const { return fd_ >= 0; }
    int Descriptor() const { return fd_; }
    // The file's own name in the folder.
    const std::string& Name() const { return name_; }
    // The path of a name beside the file.
    std::string PathOf(const std::string& name) const {
        return target_.substr(0, target_.size() - name_.size()) + name;
    }

private:
    int fd_ = -1;
    std::string target_;
    std::string name_;
};

// A keep cut short where the file system renames only by a second name: a kept copy that
// is the very file read, found under the first names the copies take.
std::string EarlierKeptName(const KeptFolder& folder, const platform::FileIdentity& read) {
    std::vector<std::string> names;
    const std::string kept = folder.Name() + ".damaged";
    if (!platform::FolderEntriesIn(folder.Descriptor(), names)) {
        return {};
    }
    for (const std::string& name : names) {
        platform::FileIdentity identity;
        if (name.starts_with(kept) &&
            platform::IdentityIn(folder.Descriptor(), name, identity) == 0 && identity == read) {
            return name;
        }
    }
    return {};
}

}  // namespace

KeptFile KeepDamagedFile(const std::string& path, const platform::FileIdentity& read) {
    if (BeforeKeep()) {
        BeforeKeep()();
    }
    const KeptFolder folder(path);
    if (!folder.Open()) {
        return {};
    }
    platform::FileIdentity named;
    if (platform::IdentityIn(folder.Descriptor(), folder.Name(), named) != 0 || named != read) {
        return {KeepOutcome::Changed, {}};
    }
    if (const std::string earlier = EarlierKeptName(folder, read); !earlier.empty()) {
        if (platform::RemoveFileIn(folder.Descriptor(), folder.Name()) != 0) {
            return {};
        }
        return {KeepOutcome::Kept, folder.PathOf(earlier)};
    }
    for (int copy = 1; copy <= kMostKeptCopies; ++copy) {
        const std::string name = NumberedName(folder.Name(), ".damaged", copy);
        const int error =
            platform::RenameWithoutReplacingIn(folder.Descriptor(), folder.Name(), name);
        if (error == 0) {
            return {KeepOutcome::Kept, folder.PathOf(name)};
        }
        if (error != EEXIST) {
            break;
        }
    }
    return {};
}

namespace {

// Whether the path names a regular file, no link, that holds exactly the bytes.
bool HoldsBytes(const std::string& path, std::string_view bytes) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(path, error)) ||
        std::filesystem::file_size(path, error) != bytes.size() || error) {
        return false;
    }
    std::string held;
    platform::FileIdentity identity;
    return platform::ReadRegularFile(path, held, identity) == 0 && held == bytes;
}

}  // namespace

KeptFile KeepCopyOfFile(const std::string& path, std::string_view bytes,
                        const std::string& suffix) {
    const KeptFolder folder(path);
    platform::FileFacts facts;
    if (!folder.Open() || platform::FactsOf(folder.PathOf(folder.Name()), facts) != 0) {
        return {};
    }
    for (int copy = 1; copy <= kMostKeptCopies; ++copy) {
        const std::string name = NumberedName(folder.Name(), suffix, copy);
        int fd = -1;
        const int error = platform::CreateNewFileIn(folder.Descriptor(), name, fd);
        if (error == EEXIST) {
            // One state of the file is kept once, however often it is met.
            if (HoldsBytes(folder.PathOf(name), bytes)) {
                return {KeepOutcome::Kept, folder.PathOf(name)};
            }
            continue;
        }
        if (error != 0) {
            break;
        }
        // No more readable than the file, before any of its bytes is in it.
        platform::KeepFacts(fd, facts);
        const bool written =
            platform::WriteAll(fd, bytes.data(), bytes.size()) == 0 && platform::SyncFile(fd) == 0;
        // Removed only while the name is still the copy's own.
        if (!written && platform::StillNamedByIn(fd, folder.Descriptor(), name)) {
            (void)platform::RemoveFileIn(folder.Descriptor(), name);
        }
        (void)platform::CloseFile(fd);
        if (!written) {
            break;
        }
        return {KeepOutcome::Kept, folder.PathOf(name)};
    }
    return {};
}

std::string DamagedFileText(const std::string& subject, const std::string& fault,
                            const std::string& outcome, const KeptFile& kept,
                            const std::string& withheld) {
    return subject + " is damaged (" + fault + "): " + outcome +
           (kept.outcome == KeepOutcome::Kept
                ? ", and the file is kept as " + kept.path + "."
                : ". It could not be kept under another name, so it is left as it is" + withheld +
                      ".");
}

ScopedBeforeKeep::ScopedBeforeKeep(std::function<void()> action)
    : previous_(std::exchange(BeforeKeep(), std::move(action))) {}

ScopedBeforeKeep::~ScopedBeforeKeep() { BeforeKeep() = std::move(previous_); }

}  // namespace halvo
