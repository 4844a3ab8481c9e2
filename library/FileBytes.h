// Whole files as raw bytes, for the library's own readers and writers; paths are native
// (see NativePath). Each call opens the file and closes it again.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace halvo {

// Appends the file's bytes to `bytes`; false when it cannot be opened or read.
bool ReadAllBytes(const std::string& nativePath, std::string& bytes);

// Replaces the file with the bytes; false when that fails.
bool WriteAllBytes(const std::string& nativePath, std::string_view bytes);

// Adds the bytes at the end of the file, which is made when missing; false when that fails.
bool AppendAllBytes(const std::string& nativePath, std::string_view bytes);

// The most a data or list file can sensibly hold: a corner is 1 to 2 KB. A larger file is
// refused before it is read, so a wrong or damaged file costs neither time nor memory.
inline constexpr std::uintmax_t kLargestUserFile = 16u * 1024u * 1024u;

// Raises 75 with "The file is larger than 16 MB: " and the path when the file is larger
// than kLargestUserFile; does nothing for a file that is not, or that cannot be looked at.
void RefuseOversizedFile(const std::string& nativePath);

}  // namespace halvo
