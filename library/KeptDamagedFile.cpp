#include "KeptDamagedFile.h"

#include <cerrno>
#include <optional>
#include <utility>
#include <vector>

#include "AtomicFile.h"
#include "Error.h"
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

// A keep cut short where the file system renames only by a second name: a kept copy that
// is the very file read, found under the first names the copies take.
std::string EarlierKeptName(const platform::FileInFolder& file,
                            const platform::FileIdentity& read) {
    std::vector<std::string> names;
    const std::string kept = file.Name() + ".damaged";
    if (!platform::FolderEntriesIn(file.Folder(), names)) {
        return {};
    }
    for (const std::string& name : names) {
        platform::FileState state;
        if (name.starts_with(kept) && platform::StateIn(file.Folder(), name, state) == 0 &&
            state.identity == read) {
            return name;
        }
    }
    return {};
}

}  // namespace

KeptFile KeepDamagedFile(const platform::FileInFolder& file, const platform::FileState& read) {
    if (BeforeKeep()) {
        BeforeKeep()();
    }
    if (file.Error() != 0) {
        return {};
    }
    platform::FileState named;
    if (platform::StateIn(file.Folder(), file.Name(), named) != 0 || named != read) {
        return {KeepOutcome::Changed, {}, {}};
    }
    if (const std::string earlier = EarlierKeptName(file, read.identity); !earlier.empty()) {
        if (platform::RemoveFileIn(file.Folder(), file.Name()) != 0) {
            return {};
        }
        return {KeepOutcome::Kept, file.PathOf(earlier), {}};
    }
    for (int copy = 1; copy <= kMostKeptCopies; ++copy) {
        const std::string name = NumberedName(file.Name(), ".damaged", copy);
        const int error = platform::RenameWithoutReplacingIn(file.Folder(), file.Name(), name);
        if (error == 0) {
            return {KeepOutcome::Kept, file.PathOf(name), {}};
        }
        if (error != EEXIST) {
            break;
        }
    }
    return {};
}

namespace {

// Whether the folder's file of that name, which is there, is a copy this run may take for
// one it would make: a regular file of this user's, no more readable than the file it
// copies, that holds exactly the bytes. Another user's file, or a wider one, is no copy of
// the program's.
bool IsCopyMade(const platform::FileInFolder& file, const std::string& name,
                const platform::FileState& original, std::string_view bytes) {
    platform::FileState state;
    if (platform::StateIn(file.Folder(), name, state) != 0 ||
        state.kind != platform::FileKind::Regular || state.owner != platform::CurrentUser() ||
        (state.permissions & ~original.permissions & 0777) != 0 || state.size != bytes.size()) {
        return false;
    }
    std::string held;
    return platform::ReadRegularFileIn(file.Folder(), name, held, state) == 0 && held == bytes;
}

}  // namespace

KeptFile KeepCopyOfFile(const platform::FileInFolder& file, std::string_view bytes,
                        const std::string& suffix) {
    platform::FileState original;
    if (file.Error() != 0 || platform::StateIn(file.Folder(), file.Name(), original) != 0) {
        return {};
    }
    try {
        // Written only once a free name is found: one state of the file is kept once,
        // however often it is met.
        std::optional<WholeNewFile> copy;
        for (int number = 1; number <= kMostKeptCopies; ++number) {
            const std::string name = NumberedName(file.Name(), suffix, number);
            platform::FileState there;
            const bool taken = platform::StateIn(file.Folder(), name, there) == 0;
            if (!taken && !copy) {
                copy.emplace(file, bytes, original);
            }
            const int error = taken ? EEXIST : copy->Name(name);
            if (error == 0 || (error == EEXIST && IsCopyMade(file, name, original, bytes))) {
                return {KeepOutcome::Kept, file.PathOf(name), {}};
            }
            if (error != EEXIST) {
                return {KeepOutcome::NotKept, {}, FileErrorDescription(error)};
            }
        }
    } catch (const Error& error) {
        // Nothing of a copy that could not be written whole stays.
        return {KeepOutcome::NotKept, {}, error.Description()};
    }
    return {};
}

std::string NotKeptText(const std::string& withheld) {
    return ". It could not be kept under another name, so it is left as it is" + withheld;
}

std::string DamagedFileText(const std::string& subject, const std::string& fault,
                            const std::string& outcome, const KeptFile& kept,
                            const std::string& withheld) {
    return subject + " is damaged (" + fault + "): " + outcome +
           (kept.outcome == KeepOutcome::Kept ? ", and the file is kept as " + kept.path
                                              : NotKeptText(withheld)) +
           ".";
}

ScopedBeforeKeep::ScopedBeforeKeep(std::function<void()> action)
    : previous_(std::exchange(BeforeKeep(), std::move(action))) {}

ScopedBeforeKeep::~ScopedBeforeKeep() { BeforeKeep() = std::move(previous_); }

}  // namespace halvo
