/*
 * Widget tests for TPictureViewerFrm over three fixture pictures, two that decode and one that no
 * reader understands. One key shows its picture maximised, without strip or comment button, and
 * double-clicks zoom it in 20% steps. Several keys show a strip of named tiles in request order
 * with the first picture selected. A table outside the viewer's fixed list is refused with one
 * error dialog.
 */
#include "PictureWidgetsFixture.h"

#include "pictures/ui/TPictureViewerFrm.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace PictureFixtures;

namespace {
class PictureViewerTest : public PictureWidgetsFixture
{
protected:
    void SetUp() override
    {
        PictureWidgetsFixture::SetUp();
        InsertPicture("A", "L", QVariant(), "front", Encoded(200, 100, "JPEG"));
        InsertPicture("B", "L", QVariant(), "back", Encoded(300, 100, "PNG"));
        // The row begins like a GIF but holds no image, so it is listed yet shows no picture.
        InsertPicture("C", "L", QVariant(), "odd", QByteArray("GIF89a not a picture"));
    }
    // Builds a viewer on the KmPicture columns for the given keys, checks it has no view type
    // before Load, and shows it; toolbar is passed through.
    std::unique_ptr<TPictureViewerFrm> Open(const QStringList& mids, bool toolbar = false)
    {
        auto viewer = std::make_unique<TPictureViewerFrm>(
            Ctx->Context,
            TPictureViewerRequest{QStringLiteral("KmPicture"), QStringLiteral("iPicture"),
                                  QStringLiteral("iMinPicture"), QStringLiteral("cPictureName"), true, mids, QString()},
            toolbar);
        EXPECT_EQ(viewer->ViewType(), TViewType::vtNone);
        viewer->show();
        return viewer;
    }
    static void DoubleClick(QWidget* target, Qt::MouseButton button)
    {
        // Clicks one pixel inside the top-left corner, which lies within even a very small widget.
        QTest::mouseDClick(target, button, Qt::NoModifier, QPoint(1, 1));
    }
};
} // namespace

TEST_F(PictureViewerTest, one_key_shows_its_picture_without_a_strip_and_zooms_by_twenty_percent)
{
    const auto viewer = Open({"A"});
    ASSERT_TRUE(viewer->Load());
    EXPECT_EQ(viewer->ViewType(), TViewType::vtSingle);
    EXPECT_FALSE(viewer->Strip()->isVisible());
    EXPECT_FALSE(viewer->CommentButton()->isVisible());
    EXPECT_TRUE(viewer->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(viewer->ShownImage().size(), QSize(200, 100));

    DoubleClick(viewer->PictureLabel(), Qt::LeftButton);
    // A left double-click adds 20 points, from 100 to 120, and the label grows to 200×100 × 1.2 =
    // 240×120.
    EXPECT_EQ(viewer->Zoom(), 120);
    EXPECT_EQ(viewer->PictureLabel()->size(), QSize(240, 120));
    // Eight steps of −20 from 120 would reach −40, but the zoom stops at 0.
    for (int i = 0; i < 8; ++i)
        viewer->ZoomBy(-20);
    EXPECT_EQ(viewer->Zoom(), 0) << "never below 0 %";
    // At 0 % the picture has no size: the empty area still takes the double-click.
    DoubleClick(viewer->PictureArea(), Qt::LeftButton);
    // The double-click on the empty area adds 20 to the 0.
    EXPECT_EQ(viewer->Zoom(), 20);
}

TEST_F(PictureViewerTest, several_keys_show_a_strip_of_named_tiles_and_the_first_picture)
{
    // Three keys and the toolbar flag set, so the strip and the comment button are both expected
    // to show.
    const auto viewer = Open({"B", "A", "C"}, true);
    ASSERT_TRUE(viewer->Load());
    EXPECT_EQ(viewer->ViewType(), TViewType::vtMulti);
    EXPECT_TRUE(viewer->Strip()->isVisible());
    EXPECT_TRUE(viewer->CommentButton()->isVisible());
    ASSERT_EQ(viewer->Strip()->count(), 3);
    // Tiles follow the requested order, so B ("back") is first and its 300×100 picture is shown at
    // start.
    EXPECT_EQ(viewer->Strip()->item(0)->text(), QStringLiteral("back"));
    EXPECT_EQ(viewer->Strip()->font().pointSize(), 9);
    EXPECT_EQ(viewer->CurrentIndex(), 0);
    EXPECT_EQ(viewer->ShownImage().size(), QSize(300, 100));

    // Changing the strip's current row switches the shown picture to that key: A's 200×100.
    viewer->Strip()->setCurrentRow(1);
    EXPECT_EQ(viewer->ShownImage().size(), QSize(200, 100));
    viewer->Strip()->setCurrentRow(2);
    EXPECT_TRUE(viewer->ShownImage().isNull()) << "a picture no reader understands is not shown";
}

TEST_F(PictureViewerTest, a_table_outside_the_fixed_list_is_refused)
{
    // SysUserDef and cPassword are not among the tables the viewer accepts, so Load returns false
    // and one dialog opens, its text starting with "error: ".
    TPictureViewerFrm viewer(Ctx->Context,
                             TPictureViewerRequest{QStringLiteral("SysUserDef"),
                                                   QStringLiteral("cPassword"),
                                                   QStringLiteral("cPassword"),
                                                   QStringLiteral("cUserCode"),
                                                   false,
                                                   {"x"},
                                                   QString()},
                             false);
    EXPECT_FALSE(viewer.Load());
    ASSERT_EQ(Dialogs().Shown.size(), 1);
    EXPECT_TRUE(Dialogs().Shown.first().startsWith(QStringLiteral("error: ")));
}
