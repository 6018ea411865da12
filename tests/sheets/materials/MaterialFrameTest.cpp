/*
 * Drives the material frame over the library fixture's data: copying a material, attaching a
 * picture, and marking materials for picking. Each test loads the frame and shows the POPLIN type,
 * whose single material is M1. It then checks the notices the frame posts through the test context
 * and the rows the frame leaves in the database.
 */
#include "MaterialLibraryFixture.h"

#include "lang/Texts.h"
#include "modulekit/ModuleTestContext.h"
#include "sheets/MaterialListModel.h"
#include "sheets/ui/MaterialTexts.h"
#include "sheets/ui/TMaterialFrame.h"

#include <QBuffer>
#include <QImage>
#include <QLineEdit>
#include <QTemporaryDir>

namespace {
// The library's frame on the fixture's library, with scripted dialogs and recorded notices.
class MaterialFrameTest : public MaterialLibraryFixture
{
protected:
    // The frame's context gets its own data module, set up on the fixture's schema and connected
    // before any test runs. It carries a user code for the rows the frame stamps.
    void SetUp() override
    {
        MaterialLibraryFixture::SetUp();
        Ctx = std::make_unique<ModuleTestContext>();
        Schema->applyTo(Ctx->Dm);
        ASSERT_TRUE(Ctx->Dm.InitializeConnection().ok());
        Ctx->Dm.SetUserCode(QStringLiteral("tester"));
    }
    void TearDown() override { Ctx.reset(); }

    // std::exchange hands back the notices gathered so far and leaves the list empty, so each
    // check sees only what the last action posted.
    QStringList TakeNotices() { return std::exchange(Ctx->Workspace.Notices, {}); }
    QString Editor(TMaterialFrame& frame, const char* column) const
    {
        return qobject_cast<QLineEdit*>(frame.Editor(QLatin1String(column)))->text();
    }

    std::unique_ptr<ModuleTestContext> Ctx;
};
} // namespace

TEST_F(MaterialFrameTest, a_copy_keeps_the_attributes_and_needs_its_own_number_and_name)
{
    TMaterialFrame frame(Ctx->Context, TEditType::etEdit);
    frame.LoadData();
    frame.ShowType(QStringLiteral("{POPLIN}"));
    ASSERT_EQ(frame.Materials()->rowCount(), 1);
    frame.SetCurrentRow(0);

    // The copy opens in edit with the number and name cleared, so the first save fails on the
    // number check.
    frame.CopyMaterial();
    ASSERT_TRUE(frame.IsEditingMaterial());
    EXPECT_EQ(Editor(frame, "cMaterialNo"), QString());
    EXPECT_EQ(Editor(frame, "cMaterialName"), QString());
    frame.SaveMaterial();
    EXPECT_EQ(TakeNotices(), QStringList{FormText(MaterialTexts::NumberEmpty)});
    EXPECT_TRUE(frame.IsEditingMaterial()) << "a refused save keeps the copy in edit";

    frame.SetEditorText(QStringLiteral("cMaterialNo"), QStringLiteral("M-002"));
    // The apostrophe in the name makes the save carry a value that has to survive SQL quoting.
    frame.SetEditorText(QStringLiteral("cMaterialName"), QStringLiteral("全棉府绸'二"));
    frame.SaveMaterial();
    EXPECT_EQ(TakeNotices(), QStringList{Txt(TTextId::Done)});
    EXPECT_EQ(frame.Materials()->rowCount(), 2) << "the copy is listed under the same type";
    // The copy's three type columns are compared as one joined string, showing it took the
    // source's big, middle and small type.
    EXPECT_EQ(Scalar("SELECT CONCAT(cBigType, '/', cMiddleType, '/', cSmallType) FROM KmMaterial "
                     "WHERE cMaterialNo = 'M-002'")
                  .toString(),
              QStringLiteral("面料/梭织/府绸"));
    EXPECT_EQ(PictureCount(QStringLiteral("{M1}")), 1) << "the source keeps its picture";
}

TEST_F(MaterialFrameTest, a_picture_is_stored_only_when_it_is_one)
{
    TMaterialFrame frame(Ctx->Context, TEditType::etEdit);
    frame.LoadData();
    frame.ShowType(QStringLiteral("{POPLIN}"));
    frame.SetCurrentRow(0);
    QTemporaryDir folder;
    const QString text = folder.filePath(QStringLiteral("notes.jpg"));
    QFile notes(text);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("not a picture");
    notes.close();
    const QString jpeg = folder.filePath(QStringLiteral("poplin.jpg"));
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    ASSERT_TRUE(image.save(jpeg, "JPG"));

    // The scripted dialog answers each AddPicture with the next name: first a text file with a
    // picture extension, then a real JPEG.
    Ctx->Dialogs.FileNames = {text, jpeg};
    frame.AddPicture();
    // The unreadable file leaves M1's stored picture name as the fixture set it.
    EXPECT_EQ(TakeNotices(), QStringList{FormText(MaterialTexts::PictureUnreadable)});
    EXPECT_EQ(Scalar(QStringLiteral("SELECT cPictureName FROM %1 WHERE LID = '{M1}'").arg(Pictures())).toString(),
              QStringLiteral("m1.jpg"));
    frame.AddPicture();
    EXPECT_EQ(TakeNotices(), QStringList{Txt(TTextId::Done)});
    EXPECT_EQ(Scalar(QStringLiteral("SELECT cPictureName FROM %1 WHERE LID = '{M1}'").arg(Pictures())).toString(),
              QStringLiteral("poplin.jpg"));
    EXPECT_EQ(PictureCount(QStringLiteral("{M1}")), 1) << "the new picture replaces the old one";
}

TEST_F(MaterialFrameTest, picks_are_kept_in_the_dialog_across_types_and_never_stored)
{
    ASSERT_TRUE(Library().Save(Material("{M2}", "B-001", "树脂扣", {"辅料", "纽扣"}), true).ok());
    TMaterialFrame frame(Ctx->Context, TEditType::etView);
    frame.LoadData();
    frame.ShowType(QStringLiteral("{POPLIN}"));
    // Marking the same row twice must still give only one pick.
    frame.SetMarked(0, true);
    frame.SetMarked(0, true);
    frame.ShowType(QStringLiteral("{BUTTON}"));
    frame.SetMarked(0, true);
    ASSERT_EQ(frame.Picked()->rowCount(), 2) << "one pick per material, from two types";

    frame.ShowType(QStringLiteral("{POPLIN}"));
    EXPECT_TRUE(frame.Materials()->IsMarked(QStringLiteral("{M1}"))) << "a pick shows again on its type";
    // Removing a pick by its row in the picked list also clears the mark on the shown type.
    frame.RemovePicked(frame.Picked()->RowOf(QStringLiteral("{M1}")));
    EXPECT_FALSE(frame.Materials()->IsMarked(QStringLiteral("{M1}")));
    EXPECT_EQ(frame.Picked()->rowCount(), 1);
    // Picks live only in the dialog, so no material row has its selection flag set.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KmMaterial WHERE IFNULL(bSelected, 0) <> 0").toInt(), 0);
}
