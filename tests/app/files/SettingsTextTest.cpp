// The settings file's text against Qt's own settings classes, which wrote it in earlier
// versions and must read it still: every text the store may hold goes both ways whole,
// and a file that is not settings text is told apart from one that is.
#include <gtest/gtest.h>

#include <QSettings>
#include <QString>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "SettingsText.h"
#include "TestFiles.h"

namespace {

struct TextCase {
    const char* name;
    std::string section;
    std::string key;
    std::string value;
};

std::vector<TextCase> TextCases() {
    return {
        {"Plain", "Options", "Bump", "25"},
        {"BlankInKey", "Options", "Options Version", "Options 1.0"},
        {"Path", "MRU", "File1", "/home/user/corners/front left.kgv"},
        {"Empty", "Options", "ExportFilePath", ""},
        {"BlanksAtBothEnds", "Options", "DataDir", "  /data/ "},
        {"CommaSemicolonAndEquals", "MRU", "File2", "/data/a,b;c=d.kgv"},
        {"QuotesAndBackslashes", "MRU", "File3", "C:\\Data\\\"x\".kgv"},
        {"ControlCharacters", "Options", "Notes",
         "line1\nline2\r\tend\x01"
         "5"},
        {"NulThenDigit", "Options", "Odd",
         std::string("a\0"
                     "7",
                     3)},
        {"LeadingAt", "Options", "Tag", "@Variant(x)"},
        {"NotLatin", "MRU", "File4",
         "/data/Fahrwerk vorn \xC3\xBC\xE2\x82\xAC \xF0\x9F\x9A\x97.kgv"},
        {"KeyWithSlashAndPercent", "frmMain", "a/b%c", "1"},
        {"SectionOfAnyName", "Per Window \xC3\xA9", "Left", "-500"},
        {"SectionNamedGeneral", "General", "Left", "1"},
        {"KeyOutsideAnySection", "", "Loose", "yes"},
    };
}

class SettingsTextTest : public ::testing::TestWithParam<TextCase> {
protected:
    std::string File() const { return dir_.path().toStdString() + "/Kestrune.ini"; }
    static QString QtKey(const TextCase& c) {
        return c.section.empty() ? QString::fromStdString(c.key)
                                 : QString::fromStdString(c.section + "/" + c.key);
    }
    QTemporaryDir dir_;
};

// What this program writes, Qt's settings read as the same text.
TEST_P(SettingsTextTest, QtReadsWhatIsWritten) {
    const TextCase& c = GetParam();
    app::StoredSettings settings;
    ASSERT_TRUE(settings.Set(c.section, c.key, c.value));
    (void)settings.Set("Units", "Rate", "N/mm");
    testing_support::WriteBytes(File(), settings.FileText());
    const QSettings qt(QString::fromStdString(File()), QSettings::IniFormat);
    ASSERT_EQ(qt.status(), QSettings::NoError);
    EXPECT_EQ(qt.value(QtKey(c)).toString().toStdString(), c.value);
    EXPECT_EQ(qt.value("Units/Rate").toString().toStdString(), "N/mm");
}

// What Qt's settings wrote (every earlier settings file) reads as the same text, and is
// written back byte for byte when nothing changed.
TEST_P(SettingsTextTest, ReadsWhatQtWroteAndWritesItBackAsItWas) {
    const TextCase& c = GetParam();
    {
        QSettings qt(QString::fromStdString(File()), QSettings::IniFormat);
        qt.setValue("MRU/Count", "1");
        qt.setValue(QtKey(c), QString::fromStdString(c.value));
        qt.setValue("frmMain/Width", "7995");
    }
    const std::string bytes = testing_support::FileBytes(File());
    const app::SettingsFileRead read = app::ReadSettingsText(bytes);
    ASSERT_EQ(read.fault, "") << bytes;
    const std::string* value = read.settings.Find(c.section, c.key);
    ASSERT_NE(value, nullptr) << bytes;
    EXPECT_EQ(*value, c.value);
    EXPECT_EQ(read.settings.FileText(), bytes);
}

INSTANTIATE_TEST_SUITE_P(Texts, SettingsTextTest, ::testing::ValuesIn(TextCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// What a hand or another editor may have made of the file still reads as settings; what
// is no settings text says why, so that the file can be kept and named.
TEST(SettingsFileTextTest, ToldFromWhatIsNoSettingsText) {
    const struct {
        const char* name;
        std::string bytes;
        std::string fault;
        const char* key;  // in section Options, when the text reads
        const char* value;
    } cases[] = {
        {"WindowsLineEnds", "[Options]\r\nBump=40\r\n", "", "Bump", "40"},
        {"ByteOrderMark", "\xEF\xBB\xBF[Options]\nBump=40\n", "", "Bump", "40"},
        {"CommentsAndBlankLines", "; kept by hand\n\n[Options]\n  Bump = 40 ; mm\n", "", "Bump",
         "40"},
        {"QuotedBlanks", "[Options]\nDataDir=\" /a b/ \"\n", "", "DataDir", " /a b/ "},
        {"ValueOnTwoLines", "[Options]\nDataDir=/a\\\n/b\n", "", "DataDir", "/a/b"},
        {"LastLineWithoutEnd", "[Options]\nBump=40", "", "Bump", "40"},
        {"Empty", "", "", nullptr, nullptr},
        {"NulBytes",
         std::string("[Options]\nBump=4\0"
                     "0\n",
                     19),
         "it is not text", nullptr, nullptr},
        {"Utf16", std::string("\xFF\xFE[\0O\0]\0", 8), "it is not text", nullptr, nullptr},
        {"Latin1", "[Options]\nDataDir=/daten/gr\xFC\x6E\n", "it is not text", nullptr, nullptr},
        {"LineWithoutEquals", "[Options]\nBump=40\nDroop 40\n",
         "line 3 is neither a section nor a setting", nullptr, nullptr},
        {"HashComment", "# my settings\n[Options]\nBump=40\n",
         "line 1 is neither a section nor a setting", nullptr, nullptr},
        {"UnclosedSection", "[Options]\nBump=40\n[Units\nRate=N/mm\n",
         "line 3 is no section: its \"]\" is missing", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const app::SettingsFileRead read = app::ReadSettingsText(c.bytes);
        EXPECT_EQ(read.fault, c.fault);
        if (!c.fault.empty()) {
            EXPECT_EQ(read.settings, app::StoredSettings{});
        }
        if (c.key != nullptr) {
            const std::string* value = read.settings.Find("Options", c.key);
            ASSERT_NE(value, nullptr);
            EXPECT_EQ(*value, c.value);
        }
    }
}

// Removing a section's last key removes the section: the store compares equal to one
// that never had it, so that an update that adds and removes a key writes nothing.
TEST(SettingsFileTextTest, ASectionGoesWithItsLastKey) {
    const app::StoredSettings before = app::ReadSettingsText("[Options]\nBump=40\n").settings;
    app::StoredSettings after = before;
    EXPECT_TRUE(after.Set("MRU", "File1", "a.kgv"));
    EXPECT_FALSE(after.Set("MRU", "File1", "a.kgv"));
    EXPECT_TRUE(after.Remove("MRU", "File1"));
    EXPECT_EQ(after, before);
    EXPECT_TRUE(after.Remove("Options", ""));
    EXPECT_FALSE(after.Remove("Options", "Bump"));
    EXPECT_EQ(after.FileText(), "");
}

}  // namespace
