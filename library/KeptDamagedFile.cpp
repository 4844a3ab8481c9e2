#include "KeptDamagedFile.h"

#include <cerrno>

#include "NumberText.h"
#include "Platform.h"

namespace halvo {
namespace {

// Past this many kept copies something else is wrong: the file stays.
constexpr int kMostKeptCopies = 10000;

}  // namespace

std::optional<std::string> KeepDamagedFile(const std::string& path) {
    for (int copy = 1; copy <= kMostKeptCopies; ++copy) {
        const std::string kept =
            path + ".damaged" +
            (copy == 1 ? std::string() : GeneralText(static_cast<double>(copy)));
        const int error = platform::RenameWithoutReplacing(path, kept);
        if (error == 0) {
            return kept;
        }
        if (error != EEXIST) {
            break;
        }
    }
    return std::nullopt;
}

}  // namespace halvo
