/*
 * Renders report layouts through TReportEngine and checks the result in two ways. bandTexts reads
 * the prepared pages directly; the PDF tests export with TReportExport and read the words back
 * through the ReportTestSupport helpers, which give positions in millimetres. The sample tests
 * load template and CSV files from the source tree and start external command-line tools.
 * BandLogicTest instead builds a one-page report over two small in-memory datasets and adds bands
 * one memo each. prepare fixes the engine clock so printed dates stay the same on every run.
 */
#include "ReportTestSupport.h"

#include "reports/engine/TMemoryDataset.h"
#include "reports/engine/TReport.h"
#include "reports/engine/TReportBand.h"
#include "reports/engine/TReportEngine.h"
#include "reports/engine/TReportExport.h"
#include "reports/engine/TReportMemo.h"
#include "reports/engine/TReportPage.h"
#include "reports/engine/TReportPicture.h"

#include <QBuffer>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ReportTestSupport;

namespace {

Result<TPreparedReport> prepare(const TReport& report)
{
    // A new engine on each call, so a test can change the report and prepare it again.
    TReportEngine engine(report);
    engine.setClock([] { return QDateTime(QDate(2026, 1, 2), QTime(9, 30)); });
    return engine.prepare();
}

// Prepares, then writes the PDF into the temporary folder. Failures are recorded as non-fatal
// expectations; if preparation fails the path is empty, so later word lookups in the caller find
// nothing.
QString renderPdf(const TReport& report, const QTemporaryDir& dir, const QString& name = QStringLiteral("out.pdf"))
{
    Result<TPreparedReport> prepared = prepare(report);
    EXPECT_TRUE(prepared.ok()) << prepared.message().toStdString();
    if (!prepared)
        return {};
    const QString path = dir.filePath(name);
    const Status written = TReportExport::toPdf(prepared.value(), path);
    EXPECT_TRUE(written.ok()) << written.message().toStdString();
    return path;
}

// Every text of the prepared report in order, one entry per band instance.
QStringList bandTexts(const TPreparedReport& report)
{
    // One line per band instance, as "name: " and the item texts joined by '|'. For example, a
    // master row band shows as "M: 1".
    QStringList lines;
    for (const TPreparedPage& page : report.pages) {
        for (const TPreparedBand& band : page.bands) {
            QStringList texts;
            for (const TPreparedItem& item : band.items)
                texts << item.text;
            lines << band.name + QStringLiteral(": ") + texts.join(u'|');
        }
    }
    return lines;
}

} // namespace

// Loads the SheetList sample with its CSV datasets and keeps the frxDB_List dataset, so tests can
// compute expected sums from the same rows the report prints.
class ListReportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // An ASSERT in SetUp ends the test before its body if the temporary folder or the sample
        // cannot be made.
        ASSERT_TRUE(FDir.isValid());
        ASSERT_TRUE(loadSample(FReport, QStringLiteral("SheetList")));
        FRows = FReport.datasets().dataset(QStringLiteral("frxDB_List"));
    }
    QTemporaryDir FDir;
    TReport FReport;
    std::shared_ptr<TReportDataset> FRows;
};

// For each PDF page, adds column 4 of every row whose key (column 0) appears as a word on that
// page. The page footer must show that page sum and the running total so far, and the last page
// must show the grand total and the row count.
TEST_F(ListReportTest, breaks_pages_and_prints_page_totals_running_totals_and_the_grand_total)
{
    const QString pdf = renderPdf(FReport, FDir);
    const QList<PdfWord> words = pdfWords(pdf);
    const int pages = pdfPageCount(pdf);
    ASSERT_GE(pages, 2);
    int running = 0;
    int total = 0;
    for (int page = 1; page <= pages; ++page) {
        int pageSum = 0;
        for (int row = 0; row < FRows->rowCount(); ++row) {
            const QString key = FRows->value(row, 0).toString();
            // findWord with a page gives page 0 when the word is not on that page, so only rows
            // printed on this page count.
            if (findWord(words, key, page).page == page)
                pageSum += FRows->value(row, 4).toInt();
        }
        running += pageSum;
        const QString text = pdfText(words, page);
        EXPECT_TRUE(text.contains(QStringLiteral("第 %1 页 / 共 %2 页").arg(page).arg(pages))) << page;
        EXPECT_TRUE(text.contains(QStringLiteral("本页数量：%1").arg(pageSum))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("累计：%1").arg(running))) << page;
        // The column header text must appear on every page, so the header band is reprinted after
        // each break.
        EXPECT_NE(findWord(words, QStringLiteral("单号"), page).page, 0)
            << "the column header repeats on page " << page;
    }
    for (int row = 0; row < FRows->rowCount(); ++row)
        total += FRows->value(row, 4).toInt();
    // The page sums together must reach the total over all rows.
    EXPECT_EQ(running, total);
    EXPECT_TRUE(pdfText(words, pages).contains(QStringLiteral("合计：60 条")));
    EXPECT_NE(findWord(words, QString::number(total), pages).page, 0);
}

TEST_F(ListReportTest, places_objects_where_the_template_says)
{
    const QList<PdfWord> words = pdfWords(renderPdf(FReport, FDir));
    // Without a page argument findWord returns the first match on any page.
    const PdfWord first = findWord(words, QStringLiteral("GY20260001"));
    const PdfWord second = findWord(words, QStringLiteral("GY20260002"));
    ASSERT_EQ(first.page, 1);
    // Left margin 10 + line-number column 14 + text padding 0.5.
    EXPECT_NEAR(first.x, 24.5, 0.6);
    // Margin 10, title band 16, header band 8, then the first row.
    EXPECT_NEAR(first.y, 34.5, 1.5);
    // The first two data rows must sit 7 mm apart, within 0.3 mm.
    EXPECT_NEAR(second.y - first.y, 7.0, 0.3);
    // The date comes from the fixed clock set in prepare, not from the system time.
    EXPECT_TRUE(pdfText(words, 1).contains(QStringLiteral("打印日期：2026-01-02"))) << "the print date uses the clock";
}

TEST_F(ListReportTest, names_the_missing_dataset_or_field)
{
    // With the dataset removed, prepare must fail and name both the quoted dataset and the band
    // that uses it.
    FReport.datasets().unregisterDataset(QStringLiteral("frxDB_List"));
    Result<TPreparedReport> missingDataset = prepare(FReport);
    ASSERT_FALSE(missingDataset.ok());
    EXPECT_TRUE(missingDataset.message().contains(QStringLiteral("\"frxDB_List\"")))
        << missingDataset.message().toStdString();
    EXPECT_TRUE(missingDataset.message().contains(QStringLiteral("MasterData1")));

    // This dataset has the right name but no rows and no cStyleName column. prepare must still
    // fail on the missing field, naming it and the memo that reads it, so fields are checked even
    // when there is no data.
    auto wrong = std::make_shared<TMemoryDataset>(QStringList{QStringLiteral("cTempleteNo"), QStringLiteral("cStyleNo"),
                                                              QStringLiteral("cCustomerName"), QStringLiteral("iQty"),
                                                              QStringLiteral("dAmount")});
    FReport.datasets().registerDataset(QStringLiteral("frxDB_List"), wrong);
    Result<TPreparedReport> missingField = prepare(FReport);
    ASSERT_FALSE(missingField.ok());
    EXPECT_TRUE(missingField.message().contains(QStringLiteral("\"cStyleName\"")))
        << missingField.message().toStdString();
    EXPECT_TRUE(missingField.message().contains(QStringLiteral("MemoD4")));
}

// Exports the prepared report to xlsx and expects one worksheet row per prepared band across all
// pages. It then exports JPEGs and expects one image per page.
TEST_F(ListReportTest, exports_one_spreadsheet_row_per_band_and_one_jpeg_per_page)
{
    Result<TPreparedReport> prepared = prepare(FReport);
    ASSERT_TRUE(prepared.ok());
    int bands = 0;
    for (const TPreparedPage& page : prepared->pages)
        bands += int(page.bands.size());

    const QString xlsx = FDir.filePath(QStringLiteral("list.xlsx"));
    ASSERT_TRUE(TReportExport::toXlsx(prepared.value(), xlsx).ok());
    QProcess unzip;
    // "e -so" extracts only sheet1.xml and writes it to standard output, so no files are unpacked
    // into the folder.
    unzip.start(QStringLiteral("7zz"),
                {QStringLiteral("e"), QStringLiteral("-so"), xlsx, QStringLiteral("xl/worksheets/sheet1.xml")});
    ASSERT_TRUE(unzip.waitForFinished(30000));
    const QString sheet = QString::fromUtf8(unzip.readAllStandardOutput());
    EXPECT_EQ(sheet.count(QStringLiteral("<row ")), bands);
    // Row 3 holds GY20260001 (title, header before it); its line number is a number.
    EXPECT_TRUE(sheet.contains(QStringLiteral("<c r=\"A3\"><v>1</v></c>"))) << sheet.left(1500).toStdString();

    // At 50 dpi an A4 width of 210 mm gives qRound(10500 / 25.4) = qRound(413.39) = 413 pixels.
    // Files are named by adding the page number before the extension, as in "p_1.jpg".
    const Result<QStringList> jpegs =
        TReportExport::toJpeg(prepared.value(), FDir.filePath(QStringLiteral("p.jpg")), 50);
    ASSERT_TRUE(jpegs.ok());
    ASSERT_EQ(jpegs->size(), prepared->pages.size());
    EXPECT_TRUE(jpegs->first().endsWith(QStringLiteral("p_1.jpg")));
    const QImage page1(jpegs->first());
    EXPECT_EQ(page1.width(), qRound(210 * 50 / 25.4));
}

// Renders the ProcessSheet sample and checks several things. Page 1 must show the expected CJK
// text, every font pdffonts lists must be embedded, and the long sewing item must push the next
// item down. The picture must be read from a path column, and hidden bands must print nothing.
TEST(ProcessSheetTest, renders_cjk_text_with_embedded_fonts_stretches_and_hides_bands)
{
    QTemporaryDir dir;
    TReport report;
    ASSERT_TRUE(loadSample(report, QStringLiteral("ProcessSheet")));
    const QString pdf = renderPdf(report, dir);
    const QList<PdfWord> words = pdfWords(pdf);
    const QString text = pdfText(words, 1);
    for (const char* expected : {"生产工艺单", "女式羊毛大衣", "双面羊毛呢", "佩尔莫拉服饰有限公司", "2026-03-15"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;

    QProcess fonts;
    fonts.start(QStringLiteral("pdffonts"), {pdf});
    ASSERT_TRUE(fonts.waitForFinished(30000));
    const QString fontList = QString::fromUtf8(fonts.readAllStandardOutput());
    EXPECT_TRUE(fontList.contains(QStringLiteral("WenQuanYi"))) << fontList.toStdString();
    // pdffonts prints two header lines before the font rows. Columns are counted from the end
    // because font names and types may contain spaces: the object id takes the last two, uni and
    // sub precede them, and the fifth from last is the embedded flag. Lines with five or fewer
    // columns, such as the trailing empty one, are skipped.
    for (const QString& line : fontList.split(u'\n').mid(2)) {
        const QStringList columns = line.split(u' ', Qt::SkipEmptyParts);
        if (columns.size() > 5) {
            EXPECT_EQ(columns[columns.size() - 5], QStringLiteral("yes")) << "not embedded: " << line.toStdString();
        }
    }

    // Sewing item 3 wraps over several lines and pushes item 4 down.
    const double y3 =
        findWord(
            words,
            QStringLiteral(
                "领面与领里缝合，翻烫后领角圆顺，止口不反吐。领底加粘合衬，领面按纸样修剪，缉0.1cm明线，明线针距每3cm"))
            .y;
    const double y4 = findWord(words, QStringLiteral("门襟锁圆头眼6个，钉牛角扣，扣位与眼位对准。")).y;
    // findWord returns y 0 when the wrapped text is not found as one word, so this guards the
    // distance check below.
    ASSERT_GT(y3, 0);
    EXPECT_GT(y4 - y3, 9.0) << "the long item takes more than one 7 mm row";

    // The style picture comes from a path column, relative to its CSV file.
    Result<TPreparedReport> prepared = prepare(report);
    ASSERT_TRUE(prepared.ok());
    const TPreparedItem* picture = nullptr;
    // Keeps the last item named Picture1 in the first band of page 1, or nullptr if none.
    for (const TPreparedItem& item : prepared->pages.first().bands.first().items)
        picture = item.name == u"Picture1" ? &item : picture;
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->image.size(), QSize(360, 300));

    // Hidden bands print nothing and need no data.
    report.setObjectVisible(QStringLiteral("MasterData7"), false);
    report.setObjectVisible(QStringLiteral("Header6"), false);
    report.datasets().unregisterDataset(QStringLiteral("frxDBMaterial"));
    const QString hidden = pdfText(pdfWords(renderPdf(report, dir, QStringLiteral("hidden.pdf"))), 1);
    EXPECT_FALSE(hidden.contains(QStringLiteral("双面羊毛呢")));
    EXPECT_TRUE(hidden.contains(QStringLiteral("女式羊毛大衣")));
}

// Groups, detail bands, keep-together and page breaks, checked on the laid-out pages.
class BandLogicTest : public ::testing::Test
{
protected:
    // Orders 1 and 2 belong to the first customer with amounts 10 and 5, and order 3 to the second
    // with 7. The lines dataset has item a for order 1, items b and c for order 3, and none for
    // order 2.
    void SetUp() override
    {
        FPage = new TReportPage;
        FPage->setPaperHeight(100); // 80 mm of body between the margins
        FReport.insertPage(FPage);
        auto orders = std::make_shared<TMemoryDataset>(
            QStringList{QStringLiteral("id"), QStringLiteral("customer"), QStringLiteral("amount")});
        orders->appendRow({1, QStringLiteral("甲"), 10});
        orders->appendRow({2, QStringLiteral("甲"), 5});
        orders->appendRow({3, QStringLiteral("乙"), 7});
        auto lines = std::make_shared<TMemoryDataset>(QStringList{QStringLiteral("order"), QStringLiteral("item")});
        lines->appendRow({1, QStringLiteral("a")});
        lines->appendRow({3, QStringLiteral("b")});
        lines->appendRow({3, QStringLiteral("c")});
        FReport.datasets().registerDataset(QStringLiteral("orders"), orders);
        FReport.datasets().registerDataset(QStringLiteral("lines"), lines);
    }
    // Inserts a band of the given type and height into the page and gives it one memo 100 wide
    // that fills the band's height and holds the text. The band is returned so the caller can set
    // a dataset, filter or flag.
    TReportBand* addBand(TReportBand::BandType type, const QString& name, const QString& text, double height = 10)
    {
        auto* band = new TReportBand(type);
        band->setObjectName(name);
        band->setHeight(height);
        FPage->insertBand(band);
        FReport.createMemo(band, QString(), QRectF(0, 0, 100, height), text, QFont(), 0, Qt::AlignLeft);
        return band;
    }
    TReport FReport;
    TReportPage* FPage = nullptr;
};

// Group footer: SUM over the first customer gives 10 + 5 = 15, and COUNT(M) gives 2. The summary
// sums every M row: 10 + 5 + 7 = 22. Order 2 has no lines, so no D band follows "M: 2", while
// order 3 gets two.
TEST_F(BandLogicTest, prints_groups_with_their_totals_and_the_details_of_each_row)
{
    addBand(TReportBand::BandType::GroupHeader, QStringLiteral("G"), QStringLiteral("[orders.customer]"))
        ->setCondition(QStringLiteral("orders.customer"));
    addBand(TReportBand::BandType::MasterData, QStringLiteral("M"), QStringLiteral("[orders.id]"))
        ->setDataset(QStringLiteral("orders"));
    auto* detail = addBand(TReportBand::BandType::DetailData, QStringLiteral("D"), QStringLiteral("[lines.item]"), 5);
    detail->setDataset(QStringLiteral("lines"));
    detail->setFilter(QStringLiteral("lines.order = orders.id"));
    addBand(TReportBand::BandType::GroupFooter, QStringLiteral("GF"),
            QStringLiteral("[orders.customer] [SUM(orders.amount)] [COUNT(M)]"));
    addBand(TReportBand::BandType::ReportSummary, QStringLiteral("S"), QStringLiteral("[SUM(orders.amount, M)]"));

    Result<TPreparedReport> prepared = prepare(FReport);
    ASSERT_TRUE(prepared.ok()) << prepared.message().toStdString();
    EXPECT_EQ(bandTexts(prepared.value()), QStringList({"G: 甲", "M: 1", "D: a", "M: 2", "GF: 甲 15 2", "G: 乙", "M: 3",
                                                        "D: b", "D: c", "GF: 乙 7 1", "S: 22"}));
}

TEST_F(BandLogicTest, moves_a_row_with_its_details_to_the_next_page_when_kept_together)
{
    auto* master = addBand(TReportBand::BandType::MasterData, QStringLiteral("M"), QStringLiteral("[orders.id]"), 20);
    master->setDataset(QStringLiteral("orders"));
    master->setKeepTogether(true);
    auto* detail = addBand(TReportBand::BandType::DetailData, QStringLiteral("D"), QStringLiteral("[lines.item]"), 10);
    detail->setDataset(QStringLiteral("lines"));
    detail->setFilter(QStringLiteral("lines.order = orders.id"));

    // Rows 1 (20+10) and 2 (20) fill 50 of 80 mm; row 3 with two details (40) moves on whole.
    Result<TPreparedReport> prepared = prepare(FReport);
    ASSERT_TRUE(prepared.ok());
    // With keep-together, page 1 holds M1, Da and M2 (3 bands), and page 2 holds M3, Db and Dc.
    ASSERT_EQ(prepared->pages.size(), 2);
    EXPECT_EQ(prepared->pages[0].bands.size(), 3);
    EXPECT_EQ(prepared->pages[1].bands.size(), 3);
    EXPECT_EQ(prepared->pages[1].bands[0].name, QStringLiteral("M"));

    master->setKeepTogether(false);
    prepared = prepare(FReport);
    ASSERT_TRUE(prepared.ok());
    // Without it, M3 fits at 50 to 70 mm and Db at 70 to 80 mm; only Dc moves on, leaving 5 bands
    // on page 1.
    EXPECT_EQ(prepared->pages[0].bands.size(), 5) << "without it only what does not fit moves";
}

TEST_F(BandLogicTest, ends_even_when_a_repeated_header_fills_the_page)
{
    auto* header = addBand(TReportBand::BandType::Header, QStringLiteral("H"), QStringLiteral("head"), 75);
    header->setReprintOnNewPage(true);
    addBand(TReportBand::BandType::MasterData, QStringLiteral("M"), QStringLiteral("[orders.id]"), 10)
        ->setDataset(QStringLiteral("orders"));
    // Header 75 plus row 10 is 85 mm, more than the 80 mm body. Preparation must still finish
    // rather than break pages without end.
    Result<TPreparedReport> prepared = prepare(FReport);
    ASSERT_TRUE(prepared.ok());
    // Header and row never fit together: each row goes below a repeated header, overflowing.
    EXPECT_EQ(bandTexts(prepared.value()),
              QStringList({"H: head", "H: head", "M: 1", "H: head", "M: 2", "H: head", "M: 3"}));
}

TEST_F(BandLogicTest, starts_a_new_page_per_row_when_asked)
{
    auto* master = addBand(TReportBand::BandType::MasterData, QStringLiteral("M"), QStringLiteral("[orders.id]"));
    master->setDataset(QStringLiteral("orders"));
    master->setStartNewPage(true);
    addBand(TReportBand::BandType::PageFooter, QStringLiteral("PF"), QStringLiteral("[PAGE]/[TOTALPAGES]"));
    Result<TPreparedReport> prepared = prepare(FReport);
    ASSERT_TRUE(prepared.ok());
    // Each row starts its own page, and the footer's TOTALPAGES shows 3 on every page, so it is
    // filled in only after all pages are laid out.
    ASSERT_EQ(prepared->pages.size(), 3);
    EXPECT_EQ(bandTexts(prepared.value()), QStringList({"M: 1", "PF: 1/3", "M: 2", "PF: 2/3", "M: 3", "PF: 3/3"}));
    // Paper 100 minus bottom margin 10 minus footer height 10 puts the footer top at 80.
    EXPECT_NEAR(prepared->pages[0].bands[1].top, 100 - 10 - 10, 0.001) << "page footer sits on the bottom margin";
}

// Three pictures come from three sources: PNG bytes in a dataset column (20×10), a file path
// (8×8), and an image set on the object after loading (4×2). Prepared items follow the order of
// the Picture elements.
TEST(PictureTest, takes_pictures_from_blob_columns_files_and_embedded_bytes)
{
    QTemporaryDir dir;
    QImage red(20, 10, QImage::Format_RGB32);
    red.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    red.save(&buffer, "PNG");
    const QString file = dir.filePath(QStringLiteral("blue.png"));
    QImage blue(8, 8, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    blue.save(file);

    TReport report;
    auto pictures = std::make_shared<TMemoryDataset>(QStringList{QStringLiteral("IPicture")});
    pictures->appendRow({png});
    report.datasets().registerDataset(QStringLiteral("pics"), pictures);
    // &quot; puts quotes around the column name inside the attribute, and %1 is replaced with the
    // path of the blue file.
    ASSERT_TRUE(
        report
            .loadFromBytes(
                QStringLiteral(R"(<PelmoraReport version="1"><Page><Band name="B" type="ReportTitle" height="30">
        <Picture name="FromBlob" dataField="pics.&quot;IPicture&quot;"/>
        <Picture name="FromFile" fileName="%1"/>
        <Picture name="Embedded"/></Band></Page></PelmoraReport>)")
                    .arg(file)
                    .toUtf8())
            .ok());
    // The Embedded picture has no source in the template, so its image is set on the loaded object
    // before prepare.
    report.findPicture(QStringLiteral("Embedded"))->setPicture(blue.scaled(4, 2));
    Result<TPreparedReport> prepared = prepare(report);
    ASSERT_TRUE(prepared.ok()) << prepared.message().toStdString();
    const auto& items = prepared->pages.first().bands.first().items;
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0].image.size(), QSize(20, 10));
    EXPECT_EQ(items[1].image.size(), QSize(8, 8));
    EXPECT_EQ(items[2].image.size(), QSize(4, 2));
}

TEST(ProcessSheetTest, takes_size_columns_built_at_print_time_from_reference_memos)
{
    // What the print dialog does for the colour and size table: one header and
    // one data memo per size right of the reference memos, plus a total column.
    TReport report;
    ASSERT_TRUE(loadSample(report, QStringLiteral("ProcessSheet")));
    const TReportMemo* headerRef = report.findMemo(QStringLiteral("Memo62"));
    const TReportMemo* dataRef = report.findMemo(QStringLiteral("Memo65"));
    const QFont font = report.findMemo(QStringLiteral("MemoBasic"))->font();
    const QStringList sizes{QStringLiteral("S"), QStringLiteral("M"), QStringLiteral("L")};
    // Columns start at the right edge of the header reference memo. The rest of the band width is
    // split equally into one column per size plus one for the total.
    const double left = headerRef->left() + headerRef->width();
    const double width = (headerRef->band()->page()->bandWidth() - left) / (sizes.size() + 1);
    QStringList sum;
    // The last pass (i == sizes.size()) adds the total column; by then sum holds all three size
    // fields, so its data memo is a single bracketed "a + b + c" expression.
    for (int i = 0; i <= sizes.size(); ++i) {
        const bool total = i == sizes.size();
        // Size columns of frxDBColorSize are named by position, "1" to "3".
        const QString field = QStringLiteral("[frxDBColorSize.\"%1\"]").arg(i + 1);
        if (!total)
            sum << field;
        report.createMemo(headerRef->band(), QString(),
                          QRectF(left + i * width, headerRef->top(), width, headerRef->height()),
                          total ? QStringLiteral("合计") : sizes[i], font, TReportMemo::AllSides, Qt::AlignCenter);
        // The data memo's top is 0 because it sits at the top of the data band.
        report.createMemo(dataRef->band(), QString(), QRectF(left + i * width, 0, width, dataRef->height()),
                          total ? QStringLiteral("[%1]").arg(sum.join(QStringLiteral(" + "))) : field, font,
                          TReportMemo::AllSides, Qt::AlignCenter);
    }
    QTemporaryDir dir;
    const QList<PdfWord> words = pdfWords(renderPdf(report, dir));
    const PdfWord total = findWord(words, QStringLiteral("合计"));
    const PdfWord c01 = findWord(words, QStringLiteral("480"));
    ASSERT_NE(total.page, 0);
    ASSERT_NE(c01.page, 0) << "120 + 240 + 120 for colour C01";
    // Checks that the computed total of 480 lands in the total column: its x must lie within 6 mm
    // of the header's x after a 2 mm shift.
    EXPECT_NEAR(c01.x + 2, total.x, 6.0) << "the total sits under its header";
    EXPECT_NE(findWord(words, QStringLiteral("240")).page, 0);
}
