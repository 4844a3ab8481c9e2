// The list files in the Settings folder, read, kept aside and written by one run at a time,
// under the lock the program's runs take for them. A file that cannot be read as its list
// does not stop the run: the run goes on with the default list, the user is told which file
// is wrong and why, and the file is kept beside it under a name of its own, so that the
// next save writes a sound list without losing what the user wrote. A file that can be
// neither read nor kept is never written over. An older list file that an earlier version
// kept in the program folder is taken over at most once, and never over a list that
// stands. What is found under the lock is said once the lock is let go.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "ListFileFields.h"
#include "ProgramFileStream.h"

namespace views {

// Whether the run may write a list file at its end, which it may unless the file it
// found could not be read, or was damaged and could not be kept under another name.
enum class ListWrite { Allowed, Withheld };

// How a list reads its files. takeOlder takes the bytes of an older list file as the list:
// false when no field can be read from them, which keeps them aside as a damaged file;
// write puts the list it took into a stream, to be written at once; take takes the fields
// of a whole list file as the list, giving the reason they are none, or empty when it
// took them.
struct ListReading {
    std::function<bool(std::string_view bytes)> takeOlder;
    std::function<void(ProgramFileStream& stream)> write;
    std::function<std::string(const ListFields& fields)> take;
};

// Reads the list under its lock. An older file at oldPath is taken over only while no list
// stands at path, whatever state the older file is in: a list that stands is the user's,
// or one an older file became already. It is read through a link, written to path at once
// and then removed (a link itself, not the file it points to), and said; found beside a
// list, it is neither read nor removed, and nothing is said. Else the file at path is read.
// A missing file is the default list and takes nothing; a damaged one is kept aside while
// it is still the file read, and said; one that cannot be read is said, and the default
// list is used and not saved. Without the lock (another run holds it past the wait) the
// file at path is read, and nothing is kept aside, taken over, written or removed.
[[nodiscard]] ListWrite ReadList(const std::string& oldPath, const std::string& path,
                                 const ListReading& reading);

// Writes the stream to the path under the list's lock, unless the file holds these bytes
// already, which is looked at first without the lock. A failure, or a lock another run
// holds past the wait, is said, and said once in the run for the same file and reason.
void WriteList(const std::string& path, ProgramFileStream& stream);

}  // namespace views
