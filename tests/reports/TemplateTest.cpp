/*
 * Checks the template format in four ways. Sample templates and a report built in code keep their
 * content through save and load. Malformed or foreign input is refused without touching the report
 * already loaded. The upgrader raises old templates one version at a time. Objects can be found,
 * hidden and edited by name. The round trips compare saved bytes, so any change in how saving
 * orders or formats its output shows up here.
 */
#include "ReportTestSupport.h"

#include "reports/engine/TReport.h"
#include "reports/engine/TReportBand.h"
#include "reports/engine/TReportMemo.h"
#include "reports/engine/TReportPage.h"
#include "reports/engine/TReportPicture.h"
#include "reports/engine/TTemplateUpgrader.h"
#include "reports/engine/TXmlNode.h"

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

TEST(TemplateFormatTest, samples_survive_a_load_save_load_round_trip)
{
    // Each sample goes load, save, load, save. The second save must match the first byte for byte,
    // and the object count must not change.
    for (const QString& name :
         {QStringLiteral("SheetList"), QStringLiteral("ProcessSheet"), QStringLiteral("Quotation")}) {
        TReport first;
        ASSERT_TRUE(ReportTestSupport::loadSample(first, name)) << name.toStdString();
        const QByteArray saved = first.saveToBytes();
        TReport second;
        const Status loaded = second.loadFromBytes(saved);
        ASSERT_TRUE(loaded.ok()) << loaded.message().toStdString();
        EXPECT_EQ(second.saveToBytes(), saved) << name.toStdString();
        EXPECT_EQ(second.allObjects().size(), first.allObjects().size());
    }
}

TEST(TemplateFormatTest, keeps_every_property_and_embedded_pictures)
{
    TReport report;
    auto* page = new TReportPage;
    page->setOrientation(TReportPage::Orientation::Landscape);
    page->setLeftMargin(12.5);
    report.insertPage(page);
    auto* band = new TReportBand(TReportBand::BandType::GroupHeader);
    band->setObjectName(QStringLiteral("GroupHeader1"));
    // The condition holds quotes, and the memo text below holds a line break and the characters <,
    // & and >. Together they exercise escaping on save and unescaping on load.
    band->setCondition(QStringLiteral(R"(ds."cCustomer")"));
    band->setKeepTogether(true);
    page->insertBand(band);
    QFont font(QStringLiteral("WenQuanYi Micro Hei"));
    font.setPointSizeF(11.5);
    font.setBold(true);
    // createMemo takes the band, name, geometry, text, font, frame sides and alignment in one
    // call.
    TReportMemo* memo = report.createMemo(
        band, QStringLiteral("Memo1"), QRectF(1, 2, 30, 7), QStringLiteral("客户：[ds.\"cCustomer\"]\n第二行 <&>"),
        font, TReportMemo::LeftSide | TReportMemo::BottomSide, Qt::AlignRight | Qt::AlignVCenter);
    memo->setFillColor(QColor(10, 20, 30, 40));
    auto* picture = new TReportPicture;
    picture->setObjectName(QStringLiteral("Picture1"));
    // A small 8 × 4 image is enough to show that embedded picture data comes back with its size.
    QImage image(8, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    picture->setPicture(image);
    band->insertObject(picture);

    TReport copy;
    ASSERT_TRUE(copy.loadFromBytes(report.saveToBytes()).ok());
    // Searching for "memo1" must find the memo named "Memo1", so name lookup ignores case.
    const TReportMemo* memo2 = copy.findMemo(QStringLiteral("memo1"));
    ASSERT_NE(memo2, nullptr);
    EXPECT_EQ(memo2->text(), memo->text());
    EXPECT_EQ(memo2->geometry(), QRectF(1, 2, 30, 7));
    EXPECT_EQ(memo2->frame(), TReportMemo::LeftSide | TReportMemo::BottomSide);
    // Qt::AlignRight and Qt::AlignVCenter must come back as the memo's own Right and Center
    // values.
    EXPECT_EQ(memo2->hAlign(), TReportMemo::HAlign::Right);
    EXPECT_EQ(memo2->vAlign(), TReportMemo::VAlign::Center);
    EXPECT_EQ(memo2->fillColor(), QColor(10, 20, 30, 40));
    EXPECT_DOUBLE_EQ(memo2->fontSize(), 11.5);
    EXPECT_TRUE(memo2->bold());
    const TReportBand* band2 = copy.findBand(QStringLiteral("GroupHeader1"));
    ASSERT_NE(band2, nullptr);
    EXPECT_EQ(band2->type(), TReportBand::BandType::GroupHeader);
    EXPECT_TRUE(band2->keepTogether());
    EXPECT_EQ(copy.pages().first()->orientation(), TReportPage::Orientation::Landscape);
    EXPECT_DOUBLE_EQ(copy.pages().first()->leftMargin(), 12.5);
    EXPECT_EQ(copy.findPicture(QStringLiteral("Picture1"))->picture().size(), QSize(8, 4));
}

TEST(TemplateFormatTest, refuses_other_formats_and_newer_versions_with_a_clear_message)
{
    // Each case pairs input bytes with text the refusal message must contain. The cases are a
    // foreign report root, binary bytes, a version too new, a missing version, an unknown band
    // type and an unknown memo attribute.
    const struct
    {
        QByteArray bytes;
        const char* mustMention;
    } cases[] = {
        {R"(<?xml version="1.0" encoding="utf-8"?><TfrxReport Version="5.1"><TfrxReportPage/></TfrxReport>)",
         "TfrxReport"},
        {"PK\x03\x04 binary", "不是报表模板"},
        {R"(<PelmoraReport version="99"/>)", "较新"},
        {R"(<PelmoraReport/>)", "格式版本"},
        {R"(<PelmoraReport version="1"><Page><Band type="Nonsense"/></Page></PelmoraReport>)", "Nonsense"},
        {R"(<PelmoraReport version="1"><Page><Band><Memo name="M" colour="red"/></Band></Page></PelmoraReport>)",
         "colour"},
    };
    for (const auto& c : cases) {
        TReport report;
        ASSERT_TRUE(ReportTestSupport::loadSample(report, QStringLiteral("SheetList")));
        // Each case loads onto a report that already holds the SheetList sample. Its object count
        // is kept to show that a refused load leaves the existing report as it was.
        const qsizetype before = report.allObjects().size();
        const Status status = report.loadFromBytes(c.bytes);
        ASSERT_FALSE(status.ok()) << c.bytes.constData();
        // The expected text is converted from UTF-8, since some of it is not ASCII, and the match
        // ignores case.
        EXPECT_TRUE(status.message().contains(QString::fromUtf8(c.mustMention), Qt::CaseInsensitive))
            << status.message().toStdString();
        EXPECT_EQ(report.allObjects().size(), before) << "a refused file must not change the report";
    }
}

TEST(TemplateFormatTest, upgrader_runs_each_step_in_turn_up_to_the_current_version)
{
    QStringList trail;
    // step(from) builds an upgrade step that records its starting version in trail and marks the
    // root with an attribute named "v" plus that version. trail is captured by reference, so the
    // test sees each call.
    const auto step = [&](int from) {
        return [&trail, from](TXmlNode& root) {
            trail << QString::number(from);
            root.setAttribute(QStringLiteral("v%1").arg(from), QStringLiteral("done"));
            // A default Status counts as success, as the successful upgrade below shows.
            return Status();
        };
    };
    // Steps are keyed by the version they upgrade from, and 4 is the current version.
    const TTemplateUpgrader upgrader({{1, step(1)}, {2, step(2)}, {3, step(3)}}, 4);
    // A root at version 2 skips step 1 and runs steps 2 and 3 in that order. Afterwards its
    // version attribute reads 4.
    TXmlNode root{QStringLiteral("PelmoraReport"), {{QStringLiteral("version"), QStringLiteral("2")}}, {}, {}};
    ASSERT_TRUE(upgrader.upgrade(root).ok());
    EXPECT_EQ(trail, QStringList({QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(root.attribute(QStringLiteral("version")), QStringLiteral("4"));

    // A root at version 1 cannot start, because no step is registered from version 1. The upgrade
    // fails instead of jumping ahead to step 2.
    TXmlNode gap{QStringLiteral("PelmoraReport"), {{QStringLiteral("version"), QStringLiteral("1")}}, {}, {}};
    EXPECT_FALSE(TTemplateUpgrader({{2, step(2)}}, 3).upgrade(gap).ok());
}

TEST(ReportObjectModelTest, finds_shows_hides_and_edits_objects_by_name)
{
    TReport report;
    ASSERT_TRUE(ReportTestSupport::loadSample(report, QStringLiteral("ProcessSheet")));
    // The names come from the ProcessSheet sample. findBand gives null for Memo62, since no band
    // carries that name.
    EXPECT_NE(report.findBand(QStringLiteral("MasterData7")), nullptr);
    EXPECT_EQ(report.findBand(QStringLiteral("Memo62")), nullptr);
    // setObjectVisible returns whether an object of that name exists. It returns true for Header3,
    // which is then hidden, and false for NoSuchBand.
    EXPECT_TRUE(report.setObjectVisible(QStringLiteral("Header3"), false));
    EXPECT_FALSE(report.findBand(QStringLiteral("Header3"))->isVisible());
    EXPECT_FALSE(report.setObjectVisible(QStringLiteral("NoSuchBand"), false));
    EXPECT_TRUE(report.setMemoText(QStringLiteral("Memo76"), QStringLiteral("打印日期：2026-01-02")));
    EXPECT_EQ(report.memoText(QStringLiteral("Memo76")), QStringLiteral("打印日期：2026-01-02"));
    EXPECT_EQ(report.uniqueName(QStringLiteral("Memo")), QStringLiteral("Memo1"));
    EXPECT_NE(report.uniqueName(QStringLiteral("MemoInfoL")), QStringLiteral("MemoInfoL1"));
}
