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

// What a hand or another editor may have made of the file reads as Qt's settings read it:
// every setting around a line that is none is taken, and the lines a rewrite would not
// keep as they are are told, so that the file can be kept before it is written. Bytes no
// text holds make the whole file no settings text.
TEST(SettingsFileTextTest, ReadsHandEditedTextAsQtDoes) {
    const struct {
        const char* name;
        std::string bytes;
        std::string fault;
        std::vector<std::size_t> linesNotKept;
    } cases[] = {
        {"WindowsLineEnds", "[Options]\r\nBump=40\r\n", "", {}},
        {"ByteOrderMark", "\xEF\xBB\xBF[Options]\nBump=40\n", "", {}},
        {"QuotedBlanks", "[Options]\nDataDir=\" /a b/ \"\n", "", {}},
        {"ValueOnTwoLines", "[Options]\nDataDir=/a\\\n/b\n", "", {}},
        {"LastLineWithoutEnd", "[Options]\nBump=40", "", {}},
        {"Empty", "", "", {}},
        {"Comments", "; kept by hand\n\n[Options]\n  Bump = 40 ; mm\nDroop=25\n", "", {1, 4}},
        {"HashNote", "# my settings\n[Options]\nBump=40\n", "", {1}},
        {"LineWithoutEquals", "[Options]\nBump=40\nDroop 40\nRackTravel=30\n", "", {3}},
        {"UnclosedSection", "[Options]\nBump=40\n[Units\nRate=N/mm\n", "", {3}},
        {"MoreAfterASection", "[Options] mm\nBump=40\n", "", {1}},
        {"NotUtf8", "[Options]\nDataDir=/daten/gr\xFC\x6E\nBump=40\n", "", {2}},
        {"NulBytes",
         std::string("[Options]\nBump=4\0"
                     "0\n",
                     19),
         "it is not text",
         {}},
        {"Utf16", std::string("\xFF\xFE[\0O\0]\0", 8), "it is not text", {}},
        {"ControlCharacter", "[Options]\nBump=4\x01\n", "it is not text", {}},
    };
    const QTemporaryDir dir;
    const std::string file = dir.path().toStdString() + "/Kestrune.ini";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const app::SettingsFileRead read = app::ReadSettingsText(c.bytes);
        EXPECT_EQ(read.fault, c.fault);
        EXPECT_EQ(read.linesNotKept, c.linesNotKept);
        if (!c.fault.empty()) {
            EXPECT_EQ(read.settings, app::StoredSettings{});
            continue;
        }
        testing_support::WriteBytes(file, c.bytes);
        const QSettings qt(QString::fromStdString(file), QSettings::IniFormat);
        app::StoredSettings asQtReadsIt;
        for (const QString& key : qt.allKeys()) {
            const qsizetype slash = key.indexOf('/');
            (void)asQtReadsIt.Set(slash < 0 ? std::string() : key.left(slash).toStdString(),
                                  key.mid(slash + 1).toStdString(),
                                  qt.value(key).toString().toStdString());
        }
        EXPECT_EQ(read.settings.FileText(), asQtReadsIt.FileText());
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
