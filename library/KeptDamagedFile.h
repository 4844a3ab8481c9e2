// A file the program reads but will not write back as it found it is kept, not lost: a
// damaged file moves aside to a name beside it that nothing else has, and a file whose
// rewrite would drop some of its lines leaves a copy of itself there first. A file reached
// through a symbolic link is kept beside the file the link points to, and the link stays.
// Both work on the file as its lock resolved it (RunLock::Target), in its folder held open.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "Platform.h"

namespace halvo {

// What became of the file to be kept.
enum class KeepOutcome {
    Kept,     // at the path given with it
    Changed,  // the path names another file than the one read: read it again
    NotKept,  // no free name could be made (too long, the folder may not be written...)
};

struct KeptFile {
    KeepOutcome outcome = KeepOutcome::NotKept;
    std::string path;     // the kept file's (native) path, when kept
    std::string failure;  // why a copy was not kept ("Disk full"), when a write said so
};

// Moves the damaged file, named in its folder as the lock resolved it, which must still be
// the file that was read and as it was read, to the first name of its own name +
// ".damaged", ".damaged2", ".damaged3"... that nothing has. The new name is made within the
// file's folder, so only the name must fit the system's limits, and nothing at any of
// those names is ever replaced. A keep that a kill cut short between the file's second
// name and the removal of its first is completed. When nothing is kept the file stays
// where it is. Called under the lock the program's runs take for the file, so that none of
// them moves or replaces it meanwhile.
[[nodiscard]] KeptFile KeepDamagedFile(const platform::FileInFolder& file,
                                       const platform::FileState& read);

// Keeps a copy of the bytes of the file as it was read beside it, at the first free name of
// its own name + suffix, suffix + "2", suffix + "3"...: written whole before it takes that
// name (WholeNewFile), never more readable than the file, and flushed to the disk. A file
// of one of those names that is a regular file of this user's, no more readable than the
// file, and holds the bytes is that copy already: one state of the file is kept once. A
// copy that cannot be written whole leaves nothing: NotKept.
[[nodiscard]] KeptFile KeepCopyOfFile(const platform::FileInFolder& file, std::string_view bytes,
                                      const std::string& suffix);

// What a user reads of a damaged file and what became of it: subject (such as "The list
// file " and its path), " is damaged (", the fault, "): " and the outcome for the run; then
// ", and the file is kept as " and the kept path, "."; or, when it was not kept,
// NotKeptText(withheld) and ".".
std::string DamagedFileText(const std::string& subject, const std::string& fault,
                            const std::string& outcome, const KeptFile& kept,
                            const std::string& withheld = {});

// ". It could not be kept under another name, so it is left as it is" and what that
// withholds (" and this run does not save the list", or nothing).
std::string NotKeptText(const std::string& withheld);

// A seam for tests: while one is alive, its action runs as each keep of a damaged file
// begins, before the file is looked at, as another run might act between a read and its
// keep.
class ScopedBeforeKeep {
public:
    explicit ScopedBeforeKeep(std::function<void()> action);
    ~ScopedBeforeKeep();
    ScopedBeforeKeep(const ScopedBeforeKeep&) = delete;
    ScopedBeforeKeep& operator=(const ScopedBeforeKeep&) = delete;

private:
    std::function<void()> previous_;
};

}  // namespace halvo
