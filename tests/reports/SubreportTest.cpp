/*
 * Checks that a sub-report inside a master band lists the rows of a second dataset filtered by the
 * current master row, makes its band grow, and flows its rows onto further pages. The fixture
 * loads the shared template and registers two in-memory datasets. Each test then prepares the
 * report through the engine and inspects the prepared pages, the PDF, spreadsheet and image
 * exports, or the saved template. Positions checked in the PDF are millimetres on a 100 mm page
 * with 10 mm margins.
 */
#include "ReportTestSupport.h"

#include "reports/engine/TMemoryDataset.h"
#include "reports/engine/TReport.h"
#include "reports/engine/TReportEngine.h"
#include "reports/engine/TReportExport.h"
#include "reports/engine/TReportSubreport.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ReportTestSupport;

namespace {

// A list of styles, each with its sizes in a sub-report beside the style number.
// The body of a page is 80 mm: 16 size rows of 5 mm.
const char* const StyleSizesTemplate = R"(<PelmoraReport version="2">
  <Page name="Page1" paperWidth="100" paperHeight="100" leftMargin="10" topMargin="10" rightMargin="10" bottomMargin="10">
    <Band name="MasterData1" type="MasterData" dataset="styles" height="10">
      <Memo name="StyleNo" left="0" top="0" width="30" height="6">[styles.name]</Memo>
      <Subreport name="SUBREPORT_SIZE" left="40" top="0" width="40" height="5">
        <Band name="SizeRow" type="MasterData" dataset="sizes" height="5" filter="sizes.style = styles.id">
          <Memo name="SizeText" left="0" top="0" width="40" height="5" frame="LeftSide|RightSide">[sizes.code]</Memo>
        </Band>
      </Subreport>
    </Band>
  </Page>
</PelmoraReport>)";

// SetUp runs before each test, so every test starts from a freshly loaded template and fresh
// datasets.
class SubreportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The test stops here if no temporary directory could be made, since the exports below
        // write into it.
        ASSERT_TRUE(FDir.isValid());
        // The loader's message is streamed into the failure output, so a template that does not
        // parse shows why.
        const Status loaded = FReport.loadFromBytes(StyleSizesTemplate);
        ASSERT_TRUE(loaded.ok()) << loaded.message().toStdString();
        auto styles = std::make_shared<TMemoryDataset>(QStringList{QStringLiteral("id"), QStringLiteral("name")});
        styles->appendRow({1, QStringLiteral("st1")});
        styles->appendRow({2, QStringLiteral("st2")});
        // Style 1 gets 3 sizes (a01 to a03) and style 2 gets 60 (b01 to b60). The arg call pads to
        // two digits with zeros, so i = 7 gives "a07". Style 2's 60 rows are what push the
        // sub-report across pages.
        auto sizes = std::make_shared<TMemoryDataset>(QStringList{QStringLiteral("style"), QStringLiteral("code")});
        for (int i = 1; i <= 3; ++i)
            sizes->appendRow({1, QStringLiteral("a%1").arg(i, 2, 10, QLatin1Char('0'))});
        for (int i = 1; i <= 60; ++i)
            sizes->appendRow({2, QStringLiteral("b%1").arg(i, 2, 10, QLatin1Char('0'))});
        // The names must match the bands' dataset attributes: "styles" for the outer band and
        // "sizes" for the inner one, whose filter joins sizes.style to styles.id.
        FReport.datasets().registerDataset(QStringLiteral("styles"), styles);
        FReport.datasets().registerDataset(QStringLiteral("sizes"), sizes);
    }

    // A new engine is built on every call, so each test prepares from the current state of
    // FReport, including any visibility change made before the call.
    Result<TPreparedReport> prepare() { return TReportEngine(FReport).prepare(); }

    QTemporaryDir FDir;
    TReport FReport;
};

} // namespace

TEST_F(SubreportTest, lists_its_rows_inside_the_box_and_continues_on_the_next_pages)
{
    Result<TPreparedReport> prepared = prepare();
    ASSERT_TRUE(prepared.ok()) << prepared.message().toStdString();
    const QString pdf = FDir.filePath(QStringLiteral("sizes.pdf"));
    ASSERT_TRUE(TReportExport::toPdf(prepared.value(), pdf).ok());

    // Page 1: st1 with 3 rows (15 mm), st2 with 13 rows; then 16, 16 and 15 rows.
    EXPECT_EQ(pdfPageCount(pdf), 4);
    // The body is 100 − 10 − 10 = 80 mm, so 16 rows of 5 mm fit on a page. Page 1 keeps st1's 15
    // mm band and 65 mm for st2, which is 13 rows. That leaves 47 rows for pages 2 to 4.
    const QList<PdfWord> words = pdfWords(pdf);
    QStringList codes;
    // The expected codes are rebuilt in dataset order. The walk below then checks both that each
    // row appears and that page, then y, grows from one code to the next.
    for (int i = 1; i <= 3; ++i)
        codes << QStringLiteral("a%1").arg(i, 2, 10, QLatin1Char('0'));
    for (int i = 1; i <= 60; ++i)
        codes << QStringLiteral("b%1").arg(i, 2, 10, QLatin1Char('0'));
    PdfWord previous;
    for (const QString& code : codes) {
        const PdfWord word = findWord(words, code);
        ASSERT_GT(word.page, 0) << code.toStdString() << " is missing";
        // The memo starts 40 mm into the band, plus the 10 mm left margin, so its text begins at
        // 50 mm and must stay inside the 40 mm box, up to 90 mm. The lower bound allows 0.5 mm.
        EXPECT_GE(word.x, 50 - 0.5) << code.toStdString();
        EXPECT_LE(word.x, 90) << code.toStdString();
        EXPECT_TRUE(word.page > previous.page || (word.page == previous.page && word.y > previous.y))
            << code.toStdString() << " is out of order";
        // Every row must lie between the top margin at 10 mm and the bottom margin at 90 mm on its
        // page.
        EXPECT_GE(word.y, 10 - 0.5);
        EXPECT_LE(word.y, 90) << code.toStdString() << " runs into the bottom margin";
        previous = word;
    }
    EXPECT_EQ(findWord(words, QStringLiteral("st2")).page, 1);
    // b01 must share its height with st2, within 1 mm, because the inner band begins at top 0 of
    // the master band.
    EXPECT_NEAR(findWord(words, QStringLiteral("b01")).y, findWord(words, QStringLiteral("st2")).y, 1.0)
        << "the sub-report starts at the top of its band";
    // b14 is the first of st2's rows beyond the 13 that fit on page 1. b60 is the last of 16 + 16
    // + 15 rows on pages 2 to 4.
    EXPECT_EQ(findWord(words, QStringLiteral("b14")).page, 2);
    EXPECT_EQ(findWord(words, QStringLiteral("b60")).page, 4);

    // The band of the first style grew to its three rows.
    const TPreparedBand& first = prepared->pages[0].bands[0];
    // Three rows of 5 mm give 15 mm, more than the template's 10 mm band, so the band grew to fit
    // its sub-report.
    EXPECT_NEAR(first.height, 15, 0.001);
}

TEST_F(SubreportTest, gives_a_spreadsheet_row_per_row_and_an_image_per_page)
{
    Result<TPreparedReport> prepared = prepare();
    ASSERT_TRUE(prepared.ok()) << prepared.message().toStdString();
    const QString xlsx = FDir.filePath(QStringLiteral("sizes.xlsx"));
    ASSERT_TRUE(TReportExport::toXlsx(prepared.value(), xlsx).ok());
    QProcess unzip;
    // The 7zz command must be on the path. With "e" and "-so" it extracts the named worksheet to
    // standard output, which is read back as UTF-8; the wait is capped at 30 seconds.
    unzip.start(QStringLiteral("7zz"),
                {QStringLiteral("e"), QStringLiteral("-so"), xlsx, QStringLiteral("xl/worksheets/sheet1.xml")});
    ASSERT_TRUE(unzip.waitForFinished(30000));
    const QString sheet = QString::fromUtf8(unzip.readAllStandardOutput());
    // Counting "<row " elements: 63 sub-report rows give 63 sheet rows. The style name is placed
    // on the row of its first size rather than on a row of its own.
    EXPECT_EQ(sheet.count(QStringLiteral("<row ")), 3 + 60) << "the style number shares the first size's row";
    EXPECT_TRUE(sheet.contains(QStringLiteral("<c r=\"B1\""))) << "style number and first size";
    EXPECT_FALSE(sheet.contains(QStringLiteral("<c r=\"B2\""))) << "further sizes stand alone in column A";

    // One image file per prepared page is expected, matching the four PDF pages.
    const Result<QStringList> jpegs =
        TReportExport::toJpeg(prepared.value(), FDir.filePath(QStringLiteral("p.jpg")), 50);
    ASSERT_TRUE(jpegs.ok());
    EXPECT_EQ(jpegs->size(), 4);
}

TEST_F(SubreportTest, hidden_sub_report_prints_nothing_and_its_band_keeps_its_height)
{
    // The lower-case name still finds SUBREPORT_SIZE, so the lookup ignores case. The call returns
    // true only when such an object exists.
    ASSERT_TRUE(FReport.setObjectVisible(QStringLiteral("subreport_size"), false));
    Result<TPreparedReport> prepared = prepare();
    ASSERT_TRUE(prepared.ok()) << prepared.message().toStdString();
    // With the sub-report hidden nothing stretches the bands, and two 10 mm bands fit in the 80 mm
    // body.
    ASSERT_EQ(prepared->pages.size(), 1);
    const QList<TPreparedBand>& bands = prepared->pages[0].bands;
    ASSERT_EQ(bands.size(), 2);
    for (const TPreparedBand& band : bands) {
        // Each band keeps the template height of 10 mm and holds only its style-name memo.
        EXPECT_NEAR(band.height, 10, 0.001);
        ASSERT_EQ(band.items.size(), 1);
        EXPECT_TRUE(band.items[0].text.startsWith(u"st"));
    }
}

TEST_F(SubreportTest, survives_a_load_save_load_round_trip_and_its_inner_objects_are_found_by_name)
{
    // The saved bytes must load again, and saving the copy must give identical bytes, so saving
    // the same content is deterministic.
    const QByteArray saved = FReport.saveToBytes();
    EXPECT_TRUE(saved.contains(R"(version="2")"));
    TReport copy;
    ASSERT_TRUE(copy.loadFromBytes(saved).ok());
    EXPECT_EQ(copy.saveToBytes(), saved);
    EXPECT_EQ(copy.allObjects().size(), FReport.allObjects().size());
    // Objects inside the sub-report are reachable by name from the top-level report, through
    // findObject, memoText and findBand. The geometry matches the left, top, width and height of
    // the Subreport element.
    auto* subreport = qobject_cast<TReportSubreport*>(copy.findObject(QStringLiteral("SUBREPORT_SIZE")));
    ASSERT_NE(subreport, nullptr);
    EXPECT_EQ(subreport->geometry(), QRectF(40, 0, 40, 5));
    EXPECT_EQ(copy.memoText(QStringLiteral("SizeText")), QStringLiteral("[sizes.code]"));
    EXPECT_NE(copy.findBand(QStringLiteral("SizeRow")), nullptr);
}

TEST_F(SubreportTest, names_the_missing_dataset_of_its_inner_band)
{
    TReport report;
    ASSERT_TRUE(report.loadFromBytes(StyleSizesTemplate).ok());
    // The separate report gets only the fixture's styles dataset, so the inner band's "sizes"
    // dataset is missing.
    report.datasets().registerDataset(QStringLiteral("styles"), FReport.datasets().dataset(QStringLiteral("styles")));
    Result<TPreparedReport> prepared = TReportEngine(report).prepare();
    // Preparation must fail with the MissingDataset code. Its message must name the missing
    // dataset.
    ASSERT_FALSE(prepared.ok());
    EXPECT_EQ(prepared.code(), TReportEngine::MissingDataset);
    EXPECT_TRUE(prepared.message().contains(u"sizes")) << prepared.message().toStdString();
}
