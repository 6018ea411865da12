/*
 * Tests the reference-picture gallery, which shows a style's design elements (DesignBOM) and plan
 * drawings (NAD_File) as cards with thumbnails loaded when drawn. It also tests the sheet list
 * tabs, which build an attachments tab and a references tab and feed them a sheet key. Setup seeds
 * one style with an element, a plan drawing and two drawings that must not appear, plus an element
 * of a second style.
 */
#include "AttachmentsFixture.h"

#include "lists/ISheetTabs.h"
#include "modulekit/TModuleRegistrar.h"
#include "pictures/TPictureViewerSource.h"
#include "sheets/ui/SheetListTabs.h"
#include "sheets/ui/SheetsRegistration.h"
#include "sheets/ui/TAccessoryFrm.h"
#include "sheets/ui/TTemplateInfoFrm_ReferencePics.h"
#include "widgets/TGrid.h"

#include <QBuffer>
#include <QImage>
#include <QSignalSpy>
#include <QToolBar>

namespace {
// Style "PL-1" with one design element and one plan drawing; a detail drawing and an
// element of another style beside them; sheet "{SHEET-1}" of that style.
class ReferencePicsTest : public AttachmentsFixture
{
protected:
    void SetUp() override
    {
        AttachmentsFixture::SetUp();
        Exec(QStringLiteral("INSERT INTO KmBasicStyle (MID, cCompStyleNo) VALUES ('{STYLE-1}', 'PL-1'), "
                            "('{STYLE-2}', 'PL-2')"));
        // The first element belongs to style PL-1, with a fixed make time that the tooltip check
        // compares. The second belongs to PL-2 and must not appear.
        Exec(QStringLiteral("INSERT INTO DesignBOM (MID, LID, cType, cDesc, cMaker, tMakeDate) VALUES "
                            "('{EL-1}', '{STYLE-1}', '款式', '贴袋', 'd1', '2024-03-01 08:30:00'), "
                            "('{EL-2}', '{STYLE-2}', '款式', 'other', 'd1', NOW())"));
        // Only the Draw/Plan row is expected among the cards. The Spec drawing and the non-Draw
        // file carry "not shown" in their descriptions.
        Exec(QStringLiteral("INSERT INTO NAD_File (MID, LID, cFileName, cType, cFileType, cDescription, cMaker, "
                            "tMakeDate) VALUES "
                            "('{PLAN-1}', '{STYLE-1}', 'p.jpg', 'Draw', 'Plan', '平面', 'd2', '2024-03-02 09:00:00'), "
                            "('{SPEC-1}', '{STYLE-1}', 's.jpg', 'Draw', 'Spec', 'not shown', 'd2', NOW()), "
                            "('{FILE-1}', '{STYLE-1}', 'f.prj', 'Orlan', 'Plan', 'not shown', 'd2', NOW())"));
        AddSheet(QStringLiteral("{SHEET-1}"), QStringLiteral("PL-1"), QStringLiteral("u1"));
    }

    // A thumbnail of `width` pixels for the row `mid` of `table`.
    void SetThumbnail(const char* table, const QString& mid, int width) const
    {
        // The image is 8 pixels high. Its width is what the test reads back to tell the two
        // thumbnails apart.
        QImage image(width, 8, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QBuffer bytes;
        bytes.open(QIODevice::WriteOnly);
        ASSERT_TRUE(image.save(&bytes, "PNG"));
        Exec(QStringLiteral("UPDATE %1 SET iMinPicture = ? WHERE MID = ?").arg(QLatin1String(table)),
             {bytes.data(), mid});
    }

    // The texts under `role` of one named column, over every row of the grid's source model.
    static QStringList Column(const TGrid* grid, const char* field, int role = Qt::DisplayRole)
    {
        QStringList values;
        const int column = grid->columnIndex(QString::fromLatin1(field));
        for (int row = 0; row < grid->sourceModel()->rowCount(); ++row)
            values << grid->sourceModel()->index(row, column).data(role).toString();
        return values;
    }
};
} // namespace

TEST_F(ReferencePicsTest, shows_the_elements_and_drawings_of_a_style_as_cards)
{
    TTemplateInfoFrm_ReferencePics gallery(*Context);
    EXPECT_EQ(gallery.windowTitle(), QStringLiteral("参考图"));
    EXPECT_TRUE(gallery.ToolBar()->isHidden());
    QList<TPictureViewerRequest> shown;
    gallery.SetViewer([&](const TPictureViewerRequest& request) { shown << request; });

    // An unknown style number gives no cards.
    gallery.ShowStyle(QStringLiteral("NO-SUCH-STYLE"));
    EXPECT_EQ(gallery.grd_Pics->sourceModel()->rowCount(), 0);

    gallery.ShowStyle(QStringLiteral("PL-1"));
    // Elements come before drawings, and the plan kind is shown as 平面图. The tooltip carries the
    // maker and the make time.
    EXPECT_EQ(Column(gallery.grd_Pics, "cType"), QStringList({"款式", "平面图"}));
    EXPECT_EQ(Column(gallery.grd_Pics, "cMemo"), QStringList({"贴袋", "平面"}));
    EXPECT_EQ(Column(gallery.grd_Pics, "cType", Qt::ToolTipRole),
              QStringList({"制单人:d1\n制单时间:2024-03-01 08:30:00", "制单人:d2\n制单时间:2024-03-02 09:00:00"}));
    EXPECT_FALSE(gallery.grd_Pics->viewAsTable());

    // A card's thumbnail is read by its key from its own table when the card is drawn.
    SetThumbnail("DesignBOM", QStringLiteral("{EL-1}"), 10);
    SetThumbnail("NAD_File", QStringLiteral("{PLAN-1}"), 20);
    TThumbnailCache* thumbnails = gallery.grd_Pics->thumbnails();
    // The prefix "A:" or "B:" plus the row key tells the cache which table to read from.
    const QStringList keys = Column(gallery.grd_Pics, "Thumb");
    ASSERT_EQ(keys, QStringList({"A:{EL-1}", "B:{PLAN-1}"}));
    QSignalSpy loaded(thumbnails, &TThumbnailCache::loaded);
    // The first lookup returns a null image and starts the load. The test waits for two loaded
    // signals, up to 10 seconds each.
    for (const QString& key : keys)
        EXPECT_TRUE(thumbnails->thumbnail(key).isNull());
    while (loaded.size() < 2)
        ASSERT_TRUE(loaded.wait(10000));
    EXPECT_EQ(thumbnails->thumbnail(keys[0]).width(), 10);
    EXPECT_EQ(thumbnails->thumbnail(keys[1]).width(), 20);

    // Each card shows its own picture only, from its own table.
    gallery.ShowCardPicture(0);
    gallery.ShowCardPicture(1);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(
        shown[0].ToParameterText(),
        QStringLiteral("Table=DesignBOM&PicFld=iPicture&MinPicFld=iMinPicture&PicNameFld=cDesc&PicDB=0&MIDs={EL-1}"
                       "&More=\"\""));
    EXPECT_EQ(shown[1].ToParameterText(),
              QStringLiteral("Table=NAD_File&PicFld=iImage&MinPicFld=iMinPicture&PicNameFld=cFileName&PicDB=0&MIDs="
                             "{PLAN-1}&More=\"\""));

    // Closing empties the grid and forgets the style.
    gallery.CloseDataSet();
    EXPECT_EQ(gallery.grd_Pics->sourceModel()->rowCount(), 0);
    EXPECT_TRUE(gallery.TemplateMID().isEmpty());
}

TEST_F(ReferencePicsTest, the_sheet_list_tabs_show_a_sheet_and_close_without_one)
{
    TModuleRegistrar registrar;
    // Registration supplies the forms the tabs create.
    RegisterAttachments(registrar);
    AddAttachment(QStringLiteral("{AT-1}"), QStringLiteral("{SHEET-1}"), QStringLiteral("a.txt"),
                  QStringLiteral(".txt"), "a");

    // The attachments tab is an attachment window bound to the sheet function "cfTemplate".
    const TSheetTabForm attachments = SheetListTabs().CreateTab(*Context, nullptr, TSheetTab::Attachments);
    auto* files = qobject_cast<TAccessoryFrm*>(attachments.Widget);
    ASSERT_NE(files, nullptr);
    EXPECT_EQ(files->AFunc(), QStringLiteral("cfTemplate"));
    attachments.ShowSheet(QStringLiteral("{SHEET-1}"));
    EXPECT_EQ(files->grd_Files->sourceModel()->rowCount(), 1);
    // An empty key clears the tab and its owner.
    attachments.ShowSheet(QString());
    EXPECT_EQ(files->grd_Files->sourceModel()->rowCount(), 0);
    EXPECT_TRUE(files->ParentMID().isEmpty());

    const TSheetTabForm references = SheetListTabs().CreateTab(*Context, nullptr, TSheetTab::References);
    auto* gallery = qobject_cast<TTemplateInfoFrm_ReferencePics*>(references.Widget);
    ASSERT_NE(gallery, nullptr);
    references.ShowSheet(QStringLiteral("{SHEET-1}"));
    // The references tab looks up the sheet's style number, PL-1, and shows that style's two
    // cards.
    EXPECT_EQ(gallery->TemplateMID(), QStringLiteral("PL-1"));
    EXPECT_EQ(gallery->grd_Pics->sourceModel()->rowCount(), 2);
    references.ShowSheet(QString());
    EXPECT_EQ(gallery->grd_Pics->sourceModel()->rowCount(), 0);
    // A style number that would break a statement is only a value.
    Exec(QStringLiteral("UPDATE KmTemplete SET cCompStyleNo = ? WHERE MID = '{SHEET-1}'"),
         {QStringLiteral("x' OR '1'='1")});
    references.ShowSheet(QStringLiteral("{SHEET-1}"));
    EXPECT_EQ(gallery->grd_Pics->sourceModel()->rowCount(), 0);
    EXPECT_EQ(TakeNotices(), QStringList());
    // The tabs were created with no parent, so the test deletes their widgets itself.
    delete attachments.Widget;
    delete references.Widget;
}
