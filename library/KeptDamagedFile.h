// A file the program reads but finds damaged is kept, not replaced: it moves aside to a
// name beside it that nothing else has, so that the user's bytes stay in the folder.
#pragma once

#include <optional>
#include <string>

namespace halvo {

// Moves the (native) file to the first name of path + ".damaged", ".damaged2",
// ".damaged3"... that nothing has, and returns that path. The new name is made within the
// file's folder, so only the name must fit the system's limits, and nothing at any of
// those names is ever replaced. None when no such name can be made (it would be too long,
// the folder may not be written...): the file then stays where it is.
std::optional<std::string> KeepDamagedFile(const std::string& path);

}  // namespace halvo
