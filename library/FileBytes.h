// Whole files as raw bytes, for the library's own readers and writers; paths are native
// (see NativePath). Each call opens the file and closes it again.
#pragma once

#include <string>
#include <string_view>

namespace halvo {

// Appends the file's bytes to `bytes`; false when it cannot be opened or read.
bool ReadAllBytes(const std::string& nativePath, std::string& bytes);

// Replaces the file with the bytes; false when that fails.
bool WriteAllBytes(const std::string& nativePath, std::string_view bytes);

// Adds the bytes at the end of the file, which is made when missing; false when that fails.
bool AppendAllBytes(const std::string& nativePath, std::string_view bytes);

}  // namespace halvo
