/*
 * Drives the picture-slot form offscreen through its named actions, with file dialogs and
 * confirmations answered from Ctx->Dialogs and user notices collected by TakeNotices. Each case
 * opens a form in edit mode on the fixture's sheet, then checks the form's model, its edit panel
 * and the stored rows. Slots made through the repository beforehand let the delete and viewer
 * cases start from known data.
 */
#include "OtherTabsTestData.h"

#include "sheets/TemplatePicRepository.h"
#include "sheets/ui/TSubTableModel.h"
#include "sheets/ui/TTemplateInfoFrm_TemplatePics.h"
#include "sheets/ui/TTemplatePicEditPanel.h"
#include "widgets/TGrid.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

class TemplatePicsFormTest : public OtherTabsFixture
{
protected:
    // Each call opens a new form kept by the fixture, so reopening reloads the slots from the
    // database.
    TTemplateInfoFrm_TemplatePics& Open()
    {
        auto& form = Keep(new TTemplateInfoFrm_TemplatePics(Ctx->Context));
        form.SetEditType(TEditType::etEdit);
        form.SetTemplateMID(Sheet);
        return form;
    }

    int PicturesOf(const QString& slot)
    {
        return Count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE LID=?").arg(Pictures()), {slot});
    }
};

TEST_F(TemplatePicsFormTest, a_new_slot_is_named_after_its_picture_and_stored_with_it)
{
    const QString forty = QStringLiteral("0123456789abcdefghijklmnopqrstuvwxyzABCD");
    const QList<QPair<QString, QString>> cases = {{"front.jpg", "front"}, {forty + ".jpg", forty.right(30)}};
    for (const auto& [file, name] : cases) {
        TTemplateInfoFrm_TemplatePics& form = Open();
        // The scripted file dialog answers the picture prompt with this JPEG.
        Ctx->Dialogs.FileNames = {WriteJpeg(file)};
        Trigger(form, "btn_New"); // asks for the picture at once
        EXPECT_EQ(form.EditPanel()->NameEdit()->text(), name);
        EXPECT_FALSE(form.Grid()->isEnabled()) << "the cards rest while a slot is edited";
        // The kind is picked by its data "Back", while the loaded row shows it as its caption.
        form.EditPanel()->KindBox()->setCurrentIndex(form.EditPanel()->KindBox()->findData("Back"));
        Trigger(form, "btn_Save");
        EXPECT_EQ(TakeNotices(), QStringList{"数据保存成功！"});
    }
    TTemplateInfoFrm_TemplatePics& form = Open();
    // Reopened, the form lists both slots saved by the loop, with "front" first.
    ASSERT_EQ(form.Model()->rowCount(), 2);
    const TSubTableRow& slot = form.Model()->RowAt(0);
    EXPECT_EQ(slot.value("cPicName").toString() + slot.value("cPicType").toString(), QStringLiteral("front背面"));
    EXPECT_EQ(PicturesOf(slot.value("MID").toString()), 1);
    EXPECT_EQ(slot.value("cPicKey").toString(), slot.value("MID").toString()) << "the card shows its thumbnail";
    // "Product" is shown but not offered.
    EXPECT_EQ(form.EditPanel()->KindBox()->count(), 5);
    EXPECT_EQ(TTemplatePicEditPanel::KindCaption("Product"), QStringLiteral("成品图"));
}

TEST_F(TemplatePicsFormTest, a_slot_without_a_name_or_with_an_unreadable_picture_is_refused)
{
    TTemplateInfoFrm_TemplatePics& form = Open();
    // The file has a .jpg name but text content, so it is refused by what it contains.
    Ctx->Dialogs.FileNames = {WriteText("notes.jpg")};
    Trigger(form, "btn_New");
    EXPECT_EQ(TakeNotices(), QStringList{"不能识别的文件格式"});
    EXPECT_FALSE(form.EditPanel()->PendingPicture().has_value());
    EXPECT_TRUE(form.EditPanel()->NameEdit()->text().isEmpty());

    // A name of only spaces counts as empty, so the save is refused and the form stays in editing.
    form.EditPanel()->NameEdit()->setText("   ");
    Trigger(form, "btn_Save");
    EXPECT_EQ(TakeNotices(), QStringList{"名称不能为空,请输入"});
    EXPECT_TRUE(form.IsEditing());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM KmTempletPic"), 0);

    // The picture is read when chosen: removing the file afterwards loses nothing.
    const QString path = WriteJpeg("back.jpg");
    Ctx->Dialogs.FileNames = {path};
    // Calls the panel's picture step directly with the same scripted dialog.
    form.EditPanel()->AddPicture();
    QFile::remove(path);
    // The blank name is replaced by the file's name because spaces count as no name.
    EXPECT_EQ(form.EditPanel()->NameEdit()->text(), QStringLiteral("back")) << "a blank name is no name";
    form.EditPanel()->NameEdit()->setText("背面");
    Trigger(form, "btn_Save");
    // LENGTH > 0 shows the bytes were stored even though the file was removed before saving.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM %1 p JOIN KmTempletPic t ON t.MID=p.LID WHERE "
                                   "t.cPicName='背面' AND LENGTH(p.iPicture) > 0")
                        .arg(Pictures())),
              1);
}

TEST_F(TemplatePicsFormTest, deleting_a_slot_removes_its_pictures)
{
    TSubTableRow slot{{"MID", "{SLOT-1}"}, {"LID", Sheet}, {"iSerialNo", 1}, {"cPicName", "front"}};
    ASSERT_TRUE(TemplatePicRepository(Dm->Context()).Save(slot, true, TRowPicture{"p", "t"}).ok());
    TTemplateInfoFrm_TemplatePics& form = Open();
    form.SetCurrentRow(0);
    // The scripted Yes confirms the deletion.
    Ctx->Dialogs.Answers = {QMessageBox::Yes};
    Trigger(form, "btn_Delete");
    EXPECT_EQ(TakeNotices(), QStringList{"删除操作完成"});
    EXPECT_EQ(Count("SELECT COUNT(*) FROM KmTempletPic"), 0);
    EXPECT_EQ(PicturesOf("{SLOT-1}"), 0);
    EXPECT_EQ(form.Model()->rowCount(), 0);
}

TEST_F(TemplatePicsFormTest, the_viewer_shows_every_slot_picture_starting_at_the_current_slot)
{
    const TemplatePicRepository store(Dm->Context());
    for (int n = 1; n <= 3; ++n) {
        TSubTableRow slot{{"MID", QStringLiteral("{SLOT-%1}").arg(n)},
                          {"LID", Sheet},
                          {"iSerialNo", n},
                          {"cPicName", QStringLiteral("p%1").arg(n)}};
        // Slot 2 is saved without a picture.
        ASSERT_TRUE(store.Save(slot, true, n == 2 ? std::nullopt : std::optional(TRowPicture{"p", "t"})).ok());
    }
    TTemplateInfoFrm_TemplatePics& form = Open();
    QList<QStringList> viewed;
    form.SetPictureViewer([&](QWidget*, const TPictureViewerRequest& request) {
        EXPECT_TRUE(request.PictureDatabase);
        viewed << request.Mids;
    });
    const auto pictureOf = [&](int row) {
        return form.Model()->RowAt(row).value(TemplatePicRepository::PictureField).toString();
    };
    form.SetCurrentRow(2);
    form.ViewPictures();
    // Starting at the current row 2 and going on from row 0, skipping row 1, which has no picture.
    EXPECT_EQ(viewed, (QList<QStringList>{{pictureOf(2), pictureOf(0)}}))
        << "the slot without a picture is passed over";

    ASSERT_TRUE(store.Delete("{SLOT-1}").ok());
    ASSERT_TRUE(store.Delete("{SLOT-3}").ok());
    form.LoadData();
    form.SetCurrentRow(0);
    form.ViewPictures();
    // Only the pictureless slot is left, so the viewer has nothing to show and a notice is given
    // instead.
    EXPECT_EQ(TakeNotices(), QStringList{"无可操作的图片"});
}
