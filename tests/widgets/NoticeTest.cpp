/*
 * Tests slide-in notices in two layers: the geometry of start, slide and edge positions against a
 * screen work area, and live TMsnForm windows kept in the shared TNoticeList. The geometry tests
 * assert that a notice slides in to its edge without passing it and slides out until none of it
 * covers the work area. Forms delete themselves after sliding out, so tests hold QPointer handles
 * and poll with qWaitFor. SetNoticeDefaults changes state that later notices share, so the fixture
 * restores it and empties the list after every test.
 */
#include "widgets/Notices.h"
#include "widgets/TMsnForm.h"
#include "widgets/TNoticeList.h"

#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
const QRect kWorkArea(100, 40, 1000, 700); // left 100, top 40, right 1100, bottom 740
// Notice size used by every geometry case below.
const QSize kSize(276, 74);
} // namespace

TEST(NoticeGeometry, start_positions_lie_just_outside_a_work_area_not_at_the_origin)
{
    // Each start overlaps the work area by one pixel on the side it slides from, and is centred on
    // the other axis; for spLeft, x = 100 - 276 + 1 = -175 and y = 40 + (700 - 74) / 2 = 353.
    const std::pair<TShowPos, QPoint> cases[] = {
        {spLeft, {100 - 276 + 1, 40 + (700 - 74) / 2}},
        {spRight, {1100 - 1, 40 + (700 - 74) / 2}},
        {spMiddleTop, {100 + (1000 - 276) / 2, 40 - 74 + 1}},
        {spRightTop, {1100 - 276, 40 - 74 + 1}},
        {spRightBottom, {1100 - 276, 740 - 1}},
    };
    for (const auto& [pos, expected] : cases)
        EXPECT_EQ(TNoticeGeometry::startPosition(pos, kWorkArea, kSize), expected) << int(pos);
}

TEST(NoticeGeometry, slides_in_to_the_edge_without_passing_it_and_out_until_gone)
{
    const std::pair<TShowPos, QPoint> edges[] = {{spLeft, {100, 353}},
                                                 {spRight, {1100 - 276, 353}},
                                                 {spMiddleTop, {462, 40}},
                                                 {spRightTop, {824, 40}},
                                                 {spRightBottom, {824, 740 - 74}}};
    for (const auto& [pos, edge] : edges) {
        QPoint at = TNoticeGeometry::startPosition(pos, kWorkArea, kSize);
        bool atEdge = false;
        int step = 0;
        // The step count grows so each move can be larger; the 1000 cap keeps a slide that never
        // reports its edge from hanging the test.
        while (!atEdge && step < 1000)
            at = TNoticeGeometry::slideIn(pos, kWorkArea, kSize, at, TNoticeGeometry::stepPixels(++step), &atEdge);
        EXPECT_EQ(at, edge) << int(pos);
        bool gone = false;
        // Sliding out counts the steps back down, clamped at 0, and stepPixels(0) still moves one
        // pixel; the 2000 cap bounds this loop too.
        while (!gone && step < 2000)
            at = TNoticeGeometry::slideOut(pos, kWorkArea, kSize, at, TNoticeGeometry::stepPixels(std::max(0, --step)),
                                           &gone);
        EXPECT_TRUE(gone) << int(pos);
        // Shrinking the rectangle by two pixels on each side allows a sliver of up to two pixels
        // at the border while still asserting that the notice is out of the work area.
        EXPECT_FALSE(kWorkArea.intersects(QRect(at, kSize).adjusted(2, 2, -2, -2))) << int(pos);
    }
    // These two values pin the speed curve: one pixel at step 0 and four at step 11.
    EXPECT_EQ(TNoticeGeometry::stepPixels(0), 1);
    EXPECT_EQ(TNoticeGeometry::stepPixels(11), 4);
}

class NoticeTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // Without this reset, notices left over from one test and its position setting would leak
        // into the next.
        TNoticeList::instance().clear();
        SetNoticeDefaults(spMiddleTop, 5);
    }
};

TEST_F(NoticeTest, kinds_take_their_captions_and_long_text_grows_downwards)
{
    const std::pair<TMsgKind, QString> captions[] = {
        {mkError, QStringLiteral("错误")}, {mkInfo, QStringLiteral("提示")}, {mkWarning, QStringLiteral("提醒")}};
    for (const auto& [kind, caption] : captions)
        EXPECT_EQ(ShowNotice("x", kind)->caption(), caption);
    // mkSystem has its own caption, checked apart from the three ordinary kinds.
    EXPECT_EQ(ShowNotice("x", mkSystem)->caption(), QStringLiteral("系统消息"));

    TMsnForm* shortNotice = ShowInfoNotice(QStringLiteral("操作完成"));
    TMsnForm* longNotice = ShowWarningNotice(QString(QStringLiteral("很长的提醒文字。")).repeated(30));
    // Long text keeps the fixed width and makes the notice taller instead.
    EXPECT_EQ(longNotice->width(), shortNotice->width());
    EXPECT_GT(longNotice->height(), shortNotice->height());
    // Six notices were shown above (four caption checks plus two), and none has slid out yet.
    EXPECT_EQ(TNoticeList::instance().count(), 6);
}

TEST_F(NoticeTest, three_notices_overlap_and_leave_the_list_when_they_have_slid_out)
{
    // The bottom-right position is used for this test only; TearDown puts the defaults back.
    SetNoticeDefaults(spRightBottom, 1);
    QList<QPointer<TMsnForm>> notices;
    for (int i = 0; i < 3; ++i)
        notices << ShowInfoNotice(QStringLiteral("第%1条").arg(i));
    // All three notices start at one place and stack on top of each other, and showing one does
    // not activate it.
    EXPECT_EQ(notices[0]->pos(), notices[2]->pos());
    EXPECT_FALSE(notices[0]->isActiveWindow());
    // dismiss starts the slide-out of that notice only; its QPointer turns null once the form has
    // deleted itself.
    notices[1]->dismiss(); // a click
    EXPECT_TRUE(QTest::qWaitFor([&] { return notices[1].isNull(); }, 10000));
    EXPECT_FALSE(notices[0].isNull()) << "the others slide independently";
    // The other two are never dismissed; the test expects them to leave on their own and the list
    // to empty.
    EXPECT_TRUE(QTest::qWaitFor([&] { return TNoticeList::instance().count() == 0; }, 15000));
}

TEST_F(NoticeTest, mouse_over_the_text_holds_the_notice_until_it_leaves)
{
    SetNoticeDefaults(spRightTop, 1);
    QPointer<TMsnForm> notice = ShowInfoNotice(QStringLiteral("请看"));
    // The notice must have finished sliding in and be waiting before the hover is simulated.
    ASSERT_TRUE(QTest::qWaitFor([&] { return notice->isWaiting(); }, 5000));
    QLabel* text = notice->findChild<QLabel*>("lblMsg");
    ASSERT_NE(text, nullptr);
    // Enter goes straight to the message label, because the hold is tied to the text.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(text, &enter);
    QTimer* slideOut = notice->findChild<QTimer*>("tmFadeOut");
    ASSERT_NE(slideOut, nullptr);
    // Timer ticks are counted to show that time passes while the position stays put.
    QSignalSpy steps(slideOut, &QTimer::timeout);
    notice->dismiss();
    const QPoint held = notice->pos();
    // Ten slide-out ticks with an unchanged position show that the timer keeps running but the
    // hovered notice does not move.
    ASSERT_TRUE(QTest::qWaitFor([&] { return steps.count() >= 10; }, 5000));
    ASSERT_FALSE(notice.isNull());
    EXPECT_EQ(notice->pos(), held);
    QEvent leave(QEvent::Leave);
    // Once the pointer leaves, the held slide-out goes on and the form deletes itself.
    QCoreApplication::sendEvent(text, &leave);
    EXPECT_TRUE(QTest::qWaitFor([&] { return notice.isNull(); }, 10000));
}
