/*
 * Checks that the library's folder is found without a closing slash and that self-test paths
 * follow it or its override.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "App.h"

namespace {

TEST(App, LibraryFolderHoldsTheLibraryFile) {
    const std::string folder = halvo::LibraryFolder();
    EXPECT_TRUE(std::filesystem::is_regular_file(folder + "/libhalvocore21.so")) << folder;
    EXPECT_NE(folder.back(), '/');
    EXPECT_EQ(halvo::SelfTestPath("3d ref.txt"), folder + "/self test/3d ref.txt");
}

TEST(App, OverrideMovesTheSelfTestFilesAndCanBeUndone) {
    const std::string real = halvo::LibraryFolder();
    // Ends in a slash, which the joined path must not double.
    halvo::SetLibraryFolderOverride("/tmp/elsewhere/");
    EXPECT_EQ(halvo::SelfTestPath("3d ref.txt"), "/tmp/elsewhere/self test/3d ref.txt");
    // Left set, the override would reach later tests in this process.
    halvo::SetLibraryFolderOverride("");
    EXPECT_EQ(halvo::LibraryFolder(), real);
}

}  // namespace
