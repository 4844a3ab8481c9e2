#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "AtomicFile.h"
#include "Error.h"
#include "NormalUser.h"
#include "NumberText.h"
#include "TempFolder.h"
#include "TestFiles.h"

namespace {

using testing_support::FileBytes;
using testing_support::InodeOf;
using testing_support::ModeOf;
using testing_support::TempFolder;
using testing_support::WriteBytes;

const std::string kOldBytes = "[FILEVERSION]\tData 4.1\r\n[Bump]\t110\r\n\r\n";
const std::string kNewBytes = "[FILEVERSION]\tData 4.1\r\n[Bump]\t90\r\n\r\n";

// The error a write raises; a test failure when it raises none.
halvo::Error FailureOf(const std::string& path, const std::string& bytes) {
    try {
        halvo::WriteFileAtomically(path, bytes);
    } catch (const halvo::Error& error) {
        return error;
    }
    ADD_FAILURE() << "no error raised for " << path;
    return halvo::Error(0, "", "");
}

TEST(AtomicFileTest, ReplacesTheFileKeepingItsPermissionsAndLeavesNothingElse) {
    TempFolder folder;
    const std::string path = folder / "corner.kgv";
    WriteBytes(path, kOldBytes);
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);

    halvo::WriteFileAtomically(path, kNewBytes);

    EXPECT_EQ(FileBytes(path), kNewBytes);
    EXPECT_EQ(ModeOf(path), 0640u);
    EXPECT_EQ(testing_support::FolderNames(folder.Path()), std::vector<std::string>{"corner.kgv"});
}

TEST(AtomicFileTest, ANewFileGetsTheUsualPermissionsOfANewFile) {
    TempFolder folder;
    const mode_t mask = ::umask(022);
    halvo::WriteFileAtomically(folder / "new.txt", "x");
    ::umask(mask);
    EXPECT_EQ(ModeOf(folder / "new.txt"), 0644u);
    EXPECT_EQ(FileBytes(folder / "new.txt"), "x");
}

TEST(AtomicFileTest, ALinkStaysALinkAndTheFileItNamesIsReplaced) {
    TempFolder folder;
    const std::string real = folder / "real.kgv";
    const std::string link = folder / "link.kgv";
    WriteBytes(real, kOldBytes);
    std::filesystem::create_symlink(real, link);

    halvo::WriteFileAtomically(link, kNewBytes);

    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(FileBytes(real), kNewBytes);
    EXPECT_EQ(testing_support::FolderNames(folder.Path()),
              (std::vector<std::string>{"link.kgv", "real.kgv"}));
}

// A link to a file that is not there yet: the file it names is made, and the link stays,
// whether it names its file by an absolute path, relative to its own folder or through
// another link.
TEST(AtomicFileTest, ALinkToAFileNotYetThereStaysALinkAndTheFileIsMade) {
    const struct {
        const char* name;
        std::string linkTarget;
        std::string made;  // relative to the folder
    } cases[] = {
        {"Absolute", "", "new.txt"},
        {"RelativeToTheLinksFolder", "../data/new.txt", "data/new.txt"},
        {"ThroughAnotherLink", "second.lnk", "new.txt"},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        std::filesystem::create_directories(folder / "data");
        std::filesystem::create_directories(folder / "links");
        const std::string link = folder / "links/out.txt";
        const std::string made = folder / c.made;
        if (c.linkTarget.empty()) {
            std::filesystem::create_symlink(made, link);
        } else if (c.linkTarget == "second.lnk") {
            std::filesystem::create_symlink(made, folder / "links/second.lnk");
            std::filesystem::create_symlink("second.lnk", link);
        } else {
            std::filesystem::create_symlink(c.linkTarget, link);
        }

        halvo::WriteFileAtomically(link, kNewBytes);

        EXPECT_TRUE(std::filesystem::is_symlink(link)) << c.name;
        EXPECT_EQ(FileBytes(made), kNewBytes) << c.name;
        EXPECT_EQ(FileBytes(link), kNewBytes) << c.name;
    }
}

// A link that can name no file is refused, and stays as it was.
TEST(AtomicFileTest, ALinkThatNamesNoPossibleFileIsRefused) {
    TempFolder folder;
    const std::string intoNowhere = folder / "nowhere.txt";
    std::filesystem::create_symlink(folder / "none/out.txt", intoNowhere);
    const std::string loop = folder / "loop.txt";
    std::filesystem::create_symlink("loop.txt", loop);
    const std::vector<std::string> before = testing_support::FolderNames(folder.Path());

    EXPECT_EQ(FailureOf(intoNowhere, kNewBytes).Number(), 76);
    EXPECT_EQ(FailureOf(loop, kNewBytes).Number(), 75);

    EXPECT_EQ(testing_support::FolderNames(folder.Path()), before);
    EXPECT_TRUE(std::filesystem::is_symlink(intoNowhere));
    EXPECT_TRUE(std::filesystem::is_symlink(loop));
}

// A write killed part-way, here by the file size limit as it would be by kill -9: the
// process ends on the spot, leaving its temporary file if that file has a name.
void WriteUntilKilled(const std::string& path) {
    const rlimit noCoreFile{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCoreFile);
    const rlimit fileSize{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &fileSize);
    halvo::WriteFileAtomically(path, std::string(65536, 'x'));
}

// A write killed at its rename: its complete temporary file has its name by then.
void WriteKilledAtTheRename(const std::string& path) {
    const rlimit noCoreFile{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCoreFile);
    const halvo::ScopedBeforeRename kill([](const std::string&) { ::raise(SIGKILL); });
    halvo::WriteFileAtomically(path, kNewBytes);
}

// Whether the file system of the folder has files without a name.
bool HasUnnamedFiles(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0) {
        return false;
    }
    ::close(fd);
    return true;
}

// A write killed before its temporary file is named leaves nothing; one killed once it is
// named, at the rename or on a file system without files that have no name, leaves that
// file, and the next write of the same file removes it.
TEST(AtomicFileTest, NothingAKilledWriteLeftOutlastsTheNextWrite) {
    const struct {
        const char* name;
        bool namedFromTheStart;
        void (*write)(const std::string& path);
        int signal;
    } kills[] = {
        {"WhileWriting", false, WriteUntilKilled, SIGXFSZ},
        {"WhileWritingWithoutUnnamedFiles", true, WriteUntilKilled, SIGXFSZ},
        {"AtTheRename", false, WriteKilledAtTheRename, SIGKILL},
        {"AtTheRenameWithoutUnnamedFiles", true, WriteKilledAtTheRename, SIGKILL},
    };
    for (const auto& k : kills) {
        SCOPED_TRACE(k.name);
        TempFolder folder;
        const std::string path = folder / "export.txt";
        WriteBytes(path, kOldBytes);
        {
            std::optional<halvo::ScopedNamedTemporaryFiles> named;
            if (k.namedFromTheStart) {
                named.emplace();
            }
            EXPECT_EXIT(k.write(path), ::testing::KilledBySignal(k.signal), "");
        }
        const bool leavesAName =
            k.namedFromTheStart || k.signal == SIGKILL || !HasUnnamedFiles(folder.Path());
        const std::vector<std::string> left = testing_support::FolderNames(folder.Path());
        ASSERT_EQ(left.size(), leavesAName ? 2u : 1u);
        EXPECT_EQ(FileBytes(path), kOldBytes);
        if (leavesAName) {
            EXPECT_TRUE(left.front().starts_with(".export.txt.~")) << left.front();
        }

        halvo::WriteFileAtomically(path, kNewBytes);

        EXPECT_EQ(testing_support::FolderNames(folder.Path()),
                  std::vector<std::string>{"export.txt"});
        EXPECT_EQ(FileBytes(path), kNewBytes);
    }
}

// At its rename the temporary file is still locked, so that no other write takes it for a
// leftover, and it is renamed within the target's folder, however the working folder
// changes meanwhile (a relative path is the target's from where the write began).
TEST(AtomicFileTest, TheRenameHoldsTheLockAndStaysInTheTargetsFolder) {
    TempFolder folder;
    TempFolder elsewhere;
    // The working folder of the tests after this one, however this one ends.
    struct WorkingFolderBack {
        ~WorkingFolderBack() {
            std::error_code error;
            std::filesystem::current_path(working, error);
        }
        std::filesystem::path working = std::filesystem::current_path();
    } back;
    std::filesystem::current_path(folder.Path());
    WriteBytes("export.txt", kOldBytes);
    bool lockedAtTheRename = false;
    {
        const halvo::ScopedBeforeRename look([&](const std::string& name) {
            const int fd = ::open((folder / name).c_str(), O_RDONLY | O_CLOEXEC);
            lockedAtTheRename = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0;
            if (fd >= 0) {
                ::close(fd);
            }
            std::filesystem::current_path(elsewhere.Path());
        });
        halvo::WriteFileAtomically("export.txt", kNewBytes);
    }
    EXPECT_TRUE(lockedAtTheRename);
    EXPECT_EQ(FileBytes(folder / "export.txt"), kNewBytes);
    EXPECT_EQ(testing_support::FolderNames(folder.Path()), std::vector<std::string>{"export.txt"});
    EXPECT_TRUE(testing_support::FolderNames(elsewhere.Path()).empty());
}

// The field of a temporary file's name that tells the machine and PID namespace of its
// writer, as this process writes it.
std::string ThisWritersSpace() {
    TempFolder folder;
    std::string named;
    {
        const halvo::ScopedBeforeRename look([&named](const std::string& name) { named = name; });
        halvo::WriteFileAtomically(folder / "probe", "x");
    }
    const std::string prefix = ".probe.~";
    const std::string self = "-" + halvo::Hex(static_cast<std::uint64_t>(::getpid())) + "-";
    const std::size_t at = named.find(self);
    EXPECT_TRUE(named.starts_with(prefix) && at != std::string::npos) << named;
    return named.substr(prefix.size(), at - prefix.size());
}

// What a temporary-looking file beside the target is, and whether a write of the target
// leaves it.
struct LeftFile {
    const char* name;
    std::string file;
    bool locked = false;
    std::chrono::minutes age{0};
    bool stays = true;
};

// The left files beside the target of that name: of a writer of this machine and PID
// namespace (space), of another (otherSpace), and files of the user's.
std::vector<LeftFile> LeftFilesBeside(const std::string& target, const std::string& space,
                                      const std::string& otherSpace) {
    const std::string self = halvo::Hex(static_cast<std::uint64_t>(::getpid()));
    // Beyond any process id the system hands out.
    const std::string ended = "7FFFFFFF";
    const std::string ours = "." + target + ".~" + space + "-";
    const std::string theirs = "." + target + ".~" + otherSpace + "-";
    const std::chrono::minutes old = std::chrono::hours(2);
    return {
        {"EndedWriter", ours + ended + "-1", false, {}, false},
        {"EndedWriterSecondFile", ours + ended + "-2A", false, {}, false},
        {"LiveProcess", ours + "1-1"},
        {"ThisProcess", ours + self + "-FFFF"},
        {"WriterKnownByItsLock", ours + ended + "-3", true},
        {"AnotherTarget", ".other.txt.~" + space + "-" + ended + "-1"},
        {"AnotherTargetNamedWithATilde", ".a.~b.~" + space + "-" + ended + "-7"},
        {"AnotherTargetOfAnotherSpace", ".other.txt.~" + otherSpace + "-1-1", false, old},
        {"AnotherSpace", theirs + ended + "-1"},
        {"AnotherSpaceNearlyAnHourOld", theirs + "1-2", false, std::chrono::minutes(59)},
        {"AnotherSpaceOld", theirs + "1-3", false, old, false},
        {"AnotherSpaceOldKnownByItsLock", theirs + ended + "-4", true, old},
        {"UsersReport", ".report.txt.~7B-2"},
        {"UsersNotes", ".notes.md.~1F4-1"},
        {"UsersSettingsCopy", ".Kestrune.ini.~123-1"},
        {"WithoutSpace", "." + target + ".~" + ended + "-1", false, old},
        {"ProcessZero", ours + "0-1"},
        {"BeyondAnyProcessId", ours + "80000000-1"},
        {"LowerCaseId", ours + "7fffffff-1"},
        {"LeadingZero", ours + "0" + ended + "-1"},
        {"NineDigits", ours + "1" + ended + "-1"},
        {"NoCount", ours + ended},
        {"EmptyCount", ours + ended + "-"},
        {"BlankInTheCount", ours + ended + "- 1"},
        {"MoreAfterTheCount", ours + ended + "-1.bak"},
        {"NotHidden", target + ".~" + space + "-" + ended + "-1"},
        {"NoTargetName", "..~" + space + "-" + ended + "-1"},
    };
}

// Only a temporary file of the very target is ever removed, and only when its writer is
// shown to be gone: a writer of this machine whose process has ended and holds no lock, or
// one of another machine or container whose file is older than any write takes. Every
// other file stays, the user's files named like temporary files too.
TEST(AtomicFileTest, AWriteRemovesOnlyItsOwnTargetsLeftTemporaryFiles) {
    const std::string space = ThisWritersSpace();
    const std::string otherSpace = space == "5EED" ? "5EEE" : "5EED";
    for (const char* target : {"out.txt", "Kestrune.ini"}) {
        SCOPED_TRACE(target);
        TempFolder folder;
        const std::vector<LeftFile> files = LeftFilesBeside(target, space, otherSpace);
        std::vector<int> locks;
        for (const LeftFile& f : files) {
            WriteBytes(folder / f.file, "part");
            std::filesystem::last_write_time(folder / f.file,
                                             std::filesystem::file_time_type::clock::now() - f.age);
            if (f.locked) {
                locks.push_back(::open((folder / f.file).c_str(), O_RDONLY | O_CLOEXEC));
                ASSERT_EQ(::flock(locks.back(), LOCK_EX | LOCK_NB), 0);
            }
        }

        halvo::WriteFileAtomically(folder / target, kNewBytes);

        for (const LeftFile& f : files) {
            EXPECT_EQ(std::filesystem::exists(folder / f.file), f.stays) << f.name;
        }
        EXPECT_EQ(FileBytes(folder / target), kNewBytes);
        for (const int lock : locks) {
            ::close(lock);
        }
    }
}

// Targets whose names are too long for a temporary file's name to hold them whole have
// temporary files of their own all the same: a leftover of one is not another's.
TEST(AtomicFileTest, LongNamesThatBeginAlikeHaveTemporaryFilesOfTheirOwn) {
    TempFolder folder;
    const std::string first = folder / (std::string(NAME_MAX - 1, 'n') + "1");
    const std::string second = folder / (std::string(NAME_MAX - 1, 'n') + "2");
    EXPECT_EXIT(WriteKilledAtTheRename(first), ::testing::KilledBySignal(SIGKILL), "");
    ASSERT_EQ(testing_support::FolderNames(folder.Path()).size(), 1u);

    halvo::WriteFileAtomically(second, kNewBytes);
    EXPECT_EQ(testing_support::FolderNames(folder.Path()).size(), 2u);
    halvo::WriteFileAtomically(first, kNewBytes);
    EXPECT_EQ(testing_support::FolderNames(folder.Path()).size(), 2u);
    EXPECT_EQ(FileBytes(first), kNewBytes);
}

// Every path the system lets a file have is written, however close its folder's path or
// its own name comes to the system's limits, though its temporary file's name is longer.
TEST(AtomicFileTest, APathAtTheSystemsLimitsIsWritten) {
    TempFolder folder;
    const struct {
        const char* name;
        std::string path;
    } paths[] = {
        {"LongestPath", testing_support::PathAtTheLimit(folder / "a", "front-corner.kgv")},
        {"LongestPathOfAOneLetterName", testing_support::PathAtTheLimit(folder / "b", "c")},
        {"LongestName", folder / std::string(NAME_MAX, 'n')},
        {"LongestPathOfTheLongestName",
         testing_support::PathAtTheLimit(folder / "d", std::string(NAME_MAX, 'n'))},
    };
    for (const auto& p : paths) {
        SCOPED_TRACE(p.name);
        ASSERT_LE(p.path.size(), static_cast<std::size_t>(PATH_MAX - 1));
        halvo::WriteFileAtomically(p.path, kOldBytes);
        halvo::WriteFileAtomically(p.path, kNewBytes);
        EXPECT_EQ(FileBytes(p.path), kNewBytes);
        const std::filesystem::path written(p.path);
        const std::vector<std::string> names =
            testing_support::FolderNames(written.parent_path().string());
        EXPECT_EQ(std::count_if(names.begin(), names.end(),
                                [](const std::string& name) { return name.starts_with("."); }),
                  0);
    }
    EXPECT_EQ(paths[0].path.size(), static_cast<std::size_t>(PATH_MAX - 1));
    EXPECT_EQ(paths[1].path.size(), static_cast<std::size_t>(PATH_MAX - 1));
}

// The pieces a producer hands on, empty ones too, make the file in their order.
TEST(AtomicFileTest, PiecesMakeTheFileInTheirOrder) {
    TempFolder folder;
    const std::string path = folder / "corner.kgv";
    WriteBytes(path, kOldBytes);
    const std::vector<std::string> pieces = {"[FILEVERSION]\tData 4.1\r\n", "", "[Bump]",
                                             "\t90\r\n", "\r\n"};

    halvo::WriteFileAtomically(path, [&pieces](const halvo::AppendBytes& append) {
        for (const std::string& piece : pieces) {
            append(piece);
        }
    });

    EXPECT_EQ(FileBytes(path), kNewBytes);
    EXPECT_EQ(testing_support::FolderNames(folder.Path()), std::vector<std::string>{"corner.kgv"});
}

// A producer that fails after some pieces: its exception reaches the caller as it was
// raised, whatever its type, the old file stays and a new path stays free.
TEST(AtomicFileTest, AProducerThatFailsLeavesTheOldFileAndPassesItsFailureOn) {
    const struct {
        const char* name;
        bool existing;
    } cases[] = {{"OldFile", true}, {"NewPath", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string path = folder / "corner.kgv";
        if (c.existing) {
            WriteBytes(path, kOldBytes);
        }
        try {
            halvo::WriteFileAtomically(path, [](const halvo::AppendBytes& append) {
                append(kNewBytes);
                append(kNewBytes);
                throw halvo::Error(6, "MakePiece", "Overflow");
            });
            ADD_FAILURE() << "no error raised";
        } catch (const halvo::Error& error) {
            EXPECT_EQ(error.Number(), 6);
            EXPECT_EQ(error.Source(), "MakePiece");
            EXPECT_EQ(error.Description(), "Overflow");
        }
        EXPECT_THROW(halvo::WriteFileAtomically(
                         path, [](const halvo::AppendBytes&) { throw std::bad_alloc(); }),
                     std::bad_alloc);
        if (c.existing) {
            EXPECT_EQ(FileBytes(path), kOldBytes);
            EXPECT_EQ(testing_support::FolderNames(folder.Path()),
                      std::vector<std::string>{"corner.kgv"});
        } else {
            EXPECT_TRUE(testing_support::FolderNames(folder.Path()).empty());
        }
    }
}

// A disk that fails part-way: the old file stays byte for byte and no temporary file is left.
struct FaultCase {
    const char* name;
    int error;
    std::size_t bytesBeforeFailure;
    std::int32_t number;
    const char* description;
};

class AtomicFileFaultTest : public ::testing::TestWithParam<FaultCase> {};

// Also where the temporary file has its name from the start, as on a file system without
// files that have no name.
TEST_P(AtomicFileFaultTest, TheOldFileIsUntouchedAndTheReasonIsRaised) {
    const FaultCase& fault = GetParam();
    for (const bool namedFromTheStart : {false, true}) {
        SCOPED_TRACE(namedFromTheStart ? "NamedFromTheStart" : "UnnamedUntilComplete");
        std::optional<halvo::ScopedNamedTemporaryFiles> named;
        if (namedFromTheStart) {
            named.emplace();
        }
        TempFolder folder;
        const std::string path = folder / "corner.kgv";
        WriteBytes(path, kOldBytes);

        halvo::Error error(0, "", "");
        {
            halvo::ScopedWriteFault failing(fault.error, fault.bytesBeforeFailure);
            error = FailureOf(path, kNewBytes);
        }

        EXPECT_EQ(error.Number(), fault.number);
        EXPECT_EQ(error.Description(), fault.description);
        EXPECT_EQ(FileBytes(path), kOldBytes);
        EXPECT_EQ(testing_support::FolderNames(folder.Path()),
                  std::vector<std::string>{"corner.kgv"});
        // The seam is gone with its scope: the next write succeeds.
        halvo::WriteFileAtomically(path, kNewBytes);
        EXPECT_EQ(FileBytes(path), kNewBytes);
        EXPECT_EQ(testing_support::FolderNames(folder.Path()),
                  std::vector<std::string>{"corner.kgv"});
    }
}

TEST_P(AtomicFileFaultTest, ANewPathStaysFree) {
    const FaultCase& fault = GetParam();
    TempFolder folder;
    halvo::ScopedWriteFault failing(fault.error, fault.bytesBeforeFailure);
    EXPECT_EQ(FailureOf(folder / "export.txt", kNewBytes).Number(), fault.number);
    EXPECT_TRUE(testing_support::FolderNames(folder.Path()).empty());
}

// Written in pieces of five bytes, the file fails in the piece that holds the byte the
// disk fails at, and as the whole write fails.
TEST_P(AtomicFileFaultTest, BytesAreCountedAcrossThePieces) {
    const FaultCase& fault = GetParam();
    constexpr std::size_t kPiece = 5;
    TempFolder folder;
    const std::string path = folder / "corner.kgv";
    WriteBytes(path, kOldBytes);
    std::size_t piecesWritten = 0;
    try {
        halvo::ScopedWriteFault failing(fault.error, fault.bytesBeforeFailure);
        halvo::WriteFileAtomically(path, [&](const halvo::AppendBytes& append) {
            for (std::size_t at = 0; at < kNewBytes.size(); at += kPiece) {
                append(std::string_view(kNewBytes).substr(at, kPiece));
                ++piecesWritten;
            }
        });
        ADD_FAILURE() << "no error raised";
    } catch (const halvo::Error& error) {
        EXPECT_EQ(error.Number(), fault.number);
        EXPECT_EQ(error.Description(), fault.description);
    }
    EXPECT_EQ(piecesWritten, fault.bytesBeforeFailure / kPiece);
    EXPECT_EQ(FileBytes(path), kOldBytes);
    EXPECT_EQ(testing_support::FolderNames(folder.Path()), std::vector<std::string>{"corner.kgv"});
}

INSTANTIATE_TEST_SUITE_P(
    Faults, AtomicFileFaultTest,
    ::testing::Values(FaultCase{"FullAtTheFirstByte", ENOSPC, 0, 61, "Disk full"},
                      FaultCase{"FullPartWay", ENOSPC, 7, 61, "Disk full"},
                      FaultCase{"QuotaUsedUp", EDQUOT, 20, 61, "Disk full"},
                      FaultCase{"DeviceFails", EIO, 3, 57, "Device I/O error"},
                      FaultCase{"AccessTakenAway", EACCES, 0, 70, "Permission denied"}),
    [](const auto& info) { return std::string(info.param.name); });

// What is at the path cannot take a file: refused at once, with nothing created.
struct TargetCase {
    const char* name;
    void (*make)(const std::string& path);
    std::int32_t number;
};

void MakeFolder(const std::string& path) { std::filesystem::create_directory(path); }

void MakeFifo(const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }

void MakeSocket(const std::string& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(path.size(), sizeof address.sun_path);
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
}

void MakeNothing(const std::string&) {}

class AtomicFileTargetTest : public ::testing::TestWithParam<TargetCase> {};

TEST_P(AtomicFileTargetTest, IsRefusedAtOnce) {
    TempFolder folder;
    const std::string path =
        std::string(GetParam().name) == "MissingFolder" ? folder / "none/out.txt" : folder / "out";
    GetParam().make(path);
    const std::vector<std::string> before = testing_support::FolderNames(folder.Path());
    const auto start = std::chrono::steady_clock::now();

    EXPECT_EQ(FailureOf(path, kNewBytes).Number(), GetParam().number);

    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_EQ(testing_support::FolderNames(folder.Path()), before);
}

INSTANTIATE_TEST_SUITE_P(Targets, AtomicFileTargetTest,
                         ::testing::Values(TargetCase{"Folder", MakeFolder, 75},
                                           TargetCase{"Fifo", MakeFifo, 75},
                                           TargetCase{"Socket", MakeSocket, 75},
                                           TargetCase{"MissingFolder", MakeNothing, 76}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AtomicFileTest, AReadOnlyFileOrFolderIsNotWritten) {
    TempFolder folder;
    const testing_support::AsNormalUser normalUser({folder.Path()});
    if (normalUser.RestRunsInChild()) {
        return;
    }
    const std::string path = folder / "locked.kgv";
    WriteBytes(path, kOldBytes);
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    EXPECT_EQ(FailureOf(path, kNewBytes).Number(), 70);
    EXPECT_EQ(FileBytes(path), kOldBytes);

    ASSERT_EQ(::chmod(folder.Path().c_str(), 0555), 0);
    EXPECT_EQ(FailureOf(folder / "new.kgv", kNewBytes).Number(), 70);
    EXPECT_EQ(testing_support::FolderNames(folder.Path()), std::vector<std::string>{"locked.kgv"});
}

// What is at the path before a write that may find its bytes in place.
struct InPlaceCase {
    const char* name;
    bool exists;
    std::string held;
    halvo::FileWriteOutcome outcome;
};

void PrintTo(const InPlaceCase& c, std::ostream* os) { *os << c.name; }

class AtomicFileInPlaceTest : public ::testing::TestWithParam<InPlaceCase> {};

// Only a file that holds the very bytes is left alone: the same file, not a new one
// renamed over it.
TEST_P(AtomicFileInPlaceTest, WritesOnlyWhatDiffers) {
    const InPlaceCase& c = GetParam();
    TempFolder folder;
    const std::string path = folder / "exporttables.txt";
    ino_t before = 0;
    if (c.exists) {
        WriteBytes(path, c.held);
        before = InodeOf(path);
    }
    EXPECT_EQ(halvo::WriteFileUnlessInPlace(path, kNewBytes), c.outcome);
    EXPECT_EQ(FileBytes(path), kNewBytes);
    EXPECT_EQ(InodeOf(path) == before, c.outcome == halvo::FileWriteOutcome::AlreadyInPlace);
    EXPECT_EQ(testing_support::FolderNames(folder.Path()),
              std::vector<std::string>{"exporttables.txt"});
}

INSTANTIATE_TEST_SUITE_P(
    Files, AtomicFileInPlaceTest,
    ::testing::Values(
        InPlaceCase{"SameBytes", true, kNewBytes, halvo::FileWriteOutcome::AlreadyInPlace},
        InPlaceCase{"SameSizeOtherBytes", true, kOldBytes.substr(0, kNewBytes.size()),
                    halvo::FileWriteOutcome::Written},
        InPlaceCase{"OneByteMore", true, kNewBytes + "\n", halvo::FileWriteOutcome::Written},
        InPlaceCase{"OneByteLess", true, kNewBytes.substr(1), halvo::FileWriteOutcome::Written},
        InPlaceCase{"Empty", true, "", halvo::FileWriteOutcome::Written},
        InPlaceCase{"Missing", false, "", halvo::FileWriteOutcome::Written}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AtomicFileTest, ALinkToTheSameBytesStaysAsItIs) {
    TempFolder folder;
    const std::string target = folder / "target.txt";
    const std::string link = folder / "link.txt";
    WriteBytes(target, kNewBytes);
    std::filesystem::create_symlink(target, link);
    const ino_t before = InodeOf(target);
    EXPECT_EQ(halvo::WriteFileUnlessInPlace(link, kNewBytes),
              halvo::FileWriteOutcome::AlreadyInPlace);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(InodeOf(target), before);
}

// A write that is needed still fails as the disk makes it fail; one that is not needed
// never reaches the disk.
TEST(AtomicFileTest, AWriteThatIsNeededStillReportsItsFailure) {
    TempFolder folder;
    const std::string path = folder / "customchannels.txt";
    WriteBytes(path, kOldBytes);
    const halvo::ScopedWriteFault fault(ENOSPC);
    try {
        (void)halvo::WriteFileUnlessInPlace(path, kNewBytes);
        ADD_FAILURE() << "no error raised";
    } catch (const halvo::Error& error) {
        EXPECT_EQ(error.Number(), 61);
    }
    EXPECT_EQ(FileBytes(path), kOldBytes);
    EXPECT_EQ(halvo::WriteFileUnlessInPlace(path, kOldBytes),
              halvo::FileWriteOutcome::AlreadyInPlace);
}

// A file that holds the bytes needs no write, so a read-only one is left alone; one that
// must change is refused.
TEST(AtomicFileTest, AReadOnlyFileIsLeftAloneOnlyWhenItHoldsTheBytes) {
    TempFolder folder;
    const std::string path = folder / "locked.txt";
    WriteBytes(path, kNewBytes);
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    const ino_t before = InodeOf(path);
    EXPECT_EQ(halvo::WriteFileUnlessInPlace(path, kNewBytes),
              halvo::FileWriteOutcome::AlreadyInPlace);
    EXPECT_EQ(InodeOf(path), before);
    const testing_support::AsNormalUser normalUser({folder.Path()});
    if (normalUser.RestRunsInChild()) {
        return;
    }
    try {
        (void)halvo::WriteFileUnlessInPlace(path, kOldBytes);
        ADD_FAILURE() << "no error raised";
    } catch (const halvo::Error& error) {
        EXPECT_EQ(error.Number(), 70);
    }
    EXPECT_EQ(FileBytes(path), kNewBytes);
}

TEST(AtomicFileTest, TheMessageNamesThePathAndTheReason) {
    EXPECT_EQ(halvo::WriteFailureMessage("/data/corner.kgv", halvo::Error(61, "x", "Disk full")),
              "An error occurred while writing file: /data/corner.kgv\r\nError was: Disk full");
}

}  // namespace
