// Window places, the busy pointer and help.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "CMousePointer.h"
#include "CaseNames.h"
#include "Error.h"
#include "FileDialog.h"
#include "MData.h"
#include "MLibGUI.h"
#include "MLibHelp.h"
#include "SettingsStore.h"
#include "TempFolder.h"
#include "TestFiles.h"

namespace {

using testing_support::PrintTo;

class FormPositionTest : public ::testing::Test {
protected:
    void SetUp() override { app::SetSettingsFolder(folder_.Path()); }
    void TearDown() override { app::SetSettingsFolder({}); }
    testing_support::TempFolder folder_;
    const app::FormPlacement design_{0.0f, 0.0f, 3000.0f, 2000.0f};
};

TEST_F(FormPositionTest, FirstRunCentresTheDesignSizeThenAppliesTheDefaultSize) {
    const app::FormPlacement main =
        app::RestoredPlacement("frmMain", design_, 15000.0f, 12000.0f, 8000, 6000);
    EXPECT_EQ(main.left, 6000.0f);
    EXPECT_EQ(main.top, 5000.0f);
    EXPECT_EQ(main.width, 8000.0f);
    EXPECT_EQ(main.height, 6000.0f);
    const app::FormPlacement dialog =
        app::RestoredPlacement("frmOptions", design_, 15000.0f, 12000.0f, -1, -1);
    EXPECT_EQ(dialog.width, 3000.0f);
    EXPECT_EQ(dialog.height, 2000.0f);
}

TEST_F(FormPositionTest, StoredPlaceIsClampedAndDialogSizesAreNeverRestored) {
    app::SavePlacement("frmOptions", {-500.0f, 300.0f, 4500.0f, 3300.0f}, false, false);
    EXPECT_EQ(app::GetSetting("frmOptions", "Width", ""), "0");
    EXPECT_EQ(app::GetSetting("frmOptions", "Left", ""), "-500");
    const app::FormPlacement dialog =
        app::RestoredPlacement("frmOptions", design_, 15000.0f, 12000.0f, -1, -1);
    EXPECT_EQ(dialog.left, 0.0f);
    EXPECT_EQ(dialog.top, 300.0f);
    EXPECT_EQ(dialog.width, 3000.0f);
}

TEST_F(FormPositionTest, MaximisedWindowKeepsItsPreviousPlace) {
    app::SavePlacement("frmMain", {150.0f, 300.0f, 9000.0f, 7500.0f}, true, false);
    app::SavePlacement("frmMain", {0.0f, 0.0f, 19200.0f, 14400.0f}, true, true);
    const app::FormPlacement main =
        app::RestoredPlacement("frmMain", design_, 15000.0f, 12000.0f, 8000, 6000);
    EXPECT_EQ(main.left, 150.0f);
    EXPECT_EQ(main.width, 9000.0f);
    EXPECT_EQ(main.height, 7500.0f);
}

// A damaged settings file must not stop every start with "Type mismatch": a stored value
// that is no usable position is taken as absent.
struct DamagedPlaceCase {
    const char* name;
    const char* key;
    const char* stored;
};

class DamagedPlaceTest : public FormPositionTest,
                         public ::testing::WithParamInterface<DamagedPlaceCase> {};

TEST_P(DamagedPlaceTest, IsTakenAsAbsent) {
    const app::FormPlacement fresh =
        app::RestoredPlacement("frmMain", design_, 15000.0f, 12000.0f, 8000, 6000);
    app::SaveSetting("frmMain", GetParam().key, GetParam().stored);
    const app::FormPlacement restored =
        app::RestoredPlacement("frmMain", design_, 15000.0f, 12000.0f, 8000, 6000);
    EXPECT_EQ(restored.left, fresh.left);
    EXPECT_EQ(restored.top, fresh.top);
    EXPECT_EQ(restored.width, fresh.width);
    EXPECT_EQ(restored.height, fresh.height);
}

INSTANTIATE_TEST_SUITE_P(
    Values, DamagedPlaceTest,
    ::testing::Values(DamagedPlaceCase{"Words", "Left", "left edge"},
                      DamagedPlaceCase{"Letters", "Left", "abc"},
                      DamagedPlaceCase{"NotANumber", "Top", "nan"},
                      DamagedPlaceCase{"Infinite", "Top", "-inf"},
                      DamagedPlaceCase{"FarBeyondTheScreen", "Left", "1e30"},
                      DamagedPlaceCase{"BeyondSinglePrecision", "Width", "1e39"},
                      DamagedPlaceCase{"NumberWithGarbage", "Height", "12abc"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CMousePointer, NestedGuardsPutThePointerBackAsItWas) {
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    {
        app::CMousePointer outer;
        outer.SetPointer(app::kPointerHourglass);
        {
            app::CMousePointer inner;
            inner.SetPointer(app::kPointerHourglass);
            inner.SetPointer(app::kPointerHourglass);
            ASSERT_NE(QApplication::overrideCursor(), nullptr);
            EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        }
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        app::CMousePointer unused;
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(Help, OpensTheTopicPageAndShowsNothingForAMissingOne) {
    testing_support::TempFolder folder;
    QFile page(QString::fromStdString(folder / "224.html"));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<html><body><h1>Suspension Properties</h1></body></html>");
    page.close();
    QWidget owner;
    app::SetHelpFile(folder.Path(), true);
    app::ShowHelpTopic(&owner, 999);
    EXPECT_EQ(app::HelpWindow(), nullptr);
    app::ShowHelpContents(&owner);  // no contents page here either
    EXPECT_EQ(app::HelpWindow(), nullptr);
    app::ShowHelpTopic(&owner, 224);
    ASSERT_NE(app::HelpWindow(), nullptr);
    EXPECT_TRUE(app::HelpWindow()->isVisible());
    EXPECT_EQ(app::HelpTopicPath(224), folder / "224.html");
    app::SetHelpFile({}, true);
}

// The program finds its pages in the help folder beside it: there each page must be the
// one of the sources, also after a page alone was edited.
TEST(Help, EveryTopicTheProgramCallsHasAPageBesideTheProgram) {
    const std::string installed =
        std::filesystem::path(BRENVEX_PATH).parent_path().string() + "/help/";
    for (const char* page : {"index", "221", "222", "223", "224", "233", "253"}) {
        const std::string source = std::string(KESTRUNE_SOURCE_DIR) + "/help/" + page + ".html";
        ASSERT_TRUE(QFile::exists(QString::fromStdString(source))) << page;
        EXPECT_EQ(testing_support::FileBytes(installed + page + ".html"),
                  testing_support::FileBytes(source))
            << page;
    }
}

// Where the help window opens: its frame beside its owner's, wholly on the area.
struct HelpPlaceCase {
    const char* name;
    QRect ownerFrame;  // empty: no owner
    QRect available;
    QRect expected;  // the help window's inner geometry
};

const QSize kHelpSize(560, 480);
const QMargins kHelpFrame(4, 24, 4, 4);  // a frame of 568 x 508 around it
const QRect kArea(0, 0, 1280, 1000);

class HelpPlaceTest : public ::testing::TestWithParam<HelpPlaceCase> {};

TEST_P(HelpPlaceTest, TheWholeFrameStandsOnTheAreaBesideTheOwner) {
    const HelpPlaceCase& c = GetParam();
    const QRect place = app::HelpWindowPlace(c.ownerFrame, kHelpSize, kHelpFrame, c.available);
    EXPECT_EQ(place, c.expected);
    EXPECT_TRUE(c.available.contains(place.marginsAdded(kHelpFrame)));
}

INSTANTIATE_TEST_SUITE_P(
    Help, HelpPlaceTest,
    ::testing::Values(
        HelpPlaceCase{"RightOfTheOwner", {100, 100, 400, 300}, kArea, {504, 124, 560, 480}},
        HelpPlaceCase{
            "LeftOfAnOwnerAtTheRightEdge", {800, 200, 480, 300}, kArea, {236, 224, 560, 480}},
        HelpPlaceCase{"BelowAWideOwner", {300, 100, 800, 300}, kArea, {304, 424, 560, 480}},
        HelpPlaceCase{
            "AboveAWideOwnerAtTheBottom", {400, 700, 880, 300}, kArea, {404, 216, 560, 480}},
        HelpPlaceCase{"RaisedOffTheBottomEdge", {100, 800, 400, 150}, kArea, {504, 516, 560, 480}},
        HelpPlaceCase{"LoweredOffTheTopEdge", {-300, -50, 400, 300}, kArea, {104, 24, 560, 480}},
        // No room for the whole window: narrowed or shortened to the room beside the owner
        // where it keeps most of itself, else over the owner where it covers least.
        HelpPlaceCase{"NarrowedBesideACentredDialog",
                      {475, 310, 332, 300},
                      {0, 0, 1280, 900},
                      {4, 334, 467, 480}},
        HelpPlaceCase{
            "ShortenedBelowOnASmallArea", {0, 0, 200, 100}, {0, 0, 640, 480}, {4, 124, 560, 352}},
        HelpPlaceCase{
            "OverAnOwnerFillingTheArea", {100, 100, 1080, 800}, kArea, {104, 516, 560, 480}},
        // As much room left as right: over the left, away from the buttons.
        HelpPlaceCase{"OverTheLeftOfADialogWithLittleRoomBeside",
                      {327, 236, 626, 429},
                      {0, 0, 1280, 900},
                      {4, 260, 560, 480}},
        HelpPlaceCase{"CentredWithoutAnOwner", {}, kArea, {360, 270, 560, 480}}),
    [](const auto& info) { return std::string(info.param.name); });

// The help window among the program's windows, on the platform's screen.
class HelpWindowTest : public ::testing::Test {
protected:
    void SetUp() override { app::SetHelpFile(std::string(KESTRUNE_SOURCE_DIR) + "/help", true); }
    void TearDown() override {
        delete app::HelpWindow();
        app::SetHelpFile({}, true);
    }
};

// From a window in either corner of the area the help window opens beside it, frame and
// all on the area. Open already, beside a window in the other corner and at a size the
// user gave it, it comes over beside the window that asks, at that size.
TEST_F(HelpWindowTest, OpensBesideItsOwnerWhollyOnTheAvailableArea) {
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize userSize(400, 300);
    const auto placeInCorner = [&available](QWidget& window, bool topLeft) {
        window.resize(300, 200);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.move(topLeft ? available.topLeft()
                            : available.bottomRight() - window.frameGeometry().bottomRight() +
                                  window.pos());
    };
    for (const bool topLeft : {true, false}) {
        for (const bool openAlready : {false, true}) {
            SCOPED_TRACE(
                testing::Message()
                << (topLeft ? "owner in the top left corner" : "owner in the bottom right corner")
                << (openAlready ? ", help open beside the other corner" : ""));
            QWidget other;
            if (openAlready) {
                placeInCorner(other, !topLeft);
                app::ShowHelpContents(&other);
                ASSERT_TRUE(QTest::qWaitForWindowExposed(app::HelpWindow()));
                app::HelpWindow()->resize(userSize);
            }
            QWidget owner;
            placeInCorner(owner, topLeft);
            app::ShowHelpTopic(&owner, 224);
            QWidget* help = app::HelpWindow();
            ASSERT_NE(help, nullptr);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(help));
            ASSERT_NE(help->frameGeometry(), help->geometry())
                << "the platform gives the window no frame";
            EXPECT_TRUE(available.contains(help->frameGeometry()));
            EXPECT_FALSE(help->frameGeometry().intersects(owner.frameGeometry()));
            if (openAlready) {
                EXPECT_EQ(help->size(), userSize);
            }
            delete help;
        }
    }
}

// A window that asked and goes: closed by the user, or deleted without ever showing.
TEST_F(HelpWindowTest, GoesBackToTheWindowThatHadItBeforeAndGoesWithTheLast) {
    auto first = std::make_unique<QWidget>();
    QWidget second;
    second.show();
    app::ShowHelpContents(first.get());
    const QPointer<QWidget> help = app::HelpWindow();
    app::ShowHelpTopic(&second, 253);
    ASSERT_EQ(app::HelpWindow(), help.data());
    EXPECT_EQ(app::HelpOwner(), &second);
    EXPECT_EQ(help->parentWidget(), nullptr);
    second.close();
    ASSERT_FALSE(help.isNull());
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(app::HelpOwner(), first.get());
    first.reset();
    EXPECT_TRUE(help.isNull());
}

// Qt's own file dialog as the program shows it, in a folder of the test's. Qt's dialog
// keeps its column widths in a settings file of its own, here one of the test's, so that no
// other run's widths stand in for the program's; the sizes the run's dialogs took are
// forgotten, so that the first one opens as a run's first does.
class FileDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QString::fromStdString(folder_ / "settings"));
        app::ForgetFileDialogSizes();
        previous_ = app::SetFileDialogPresenter(nullptr);
    }
    void TearDown() override {
        app::SetFileDialogPresenter(previous_);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, qtSettings_);
    }

    // Opens the file dialog of the mode on the folder with the filter, and hands it to
    // `deal` once it shows; a dialog `deal` leaves open, as a failed check does, is
    // cancelled. The chosen path, empty when cancelled.
    static std::string Open(app::EFileDialogMode mode, const std::string& folder,
                            const std::string& filter,
                            const std::function<void(QFileDialog& dialog)>& deal,
                            const app::WrittenPath& writtenPath = {}) {
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (dialog != nullptr && dialog->isVisible()) {
                poll.stop();
                deal(*dialog);
                if (dialog->isVisible()) {
                    dialog->reject();
                }
            }
        });
        poll.start();
        std::string path;
        std::string title;
        std::string extension;
        std::int32_t filterIndex = 1;
        if (!app::GetFileName(nullptr, mode, filter, folder, path, title, extension, true,
                              filterIndex, writtenPath)) {
            return {};
        }
        return path;
    }

    // Whether the list shows at least that many files, every column after the name as wide
    // as its widest text.
    static bool WholeColumns(const QTreeView& list, int files) {
        if (list.model()->rowCount(list.rootIndex()) < files) {
            return false;
        }
        const QHeaderView& header = *list.header();
        const QAbstractItemView& rows = list;
        for (int c = 1; c < header.count(); ++c) {
            if (header.sectionSize(c) < rows.sizeHintForColumn(c)) {
                return false;
            }
        }
        return true;
    }

    testing_support::TempFolder folder_;

private:
    const QString qtSettings_ =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    app::FileDialogPresenter previous_;
};

// On a folder of data files: every column as wide as its widest text, the dialog wide
// enough for them all; a size the user gives one is the next one's.
TEST_F(FileDialogTest, ShowsWholeColumnsAndKeepsTheSizeTheUserGaveIt) {
    for (const char* name : {"FrontDoubleWishbone.kgv", "FrontPushrodRocker.kgv",
                             "RearDoubleWishboneDriveshaft.kgv"}) {
        testing_support::WriteBytes(folder_ / name, std::string(909, 'x') + "\r\n");
    }
    const QSize userSize(760, 420);
    std::vector<QSize> opened;
    const auto deal = [&](QFileDialog& dialog) {
        QTreeView* list = dialog.findChild<QTreeView*>("treeView");
        ASSERT_NE(list, nullptr) << "not Qt's own dialog";
        EXPECT_TRUE(QTest::qWaitFor([list] { return WholeColumns(*list, 3); }, 5000))
            << "open " << opened.size() + 1;
        if (opened.empty()) {
            EXPECT_LE(list->header()->length(), list->viewport()->width())
                << "the list scrolls sideways";
        }
        opened.push_back(dialog.size());
        dialog.resize(userSize);
        dialog.reject();
    };
    for (int run = 0; run < 2; ++run) {
        EXPECT_EQ(Open(app::fdmOpen, folder_.Path(), "KGV files (*.kgv)|*.kgv", deal), "");
    }
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1], userSize);
}

// The user narrows the dialog, then goes to a folder whose file types need wider columns
// than that leaves: the list scrolls sideways, but the dialog keeps the user's width, and
// the next one opens at it.
TEST_F(FileDialogTest, KeepsTheSizeTheUserGivesItFromTheMomentItIsGiven) {
    std::filesystem::create_directory(folder_ / "corners");
    std::filesystem::create_directory(folder_ / "reports");
    for (const char* name : {"FrontDoubleWishbone.kgv", "FrontPushrodRocker.kgv",
                             "RearDoubleWishboneDriveshaft.kgv"}) {
        testing_support::WriteBytes(folder_ / "corners/" + name, std::string(909, 'x') + "\r\n");
    }
    for (const char* name : {"FrontDoubleWishbone.suspensionkinematicsreport",
                             "RearDoubleWishboneDriveshaft.suspensionkinematicsbackup"}) {
        testing_support::WriteBytes(folder_ / "reports/" + name, std::string(909, 'x') + "\r\n");
    }
    const QString reports = QString::fromStdString(folder_ / "reports");
    const int userWidth = 560;
    // Width and height, as GoogleTest prints them.
    using Size = std::pair<int, int>;
    const auto sizeOf = [](const QWidget& w) { return Size{w.width(), w.height()}; };
    Size userSize;
    std::vector<Size> opened;    // as each dialog shows
    std::vector<Size> reported;  // once the reports folder is listed
    bool loaded = false;
    const auto deal = [&](QFileDialog& dialog) {
        opened.push_back(sizeOf(dialog));
        QTreeView* list = dialog.findChild<QTreeView*>("treeView");
        auto* files = dialog.findChild<QFileSystemModel*>();
        ASSERT_NE(list, nullptr) << "not Qt's own dialog";
        ASSERT_NE(files, nullptr);
        loaded = false;
        QObject::connect(files, &QFileSystemModel::directoryLoaded, &dialog,
                         [&](const QString& path) { loaded = loaded || path == reports; });
        const auto whole = [list] { return WholeColumns(*list, 2); };
        EXPECT_TRUE(QTest::qWaitFor(whole, 5000)) << "open " << opened.size();
        if (opened.size() == 1) {
            ASSERT_GT(dialog.width(), userWidth);
            dialog.resize(userWidth, dialog.height());
            userSize = sizeOf(dialog);
            dialog.setDirectory(reports);
            EXPECT_TRUE(QTest::qWaitFor([&] { return loaded; }, 5000));
            EXPECT_TRUE(QTest::qWaitFor(whole, 5000));
        }
        EXPECT_GT(list->header()->length(), list->viewport()->width())
            << "the list does not scroll sideways";
        reported.push_back(sizeOf(dialog));
        dialog.reject();
    };
    for (const char* start : {"corners", "reports"}) {
        EXPECT_EQ(Open(app::fdmOpen, folder_ / start, "All files (*.*)|*.*", deal), "");
    }
    ASSERT_EQ(opened.size(), 2u);
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_EQ(reported[0], userSize);
    EXPECT_EQ(opened[1], userSize);
    EXPECT_EQ(reported[1], userSize);
}

enum class Answer { Yes, No, Escape };

// Save As in a folder of the files named ("/" ending a folder's name): the name typed, the
// file the question is about (none: no question) and its answer, and the folder the dialog
// shows when it stays open (none: it gives the path typed).
struct SaveCase {
    const char* name;
    std::vector<std::string> files;
    const char* typed;
    const char* askedAbout;
    Answer answer;
    const char* shownFolder;
};

// The question before replacing a file is about the data file that the name typed writes,
// and a No keeps the dialog open on the folder as it was; a folder typed is gone into.
TEST_F(FileDialogTest, SaveAsksAboutTheDataFileItWritesAndStaysOpenOnNo) {
    const SaveCase cases[] = {
        {"No for a name without ending", {"keep.KGV"}, "keep", "keep.KGV", Answer::No, "."},
        {"Escape for another ending",
         {"keep.KGV", "keep.txt"},
         "keep.txt",
         "keep.KGV",
         Answer::Escape,
         "."},
        {"Yes for a name without ending", {"keep.KGV"}, "keep", "keep.KGV", Answer::Yes, ""},
        {"Yes for another ending there too",
         {"keep.KGV", "keep.txt"},
         "keep.txt",
         "keep.KGV",
         Answer::Yes,
         ""},
        {"a lower-case ending there", {"lower.kgv"}, "lower", "lower.kgv", Answer::Yes, ""},
        {"only the name typed there", {"keep.txt"}, "keep.txt", "", Answer::No, ""},
        {"a folder beside a data file of its name",
         {"corners/", "corners.KGV"},
         "corners",
         "",
         Answer::No,
         "corners"},
        {"the folder above", {"keep.KGV"}, "..", "", Answer::No, ".."},
        {"a folder where the data file would be", {"box.KGV/"}, "box", "", Answer::No, ""},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const SaveCase& c = cases[i];
        SCOPED_TRACE(c.name);
        const std::string folder = folder_ / std::to_string(i);
        std::filesystem::create_directory(folder);
        for (const std::string& file : c.files) {
            if (file.back() == '/') {
                std::filesystem::create_directory(folder + "/" + file);
            } else {
                testing_support::WriteBytes(folder + "/" + file, "design " + file + "\r\n");
            }
        }
        std::vector<std::string> asked;
        std::string shown;
        const auto deal = [&](QFileDialog& dialog) {
            auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
            auto* buttons = dialog.findChild<QDialogButtonBox*>("buttonBox");
            ASSERT_NE(name, nullptr) << "not Qt's own dialog";
            ASSERT_NE(buttons, nullptr);
            QPushButton* save = nullptr;
            for (QAbstractButton* button : buttons->buttons()) {
                if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole) {
                    save = qobject_cast<QPushButton*>(button);
                }
            }
            ASSERT_NE(save, nullptr);
            QTimer poll;
            poll.setInterval(20);
            QObject::connect(&poll, &QTimer::timeout, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (box == nullptr || !box->isVisible()) {
                    return;
                }
                asked.push_back(box->windowTitle().toStdString() + ": " +
                                box->text().toStdString());
                EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
                if (c.answer == Answer::Escape) {
                    QTest::keyClick(box, Qt::Key_Escape);
                } else {
                    box->button(c.answer == Answer::Yes ? QMessageBox::Yes : QMessageBox::No)
                        ->click();
                }
            });
            poll.start();
            name->setText(c.typed);
            save->click();
            if (dialog.isVisible()) {
                const QDir start(QString::fromStdString(folder));
                shown = QDir::cleanPath(start.relativeFilePath(dialog.directory().path()))
                            .toStdString();
            }
        };
        const std::string path =
            Open(app::fdmSave, folder, "KGV files (*.kgv)|*.kgv| All files (*.*)|*.*", deal,
                 app::DataFileSavePath);
        const std::vector<std::string> question =
            *c.askedAbout == '\0'
                ? std::vector<std::string>{}
                : std::vector<std::string>{"Save: " + std::string(c.askedAbout) +
                                           " already exists.\nDo you want to replace it?"};
        EXPECT_EQ(asked, question);
        EXPECT_EQ(path, *c.shownFolder == '\0' ? folder + "/" + c.typed : "");
        EXPECT_EQ(shown, c.shownFolder);
        for (const std::string& file : c.files) {
            if (file.back() != '/') {
                EXPECT_EQ(testing_support::FileBytes(folder + "/" + file),
                          "design " + file + "\r\n");
            }
        }
    }
}

}  // namespace
