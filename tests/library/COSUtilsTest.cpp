/*
 * Checks how COSUtils turns special folder ids into Linux paths, using the XDG base-directory
 * variables and HOME. The fixture saves these variables, clears them and points HOME at a
 * temporary tree; each test then sets what it needs and calls Ask. On success the output argument
 * holds a path, on failure a fixed text, so the return value has to be checked first.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>

#include "COSUtils.h"
#include "TempFolder.h"

namespace {

using testing_support::TempFolder;

// Only the variables listed here are saved and put back, so a test that sets another one must add
// it.
const char* const kVariables[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DATA_DIRS"};

// Points every base-directory variable into a temporary folder and puts the real
// values back afterwards.
class COSUtilsFolders : public ::testing::Test {
protected:
    COSUtilsFolders() {
        for (const char* name : kVariables) {
            const char* value = std::getenv(name);
            // Copied before the variable is unset, since the pointer from getenv may not outlive
            // that. An empty optional marks a variable that was not set, which differs from one
            // set to empty text.
            saved_[name] = value ? std::optional<std::string>(value) : std::nullopt;
            ::unsetenv(name);
        }
        // The fallback folders must exist, because a lookup without the create flag fails for a
        // missing folder.
        std::filesystem::create_directories(root_ / "home/.config");
        std::filesystem::create_directories(root_ / "home/.local/share");
        ::setenv("HOME", (root_ / "home").c_str(), 1);
    }
    ~COSUtilsFolders() override {
        for (const auto& [name, value] : saved_) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
    }

    // Uses a new COSUtils object for each question, so no object state carries over when a test
    // changes the environment.
    bool Ask(std::int32_t id, std::string& path) {
        return halvo::COSUtils().GetSpecialFolderPath(id, path);
    }

    TempFolder root_;
    std::map<std::string, std::optional<std::string>> saved_;
};

TEST_F(COSUtilsFolders, AppDataFollowsXdgConfigHome) {
    // The variable is set with two trailing slashes, and the result must come back without them.
    std::filesystem::create_directories(root_ / "config");
    ::setenv("XDG_CONFIG_HOME", (root_.Path() + "/config//").c_str(), 1);
    std::string path;
    EXPECT_TRUE(Ask(halvo::eSpecialFolder_APPDATA, path));
    EXPECT_EQ(path, root_ / "config");
}

TEST_F(COSUtilsFolders, FallBackBelowHome) {
    struct Case {
        std::int32_t id;
        std::string expected;
    };
    // A relative base directory does not count.
    ::setenv("XDG_CONFIG_HOME", "relative/config", 1);
    ::setenv("XDG_DATA_HOME", "", 1);
    // An empty variable counts as unset, just like a relative one. The personal folder is HOME
    // itself, not a folder below it.
    for (const Case& c : {Case{halvo::eSpecialFolder_APPDATA, root_ / "home/.config"},
                          Case{halvo::eSpecialFolder_LOCAL_APPDATA, root_ / "home/.local/share"},
                          Case{halvo::eSpecialFolder_PERSONAL, root_ / "home"}}) {
        std::string path;
        EXPECT_TRUE(Ask(c.id, path)) << c.id;
        EXPECT_EQ(path, c.expected) << c.id;
    }
}

TEST_F(COSUtilsFolders, LocalAppDataFollowsXdgDataHome) {
    std::filesystem::create_directories(root_ / "data");
    ::setenv("XDG_DATA_HOME", (root_ / "data").c_str(), 1);
    std::string path;
    EXPECT_TRUE(Ask(halvo::eSpecialFolder_LOCAL_APPDATA, path));
    EXPECT_EQ(path, root_ / "data");
}

// The empty and relative entries at the front are passed over, and the trailing slash of shared1
// is cut. The existing shared2 shows that order decides.
TEST_F(COSUtilsFolders, CommonAppDataIsTheFirstDataDir) {
    std::filesystem::create_directories(root_ / "shared1");
    std::filesystem::create_directories(root_ / "shared2");
    ::setenv("XDG_DATA_DIRS",
             (":relative:" + root_.Path() + "/shared1/:" + root_.Path() + "/shared2").c_str(), 1);
    std::string path;
    EXPECT_TRUE(Ask(halvo::eSpecialFolder_COMMON_APPDATA, path));
    EXPECT_EQ(path, root_ / "shared1");
}

TEST_F(COSUtilsFolders, MissingFolderIsReportedOrMadeOnRequest) {
    // Two levels are missing, so the create flag has to make the parent as well.
    const std::string missing = root_ / "not yet/config";
    ::setenv("XDG_CONFIG_HOME", missing.c_str(), 1);
    std::string path;
    EXPECT_FALSE(Ask(halvo::eSpecialFolder_APPDATA, path));
    EXPECT_EQ(path, "Folder Does Not Exist");
    EXPECT_FALSE(std::filesystem::exists(missing));
    // The flag is added to the folder id, and the same question that just failed now succeeds.
    EXPECT_TRUE(Ask(halvo::eSpecialFolder_APPDATA + halvo::eSpecialFolder_FLAG_CREATE, path));
    EXPECT_EQ(path, missing);
    EXPECT_TRUE(std::filesystem::is_directory(missing));
}

// A plain file stands where the folder should be, so even the create flag cannot help and the
// answer is that of a missing folder.
TEST_F(COSUtilsFolders, AFileIsNoFolder) {
    std::FILE* file = std::fopen((root_ / "x").c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    ::setenv("XDG_CONFIG_HOME", (root_ / "x").c_str(), 1);
    std::string path;
    EXPECT_FALSE(Ask(halvo::eSpecialFolder_APPDATA + halvo::eSpecialFolder_FLAG_CREATE, path));
    EXPECT_EQ(path, "Folder Does Not Exist");
}

// Known folders with no match here and meaningless ids such as 0 and -1 get the same answer. The
// create flag changes nothing, and the old content of path is replaced.
TEST_F(COSUtilsFolders, FoldersWithoutCounterpartAreNotValid) {
    for (std::int32_t id : std::initializer_list<std::int32_t>{
             halvo::eSpecialFolder_WINDOWS, halvo::eSpecialFolder_SYSTEM,
             halvo::eSpecialFolder_COOKIES, halvo::eSpecialFolder_PROGRAM_FILES,
             halvo::eSpecialFolder_MYPICTURES + halvo::eSpecialFolder_FLAG_CREATE, 0, -1}) {
        std::string path = "untouched";
        EXPECT_FALSE(Ask(id, path)) << id;
        EXPECT_EQ(path, "Folder Not Valid on this OS") << id;
    }
}

}  // namespace
