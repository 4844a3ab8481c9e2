// The widget-free rules behind the file commands: caption, recent files,
// file-dialog filters and the grid clipboard.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBrush>
#include <QClipboard>
#include <QDir>
#include <QFontMetrics>
#include <QHeaderView>
#include <QRect>
#include <QStringList>
#include <QTableView>
#include <QTableWidget>
#include <cstdio>

#include "CMRUFileList.h"
#include "FileDialog.h"
#include "FormCaption.h"
#include "GridClipboard.h"
#include "MessageCapture.h"
#include "ResultGridModel.h"
#include "ResultTable.h"
#include "SettingsStore.h"
#include "TempFolder.h"
#include "TextTable.h"

namespace {

// An empty path leaves the version alone, whatever the view number. Otherwise the folder goes,
// with either kind of separator, and only the last extension: corner.v2.kgv becomes corner.v2. The
// view number picks the text in brackets, and 0 and 13 have none, which leaves the brackets empty.
TEST(FormCaption, NamesTheFileAndTheViewOnceAFileIsKnown) {
    EXPECT_EQ(app::FormCaption("5.4.5", "", 8), "Kestrune 5.4.5");
    EXPECT_EQ(app::FormCaption("5.4.5", "/data/corner.kgv", 8),
              "Kestrune 5.4.5 - corner - [Bump & Droop Coordinates]");
    EXPECT_EQ(app::FormCaption("5.4.5", "C:\\data\\corner.v2.kgv", 15),
              "Kestrune 5.4.5 - corner.v2 - [3d View]");
    EXPECT_EQ(app::FormCaption("5.4.5", "/data/corner.kgv", 0), "Kestrune 5.4.5 - corner - []");
    EXPECT_EQ(app::FormCaption("5.4.5", "/data/corner.kgv", 13), "Kestrune 5.4.5 - corner - []");
    EXPECT_EQ(app::VersionText(5, 4, 5), "5.4.5");
}

// A path of 32 characters is shown whole. A longer one loses its leading part, cut at a separator
// so that no folder name is split: the last path here goes from 49 characters to the 26 of
// /suspension/front/test.kgv, behind three dots. The number after the ampersand is the entry's
// place in the menu and its mnemonic key.
TEST(RecentFileCaption, ShortensLongPathsToTheirLastFolders) {
    EXPECT_EQ(
        app::RecentFileCaption(1, "C:\\Projects\\Suspension\\Front\\Test\\corner-front-left.kgv"),
        "&1  ...\\Front\\Test\\corner-front-left.kgv");
    const std::string name34 = "a-thirty-four-character-name-x.kgv";
    // This name is longer than 32 characters by itself, yet it is kept complete along with its
    // folders, and only the drive gives way to the dots. The size is asserted so that an edit of
    // the text cannot quietly move the case off its length.
    ASSERT_EQ(name34.size(), 34u);
    EXPECT_EQ(app::RecentFileCaption(2, "C:\\Data\\Corners\\" + name34),
              "&2  ...\\Data\\Corners\\" + name34);
    const std::string exactly32 = "/home/eng/corners/front-left.kgv";
    ASSERT_EQ(exactly32.size(), 32u);
    EXPECT_EQ(app::RecentFileCaption(3, exactly32), "&3  " + exactly32);
    EXPECT_EQ(app::RecentFileCaption(4, "/home/engineer/projects/suspension/front/test.kgv"),
              "&4  .../suspension/front/test.kgv");
}

// The settings go to a temporary folder that each test gets anew, so no test sees another's list.
// TearDown resets the folder before folder_ is destroyed, because a fixture's members outlive its
// TearDown.
class RecentFilesTest : public ::testing::Test {
protected:
    void SetUp() override { app::SetSettingsFolder(folder_.Path()); }
    void TearDown() override { app::SetSettingsFolder({}); }
    // The files a list of the next start reads from the store, most recent first.
    static std::vector<std::string> FilesOfTheNextStart() {
        app::CMRUFileList next;
        next.Initialise(4, "");
        std::vector<std::string> files;
        // Entries are numbered from 1, as in the menu, so the loop includes FileCount itself.
        for (std::int32_t i = 1; i <= next.FileCount(); ++i) {
            files.push_back(next.File(i));
        }
        return files;
    }
    testing_support::TempFolder folder_;
};

TEST_F(RecentFilesTest, MovesFilesUpDropsTheOldestAndComparesPathsExactly) {
    app::CMRUFileList list;
    list.Initialise(4, "");
    EXPECT_EQ(list.FileCount(), 0);
    for (const char* path : {"/d/1.kgv", "/d/2.kgv", "/d/3.kgv", "/d/4.kgv"}) {
        list.AddFile(path);
    }
    // The four files stand as 4, 3, 2, 1. Adding 2 again moves it up without a second entry,
    // giving 2, 4, 3, 1, so the next new file pushes out 1 and not 2.
    list.AddFile("/d/2.kgv");
    EXPECT_EQ(list.File(1), "/d/2.kgv");
    EXPECT_EQ(list.File(2), "/d/4.kgv");
    EXPECT_EQ(list.File(3), "/d/3.kgv");
    EXPECT_EQ(list.File(4), "/d/1.kgv");
    list.AddFile("/d/5.kgv");
    EXPECT_EQ(list.FileCount(), 4);
    EXPECT_EQ(list.File(4), "/d/3.kgv");  // 1.kgv dropped
    // Another letter case is another file on Linux.
    list.AddFile("/d/5.KGV");
    EXPECT_EQ(list.File(1), "/d/5.KGV");
    EXPECT_EQ(list.File(2), "/d/5.kgv");
    // An empty path is ignored. Numbers outside the list are allowed in queries: 5 gives an empty
    // text and 0 is reported as not existing.
    list.AddFile("");
    EXPECT_EQ(list.File(1), "/d/5.KGV");
    EXPECT_EQ(list.File(5), "");
    EXPECT_FALSE(list.FileExists(0));
}

// One stored list and the calls ListFiles must make for it, in order. The index is the entry's own
// number and not a running count of the calls.
struct ListedCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> stored;   // key and value in "MRU"
    std::vector<std::pair<std::int32_t, std::string>> listed;  // index and caption
};

// In the third case Count is 3 but File2 is missing: the menu gets entries 1 and 3, and the
// caption keeps the &3.
const ListedCase kListedCases[] = {
    {"no files", {}, {}},
    {"every entry in order",
     {{"Count", "2"}, {"File1", "/d/b.kgv"}, {"File2", "/d/a.kgv"}},
     {{1, "&1  /d/b.kgv"}, {2, "&2  /d/a.kgv"}}},
    {"an empty entry keeps its number free",
     {{"Count", "3"}, {"File1", "/d/a.kgv"}, {"File3", "/d/c.kgv"}},
     {{1, "&1  /d/a.kgv"}, {3, "&3  /d/c.kgv"}}},
    {"a long path shortened",
     {{"Count", "1"}, {"File1", "/home/engineer/projects/suspension/front/test.kgv"}},
     {{1, "&1  .../suspension/front/test.kgv"}}},
};

TEST_F(RecentFilesTest, ListFilesHandsEachEntryToTheMenuWithItsCaption) {
    for (const ListedCase& test : kListedCases) {
        SCOPED_TRACE(test.name);
        // Every case needs a store of its own. With a shared one, the File2 written by the second
        // case would fill the gap that the third case is about.
        const testing_support::TempFolder store;
        app::SetSettingsFolder(store.Path());
        for (const auto& [key, value] : test.stored) {
            app::SaveSetting("MRU", key, value);
        }
        app::CMRUFileList list;
        // The list reads the store here, so the entries have to be saved before this call.
        list.Initialise(4, "");
        std::vector<std::pair<std::int32_t, std::string>> listed;
        list.ListFiles([&listed](std::int32_t index, const std::string& caption) {
            listed.emplace_back(index, caption);
        });
        EXPECT_EQ(listed, test.listed);
    }
}

// The list that saves goes out of scope before the next one is read, so what comes back can only
// have come through the store.
TEST_F(RecentFilesTest, AreWrittenWhenReleasedAndReadBackAtTheNextStart) {
    {
        app::CMRUFileList list;
        list.Initialise(4, "");
        list.AddFile("/d/a.kgv");
        list.AddFile("/d/b.kgv");
        list.SaveToRegistry();
    }
    EXPECT_EQ(app::GetSetting("MRU", "MaxCount", ""), "4");
    app::CMRUFileList next;
    next.Initialise(4, "");
    EXPECT_EQ(next.FileCount(), 2);
    EXPECT_EQ(next.File(1), "/d/b.kgv");
    EXPECT_EQ(next.MenuCaption(2), "&2  /d/a.kgv");
    // A count changed by hand beyond the list's size shows at most its size.
    app::SaveSetting("MRU", "Count", "9");
    app::CMRUFileList edited;
    edited.Initialise(4, "");
    EXPECT_EQ(edited.FileCount(), 4);
    app::SaveSetting("MRU", "Count", "many");
    app::CMRUFileList unreadable;
    unreadable.Initialise(4, "");
    EXPECT_EQ(unreadable.FileCount(), 0);
}

// An empty entry (a store edited by hand) is closed up when the list is saved: every file
// after it stays under the count, and no entry of the list is left beyond it.
TEST_F(RecentFilesTest, AnEmptyEntryClosesUpWhenSaved) {
    const std::pair<const char*, const char*> stored[] = {
        {"Count", "4"}, {"File1", "/d/a.kgv"}, {"File3", "/d/c.kgv"}, {"File4", "/d/d.kgv"}};
    for (const auto& [key, value] : stored) {
        app::SaveSetting("MRU", key, value);
    }
    {
        app::CMRUFileList list;
        list.Initialise(4, "");
        // No file is added before saving, so the save alone does the closing up: a, a gap, c and d
        // are written as File1 to File3 with a count of 3.
        list.SaveToRegistry();
    }
    EXPECT_EQ(app::GetSetting("MRU", "Count", ""), "3");
    // HasSetting tells a removed key from one that was merely emptied. The old File4 has to go,
    // since d now stands under File3.
    EXPECT_FALSE(app::HasSetting("MRU", "File4"));
    EXPECT_EQ(FilesOfTheNextStart(),
              (std::vector<std::string>{"/d/a.kgv", "/d/c.kgv", "/d/d.kgv"}));
}

// Two runs' lists of one store: the one that saves last puts its files, in the order it
// opened them, on top of what the other saved meanwhile; a file both opened is listed once.
TEST_F(RecentFilesTest, ALaterSaveKeepsWhatAnotherRunSavedMeanwhile) {
    // Both lists are read from the empty store before either saves, so the second cannot know of
    // a.kgv until it looks at the store again while saving.
    app::CMRUFileList first;
    first.Initialise(4, "");
    app::CMRUFileList second;
    second.Initialise(4, "");
    first.AddFile("/d/a.kgv");
    first.AddFile("/d/shared.kgv");
    second.AddFile("/d/shared.kgv");
    second.AddFile("/d/b.kgv");
    second.AddFile("/d/c.kgv");
    first.SaveToRegistry();
    // The second list holds c, b, shared and the store holds shared, a. The list's own files come
    // first, then those of the store it does not have yet: c, b, shared, a, which just fills the
    // four places.
    second.SaveToRegistry();

    EXPECT_EQ(FilesOfTheNextStart(),
              (std::vector<std::string>{"/d/c.kgv", "/d/b.kgv", "/d/shared.kgv", "/d/a.kgv"}));
    // What a list shows is its own run's, whatever the store holds now.
    EXPECT_EQ(first.File(1), "/d/shared.kgv");
    EXPECT_EQ(first.FileCount(), 2);
}

// The input is pairs of description and patterns parted by bars. Blanks around a description are
// dropped, its own parentheses are replaced by the Qt pattern list, and a description without any
// gets one added. Semicolons become blanks, and each pattern is followed by its upper-case form.
// The pattern *.* turns into a single star, because it would miss names without a dot.
TEST(FileDialogFilters, MapToQtFiltersAndTheTitleToItsExtension) {
    EXPECT_EQ(app::QtFilters("KGV files (*.kgv)|*.kgv| All files (*.*)|*.*"),
              (std::vector<std::string>{"KGV files (*.kgv *.KGV)", "All files (*)"}));
    EXPECT_EQ(app::QtFilters("*.dxf|*.dxf"), (std::vector<std::string>{"*.dxf (*.dxf *.DXF)"}));
    EXPECT_EQ(app::QtFilters("Text (*.txt;*.csv)|*.txt;*.csv"),
              (std::vector<std::string>{"Text (*.txt *.TXT *.csv *.CSV)"}));
    // The extension starts after the last dot, and a title without a dot has none.
    EXPECT_EQ(app::TitleExtension("a.b.kgv"), "kgv");
    EXPECT_EQ(app::TitleExtension("corner"), "");
}

TEST(GetFileName, HandsBackPathTitleExtensionAndFilterOrNothingOnCancel) {
    app::FileDialogRequest seen;
    app::FileDialogAnswer answer{"/data/front.corner.svr", 2};
    // The presenter stands in for the dialog, so nothing waits for a user. It is shared by the
    // whole program and is put back at the end; the checks between are EXPECTs, which do not leave
    // the test early and skip that.
    const auto previous =
        app::SetFileDialogPresenter([&](QWidget*, const app::FileDialogRequest& request) {
            seen = request;
            return answer;
        });
    // The name works both ways: it goes in as the proposal and comes out as the chosen title. Path
    // and extension start with a marker text, so a value that was not written shows up.
    std::string path = "unchanged", name = "proposed", ext = "unchanged";
    std::int32_t index = 0;
    EXPECT_TRUE(app::GetFileName(nullptr, app::fdmSaveAs, "A (*.svr)|*.svr|B (*.svr)|*.svr",
                                 "/data/", path, name, ext, false, index));
    EXPECT_EQ(seen.title, "Save As");
    EXPECT_EQ(seen.fileName, "proposed");
    EXPECT_EQ(seen.initialFolder, "/data/");
    EXPECT_EQ(path, "/data/front.corner.svr");
    EXPECT_EQ(name, "front.corner.svr");
    EXPECT_EQ(ext, "svr");
    EXPECT_EQ(index, 2);
    // The presenter holds the answer by reference, so emptying it here turns the next call into a
    // cancel. That call must return false and leave the path and the filter index as they were.
    answer = {};
    path = "unchanged";
    EXPECT_FALSE(
        app::GetFileName(nullptr, app::fdmOpen, "*.kgv|*.kgv", "", path, name, ext, false, index));
    EXPECT_EQ(seen.title, "Open");
    EXPECT_EQ(path, "unchanged");
    EXPECT_EQ(index, 2);
    app::SetFileDialogPresenter(previous);
}

// The files a folder view shows for a Qt filter: the patterns in its last parentheses.
std::vector<std::string> FilesShown(const std::string& folder, const std::string& qtFilter) {
    const QString filter = QString::fromStdString(qtFilter);
    const qsizetype open = filter.lastIndexOf('(');
    // The length leaves out both parentheses. In "All files (*)" the bracket opens at 10 of 13
    // characters, so mid(11, 1) gives the star alone.
    const QStringList patterns =
        filter.mid(open + 1, filter.size() - open - 2).split(' ', Qt::SkipEmptyParts);
    std::vector<std::string> names;
    for (const QString& name :
         QDir(QString::fromStdString(folder)).entryList(patterns, QDir::Files, QDir::Name)) {
        names.push_back(name.toStdString());
    }
    return names;
}

TEST(FileDialogFilters, AllFilesShowsEveryFileAndTheDataFilterEitherCase) {
    testing_support::TempFolder folder;
    // Only names matter, so empty files will do. The name corner has no dot and would be lost if
    // the second filter were still *.*.
    for (const char* name : {"FRONT.KGV", "corner", "notes.txt", "rear.kgv"}) {
        std::FILE* f = std::fopen((folder / name).c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fclose(f);
    }
    const std::vector<std::string> filters =
        app::QtFilters("KGV files (*.kgv)|*.kgv| All files (*.*)|*.*");
    // Fatal, because both filters are indexed below.
    ASSERT_EQ(filters.size(), 2u);
    EXPECT_EQ(FilesShown(folder.Path(), filters[0]),
              (std::vector<std::string>{"FRONT.KGV", "rear.kgv"}));
    // The sorting by name tells case apart, which puts FRONT.KGV before corner.
    EXPECT_EQ(FilesShown(folder.Path(), filters[1]),
              (std::vector<std::string>{"FRONT.KGV", "corner", "notes.txt", "rear.kgv"}));
}

// A points grid: a heading row and a label column.
app::ViewTable PointsGrid() {
    // One heading row and one label column leave nine free cells. Their values all differ, so a
    // paste that lands in a wrong cell cannot go unnoticed.
    app::ViewTable grid;
    grid.fixedRows = 1;
    grid.fixedCols = 1;
    grid.cells = {{"Point", "X", "Y", "Z"},
                  {"Upper wishbone outer", "1", "2", "3"},
                  {"Lower wishbone outer", "4", "5", "6"},
                  {"Track rod outer", "7", "8", "9"}};
    return grid;
}

// The same grid as the result table the window shows.
views::ResultTable ResultOf(const app::ViewTable& grid) {
    const int rows = static_cast<int>(grid.cells.size());
    // The width is taken from the first row, so all rows must be equally long. A grid without rows
    // gives 0 by 0 and its first row is not touched.
    const int cols = rows > 0 ? static_cast<int>(grid.cells[0].size()) : 0;
    views::ResultTable table(rows, cols, grid.fixedRows, grid.fixedCols);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            table.Text(r, c) = grid.cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
        }
    }
    return table;
}

TEST(GridPasteRule, CopyPastedBackLandsWhereItCameFrom) {
    app::ViewTable grid = PointsGrid();
    // The copy includes headings and labels. Pasting has to recognise both and skip them, or
    // "Point" would land in the first free cell. Tabs part the cells and a carriage return parts
    // the rows, with none after the last row.
    const std::string copied = app::GridClipText(grid);
    EXPECT_EQ(copied,
              "Point\tX\tY\tZ\rUpper wishbone outer\t1\t2\t3\rLower wishbone outer\t4\t5\t6\r"
              "Track rod outer\t7\t8\t9");
    app::PasteIntoGrid(grid, copied);
    EXPECT_EQ(grid.cells, PointsGrid().cells);
}

TEST(GridPasteRule, SpreadsheetRowsFillFromTheFirstFreeCellAndTheRestIsEmpty) {
    app::ViewTable grid = PointsGrid();
    // This text carries no headings, so its first value goes to row 1, column 1. The short first
    // row leaves its third cell empty, 60 and 70 fall beyond the last column and are dropped, and
    // the row without data is cleared. The line end after the last row does not count as a further
    // row.
    app::PasteIntoGrid(grid, "10\t20\r\n30\t40\t50\t60\t70\r\n");
    EXPECT_EQ(grid.cells[1], (std::vector<std::string>{"Upper wishbone outer", "10", "20", ""}));
    EXPECT_EQ(grid.cells[2], (std::vector<std::string>{"Lower wishbone outer", "30", "40", "50"}));
    EXPECT_EQ(grid.cells[3], (std::vector<std::string>{"Track rod outer", "", "", ""}));
    EXPECT_EQ(grid.cells[0], PointsGrid().cells[0]);
}

TEST(GridPasteRule, HeadingRowWithoutLabelsIsSkippedToo) {
    app::ViewTable grid = PointsGrid();
    // Here the heading row lacks the text over the label column, so it is one cell shorter than
    // the grid's and must still be recognised. Of the four data rows three fit, and the one
    // starting with 20 is dropped.
    app::PasteIntoGrid(grid, "X\tY\tZ\r11\t12\t13\r14\t15\t16\r17\t18\t19\r20\t21\t22");
    EXPECT_EQ(grid.cells[1], (std::vector<std::string>{"Upper wishbone outer", "11", "12", "13"}));
    EXPECT_EQ(grid.cells[3], (std::vector<std::string>{"Track rod outer", "17", "18", "19"}));
}

// ---------------------------------------------------------------------------------------
// The grid shows a table as the table says: the widget adds no look of its own and keeps
// nothing of the table before.

views::TextTable ChannelCells() {
    const std::vector<std::vector<std::string>> rows = {
        {"Wheel Travel", "Toe in at the tie rod end for each mm of lift", "Camber Angle"},
        {"mm", "mm", "deg"},
        {"-10.00", "1234.56", "1.20"},
        {"0.00", "1250.00", "0.00"},
        {"10.00", "1270.10", "-1.10"}};
    // A TextTable is sized by its highest indexes and not by counts: (4, 2) holds the five rows
    // and three columns filled below. A ResultTable takes counts.
    views::TextTable table(4, 2);
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 3; ++c) {
            table(r, c) = rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
        }
    }
    return table;
}

views::ResultTable ChannelGrid() {
    // Two heading rows and three data rows, by one label column and two data columns, which
    // together match the 5 by 3 cells. Widths are in twips. Shading starts at row 2 and takes
    // every other row, so 2 and 4 are grey and 3 stays white.
    views::ResultTable grid = views::GridFromTable(2, 3, 1, 2, ChannelCells(), {1000, 1000, 1000});
    views::GridShadeRows(grid, 2);
    return grid;
}

TEST(FillGrid, BoldAndShadingAreTheTablesOwn) {
    QTableWidget widget;
    app::FillGrid(widget, ChannelGrid());
    // The QRgb constructor of QColor ignores alpha and gives an opaque colour, so the constants
    // can be compared with the cell backgrounds directly.
    const QColor grey(QRgb(views::kShadeColour));
    const QColor white(QRgb(views::kWhite));
    EXPECT_TRUE(widget.item(0, 1)->font().bold());
    EXPECT_FALSE(widget.item(1, 1)->font().bold()) << "units row";
    EXPECT_TRUE(widget.item(3, 0)->font().bold()) << "label column";
    EXPECT_FALSE(widget.item(3, 1)->font().bold());
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(widget.item(0, c)->background().color(), white) << c;
        EXPECT_EQ(widget.item(2, c)->background().color(), grey) << c;
        EXPECT_EQ(widget.item(3, c)->background().color(), white) << c;
        EXPECT_EQ(widget.item(4, c)->background().color(), grey) << c;
    }
}

TEST(FillGrid, ColumnsKeepTheirWidthAndLongHeadingsWrap) {
    QTableWidget widget;
    app::FillGrid(widget, ChannelGrid());
    for (int c = 0; c < 3; ++c) {
        // There are 15 twips to a pixel and the width is rounded up: 1000 twips are 66.7 pixels,
        // and 1014 / 15 gives 67.
        EXPECT_EQ(widget.columnWidth(c), (1000 + 14) / 15) << c;
    }
    EXPECT_TRUE(widget.wordWrap());
    // At least the 750 twips the table gives, and room for every wrapped heading.
    EXPECT_GE(widget.rowHeight(0), 750 / 15);
    for (int c = 0; c < 3; ++c) {
        const QTableWidgetItem* heading = widget.item(0, c);
        // Measures the heading as wrapped in a width 12 pixels less than its column. The rectangle
        // is 10000 high so that its height does not limit the result, and the row must hold the
        // tallest of the three.
        const QRect used = QFontMetrics(heading->font())
                               .boundingRect(QRect(0, 0, widget.columnWidth(c) - 12, 10000),
                                             Qt::AlignLeft | Qt::TextWordWrap, heading->text());
        EXPECT_LE(used.height(), widget.rowHeight(0)) << c;
    }
}

TEST(FillGrid, ATableWithAPlainFirstRowDropsTheTallOneBeforeIt) {
    QTableWidget widget;
    app::FillGrid(widget, ChannelGrid());
    // The report has the same cells as the table before it and differs only in its heading format,
    // so a row that stays tall must be left over from the first fill.
    views::ResultTable report = ChannelGrid();
    views::GridFormatHeader(report);
    app::FillGrid(widget, report);
    EXPECT_EQ(widget.rowHeight(0), widget.verticalHeader()->defaultSectionSize());
    EXPECT_EQ(widget.rowHeight(0), widget.rowHeight(2));
}

TEST(GridReset, AnEditableFillLeavesNothingToTheReadOnlyOneAfterIt) {
    QTableWidget widget;
    views::ResultTable editable = ChannelGrid();
    // Only data cells become editable. Both fixed rows and the label column stay locked, the units
    // row included.
    editable.SetEditable(true);
    app::FillGrid(widget, editable);
    EXPECT_NE(widget.editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_TRUE(widget.item(2, 1)->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(widget.item(1, 1)->flags() & Qt::ItemIsEditable) << "units row";
    EXPECT_FALSE(widget.item(2, 0)->flags() & Qt::ItemIsEditable) << "label column";
    // What a user or an earlier table may leave behind.
    widget.setSpan(3, 1, 1, 2);
    widget.setRowHeight(3, 99);

    // The second fill has the same size as the first, so it cannot count on new rows to get rid of
    // the flags, the span or the height of 99.
    app::FillGrid(widget, ChannelGrid());
    EXPECT_EQ(widget.editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_FALSE(widget.item(2, 1)->flags() & Qt::ItemIsEditable);
    EXPECT_EQ(widget.columnSpan(3, 1), 1);
    EXPECT_EQ(widget.rowHeight(3), widget.verticalHeader()->defaultSectionSize());
}

// ---------------------------------------------------------------------------------------
// The main window's result grid shows a table through a model: cell for cell, it must
// look as the table widget filled from the same table looks, and copy the same text.

// A heading over two columns, as the channel tables merge equal neighbouring headings.
views::ResultTable MergedHeadingGrid() {
    const std::vector<std::vector<std::string>> rows = {
        {"Wheel Travel", "Anti Dive", "Anti Dive", "Roll Centre Height above the ground"},
        {"mm", "%", "%", "mm"},
        {"-10.00", "12.50", "13.00", "40.00"},
        {"0.00", "12.00", "12.75", "45.00"},
        {"10.00", "11.50", "12.50", "1234567.50"}};
    views::TextTable table(4, 3);
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 4; ++c) {
            table(r, c) = rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
        }
    }
    // The two neighbouring Anti Dive headings are equal, which is what makes them one heading two
    // columns wide. The columns differ in width here, so a mixed-up order of widths would show as
    // well.
    views::ResultTable grid = views::GridFromTable(2, 3, 1, 3, table, {1000, 600, 600, 900});
    views::GridShadeRows(grid, 2);
    return grid;
}

views::ResultTable ReportGrid() {
    views::ResultTable report = ChannelGrid();
    views::GridFormatHeader(report);
    return report;
}

// The filled table widget is the reference and the view must agree with it. The sizes are asserted
// first, since the loops index both by the widget's rows and columns. Each cell of the widget
// needs an item, because it is dereferenced.
void ExpectSameGrid(const QTableWidget& widget, const QTableView& view) {
    const QAbstractItemModel& model = *view.model();
    ASSERT_EQ(model.rowCount(), widget.rowCount());
    ASSERT_EQ(model.columnCount(), widget.columnCount());
    EXPECT_EQ(view.wordWrap(), widget.wordWrap());
    for (int r = 0; r < widget.rowCount(); ++r) {
        EXPECT_EQ(view.rowHeight(r), widget.rowHeight(r)) << "row " << r;
        for (int c = 0; c < widget.columnCount(); ++c) {
            SCOPED_TRACE(testing::Message() << "cell " << r << "," << c);
            const QTableWidgetItem& item = *widget.item(r, c);
            const QModelIndex cell = model.index(r, c);
            EXPECT_EQ(cell.data().toString(), item.text());
            EXPECT_EQ(cell.data(Qt::FontRole).value<QFont>().bold(), item.font().bold());
            EXPECT_EQ(cell.data(Qt::BackgroundRole).value<QBrush>(), item.background());
            EXPECT_EQ(cell.data(Qt::TextAlignmentRole).toInt(), item.textAlignment());
            EXPECT_EQ(model.flags(cell), item.flags());
            EXPECT_EQ(view.columnSpan(r, c), widget.columnSpan(r, c));
            EXPECT_EQ(view.rowSpan(r, c), widget.rowSpan(r, c));
        }
    }
    for (int c = 0; c < widget.columnCount(); ++c) {
        EXPECT_EQ(view.columnWidth(c), widget.columnWidth(c)) << "column " << c;
    }
    // Copying starts from these tables, so equal looks are not enough: the fixed rows and columns
    // must also be recovered alike from the model and from the widget.
    const app::ViewTable shown = app::TableOfGrid(view);
    const app::ViewTable filled = app::TableOfGrid(widget);
    EXPECT_EQ(shown.fixedRows, filled.fixedRows);
    EXPECT_EQ(shown.fixedCols, filled.fixedCols);
    EXPECT_EQ(app::GridClipText(shown), app::GridClipText(filled));
}

TEST(ResultGrid, LooksAndCopiesAsTheFilledTableWidget) {
    struct Case {
        const char* name;
        // The earlier tables are there to leave something behind, such as a merged heading or a
        // tall row, that showing the last one has to clear.
        std::vector<views::ResultTable> shown;  // in turn; the last one is compared
    };
    const Case cases[] = {
        {"channel table, wrapped headings", {ChannelGrid()}},
        {"merged heading", {MergedHeadingGrid()}},
        {"report after a table with a tall first row", {MergedHeadingGrid(), ReportGrid()}},
        {"table after a merged heading", {MergedHeadingGrid(), ChannelGrid()}},
        {"points grid", {ResultOf(PointsGrid())}},
        {"empty after a table", {ChannelGrid(), views::ResultTable()}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Widget, view and model are new for each case, so only the tables listed in the case can
        // affect the one compared.
        QTableWidget widget;
        QTableView view;
        app::ResultGridModel model;
        for (const views::ResultTable& table : test.shown) {
            app::FillGrid(widget, table);
            app::ShowResultGrid(view, model, table);
        }
        ExpectSameGrid(widget, view);
    }
}

TEST(ResultGrid, CopyPutsTheWholeTableOnTheClipboard) {
    QTableView view;
    app::ResultGridModel model;
    app::ShowResultGrid(view, model, MergedHeadingGrid());
    EXPECT_EQ(view.columnSpan(0, 1), 2) << "the heading over both Anti Dive columns";
    // The old text makes sure that a copy which does nothing fails. Merging is for display only:
    // the copied row still has Anti Dive twice, so the columns stay in line.
    QApplication::clipboard()->setText("old");
    app::GridCopy(view);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(),
              "Wheel Travel\tAnti Dive\tAnti Dive\tRoll Centre Height above the ground\r"
              "mm\t%\t%\tmm\r"
              "-10.00\t12.50\t13.00\t40.00\r"
              "0.00\t12.00\t12.75\t45.00\r"
              "10.00\t11.50\t12.50\t1234567.50");
}

TEST(GridPaste, AnsweredNoLeavesTheGridAlone) {
    testing_support::MessageCapture messages;
    // The capture answers in place of a message box. Here 7 is the answer No, as 6 is Yes in the
    // next test.
    messages.SetAnswer(7);
    QTableWidget widget;
    app::FillGrid(widget, ResultOf(PointsGrid()));
    app::GridPaste(widget);
    EXPECT_EQ(app::TableOfGrid(widget).cells, PointsGrid().cells);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].prompt,
              "This operation pastes data from the Windows Clipboard into the grid.\r"
              "Any existing data will be cleared.\r\rProceed?");
    EXPECT_EQ(messages.Messages()[0].style, 52);
}

TEST(GridPaste, AnsweredYesChangesOnlyTheTextsOfTheFreeCells) {
    testing_support::MessageCapture messages;
    messages.SetAnswer(6);
    QTableWidget widget;
    app::FillGrid(widget, ResultOf(PointsGrid()));
    // The editor's points grid: its coordinates are right-aligned and can be typed over.
    for (int r = 1; r < widget.rowCount(); ++r) {
        for (int c = 1; c < widget.columnCount(); ++c) {
            widget.item(r, c)->setFlags(widget.item(r, c)->flags() | Qt::ItemIsEditable);
            widget.item(r, c)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
    }
    // Two rows for a grid of three: the last row must lose its 7, 8 and 9, as the prompt
    // announces, and keep its label.
    QApplication::clipboard()->setText("10\t20\t30\r\n40\t50\t60\r\n");
    app::GridPaste(widget);
    const app::ViewTable pasted = app::TableOfGrid(widget);
    using Row = std::vector<std::string>;
    EXPECT_EQ(pasted.cells[1], (Row{"Upper wishbone outer", "10", "20", "30"}));
    EXPECT_EQ(pasted.cells[2], (Row{"Lower wishbone outer", "40", "50", "60"}));
    EXPECT_EQ(pasted.cells[3], (Row{"Track rod outer", "", "", ""}));
    EXPECT_EQ(pasted.cells[0], PointsGrid().cells[0]);
    for (int r = 1; r < widget.rowCount(); ++r) {
        for (int c = 1; c < widget.columnCount(); ++c) {
            // Pasting may replace texts only. Building new items or filling the grid again would
            // lose the flags and the alignment set above.
            EXPECT_TRUE(widget.item(r, c)->flags() & Qt::ItemIsEditable) << r << "," << c;
            EXPECT_EQ(widget.item(r, c)->textAlignment(),
                      static_cast<int>(Qt::AlignRight | Qt::AlignVCenter))
                << r << "," << c;
        }
    }
    // After the paste the current cell is the first free one, below the heading and right of the
    // label.
    EXPECT_EQ(widget.currentRow(), 1);
    EXPECT_EQ(widget.currentColumn(), 1);
}

}  // namespace
