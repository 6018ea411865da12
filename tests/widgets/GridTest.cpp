/*
 * Drives TGrid and its helpers through a four-row, four-column fixture grid in a test
 * installation. It covers the filter row, Enter navigation, summaries, layout files, export to
 * xlsx and check cells. The layout file is named from the owner and view names and lives in the
 * owner's folder, so the save and restore tests depend on the names set in SetUp. Standalone tests
 * follow for card-view row masks, the wait guard, thumbnail loading and the pop-up edit.
 */
#include "QtPrinters.h"
#include "lang/IniDocumentFile.h"
#include "support/ScriptedDialogs.h"
#include "support/TestInstallation.h"
#include "widgets/TGrid.h"
#include "widgets/TGridFilterModel.h"
#include "widgets/TGridHeader.h"
#include "widgets/TGridTableView.h"
#include "widgets/TNoticeList.h"
#include "widgets/TPopupEdit.h"
#include "widgets/TRowTableModel.h"
#include "widgets/TThumbnailCache.h"

#include <QAbstractItemView>
#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

namespace {
// Rows are Coat, coat lining, Shirt and Bag, with amounts 10 to 40 and states S0 to S3. Check
// cells are unchecked on even rows and checked on odd ones.
class GridTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FInstallation.isValid());
        // The model is a child of the grid and is deleted with it.
        FModel = new QStandardItemModel(0, 4, &FGrid);
        const char* names[] = {"Coat", "coat lining", "Shirt", "Bag"};
        for (int r = 0; r < 4; ++r) {
            QList<QStandardItem*> row;
            row << new QStandardItem(QString::fromUtf8(names[r]));
            auto* amount = new QStandardItem;
            amount->setData(10.0 * (r + 1), Qt::DisplayRole);
            row << amount << new QStandardItem(QStringLiteral("S%1").arg(r));
            auto* check = new QStandardItem;
            check->setCheckable(true);
            check->setCheckState(r % 2 ? Qt::Checked : Qt::Unchecked);
            row << check;
            FModel->appendRow(row);
        }
        FGrid.setViewName("MainGridDBTableView1");
        FGrid.setModel(FModel);
        FGrid.setColumns(
            {{"cStyleName", QStringLiteral("款式名称"), TColumnKind::Text, 120},
             TGridColumn("dAmount", QStringLiteral("金额"), TColumnKind::Number, 90).withSummary(TSummaryKind::Sum),
             {"cState", QStringLiteral("状态"), TColumnKind::Text, 80},
             {"bSelect", QStringLiteral("选择"), TColumnKind::Check, 50}});
        // With view name "MainGridDBTableView1", this owner gives the layout file
        // u01/TemplateFrameMainGridDBTableView1.ini.
        FGrid.setLayoutOwner("TemplateFrame", FInstallation.path("u01"));
        FGrid.resize(700, 400);
    }
    // Clears the shared notice list so one test's notices do not reach another test's count.
    void TearDown() override { TNoticeList::instance().clear(); }

    TestInstallation FInstallation{{.current = true}};
    TGrid FGrid;
    QStandardItemModel* FModel = nullptr;
};
} // namespace

TEST_F(GridTest, typing_into_a_text_filter_cell_puts_percent_in_front)
{
    FGrid.setFilterRowVisible(true);
    // "coat" gains a leading % and matches Coat and coat lining, 2 rows; "%lin" then leaves only
    // coat lining.
    FGrid.setFilterText(0, "coat");
    EXPECT_EQ(FGrid.filterText(0), "%coat");
    EXPECT_EQ(FGrid.filterModel()->rowCount(), 2);
    FGrid.setFilterText(0, "%lin");
    EXPECT_EQ(FGrid.filterText(0), "%lin") << "a cell that starts with % stays as it is";
    EXPECT_EQ(FGrid.filterModel()->rowCount(), 1);
    // Clearing column 0 first leaves only the number condition, and "20" matches the single amount
    // of 20.
    FGrid.setFilterText(0, "");
    FGrid.setFilterText(1, "20");
    EXPECT_EQ(FGrid.filterText(1), "20") << "number columns never get %";
    EXPECT_EQ(FGrid.filterModel()->rowCount(), 1);
}

TEST_F(GridTest, real_typing_in_the_filter_row_filters)
{
    FGrid.setFilterRowVisible(true);
    FGrid.show();
    QLineEdit* cell = FGrid.header()->filterEditor(0);
    ASSERT_TRUE(cell->isVisible());
    // The % is added as soon as typing starts, so two key clicks give "%ng", which only "coat
    // lining" contains.
    QTest::keyClicks(cell, "ng");
    EXPECT_EQ(cell->text(), "%ng");
    EXPECT_EQ(FGrid.filterModel()->rowCount(), 1);
}

TEST_F(GridTest, hiding_the_filter_row_from_the_header_menu_clears_the_filter)
{
    // Builds the header menu whose filter-row action the test toggles next.
    FGrid.headerMenu();
    FGrid.showFilterRowAction()->setChecked(true);
    ASSERT_TRUE(FGrid.isFilterRowVisible());
    FGrid.setFilterText(0, "shirt");
    ASSERT_EQ(FGrid.filterModel()->rowCount(), 1);
    // Unchecking the action both hides the row and clears its text, so all 4 rows return.
    FGrid.showFilterRowAction()->setChecked(false);
    EXPECT_FALSE(FGrid.isFilterRowVisible());
    EXPECT_EQ(FGrid.filterModel()->rowCount(), 4);
    EXPECT_EQ(FGrid.filterText(0), "");
}

TEST_F(GridTest, enter_moves_to_the_next_visible_cell_and_row)
{
    // With column 2 hidden, Return from column 1 jumps to column 3. Enter from that last visible
    // column wraps to column 0 of the next row.
    FGrid.setColumnVisible(2, false);
    FGrid.show();
    TGridTableView* view = FGrid.tableView();
    view->setCurrentIndex(view->model()->index(0, 1));
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(view->currentIndex().column(), 3) << "the hidden column is skipped";
    QTest::keyClick(view, Qt::Key_Enter);
    EXPECT_EQ(view->currentIndex().row(), 1);
    EXPECT_EQ(view->currentIndex().column(), 0);
}

TEST_F(GridTest, summaries_follow_the_filter)
{
    // Summaries are recalculated on request. The Sum column gives 10+20+30+40 = 100.00, and after
    // "coat" it gives 10+20 = 30.00.
    FGrid.updateSummaries();
    EXPECT_TRUE(FGrid.summaryText(1).endsWith("100.00")) << FGrid.summaryText(1).toStdString();
    FGrid.setFilterText(0, "coat");
    FGrid.updateSummaries();
    EXPECT_TRUE(FGrid.summaryText(1).endsWith("30.00")) << FGrid.summaryText(1).toStdString();
}

TEST_F(GridTest, saved_layout_restores_order_widths_visibility_sort_and_filter_row)
{
    // Section 2 is moved to the front and the name column widened to 211. On restore, the view
    // order reads 2, 0, 3, with hidden column 1 left out.
    FGrid.header()->moveSection(2, 0);
    FGrid.header()->resizeSection(0, 211);
    FGrid.setColumnVisible(1, false);
    FGrid.tableView()->sortByColumn(0, Qt::DescendingOrder);
    FGrid.setFilterRowVisible(true);
    ASSERT_TRUE(FGrid.saveLayout());
    EXPECT_EQ(FGrid.layoutFile(), FInstallation.path("u01/TemplateFrameMainGridDBTableView1.ini"));

    // The second grid shares only field names with the first, since its captions differ, and still
    // takes over the saved layout.
    TGrid other;
    other.setViewName("MainGridDBTableView1");
    QStandardItemModel model(0, 4);
    other.setModel(&model);
    other.setColumns({{"cStyleName", "a"}, {"dAmount", "b"}, {"cState", "c"}, {"bSelect", "d", TColumnKind::Check}});
    other.setLayoutOwner("TemplateFrame", FInstallation.path("u01"));
    ASSERT_TRUE(other.restoreLayout());
    EXPECT_EQ(other.visibleColumns(), QList<int>({2, 0, 3}));
    EXPECT_EQ(other.header()->sectionSize(0), 211);
    EXPECT_EQ(other.header()->sortIndicatorSection(), 0);
    EXPECT_EQ(other.header()->sortIndicatorOrder(), Qt::DescendingOrder);
    EXPECT_TRUE(other.isFilterRowVisible());
}

TEST_F(GridTest, restoring_cleans_sections_of_removed_columns_and_keeps_values_with_brackets)
{
    const QString path = FGrid.layoutFile();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file mixes a section for the removed column cGone and a column section in other case
    // with padding. It also holds a band section, an unknown section, and a value that looks like
    // a section header.
    file.write("[Main]\nVersion=1\nNote=[not a section]\n"
               "[TemplateFrame.MainGridDBTableView1: TGridTableView]\nSortColumn=cGone\n"
               "[TemplateFrame.MainGridDBTableView1/cGone: TGridColumn]\nIndex=0\nWidth=300\n"
               "[ templateframe.maingriddbtableview1/CSTATE: TGridColumn ]\nIndex=0\nWidth=77\n"
               "[TemplateFrame.MainGridDBTableView1/Band1: TGridBand]\nVisible=1\n"
               "[Stranger]\nx=1\n");
    file.close();
    ASSERT_TRUE(FGrid.restoreLayout());
    const std::optional<IniDocument> cleaned = IniDocumentFile::load(path);
    ASSERT_TRUE(cleaned);
    // Restoring rewrites the file. The cGone section and the unknown section are dropped, the
    // padded section keeps its case but loses its spaces, and the Main and band sections stay.
    EXPECT_EQ(cleaned->sectionNames(), QStringList({"Main", "TemplateFrame.MainGridDBTableView1: TGridTableView",
                                                    "templateframe.maingriddbtableview1/CSTATE: TGridColumn",
                                                    "TemplateFrame.MainGridDBTableView1/Band1: TGridBand"}));
    EXPECT_EQ(cleaned->value("Main", "Note"), "[not a section]");
    // The differently cased section still applies: cState comes first, with width 77.
    EXPECT_EQ(FGrid.visibleColumns().first(), 2);
    EXPECT_EQ(FGrid.header()->sectionSize(2), 77);
}

TEST_F(GridTest, save_layout_menu_item_writes_the_file_and_shows_done)
{
    // The item is found by object name; triggering it writes the file and raises exactly one
    // notice.
    QAction* save = FGrid.headerMenu()->findChild<QAction*>("FSaveLayoutItem");
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->text(), QStringLiteral("保存表格布局"));
    EXPECT_EQ(FGrid.showFilterRowAction()->text(), QStringLiteral("显示过滤行"));
    save->trigger();
    EXPECT_TRUE(QFile::exists(FGrid.layoutFile()));
    ASSERT_EQ(TNoticeList::instance().count(), 1);
}

TEST_F(GridTest, owner_and_view_names_cannot_lead_the_layout_file_out_of_its_folder)
{
    // The owner "../../etc/" adds nothing to the file name, which stays inside u01 as passwd.ini.
    FGrid.setLayoutOwner("../../etc/", FInstallation.path("u01"));
    FGrid.setViewName("passwd");
    EXPECT_EQ(FGrid.layoutFile(), FInstallation.path("u01/passwd.ini"));
}

TEST_F(GridTest, a_grid_without_a_layout_folder_keeps_no_layout)
{
    // Without a folder there is no file name, and saving reports failure.
    FGrid.setLayoutOwner("TemplateFrame", QString());
    EXPECT_TRUE(FGrid.layoutFile().isEmpty());
    EXPECT_FALSE(FGrid.saveLayout());
}

TEST_F(GridTest, export_writes_what_the_user_sees_in_view_order)
{
    // cState is moved first, the amount is hidden and names sort ascending. "%a" keeps Coat, coat
    // lining and Bag and drops Shirt.
    FGrid.header()->moveSection(2, 0);
    FGrid.setColumnVisible(1, false);
    FGrid.tableView()->sortByColumn(0, Qt::AscendingOrder);
    FGrid.setFilterText(0, "%a");
    const QString path = FInstallation.path("out.xlsx");
    ASSERT_TRUE(FGrid.exportToXlsx(path));

    // The workbook is a zip; 7zz (a dependency of the suite) prints its parts.
    QProcess unzip;
    // "e -so" writes both parts to standard output, so the index comparisons below run over the
    // shared strings followed by the sheet.
    unzip.start("7zz", {"e", "-so", path, "xl/sharedStrings.xml", "xl/worksheets/sheet1.xml"});
    ASSERT_TRUE(unzip.waitForFinished(10000));
    ASSERT_EQ(unzip.exitCode(), 0) << unzip.readAllStandardError().toStdString();
    const QString xml = QString::fromUtf8(unzip.readAllStandardOutput());
    const qsizetype stateCaption = xml.indexOf(QStringLiteral("状态"));
    const qsizetype nameCaption = xml.indexOf(QStringLiteral("款式名称"));
    EXPECT_GE(stateCaption, 0);
    EXPECT_LT(stateCaption, nameCaption) << "captions in view order";
    EXPECT_LT(xml.indexOf("Bag"), xml.indexOf("Coat")) << "rows in sort order";
    EXPECT_EQ(xml.indexOf("Shirt"), -1) << "filtered rows are left out";
    EXPECT_EQ(xml.indexOf(QStringLiteral("金额")), -1) << "hidden columns are left out";
}

TEST_F(GridTest, export_to_an_unwritable_place_reports_failure)
{
    // The parent folders do not exist, and the export returns false.
    EXPECT_FALSE(FGrid.exportToXlsx(FInstallation.path("missing/folder/out.xlsx")));
}

TEST_F(GridTest, check_cells_toggle_with_a_click)
{
    FGrid.show();
    TGridTableView* view = FGrid.tableView();
    // Row 0 starts unchecked, since 0 is even, so one click on its check cell checks it.
    const QModelIndex cell = view->model()->index(0, 3);
    view->scrollTo(cell);
    const QRect rect = view->visualRect(cell);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
    EXPECT_EQ(FModel->item(0, 3)->checkState(), Qt::Checked);
}

TEST(CardView, rows_follow_the_signed_bit_mask)
{
    struct Case
    {
        qint32 mask;
        int tag;
        bool shown;
    };
    // Mask 5 has bits 0 and 2, so tags 0 and 2 show and tag 1 does not. In these cases tags above
    // 31 follow the sign bit: with 0x80000000, tags 32 and 40 show, and with 0x7FFFFFFF, tag 32
    // does not.
    const Case cases[] = {{5, 0, true},
                          {5, 1, false},
                          {5, 2, true},
                          {qint32(0x80000000), 31, true},
                          {qint32(0x80000000), 32, true},
                          {qint32(0x80000000), 40, true},
                          {0x7FFFFFFF, 30, true},
                          {0x7FFFFFFF, 32, false},
                          {0, 0, false}};
    for (const Case& c : cases)
        EXPECT_EQ(TCardView::rowVisible(c.mask, c.tag), c.shown) << c.mask << " tag " << c.tag;

    TCardView view(nullptr, {});
    // With mask 2 only bit 1 is set. The rows whose last field is true follow the mask, so the
    // tag-0 row hides, the tag-1 row shows, and the tag-35 row hides because the mask is positive.
    view.setRows({{0, 0, false}, {1, 0, true}, {2, 1, true}, {3, 35, true}});
    view.setRowVisibility(2);
    QList<int> columns;
    for (const TCardRow& row : view.visibleRows())
        columns << row.Column;
    EXPECT_EQ(columns, QList<int>({0, 2})) << "rows that may not be customised always show";
}

TEST(UserDialogs, wait_guard_closes_the_wait_window_also_on_failure)
{
    // While it lives, the ScriptedDialogs object is what UserDialogs() returns. The guard raises
    // WaitDepth when built and lowers it again as the exception unwinds.
    ScriptedDialogs dialogs;
    try {
        TWaitGuard wait;
        EXPECT_EQ(dialogs.WaitDepth, 1);
        throw std::runtime_error("work failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(dialogs.WaitDepth, 0);
    EXPECT_EQ(&UserDialogs(), &dialogs);
}

TEST(Thumbnails, load_off_the_ui_thread_once_and_come_from_the_cache)
{
    TThumbnailCache cache;
    std::atomic<int> calls = 0;
    std::atomic<bool> onUiThread = false;
    QThread* ui = QThread::currentThread();
    // The loader counts its calls and records whether it ran on the UI thread.
    cache.setLoader([&](const QString& key) {
        ++calls;
        onUiThread = QThread::currentThread() == ui;
        QImage image(400, 200, QImage::Format_RGB32);
        image.fill(key == "red" ? Qt::red : Qt::blue);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    });
    QSignalSpy loaded(&cache, &TThumbnailCache::loaded);
    // A second request made before the load ends starts no second load, as the call count of 1
    // shows.
    EXPECT_TRUE(cache.thumbnail("red").isNull()) << "the first request only starts the load";
    EXPECT_TRUE(cache.thumbnail("red").isNull());
    ASSERT_TRUE(loaded.wait(5000));
    const QPixmap thumb = cache.thumbnail("red");
    // Scaling 400 by 200 so the longer side is 128 keeps the 2:1 ratio and gives 128 by 64.
    EXPECT_EQ(thumb.size(), QSize(128, 64)) << "scaled to at most 128 pixels";
    EXPECT_EQ(calls.load(), 1);
    EXPECT_FALSE(onUiThread.load());
}

TEST(PopupEdit, the_drop_down_grid_filters_and_picks_the_result_column)
{
    TRowTableModel customers({"code", "name"});
    customers.setRows({{"C001", QStringLiteral("华锦服饰")}, {"C002", QStringLiteral("青禾制衣")}});
    TPopupEdit edit;
    // Column 1, the name, is what a pick writes into the edit.
    edit.setPopupGrid(&customers, 1);
    edit.show();
    QSignalSpy picked(&edit, &TPopupEdit::picked);
    edit.showPopup();
    ASSERT_TRUE(edit.isPopupVisible());
    QLineEdit* find = edit.findChild<QLineEdit*>("PopupFind");
    ASSERT_NE(find, nullptr);
    // Typing a code narrows the popup to one row, so the find also searches the code column even
    // though the result comes from the name column.
    QTest::keyClicks(find, "C002");
    EXPECT_EQ(edit.popupView()->model()->rowCount(), 1);
    // Return picks the one remaining row, closes the popup and emits picked once.
    QTest::keyClick(find, Qt::Key_Return);
    EXPECT_EQ(edit.text(), QStringLiteral("青禾制衣"));
    EXPECT_EQ(picked.count(), 1);
    EXPECT_FALSE(edit.isPopupVisible());
}

TEST(PopupEdit, a_tree_that_picks_on_double_click_asks_its_check_first)
{
    QStandardItemModel tree;
    auto* coats = new QStandardItem(QStringLiteral("外套"));
    coats->appendRow(new QStandardItem(QStringLiteral("风衣")));
    tree.appendRow(coats);
    TPopupEdit edit;
    edit.setPopupTree(&tree);
    edit.setPickOnDoubleClick(true);
    // Only rows that have a parent, the children, pass the pick check.
    edit.setPickCheck([](const QModelIndex& index) { return index.parent().isValid(); });
    edit.setPopupNote(QStringLiteral("双击选择"));
    edit.show();
    QSignalSpy picked(&edit, &TPopupEdit::pickedIndex);
    edit.showPopup();
    auto* view = static_cast<QAbstractItemView*>(edit.popupView());
    EXPECT_EQ(edit.findChild<QLabel*>("PopupNote")->text(), QStringLiteral("双击选择"));
    const QModelIndex top = tree.index(0, 0);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(top).center());
    EXPECT_TRUE(edit.isPopupVisible()); // a click selects only
    emit view->doubleClicked(top);      // refused by the check
    EXPECT_TRUE(edit.isPopupVisible());
    EXPECT_TRUE(edit.text().isEmpty());
    // The child passes the check: its text fills the edit, pickedIndex carries its index, and the
    // popup closes.
    emit view->doubleClicked(tree.index(0, 0, top));
    EXPECT_EQ(edit.text(), QStringLiteral("风衣"));
    ASSERT_EQ(picked.count(), 1);
    EXPECT_EQ(picked.first().first().toModelIndex().parent(), top);
    EXPECT_FALSE(edit.isPopupVisible());
}
