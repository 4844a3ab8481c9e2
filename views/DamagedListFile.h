// A list file that cannot be read as its list does not stop the run: the run goes on with
// the default list, the user is told which file is wrong and why, and the file is kept
// beside it under a name of its own, so that the next save writes a sound list without
// losing what the user wrote. A file that can be neither read nor kept is never written
// over.
#pragma once

#include <functional>
#include <string>

#include "ListFileFields.h"

namespace views {

// Whether the run may write a list file at its end, which it may unless the file it
// found could not be read, or was damaged and could not be kept under another name.
enum class ListWrite { Allowed, Withheld };

// Reads the list file at the path whole: `read` loads its bytes as the list's file stream
// does (false after the stream said why it could not), and `take` takes the fields of a
// whole file as the list, giving the reason they are none, or empty when it took them. A
// missing file is the default list and calls neither; a damaged one is set aside.
[[nodiscard]] ListWrite ReadListFile(const std::string& path,
                                     const std::function<bool(std::string& bytes)>& read,
                                     const std::function<std::string(const ListFields&)>& take);

// Keeps the damaged file under the first free name of the path with ".damaged",
// ".damaged2", ".damaged3"... added, never replacing a file, and says so, naming the file
// and the reason ("the field COUNT holds more than one value"). Withheld when no such name
// could be made: the file is then left as it is.
[[nodiscard]] ListWrite SetDamagedListAside(const std::string& path, const std::string& reason);

}  // namespace views
