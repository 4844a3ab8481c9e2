/*
 * Folder, file, path, checksum and document-opening helpers over the platform layer. Paths arrive
 * with either slash and pass through NativePath before the file system sees them; text files are
 * read and written as Windows-1252 and handled in memory as UTF-8. Reading and writing report
 * failure as false, while listing and nested folder making raise with the number ErrorNumberOf
 * picks. Opening a document starts a separate program and turns what became of it into a shell
 * code, where 33 and above is success. The folder picker and the opener's name are shared by the
 * whole process without a lock, so they must not be replaced while another thread uses them.
 */
#include "CFile.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <thread>
#include <utility>

#include "App.h"
#include "AtomicFile.h"
#include "Error.h"
#include "FileBytes.h"
#include "NumberText.h"
#include "Platform.h"
#include "TextEncoding.h"

namespace halvo {
namespace {

// Runtime error numbers of the file system's failures.
constexpr std::int32_t kErrDiskFull = 61;
constexpr std::int32_t kErrPermissionDenied = 70;
constexpr std::int32_t kErrPathFileAccess = 75;
constexpr std::int32_t kErrPathNotFound = 76;

// The CRC-32 polynomial with its bits reversed, as Crc32 works from the lowest bit up and shifts
// right.
constexpr std::uint32_t kCrc32Polynomial = 0xEDB88320u;

// How long OpenDoc waits for the opener's verdict. An opener still running then is
// showing the document itself, which counts as success.
constexpr auto kOpenerWaitLimit = std::chrono::seconds(3);
// With the limit above this makes about 150 polls at most, and a quick opener is noticed up to 20
// ms late.
constexpr auto kOpenerPollInterval = std::chrono::milliseconds(20);

constexpr std::string_view kDefaultOpener = "xdg-open";

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// Any errno not listed, EEXIST among them, becomes 75. ENOTDIR counts as a missing path because a
// file stands where the path needs a folder.
std::int32_t ErrorNumberOf(int errnoValue) {
    switch (errnoValue) {
        case ENOENT:
        case ENOTDIR:
            return kErrPathNotFound;
        case EACCES:
        case EPERM:
        case EROFS:
            return kErrPermissionDenied;
        case ENOSPC:
        case EDQUOT:
            return kErrDiskFull;
        default:
            return kErrPathFileAccess;
    }
}

// A static inside the function exists from its first use, so a picker can be installed even while
// other statics are being set up. It starts empty, which BrowseForFolder takes as having none.
FolderPicker& CurrentFolderPicker() {
    static FolderPicker picker;
    return picker;
}

std::string& CurrentOpener() {
    static std::string opener(kDefaultOpener);
    return opener;
}

using platform::IsFolder;
using platform::IsRegularFile;

// Wildcard match of a file name, ignoring case: "*" any run of characters, "?" one.
bool MatchesPattern(std::string_view pattern, std::string_view name) {
    // In the one-byte character set "?" takes one whole character, where in UTF-8 it would take a
    // single byte of an accented letter.
    const std::string p = Utf8ToWindows1252(pattern);
    const std::string n = Utf8ToWindows1252(name);
    auto same = [](char a, char b) {
        return LowerCase1252(static_cast<unsigned char>(a)) ==
               LowerCase1252(static_cast<unsigned char>(b));
    };
    std::size_t pi = 0;
    std::size_t ni = 0;
    // The last star met, or npos before the first, and in starMatch the first name character that
    // star has not taken. Going back to the last star is enough: the earlier ones took as little
    // as they could, which leaves the most for the rest.
    std::size_t starAt = std::string::npos;
    std::size_t starMatch = 0;
    while (ni < n.size()) {
        // A star in the pattern is kept out of the plain comparison, so it stays a wildcard even
        // where the name itself has a star.
        if (pi < p.size() && (p[pi] == '?' || (p[pi] != '*' && same(p[pi], n[ni])))) {
            ++pi;
            ++ni;
        } else if (pi < p.size() && p[pi] == '*') {
            // The star takes nothing at first; the pattern after it is tried at the same name
            // character.
            starAt = pi++;
            starMatch = ni;
        } else if (starAt != std::string::npos) {
            // A mismatch after a star: let the star take one more character and try the rest
            // again. With "*.tt1" and "a.b.tt1" the first dot fits but "t" meets "b", so the star
            // grows until it holds "a.b" and the rest fits.
            pi = starAt + 1;
            ni = ++starMatch;
        } else {
            return false;
        }
    }
    // The name is used up, so only stars may be left over: "a*" matches "a", "a?" does not.
    while (pi < p.size() && p[pi] == '*') {
        ++pi;
    }
    return pi == p.size();
}

// The returned folder can be listed as it is: "c.txt" gives ".", "/c.txt" gives "/" and
// "a/b/c.txt" gives "a/b", each with "c.txt" in name.
std::string FolderOfNative(const std::string& nativePath, std::string& name) {
    const std::size_t slash = nativePath.rfind('/');
    if (slash == std::string::npos) {
        name = nativePath;
        return ".";
    }
    name = nativePath.substr(slash + 1);
    return slash == 0 ? "/" : nativePath.substr(0, slash);
}

// Names of the regular files in `folder` that match `pattern`; false when the folder
// cannot be listed, with errno telling why.
bool MatchingFiles(const std::string& folder, std::string_view pattern,
                   std::vector<std::string>& names) {
    std::vector<std::string> entries;
    if (!platform::FolderEntries(folder, entries)) {
        return false;
    }
    for (const std::string& name : entries) {
        // The pattern goes first because it needs no look at the file system. Matches are added
        // after whatever names already holds.
        if (MatchesPattern(pattern, name) && IsRegularFile(folder + "/" + name)) {
            names.push_back(name);
        }
    }
    return true;
}

// Code 0, which stands for a failure without a code of its own, such as a killed opener, falls to
// "Unknown error".
std::string OpenerFailureText(int code) {
    switch (code) {
        case 2:
            return "File not found";
        case 3:
            return "Path not found";
        case 5:
            return "Access denied";
        case 8:
            return "Out of memory";
        case 11:
            return "Invalid EXE file or error in EXE image";
        case 26:
            return "A sharing violation occurred";
        case 27:
            return "Incomplete or invalid file association";
        case 28:
            return "DDE Time out";
        case 29:
            return "DDE transaction failed";
        case 30:
            return "DDE busy";
        case 31:
            return "No association for file extension";
        case 32:
            return "DLL not found";
        default:
            return "Unknown error";
    }
}

// The shell's failure code for what went wrong starting or running the opener;
// 33 and above mean the document is being opened.
constexpr int kOpenedOk = 33;

// Unlike an exit code, 0 is a failure here: OpenDoc takes only kOpenedOk and above as success.
int CodeOfSpawnError(int spawnError) {
    switch (spawnError) {
        case ENOENT:
            return 31;  // no opener on this desktop: nothing is associated
        case EACCES:
        case EPERM:
            return 5;
        case ENOMEM:
            return 8;
        case ENOEXEC:
            return 11;
        default:
            return 0;
    }
}

// xdg-open: 2 a file it cannot find, 3 no tool for the document, 4 the tool failed.
int CodeOfOpenerExit(int exitCode) {
    // Exit code 1 and any other not listed become 0, which OpenDoc reports as "Unknown error".
    switch (exitCode) {
        case 0:
            return kOpenedOk;
        case 2:
            return 2;
        case 3:
        case 4:
            return 31;
        default:
            return 0;
    }
}

// Starts the opener on the target without waiting for it; the opener's chatter goes
// nowhere, as it is not the library's to print. The spawn error, or 0 with its id.
int StartOpener(const std::string& target, platform::ProcessId& id) {
    return platform::StartProcess(CurrentOpener(), target, id);
}

// Blocks the caller until the opener ends or kOpenerWaitLimit has passed, whichever comes first.
int RunOpener(const std::string& target) {
    platform::ProcessId id = 0;
    const int spawnError = StartOpener(target, id);
    if (spawnError != 0) {
        return CodeOfSpawnError(spawnError);
    }
    // The steady clock keeps a change of the system time from stretching or cutting the wait.
    const auto deadline = std::chrono::steady_clock::now() + kOpenerWaitLimit;
    while (std::chrono::steady_clock::now() < deadline) {
        const platform::ProcessStatus status = platform::PollProcess(id);
        switch (status.state) {
            case platform::ProcessState::Exited:
                return CodeOfOpenerExit(status.exitCode);
            case platform::ProcessState::Killed:
                return 0;
            case platform::ProcessState::Gone:
                return kOpenedOk;  // reaped elsewhere: nothing left to learn
            case platform::ProcessState::Running:
                // Leaves only the switch; the loop then sleeps and polls again.
                break;
        }
        std::this_thread::sleep_for(kOpenerPollInterval);
    }
    // Nobody polls this id from here on, so collecting the process is handed over; an ended child
    // that is not waited for would stay in the process table.
    platform::ReapWhenDone(id);
    return kOpenedOk;
}

// What the opener is given: an address as it stands, a file as an absolute path.
std::string OpenerTarget(const std::string& docName) {
    // Backslashes become slashes in an address too. What an address is spared is AbsolutePath,
    // which would put the current folder in front of it.
    const std::string native = NativePath(docName);
    if (docName.find("://") != std::string::npos) {
        return native;
    }
    return AbsolutePath(native);
}

// Removes "*.tt1" files and the folder, passing over anything that fails.
void RemoveSelfTestListing(const std::string& folder) {
    std::vector<std::string> names;
    if (MatchingFiles(folder, "*.tt1", names)) {
        for (const std::string& name : names) {
            platform::RemoveFile(folder + "/" + name);
        }
    }
    // Comes after the files, as the call is for a folder that is empty.
    platform::RemoveEmptyFolder(folder);
}

}  // namespace

// A backslash is always taken as a separator: "a\b.txt" becomes "a/b.txt". The length stays the
// same.
std::string NativePath(std::string_view path) {
    std::string native(path);
    std::replace(native.begin(), native.end(), '\\', '/');
    return native;
}

// The path need not exist, and links are not followed. With "/home/u" as the current folder,
// "./a//b/" gives "/home/u/a/b". A ".." is kept, since after a link it may lead somewhere other
// than the text suggests.
std::string AbsolutePath(std::string_view path) {
    const std::filesystem::path native(NativePath(path));
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(native, error);
    // An empty path stays empty instead of becoming the current folder, and after a failure the
    // path comes back with just its slashes changed.
    if (native.empty() || error) {
        return native.string();
    }
    std::filesystem::path result;
    for (const std::filesystem::path& part : absolute) {
        // A trailing slash shows up as an empty last part; appending it would put the slash back.
        if (!part.empty() && part != ".") {
            result /= part;
        }
    }
    return result.string();
}

// Hands back the picker it replaces, so that a caller can put it back afterwards. Installing an
// empty one makes BrowseForFolder do nothing.
FolderPicker InstallFolderPicker(FolderPicker picker) {
    FolderPicker previous = std::move(CurrentFolderPicker());
    CurrentFolderPicker() = std::move(picker);
    return previous;
}

// An empty name restores the default opener.
void SetDocumentOpener(std::string program) {
    CurrentOpener() = program.empty() ? std::string(kDefaultOpener) : std::move(program);
}

// ---- folders ----

bool CFile::DirExists(const std::string& path) const {
    return !path.empty() && IsFolder(NativePath(path));
}

// A folder that is there already counts as success, so repeating the call does no harm. Other
// failures give a plain false, where DirMakeNested raises.
bool CFile::DirMake(const std::string& dirPath) const {
    if (DirExists(dirPath)) {
        return true;
    }
    return !dirPath.empty() && platform::MakeFolder(NativePath(dirPath)) == 0;
}

void CFile::DirMakeNested(const std::string& path) const {
    if (DirExists(path)) {
        return;
    }
    // The added slash lets the loop make the last folder as well: "a/b" is walked as "a/b/", whose
    // slashes at 1 and 3 make "a" and then "a/b".
    const std::string walk = NativePath(path) + "/";
    for (std::size_t i = 0; i < walk.size(); ++i) {
        // A slash at 0 is the root of an absolute path; the text before it is empty and names no
        // folder to make.
        if (walk[i] != '/' || i == 0) {
            continue;
        }
        // A folder that is there already is passed over.
        const int error = platform::MakeFolder(walk.substr(0, i));
        // EEXIST is also what comes back when another process makes the folder between the check
        // and this call, so it must not raise.
        if (error != 0 && error != EEXIST) {
            Raise(ErrorNumberOf(error), "CFile.DirMakeNested");
        }
    }
    // The last name can exist as a file; then the walk made nothing, and must say so.
    if (!DirExists(path)) {
        // An empty path ends here too, as its walk is just "/" and makes nothing.
        Raise(kErrPathFileAccess, "CFile.DirMakeNested");
    }
}

// ---- files ----

bool CFile::FileExists(const std::string& fileName) const {
    // A path that ends in a separator names a folder, even when a file has the name before it.
    if (fileName.empty() || IsSeparator(fileName.back())) {
        return false;
    }
    const std::string native = NativePath(fileName);
    std::string name;
    const std::string folder = FolderOfNative(native, name);
    // Wildcards count only in the file name; in the folder part "*" and "?" are ordinary
    // characters.
    if (name.find_first_of("*?") == std::string::npos) {
        return IsRegularFile(native);
    }
    std::vector<std::string> names;
    // A folder that cannot be listed counts as holding no match.
    return MatchingFiles(folder, name, names) && !names.empty();
}

bool CFile::FileReadAsString(const std::string& filePath, std::string& fileString,
                             bool silent) const {
    // Cleared first, so a failed read leaves an empty string and not the text of an earlier call.
    fileString.clear();
    // A missing file gives false without a message even when silent is false; the message is kept
    // for a file that is there but cannot be read.
    if (!FileExists(filePath)) {
        return false;
    }
    std::string bytes;
    if (!ReadAllBytes(NativePath(filePath), bytes)) {
        if (!silent) {
            ShowLibraryMessage("An error occurred while reading file: " + filePath);
        }
        return false;
    }
    // Takes at most one NUL, one LF and one CR off the end, in that order, which undoes the CR LF
    // that FileWriteAsString adds. "abc\r\n" gives "abc", and "abc\r\n\r\n" gives "abc\r\n".
    for (char ending : {'\0', '\n', '\r'}) {
        if (!bytes.empty() && bytes.back() == ending) {
            bytes.pop_back();
        }
    }
    fileString = Windows1252ToUtf8(bytes);
    return true;
}

bool CFile::FileWriteAsString(const std::string& filePath, const std::string& fileString,
                              bool silent) const {
    try {
        // CR LF is added even to text that already ends in one. A false result does not prove that
        // the old text is still there: a failure raised after the rename leaves the new file in
        // place.
        WriteFileAtomically(NativePath(filePath), Utf8ToWindows1252(fileString) + "\r\n");
    } catch (const Error&) {
        if (!silent) {
            ShowLibraryMessage("An error occurred while writing file: " + filePath);
        }
        return false;
    }
    return true;
}

// Files count as equal when they differ only in letter case or in the one line end that reading
// strips. A file that cannot be read makes the result false, so two missing files are not equal.
bool CFile::CompareFiles(const std::string& filePath1, const std::string& filePath2) const {
    std::string text1;
    std::string text2;
    return FileReadAsString(filePath1, text1, true) && FileReadAsString(filePath2, text2, true) &&
           EqualIgnoringCase(text1, text2);
}

void CFile::ListFilesMatchingExt(const std::string& dir, const std::string& extension,
                                 std::vector<std::string>& filesList,
                                 std::int32_t& filesCount) const {
    // Set before anything can fail, so the count is 0 after a raise as well.
    filesCount = 0;
    std::vector<std::string> names;
    // The extension comes without its dot: "tt1" makes the pattern "*.tt1".
    if (!MatchingFiles(NativePath(dir), "*." + extension, names)) {
        // Nothing that may change errno can be put between the failed listing and this line.
        Raise(ErrorNumberOf(errno), "CFile.ListFilesMatchingExt");
    }
    // With no match the caller's list keeps its old contents, so callers must go by filesCount.
    if (names.empty()) {
        return;
    }
    // The file system lists in no particular order; callers get the names sorted as a
    // person reads them, letter case aside.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const std::string x = Utf8ToWindows1252(a);
        const std::string y = Utf8ToWindows1252(b);
        const auto lowerLess = [](char c, char d) {
            return LowerCase1252(static_cast<unsigned char>(c)) <
                   LowerCase1252(static_cast<unsigned char>(d));
        };
        if (std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end(), lowerLess)) {
            return true;
        }
        // Both directions are tested, since neither name being lower means that they are equal but
        // for case.
        if (std::lexicographical_compare(y.begin(), y.end(), x.begin(), x.end(), lowerLess)) {
            return false;
        }
        // Breaks the tie by bytes, so "A.txt" comes before "a.txt" whatever order the file system
        // gave.
        return a < b;
    });
    filesCount = static_cast<std::int32_t>(names.size());
    filesList = std::move(names);
}

// ---- desktop ----

bool RequestDocumentOpen(const std::string& docName) {
    platform::ProcessId id = 0;
    // True says only that the opener was started; whether it found or showed the document is not
    // learned here. OpenDoc waits for that.
    if (StartOpener(OpenerTarget(docName), id) != 0) {
        return false;
    }
    platform::ReapWhenDone(id);
    return true;
}

// msg is set only on failure and keeps its old text on success.
bool CFile::OpenDoc(const std::string& docName, std::string& msg) const {
    const std::string target = OpenerTarget(docName);
    const bool isAddress = docName.find("://") != std::string::npos;
    int code = kOpenedOk;
    // A file is looked for before the opener starts, so the user gets the exact reason. An address
    // is not in the file system and goes straight to the opener.
    if (!isAddress) {
        std::error_code ec;
        const std::filesystem::path path(target);
        if (docName.empty()) {
            code = 2;
        } else if (!std::filesystem::exists(path, ec)) {
            // The parent folder tells the two cases apart: if it is there, only the file is
            // missing (2), otherwise the path is (3).
            code = IsFolder(path.parent_path().string()) ? 2 : 3;
        }
    }
    if (code == kOpenedOk) {
        code = RunOpener(target);
    }
    if (code >= kOpenedOk) {
        return true;
    }
    msg = OpenerFailureText(code);
    return false;
}

bool CFile::OpenDoc(const std::string& docName) const {
    std::string msg;
    return OpenDoc(docName, msg);
}

void CFile::BrowseForFolder(std::int32_t ownerWindow, const std::string& titleText,
                            std::string& folder) const {
    const FolderPicker& picker = CurrentFolderPicker();
    if (!picker) {
        return;
    }
    // The picker works on a copy that starts with the current folder, so a cancelled choice leaves
    // the caller's folder alone even if the picker changed its argument.
    std::string chosen = folder;
    if (picker(ownerWindow, titleText, chosen)) {
        folder = chosen;
    }
}

// ---- paths ----

std::string CFile::ParseFileDir(const std::string& filePath) const {
    // Keeps the final separator, so the result followed by the file name gives the path again:
    // "a/b.txt" gives "a/", and "b.txt" gives an empty string.
    const std::size_t last = filePath.find_last_of("/\\");
    return last == std::string::npos ? std::string() : filePath.substr(0, last + 1);
}

std::string CFile::ParseFileExt(const std::string& filePath) const {
    // Dots and separators are searched together: if a separator comes last, any dot belongs to a
    // folder. "corner.v2/setup" has no extension, "a.tar.gz" has "gz".
    const std::size_t last = filePath.find_last_of("./\\");
    if (last == std::string::npos || filePath[last] != '.') {
        return {};
    }
    return filePath.substr(last + 1);
}

std::string CFile::ParseFileTitle(const std::string& filePath) const {
    const std::size_t last = filePath.find_last_of("/\\");
    const std::string name = last == std::string::npos ? filePath : filePath.substr(last + 1);
    // Only the last dot ends the title: "a.tar.gz" gives "a.tar", and a name whose one dot comes
    // first gives an empty title.
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string CFile::ParseFileName(const std::string& filePath) const {
    const std::string ext = ParseFileExt(filePath);
    // A name that ends in a dot has an empty extension and comes back without the dot.
    return ext.empty() ? ParseFileTitle(filePath) : ParseFileTitle(filePath) + "." + ext;
}

std::string CFile::EnsureExtension(const std::string& filePath, const std::string& ext) const {
    if (filePath.empty()) {
        Raise(kErrSubscript, "CFile.EnsureExtension");
    }
    // Only the file name counts: a dot in a folder name is no extension.
    const std::size_t nameStart = filePath.find_last_of("/\\") + 1;  // npos + 1 == 0
    const std::size_t dot = filePath.rfind('.');
    // In "corner.v2/setup" the dot at 6 lies before the name, which starts at 10, so the extension
    // is appended.
    if (dot == std::string::npos || dot < nameStart) {
        return filePath + "." + ext;
    }
    // An extension that differs only in case is kept as it is spelled: "A.TXT" stays when "txt" is
    // asked for.
    if (EqualIgnoringCase(std::string_view(filePath).substr(dot + 1), ext)) {
        return filePath;
    }
    // Keeps the text up to and including the dot, so "front_susp." and "front_susp.tx" both become
    // "front_susp.txt".
    return filePath.substr(0, dot + 1) + ext;
}

// ---- CRC-32 ----

std::uint32_t Crc32(std::string_view bytes) {
    // Built once, at the first call; C++ makes other threads wait until it is ready. Each entry is
    // the effect of eight one-bit steps on one byte value, which lets the loop below take a whole
    // byte at a time.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> entries{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1u) != 0 ? (c >> 1) ^ kCrc32Polynomial : c >> 1;
            }
            entries[n] = c;
        }
        return entries;
    }();
    // Starting from all ones makes leading zero bytes count. With the inversion at the end, empty
    // input gives 0 and "123456789" gives 0xCBF43926.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        crc = table[(crc ^ b) & 0xFFu] ^ (crc >> 8);
    }
    return ~crc;
}

std::string CFile::Crc32Make(const std::string& checkText) {
    // The sum is taken over the Windows-1252 bytes, so an accented letter counts as one byte, not
    // as its UTF-8 sequence.
    return Hex(Crc32(Utf8ToWindows1252(checkText)));
}

// ---- self test ----

void CFile::SelfTest(std::vector<std::string>& failedTests) {
    // Each failed check adds its name and the rest still run; a clean run adds nothing to the
    // list.
    if (!SelfTest_ListFilesMatchingExt()) {
        failedTests.emplace_back("ListFilesMathchingType");
    }
    if (!SelfTest_FileReadWrite()) {
        failedTests.emplace_back("SelfTest_FileReadWrite");
    }
    if (!SelfTest_DirMake()) {
        failedTests.emplace_back("SelfTest_DirMake");
    }
    if (!SelfTest_ParseFileTitle()) {
        failedTests.emplace_back("SelfTest_ParseFileTitle");
    }
    if (!SelfTest_EnsureExtension()) {
        failedTests.emplace_back("SelfTest_EnsureExtension");
    }
}

bool CFile::SelfTest_ListFilesMatchingExt() {
    const std::string folder = SelfTestFolder();
    // Its destructor clears the folder on every way out, also when the listing raises. It is
    // declared after the string it refers to, so it is destroyed first.
    struct Cleanup {
        const std::string& folder;
        ~Cleanup() { RemoveSelfTestListing(folder); }
    } cleanup{folder};
    DirMake(folder);
    for (const char* name : {"test1.tt1", "test2.tt1", "test3.tt1"}) {
        FileWriteAsString(folder + "/" + name, name);
    }
    std::vector<std::string> files;
    std::int32_t count = 0;
    ListFilesMatchingExt(folder, "tt1", files, count);
    // The third name can be relied on because the listing is sorted; the size is tested before the
    // element is read.
    return count == 3 && files.size() > 2 && files[2] == "test3.tt1";
}

bool CFile::SelfTest_FileReadWrite() {
    // The listing test may have removed the folder; a check that wrote nothing has
    // checked nothing, so it fails rather than passes.
    DirMake(SelfTestFolder());
    const std::string path = SelfTestPath("delme.txt");
    // The inner CR, the inner CR LF and the space at the end must all survive: reading may strip
    // only the line end that writing added.
    const std::string text = "Line ended by CR\rLine ended by CR LF\r\nLast piece ";
    std::string readBack;
    return FileWriteAsString(path, text, true) && FileReadAsString(path, readBack, true) &&
           EqualIgnoringCase(readBack, text);
}

bool CFile::SelfTest_DirMake() {
    const std::string folder = LibraryFolder() + "/DirMakeTest";
    // The second call checks that an existing folder counts as success.
    const bool passed = DirMake(folder) && DirMake(folder) && !DirMake("");
    platform::RemoveEmptyFolder(NativePath(folder));
    return passed;
}

bool CFile::SelfTest_ParseFileTitle() {
    const std::string title = "front_susp";
    // Dots in folder names and mixed separators are there to catch a title cut at the wrong dot or
    // slash.
    const char* const paths[] = {
        "front_susp.txt",
        "front_susp",
        "/home/engineer/front_susp.txt",
        "/home/engineer/front_susp",
        "\\home\\engineer\\corner.v2\\setup.1\\front_susp",
        "/home/engineer/corner.v2/setup.1/front_susp",
        "/home\\engineer/corner.v2\\setup.1/front_susp",
    };
    for (const char* path : paths) {
        if (ParseFileTitle(path) != title) {
            return false;
        }
    }
    return ParseFileTitle("").empty();
}

bool CFile::SelfTest_EnsureExtension() {
    const std::string folder = "/home/engineer/corner.v2/";
    auto endsWith = [](const std::string& text, const std::string& end) {
        return text.size() >= end.size() &&
               EqualIgnoringCase(std::string_view(text).substr(text.size() - end.size()), end);
    };
    // The three cases are a different extension, none at all, and a bare dot at the end.
    for (const char* name : {"front_susp.tx", "front_susp", "front_susp."}) {
        if (!endsWith(EnsureExtension(folder + name, "txt"), folder + "front_susp.txt")) {
            return false;
        }
    }
    // With two dots in the name only the last one marks the extension, so "front.susp." keeps its
    // first part whole.
    return EqualIgnoringCase(EnsureExtension("front_susp", "txt"), "front_susp.txt") &&
           endsWith(EnsureExtension(folder + "front.susp.", "txt"), folder + "front.susp.txt");
}

}  // namespace halvo
