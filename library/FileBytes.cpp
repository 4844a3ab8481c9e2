/*
 * Moves whole files between disk and memory through C streams in binary mode, so line breaks pass
 * unchanged; the size limit holds only where a caller checks it first.
 */
#include "FileBytes.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "Error.h"

namespace halvo {
namespace {

bool WriteWithMode(const std::string& nativePath, std::string_view bytes, const char* mode) {
    std::FILE* file = std::fopen(nativePath.c_str(), mode);
    if (file == nullptr) {
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Closing comes first, so it happens even after a short write; its flush can still fail, as on
    // a full disk.
    return (std::fclose(file) == 0) && written;
}

}  // namespace

bool ReadAllBytes(const std::string& nativePath, std::string& bytes) {
    std::FILE* file = std::fopen(nativePath.c_str(), "rb");
    if (file == nullptr) {
        return false;
    }
    char buffer[65536];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        bytes.append(buffer, got);
    }
    // A count of 0 means end of file or an error; ferror tells which, and needs the file still
    // open.
    const bool failed = std::ferror(file) != 0;
    return (std::fclose(file) == 0) && !failed;
}

bool WriteAllBytes(const std::string& nativePath, std::string_view bytes) {
    return WriteWithMode(nativePath, bytes, "wb");
}

bool AppendAllBytes(const std::string& nativePath, std::string_view bytes) {
    return WriteWithMode(nativePath, bytes, "ab");
}

void RefuseOversizedFile(const std::string& nativePath) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(nativePath, error);
    // Exactly 16777216 bytes passes; one more raises.
    if (!error && size > kLargestUserFile) {
        Raise(75, "RefuseOversizedFile", "The file is larger than 16 MB: " + nativePath);
    }
}

}  // namespace halvo
