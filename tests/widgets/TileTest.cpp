/*
 * Tests the grouped tile board and the layout files that arrange it. The fixture builds a 1200x700
 * board with eight tiles in three groups and shows it before any test reads geometry or clicks.
 * Tests send real mouse and key events to canvas() or the board and check the resulting
 * rectangles, signals and item order. Other tests cover the layout file: a save and load round
 * trip, how TTileLayout::apply orders, hides and skips names, and the role layouts shipped with
 * the sources.
 */
#include "QtPrinters.h"
#include "lang/IniDocumentFile.h"
#include "support/TestEnvironment.h"
#include "widgets/TTileControl.h"
#include "widgets/TTileLayout.h"

#include <QDir>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {
class TileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FTiles.resize(1200, 700);
        const std::tuple<const char*, int, TTileSize> tiles[] = {
            {"tci_CurUser", 0, tsRegular},  {"tci_About", 0, tsSmall},     {"tci_QQ", 0, tsSmall},
            {"tci_Sample", 1, tsLarge},     {"tci_CADTask", 1, tsRegular}, {"tci_Design", 2, tsRegular},
            {"tci_Template", 2, tsRegular}, {"tci_CAD", 2, tsExtraLarge}};
        for (const auto& [name, group, size] : tiles) {
            TTileItem item;
            item.Name = name;
            item.Caption = name;
            item.Group = group;
            item.Size = size;
            FTiles.addItem(item);
        }
        // Shown before any test reads item rectangles or clicks on them.
        FTiles.show();
    }
    QStringList order(int group) const
    {
        QStringList names;
        for (const TTileItem& i : FTiles.items())
            if (i.Group == group)
                names << i.Name;
        return names;
    }
    TTileControl FTiles;
};
} // namespace

TEST_F(TileTest, sizes_take_their_room_and_groups_do_not_overlap)
{
    EXPECT_EQ(FTiles.itemRect("tci_CurUser").size(), QSize(150, 150));
    EXPECT_EQ(FTiles.itemRect("tci_About").size(), QSize(73, 73));
    // A large tile spans two regular cells plus the 4-pixel gap: 150 + 4 + 150 = 304; two small
    // tiles fill one cell the same way, 73 + 4 + 73 = 150.
    EXPECT_EQ(FTiles.itemRect("tci_Sample").size(), QSize(304, 150));
    EXPECT_EQ(FTiles.itemRect("tci_CAD").size(), QSize(304, 304));
    // QRect::right() is left + width - 1, so + 5 here is a 4-pixel gap.
    EXPECT_EQ(FTiles.itemRect("tci_QQ").left(), FTiles.itemRect("tci_About").right() + 5) << "small tiles share a cell";
    const QStringList names = {"tci_CurUser", "tci_About",  "tci_QQ",       "tci_Sample",
                               "tci_CADTask", "tci_Design", "tci_Template", "tci_CAD"};
    // Every pair of tiles, across all groups, must be disjoint.
    for (const QString& a : names) {
        for (const QString& b : names) {
            if (a != b) {
                EXPECT_FALSE(FTiles.itemRect(a).intersects(FTiles.itemRect(b))) << a.toStdString() << b.toStdString();
            }
        }
    }
    // Group 0 lies entirely to the left of group 1.
    EXPECT_LT(FTiles.itemRect("tci_CurUser").right(), FTiles.itemRect("tci_Sample").left());
    FTiles.setItemVisible("tci_CADTask", false);
    // A hidden tile gets a null rectangle.
    EXPECT_TRUE(FTiles.itemRect("tci_CADTask").isNull());
}

TEST_F(TileTest, right_click_checks_a_tile_and_a_click_opens_its_detail_page)
{
    QSignalSpy checked(&FTiles, &TTileControl::checkedChanged);
    // A right click ticks the tile and emits checkedChanged exactly once.
    QTest::mouseClick(FTiles.canvas(), Qt::RightButton, {}, FTiles.itemRect("tci_Design").center());
    EXPECT_EQ(FTiles.checkedItems(), QStringList{"tci_Design"});
    EXPECT_EQ(checked.count(), 1);

    QLabel detail("frame");
    // With a detail widget set, a left click on that tile opens the detail page with the given
    // caption, and Escape closes it again.
    FTiles.setDetail("tci_Template", &detail, QStringLiteral("我的工艺"));
    QSignalSpy clicked(&FTiles, &TTileControl::itemClicked);
    QTest::mouseClick(FTiles.canvas(), Qt::LeftButton, {}, FTiles.itemRect("tci_Template").center());
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.at(0).at(0).toString(), "tci_Template");
    EXPECT_EQ(FTiles.currentDetail(), "tci_Template");
    EXPECT_TRUE(detail.isVisible());
    QTest::keyClick(&FTiles, Qt::Key_Escape);
    EXPECT_TRUE(FTiles.currentDetail().isEmpty());
}

TEST_F(TileTest, dragging_a_tile_before_another_reorders_and_regroups_it)
{
    QSignalSpy reordered(&FTiles, &TTileControl::itemsReordered);
    // Drags CAD out of group 2 onto the left part of CADTask in group 1.
    const QPoint from = FTiles.itemRect("tci_CAD").center();
    const QRect target = FTiles.itemRect("tci_CADTask");
    const QPoint to(target.left() + 10, target.center().y());
    QWidget* canvas = FTiles.canvas();
    QTest::mousePress(canvas, Qt::LeftButton, {}, from);
    // A first small move away from the press point starts the drag, before the move onto the
    // target; both events carry the left button as held.
    QMouseEvent move(QEvent::MouseMove, QPointF(from + QPoint(20, 0)),
                     canvas->mapToGlobal(QPointF(from + QPoint(20, 0))), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(canvas, &move);
    QMouseEvent move2(QEvent::MouseMove, QPointF(to), canvas->mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(canvas, &move2);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, to);
    EXPECT_EQ(reordered.count(), 1);
    // Dropping near CADTask's left edge puts CAD before it and moves it into group 1, and group 2
    // no longer lists it.
    EXPECT_EQ(order(1), QStringList({"tci_Sample", "tci_CAD", "tci_CADTask"}));
    EXPECT_EQ(order(2), QStringList({"tci_Design", "tci_Template"}));
}

TEST_F(TileTest, layout_store_round_trip_keeps_groups_order_sizes_and_hidden_tiles)
{
    // Order, size and visibility are each changed so that each must survive the round trip.
    FTiles.moveItem("tci_Template", "tci_Design", 2);
    FTiles.setItemSize("tci_Design", tsSmall);
    FTiles.setItemVisible("tci_QQ", false);
    QTemporaryDir dir;
    // The Layout/u1 folders do not exist yet, so the save can only succeed if it creates them.
    const QString path = dir.filePath("Layout/u1/TileLayout.ini");
    ASSERT_TRUE(FTiles.saveLayout(path));

    TTileControl other;
    for (const TTileItem& i : FTiles.items()) {
        TTileItem fresh;
        fresh.Name = i.Name;
        other.addItem(fresh); // all in group 0, regular, visible
    }
    ASSERT_TRUE(other.loadLayout(path));
    QStringList names;
    for (const TTileItem& i : other.items())
        names << QStringLiteral("%1:%2:%3:%4").arg(i.Name).arg(i.Group).arg(int(i.Size)).arg(i.Visible);
    QStringList expected;
    for (const TTileItem& i : FTiles.items())
        expected << QStringLiteral("%1:%2:%3:%4").arg(i.Name).arg(i.Group).arg(int(i.Size)).arg(i.Visible);
    // Both lists are built in item order, so this also checks that loading restored the order.
    EXPECT_EQ(names, expected);
}

TEST(TileLayout, role_layout_without_sizes_hides_and_orders_and_ignores_unknown_tiles)
{
    // All four tiles start large; tci_New is moved to group 1 and does not appear in the file.
    std::vector<TTileItem> items(4);
    const char* names[] = {"tci_A", "tci_B", "tci_C", "tci_New"};
    for (int i = 0; i < 4; ++i) {
        items[i].Name = names[i];
        items[i].Size = tsLarge;
    }
    items[3].Group = 1;
    // The file lists each group's items in order, names a tile that does not exist and hides
    // tci_A; it sets no sizes.
    const IniDocument doc =
        IniDocument::parse("[TileLayout]\nVersion=1\nGroupCount=2\n[Group0]\nItems=tci_C,tci_Gone,tci_A\n"
                           "[Group1]\nItems=tci_B\n[Hidden]\nItems=tci_A\n");
    TTileLayout::apply(doc, items);
    QStringList got;
    for (const TTileItem& i : items)
        got << QStringLiteral("%1:%2:%3:%4").arg(i.Name).arg(i.Group).arg(int(i.Size)).arg(i.Visible);
    // tci_C comes before tci_A in group 0 as listed, tci_A is hidden, tci_Gone is skipped, tci_New
    // keeps group 1, and all keep tsLarge (2).
    EXPECT_EQ(got, QStringList({"tci_C:0:2:1", "tci_A:0:2:0", "tci_B:1:2:1", "tci_New:1:2:1"}));
}

TEST(TileLayout, shipped_role_layouts_load_in_the_tile_store_format)
{
    const QDir layouts(TestEnvironment::sourceDir() + "/resources/PelmoraResource/layouts");
    const QStringList files = layouts.entryList({"Layout_O_*.ini"});
    // The test expects exactly seven role layout files in the source tree.
    ASSERT_EQ(files.size(), 7);
    for (const QString& file : files) {
        const std::optional<IniDocument> doc = IniDocumentFile::load(layouts.filePath(file));
        ASSERT_TRUE(doc);
        // Two probe tiles show that each file makes About small in group 0 and Sample large in
        // group 1.
        std::vector<TTileItem> items(2);
        items[0].Name = "tci_About";
        items[1].Name = "tci_Sample";
        TTileLayout::apply(*doc, items);
        EXPECT_EQ(items[0].Size, tsSmall) << file.toStdString();
        EXPECT_EQ(items[1].Size, tsLarge) << file.toStdString();
        EXPECT_EQ(items[0].Group, 0) << file.toStdString();
        EXPECT_EQ(items[1].Group, 1) << file.toStdString();
    }
}
