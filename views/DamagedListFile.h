// A list file that cannot be read as its list does not stop the run: the run goes on with
// the default list, the user is told which file is wrong and why, and the file is kept
// beside it under a name of its own, so that the next save writes a sound list without
// losing what the user wrote.
#pragma once

#include <string>

namespace views {

// The name the damaged file at the path is kept under: the path with ".damaged" added,
// or with ".damaged2", ".damaged3"... when an earlier one is there.
std::string DamagedListPath(const std::string& path);

// Keeps the damaged file under DamagedListPath and says so, naming the file and the reason
// ("the field COUNT holds more than one value").
void SetDamagedListAside(const std::string& path, const std::string& reason);

}  // namespace views
