// File and folder helpers of the library: existence, creation of folders, whole-file
// text in Windows-1252, folder listings, path parts, opening a document with the
// desktop's program, a folder picker and the CRC-32 of a text.
// Paths take "/" and "\" alike as the separator.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace halvo {

// The path as the file system takes it: every "\" becomes "/".
std::string NativePath(std::string_view path);

// CRC-32 (as zip and PNG have it) of the bytes as they are.
std::uint32_t Crc32(std::string_view bytes);

// The native path from the root, to be found again from any folder: a relative path is
// taken from the current folder, and "." parts are dropped. ".." parts stay, since a
// folder reached through a link has another parent. Empty for an empty path.
std::string AbsolutePath(std::string_view path);

// The folder picker the program supplies: shows a picker owned by `ownerWindow` with
// `titleText` as its instruction, opening at the folder that `folder` holds, and returns
// true with the chosen folder in `folder`, or false when the user cancelled. Without one
// installed no picker is available and BrowseForFolder changes nothing. An empty
// function removes the installed picker.
using FolderPicker = std::function<bool(std::int32_t ownerWindow, const std::string& titleText,
                                        std::string& folder)>;
FolderPicker InstallFolderPicker(FolderPicker picker);

// The program that OpenDoc hands a document to ("xdg-open" unless set; an empty text
// restores it). It is run with the document as its one argument, never through a shell.
void SetDocumentOpener(std::string program);

// Hands the document to the opener without waiting for its answer; false only when the
// opener cannot be started at all.
bool RequestDocumentOpen(const std::string& docName);

class CFile {
public:
    // Shows the installed folder picker, opening at `folder`; the chosen folder goes to
    // `folder`, which stays unchanged on cancel or when no picker is installed.
    void BrowseForFolder(std::int32_t ownerWindow, const std::string& titleText,
                         std::string& folder) const;

    // True when both files can be read and their texts are equal ignoring case.
    bool CompareFiles(const std::string& filePath1, const std::string& filePath2) const;

    // CRC-32 (as zip and PNG have it) over the text's Windows-1252 bytes, as upper-case
    // hexadecimal without leading zeros: "352441C2" for "abc", "0" for "".
    std::string Crc32Make(const std::string& checkText);

    bool DirExists(const std::string& path) const;

    // Creates one folder when it does not exist (its parent must); false when that fails.
    bool DirMake(const std::string& dirPath) const;

    // Creates the folder and every missing folder above it. Raises the error of a folder
    // that cannot be made, and 75 when the path is still no folder afterwards.
    void DirMakeNested(const std::string& path) const;

    // The path with the extension `ext` (given without the dot) on its file name; an
    // extension already there is replaced unless it equals `ext` ignoring case. Dots in
    // folder names are left alone. An empty path raises 9.
    std::string EnsureExtension(const std::string& filePath, const std::string& ext) const;

    // Whether a file (not a folder) of that name exists; "*" and "?" in the file name
    // match any file. False for an empty name and one that ends with a separator.
    bool FileExists(const std::string& fileName) const;

    // The whole file as text, without one trailing NUL, then one LF, then one CR.
    // A missing file gives false without a message; a file that cannot be read gives
    // false and, unless silent, "An error occurred while reading file: " & path.
    bool FileReadAsString(const std::string& filePath, std::string& fileString,
                          bool silent = true) const;

    // Replaces the file with the text followed by CR LF. On failure false and, unless
    // silent, "An error occurred while writing file: " & path.
    bool FileWriteAsString(const std::string& filePath, const std::string& fileString,
                           bool silent = true) const;

    // The names (without folder) of the files in `dir` whose names match "*." & extension
    // ignoring case, sorted, indexed from 0; `filesList` is left alone when none match.
    // A folder that cannot be listed raises 76.
    void ListFilesMatchingExt(const std::string& dir, const std::string& extension,
                              std::vector<std::string>& filesList, std::int32_t& filesCount) const;

    // Asks the desktop to open the document; on failure false and the reason in `msg`.
    bool OpenDoc(const std::string& docName, std::string& msg) const;
    bool OpenDoc(const std::string& docName) const;

    // Parts of a path; none of them looks at the file system.
    std::string ParseFileDir(const std::string& filePath) const;
    std::string ParseFileExt(const std::string& filePath) const;
    std::string ParseFileName(const std::string& filePath) const;
    std::string ParseFileTitle(const std::string& filePath) const;

    // The class's built-in self test: adds the name of every check that fails.
    void SelfTest(std::vector<std::string>& failedTests);

private:
    bool SelfTest_ListFilesMatchingExt();
    bool SelfTest_FileReadWrite();
    bool SelfTest_DirMake();
    bool SelfTest_ParseFileTitle();
    bool SelfTest_EnsureExtension();
};

}  // namespace halvo
