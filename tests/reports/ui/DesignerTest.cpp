/*
 * Drives the report designer, its canvas, the preview and the printer with Qt test events. Most
 * tests load the SheetList sample with its two CSV datasets. The designer edits that report in
 * place and records each edit on its undo stack, while the preview and printer work on a report
 * prepared by the engine. Mouse positions are worked out from the canvas constants so that events
 * land on given millimetres of a band. Dialogs are answered by ScriptedDialogs, which hands out
 * preset answers and file names and records what was asked or shown.
 */
#include "reports/engine/TCsvDataset.h"
#include "reports/engine/TMemoryDataset.h"
#include "reports/engine/TReport.h"
#include "reports/engine/TReportBand.h"
#include "reports/engine/TReportEngine.h"
#include "reports/engine/TReportMemo.h"
#include "reports/engine/TReportPage.h"
#include "reports/engine/TReportSubreport.h"
#include "reports/engine/ui/TDesignerCanvas.h"
#include "reports/engine/ui/TReportDesigner.h"
#include "reports/engine/ui/TReportPreview.h"
#include "reports/engine/ui/TReportPrinter.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnvironment.h"

#include <QFileInfo>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>
#include <gtest/gtest.h>

namespace {

QString sample(const QString& file)
{
    // The path points into the resources/reports folder of the source tree that TestEnvironment
    // reports.
    return TestEnvironment::sourceDir() + QStringLiteral("/resources/reports/") + file;
}

} // namespace

class DesignerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FReport.loadFromFile(sample(QStringLiteral("SheetList.fr3"))).ok());
        for (const char* name : {"frxDB_List", "frxDB_Company"}) {
            const QString ds = QString::fromLatin1(name);
            // Each dataset is loaded from a CSV file named after it, for example
            // SheetList.frxDB_List.csv.
            FReport.datasets().registerDataset(
                ds, TCsvDataset::load(sample(QStringLiteral("SheetList.%1.csv").arg(ds))).value());
        }
    }
    TReport FReport;
};

TEST_F(DesignerTest, edits_are_undone_and_redone_step_by_step)
{
    TReportDesigner designer(FReport);
    const QByteArray original = FReport.saveToBytes();
    designer.canvas()->select(FReport.findBand(QStringLiteral("MasterData1")));
    // addField puts a memo holding a field reference into the selected band. The expected text
    // shows the form dataset."column", with the column name in quotes.
    TReportObject* field = designer.addField(QStringLiteral("frxDB_List"), QStringLiteral("cStyleNo"));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(static_cast<TReportMemo*>(field)->text(), QStringLiteral("[frxDB_List.\"cStyleNo\"]"));
    const QString name = field->objectName(); // undo replaces the objects: look them up by name
    designer.setGeometry(field, QRectF(5, 1, 40, 5));
    designer.setProperty(FReport.findBand(QStringLiteral("MasterData1")), QStringLiteral("height"), 12.0);
    EXPECT_TRUE(designer.isModified());
    // There is one undo command per edit: the added field, the move and the height change.
    EXPECT_EQ(designer.undoStack()->count(), 3);

    designer.undoStack()->undo();
    // Undoing the height change brings back the band's height from the sample, 7 mm.
    EXPECT_DOUBLE_EQ(FReport.findBand(QStringLiteral("MasterData1"))->height(), 7.0);
    designer.undoStack()->undo();
    ASSERT_NE(FReport.findMemo(name), nullptr);
    EXPECT_NE(FReport.findMemo(name)->geometry(), QRectF(5, 1, 40, 5));
    designer.undoStack()->undo();
    // After the third undo the saved bytes equal those taken before any edit, so undo restores the
    // whole design, not just the changed properties.
    EXPECT_EQ(FReport.saveToBytes(), original);
    // Redoing all three replays them in order, bringing back the moved field and the 12 mm band.
    designer.undoStack()->redo();
    designer.undoStack()->redo();
    designer.undoStack()->redo();
    ASSERT_NE(FReport.findMemo(name), nullptr);
    EXPECT_EQ(FReport.findMemo(name)->geometry(), QRectF(5, 1, 40, 5));
    EXPECT_DOUBLE_EQ(FReport.findBand(QStringLiteral("MasterData1"))->height(), 12.0);
}

TEST_F(DesignerTest, save_hook_decides_whether_the_design_counts_as_saved)
{
    TReportDesigner designer(FReport);
    designer.canvas()->select(FReport.findBand(QStringLiteral("PageFooter1")));
    designer.addObject(QStringLiteral("Line"));
    QByteArray stored;
    bool accept = false;
    // The hook receives the saved bytes and returns whether they were stored. save() passes that
    // answer on and clears the modified state only when it is true.
    designer.setSaveHook([&](const QByteArray& bytes) {
        stored = bytes;
        return accept;
    });
    EXPECT_FALSE(designer.save());
    EXPECT_TRUE(designer.isModified()) << "a refused save leaves the design unsaved";
    accept = true;
    EXPECT_TRUE(designer.save());
    EXPECT_FALSE(designer.isModified());
    TReport reloaded;
    ASSERT_TRUE(reloaded.loadFromBytes(stored).ok());
    // The first Line added is named Line1, and it is found again after reloading the stored bytes.
    EXPECT_NE(reloaded.findObject(QStringLiteral("Line1")), nullptr);

    // Closing with changes asks; "stay" and a refused save keep the dialog open.
    designer.addObject(QStringLiteral("Memo"));
    ScriptedDialogs dialogs;
    // Answers are used in order, one per question. Cancel keeps the designer open. Save fails
    // because the hook now refuses. Discard closes it.
    dialogs.Answers = {QMessageBox::Cancel, QMessageBox::Save, QMessageBox::Discard};
    accept = false;
    designer.show();
    designer.reject();
    designer.reject();
    // Two rejects of a modified design ask two questions, one each, and the designer stays open.
    EXPECT_EQ(dialogs.Questions().size(), 2);
    EXPECT_TRUE(designer.isVisible());
    designer.reject();
    EXPECT_FALSE(designer.isVisible());
    EXPECT_TRUE(designer.isModified()) << "discarding closes without saving";
}

TEST_F(DesignerTest, dragging_an_object_on_the_canvas_moves_it_in_grid_steps)
{
    TReportDesigner designer(FReport);
    designer.resize(1200, 800);
    designer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&designer));
    TDesignerCanvas* canvas = designer.canvas();
    canvas->select(FReport.findMemo(QStringLiteral("MemoTitle")));
    const QRectF before = FReport.findMemo(QStringLiteral("MemoTitle"))->geometry();
    // The title memo's centre on the canvas, then 10 mm to the right.
    const double left = (canvas->width() - 210 * TDesignerCanvas::PixelsPerMm) / 2 + 10 * TDesignerCanvas::PixelsPerMm;
    // The band origin in pixels: horizontally the 210 mm page is centred on the canvas and the 10
    // mm left margin is added. Vertically a fixed 24-pixel offset, the 10 mm top margin and the
    // band caption come first.
    const double top = 24 + 10 * TDesignerCanvas::PixelsPerMm + TDesignerCanvas::CaptionHeight;
    // The press lands 50 mm right of and 4 mm below the band origin.
    const QPoint start(int(left + 50 * TDesignerCanvas::PixelsPerMm), int(top + 4 * TDesignerCanvas::PixelsPerMm));
    QTest::mousePress(canvas, Qt::LeftButton, {}, start);
    // Move and release go 10 mm to the right at the same height. int() truncates the pixel
    // positions, and the 0.51 tolerance below allows for that.
    QTest::mouseMove(canvas, start + QPoint(int(10 * TDesignerCanvas::PixelsPerMm), 0));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, start + QPoint(int(10 * TDesignerCanvas::PixelsPerMm), 0));
    const TReportMemo* moved = FReport.findMemo(QStringLiteral("MemoTitle"));
    ASSERT_NE(moved, nullptr);
    EXPECT_NEAR(moved->left(), 10.0, 0.51);
    // The remainder must be exactly zero: the left edge snaps to a multiple of GridMm rather than
    // following the raw mouse position.
    EXPECT_EQ(std::fmod(moved->left(), TDesignerCanvas::GridMm), 0.0);
    EXPECT_EQ(moved->geometry().size(), before.size()) << "a move keeps the size";
    EXPECT_EQ(moved->top(), before.top());
    // The whole drag gives one undo command, not one per mouse event.
    EXPECT_EQ(designer.undoStack()->count(), 1);
}

TEST(SubreportDesignerTest, a_sub_report_box_is_moved_and_resized_on_the_canvas)
{
    TReport report;
    auto* page = new TReportPage;
    report.insertPage(page);
    auto* band = new TReportBand(TReportBand::BandType::MasterData);
    band->setHeight(30);
    page->insertBand(band);
    auto* subreport = new TReportSubreport;
    subreport->setObjectName(QStringLiteral("SUBREPORT_SIZE"));
    // The box spans 20 to 80 mm across and 5 to 15 mm down, inside a 30 mm band.
    subreport->setGeometry(QRectF(20, 5, 60, 10));
    band->insertObject(subreport);

    TReportDesigner designer(report);
    designer.resize(1200, 800);
    designer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&designer));
    TDesignerCanvas* canvas = designer.canvas();
    const double mm = TDesignerCanvas::PixelsPerMm;
    const double bandLeft = (canvas->width() - 210 * mm) / 2 + 10 * mm;
    const double bandTop = 24 + 10 * mm + TDesignerCanvas::CaptionHeight;
    // at maps millimetres inside the band to canvas pixels, with the same origin as the drag test
    // above. at(10, 0) − at(0, 0) is then a pixel offset of 10 mm.
    const auto at = [&](double x, double y) { return QPoint(int(bandLeft + x * mm), int(bandTop + y * mm)); };
    // Every edit rebuilds the report from its saved form (undo snapshots): look the box up again.
    const auto box = [&] {
        return qobject_cast<TReportSubreport*>(report.findObject(QStringLiteral("SUBREPORT_SIZE")));
    };
    const auto drag = [&](QPoint from, QPoint by) {
        QTest::mousePress(canvas, Qt::LeftButton, {}, from);
        QTest::mouseMove(canvas, from + by);
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, from + by);
    };
    // Pressing the box's centre at (50, 10) and dragging 10 mm right moves it, so left 20 becomes
    // 30.
    drag(at(50, 10), at(10, 0) - at(0, 0));
    ASSERT_NE(box(), nullptr);
    EXPECT_NEAR(box()->left(), 30, 0.51);
    // Pressing the bottom-right corner, now at (90, 15), resizes instead of moving. A drag of 10
    // mm right and 5 mm down takes width 60 to 70 and height 10 to 15.
    drag(at(box()->geometry().right(), box()->geometry().bottom()), at(10, 5) - at(0, 0));
    ASSERT_NE(box(), nullptr);
    EXPECT_NEAR(box()->width(), 70, 0.51);
    EXPECT_NEAR(box()->height(), 15, 0.51);
    // The box's inner page takes its band width from the box, so resizing the box widens the bands
    // it holds.
    EXPECT_NEAR(box()->page()->bandWidth(), box()->width(), 0.001) << "inner bands follow the box";
}

TEST_F(DesignerTest, preview_navigates_pages_and_exports)
{
    Result<TPreparedReport> prepared = TReportEngine(FReport).prepare();
    ASSERT_TRUE(prepared.ok());
    // The prepared report is moved into the preview, which then owns the pages it shows.
    TReportPreview preview(std::move(prepared.value()));
    preview.resize(900, 700);
    preview.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
    // The sample must prepare to at least two pages for the page change below to mean anything.
    ASSERT_GE(preview.pageCount(), 2);
    preview.showPage(2);
    EXPECT_EQ(preview.currentPage(), 2);
    preview.setZoom(1.5);
    EXPECT_DOUBLE_EQ(preview.zoomFactor(), 1.5);
    EXPECT_EQ(preview.currentPage(), 2) << "zooming keeps the page";

    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("list.xlsx"));
    ScriptedDialogs dialogs;
    // The save dialog answers with these names in turn, one per export: first a .xlsx file, then a
    // .doc file.
    dialogs.FileNames = {target, dir.filePath(QStringLiteral("list.doc"))};
    preview.exportReport();
    EXPECT_GT(QFileInfo(target).size(), 0);
    // A file type the exports do not know is refused with a warning.
    preview.exportReport();
    // Only the refused .doc export shows a message, so the successful spreadsheet export shows
    // none.
    ASSERT_EQ(dialogs.Shown.size(), 1);
    EXPECT_TRUE(dialogs.Shown[0].startsWith(QLatin1String("warning: "))) << dialogs.Shown[0].toStdString();
}

TEST_F(DesignerTest, prints_the_chosen_page_range_through_qprinter)
{
    Result<TPreparedReport> prepared = TReportEngine(FReport).prepare();
    ASSERT_TRUE(prepared.ok());
    ASSERT_GE(prepared->pages.size(), 2);
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("printed.pdf")));
    // PageRange with from and to both set to 2 limits printing to the second page.
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(2, 2);
    ASSERT_TRUE(TReportPrinter::print(prepared.value(), printer));
    QProcess info;
    // pdftotext with "-" as its output writes the text of the printed PDF to standard output. The
    // wait is capped at 30 seconds.
    info.start(QStringLiteral("pdftotext"), {printer.outputFileName(), QStringLiteral("-")});
    ASSERT_TRUE(info.waitForFinished(30000));
    const QString text = QString::fromUtf8(info.readAllStandardOutput());
    // One identifier occurs only on page 2 and another only on page 1, so together they show the
    // range was applied.
    EXPECT_TRUE(text.contains(QStringLiteral("GY20260060"))) << "the last row is on page 2";
    EXPECT_FALSE(text.contains(QStringLiteral("GY20260001"))) << "page 1 is not printed";
}
