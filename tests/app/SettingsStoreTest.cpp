/*
 * Checks that the settings store keeps text by section and key, answers the caller's default for a
 * key that is not stored, and deletes either one key or a whole section. Each test runs against a
 * temporary folder of its own, so it starts with nothing stored.
 */
#include "SettingsStore.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override { app::SetSettingsFolder(dir_.path().toStdString()); }
    // Points the store away from the folder before dir_ is destroyed with the fixture.
    void TearDown() override { app::SetSettingsFolder({}); }
    QTemporaryDir dir_;
};

TEST_F(SettingsStoreTest, KeepsTextByKeyAndFallsBackToTheDefault) {
    EXPECT_EQ(app::GetSetting("Options", "Options Version", "none"), "none");
    EXPECT_FALSE(app::HasSetting("Options", "Options Version"));
    app::SaveSetting("Options", "Options Version", "4");
    app::SaveSetting("Options", "DataDir", "/home/user/corners/");
    app::SaveSetting("Units", "Rate", "N/mm");
    EXPECT_EQ(app::GetSetting("Options", "Options Version", "none"), "4");
    EXPECT_EQ(app::GetSetting("Options", "DataDir", ""), "/home/user/corners/");
    EXPECT_EQ(app::GetSetting("Units", "Rate", ""), "N/mm");
    EXPECT_EQ(app::GetSetting("Units", "Mass", "kg"), "kg");
}

TEST_F(SettingsStoreTest, DeletesKeysAndSections) {
    app::SaveSetting("MRU", "File1", "a.kgv");
    app::SaveSetting("MRU", "File2", "b.kgv");
    app::DeleteSetting("MRU", "File1");
    EXPECT_FALSE(app::HasSetting("MRU", "File1"));
    EXPECT_TRUE(app::HasSetting("MRU", "File2"));
    app::DeleteSetting("MRU");
    EXPECT_FALSE(app::HasSetting("MRU", "File2"));
    // Deleting from a section that was never written must pass quietly; no further check follows.
    app::DeleteSetting("Nothing", "Here");
}

}  // namespace
