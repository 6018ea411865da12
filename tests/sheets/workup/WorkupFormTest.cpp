/*
 * Drives the work-up guide editor offscreen on sheet T1, with scripted message and file dialogs
 * and a picture viewer that only records its requests. Each case opens the form through Open,
 * which sets the edit type before showing and sets the sheet last. Tests act through actions found
 * by object name, as the toolbar and menus would. Assertions compare the form's listed rows with
 * what the database holds, showing which actions write at once, which wait for Save, and which do
 * nothing in view mode. TearDown destroys the form before the context it was built on.
 */
#include "WorkupFormFixture.h"

#include "lang/Texts.h"
#include "lists/IReferenceDialogs.h"
#include "pictures/TPictureViewerSource.h"
#include "sheets/ui/TSubTableModel.h"
#include "sheets/ui/TTemplateInfoFrm_WorkupGuide.h"
#include "sheets/ui/TWorkupGuideTemplateFrm.h"
#include "sheets/ui/TWorkupStepPanel.h"
#include "sheets/ui/WorkupTexts.h"
#include "widgets/TGrid.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

namespace {
class WorkupFormTest : public WorkupFormFixture
{
protected:
    // The form is released before the base TearDown drops the module context the form was built
    // on.
    void TearDown() override
    {
        Form.reset();
        WorkupFormFixture::TearDown();
    }

    TTemplateInfoFrm_WorkupGuide& Open(TEditType type = TEditType::etEdit)
    {
        Form = std::make_unique<TTemplateInfoFrm_WorkupGuide>(Ctx->Context);
        Form->SetEditType(type);
        // No viewer is opened; each request is stored in Viewed for the test to inspect.
        Form->SetPictureViewer([this](QWidget*, const TPictureViewerRequest& request) { Viewed << request; });
        Form->resize(1000, 600);
        Form->show();
        Form->SetTemplateMID(Sheet);
        return *Form;
    }

    // ASSERT_NE only leaves this helper, so the calling test goes on after a missing action has
    // been reported.
    void Trigger(const char* name)
    {
        QAction* action = Form->findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(action, nullptr) << name;
        action->trigger();
    }

    QStringList Listed() const
    {
        QStringList contents;
        for (const TSubTableRow& row : Form->Model()->Rows())
            contents << row.value(QStringLiteral("cContent")).toString();
        return contents;
    }

    // Makes the step with that description current.
    void Select(const char* content)
    {
        // Every matching row is made current in turn, so with duplicate descriptions the last
        // match wins; the assert then checks that some row matched.
        const QList<TSubTableRow>& rows = Form->Model()->Rows();
        for (int row = 0; row < rows.size(); ++row)
            if (rows.at(row).value(QStringLiteral("cContent")).toString() == QString::fromUtf8(content))
                Form->SetCurrentRow(row);
        ASSERT_EQ(Form->Model()->RowAt(Form->CurrentRow()).value(QStringLiteral("cContent")).toString(),
                  QString::fromUtf8(content));
    }

    std::unique_ptr<TTemplateInfoFrm_WorkupGuide> Form;
    QList<TPictureViewerRequest> Viewed;
};
} // namespace

// Three failed replacements leave the drawing and its step in place: the overwrite is declined, no
// file is chosen, or the file is not a picture. A readable picture then replaces the drawing under
// a new MID, and the step on it moves along.
TEST_F(WorkupFormTest, the_drawing_stays_unless_a_readable_picture_replaces_it_and_its_steps_follow_the_new_one)
{
    Open();
    EXPECT_EQ(Listed(), QStringList({"锁边", "压线", "打枣"})); // the step on the drawing among them
    EXPECT_EQ(Form->DrawingMID(), Drawing);
    EXPECT_FALSE(Form->DrawingView()->pixmap().isNull());

    // A .jpg name with text inside, so only decoding the file can reject it.
    const QString text = WriteFile(QStringLiteral("notes.jpg"), "no picture at all");
    struct Case
    {
        const char* Name;
        QMessageBox::StandardButton Answer;
        QString File;
        QStringList Notices;
    };
    const QList<Case> cases = {
        {"overwrite declined", QMessageBox::Cancel, QString(), {}},
        {"file dialog cancelled", QMessageBox::Yes, QString(), {}},
        {"no picture", QMessageBox::Yes, text, {Txt(TTextId::UnknownFileFormat)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each pass loads one answer for the overwrite question and at most one file name; an
        // empty name list makes the file dialog return nothing.
        Ctx->Dialogs.Answers = {c.Answer};
        Ctx->Dialogs.FileNames = c.File.isEmpty() ? QStringList() : QStringList{c.File};
        Trigger("N_AddDrawing");
        EXPECT_EQ(TakeNotices(), c.Notices);
        EXPECT_EQ(Drawings(Sheet), QStringList({Drawing}));
        EXPECT_EQ(Contents(Drawing), QStringList({"压线"}));
    }
    // The overwrite question was asked in all three cases, even when the file step then failed,
    // each time with a leading line break.
    EXPECT_EQ(Ctx->Dialogs.Questions(),
              QStringList(3, QStringLiteral("\r\n") + Txt(TTextId::OverwritePictureQuestion)));

    Ctx->Dialogs.Answers = {QMessageBox::Yes};
    Ctx->Dialogs.FileNames = {WriteFile(QStringLiteral("drawing.jpg"), Jpeg(Qt::magenta, QSize(300, 150)))};
    Trigger("N_AddDrawing");
    ASSERT_EQ(Drawings(Sheet).size(), 1);
    // The new drawing has a different MID, yet the step that was on the old drawing now belongs to
    // it.
    EXPECT_NE(Drawings(Sheet).first(), Drawing);
    EXPECT_EQ(Form->DrawingMID(), Drawings(Sheet).first());
    EXPECT_EQ(Contents(Form->DrawingMID()), QStringList({"压线"}));
    EXPECT_EQ(Listed(), QStringList({"锁边", "压线", "打枣"}));

    Form->ViewDrawing();
    ASSERT_EQ(Viewed.size(), 1);
    EXPECT_EQ(Viewed.first().ToParameterText(),
              QStringLiteral("Table=NAD_File&PicFld=iImage&MinPicFld=iMinPicture&PicNameFld=cFileName&PicDB=0&MIDs=%1"
                             "&More=\"\"")
                  .arg(Form->DrawingMID()));

    Ctx->Dialogs.Answers = {QMessageBox::Yes};
    // Deleting the drawing keeps all three steps listed, so its step is handed to the sheet rather
    // than deleted.
    Trigger("N_DeleteDrawing");
    EXPECT_TRUE(Drawings(Sheet).isEmpty());
    EXPECT_EQ(Listed(), QStringList({"锁边", "压线", "打枣"}));
    EXPECT_EQ(TakeNotices(), QStringList({Txt(TTextId::Deleted)}));
    // With no drawing left, ViewDrawing posts NoRecord and makes no viewer request.
    Form->ViewDrawing();
    EXPECT_EQ(TakeNotices(), QStringList({Txt(TTextId::NoRecord)}));
}

// Removing a picture in the step panel only marks the change: the database keeps the picture
// through Cancel and loses both image and thumbnail on Save.
TEST_F(WorkupFormTest, a_removed_step_picture_goes_only_when_the_step_is_saved)
{
    Open();
    const QByteArray stored = Picture(QStringLiteral("{WU-S1}"));
    Select("锁边");
    Trigger("btn_Edit");
    ASSERT_TRUE(Form->StepPanel()->isVisible());
    ASSERT_TRUE(Form->StepPanel()->HasPicture());
    Trigger("N_DeletePicture");
    EXPECT_FALSE(Form->StepPanel()->HasPicture());
    EXPECT_EQ(Picture(QStringLiteral("{WU-S1}")), stored);
    Trigger("btn_Cancel");
    EXPECT_EQ(Picture(QStringLiteral("{WU-S1}")), stored);
    EXPECT_FALSE(Form->StepPanel()->isVisible());

    // Editing again after Cancel shows the picture again, so the removal was not kept in the
    // panel.
    Select("锁边");
    Trigger("btn_Edit");
    EXPECT_TRUE(Form->StepPanel()->HasPicture());
    Trigger("N_DeletePicture");
    Trigger("btn_Save");
    EXPECT_FALSE(Form->IsEditing());
    EXPECT_TRUE(Picture(QStringLiteral("{WU-S1}")).isEmpty());
    EXPECT_TRUE(Picture(QStringLiteral("{WU-S1}"), "iMinPicture").isEmpty());
}

TEST_F(WorkupFormTest, a_new_step_is_stored_with_its_picture_and_an_empty_description_is_refused)
{
    Open();
    Trigger("btn_New");
    ASSERT_TRUE(Form->IsEditing());
    EXPECT_FALSE(Form->Grid()->isEnabled());
    // 256 by 128, so the stored thumbnail can be checked at half that size.
    const QByteArray picture = Jpeg(Qt::darkGreen, QSize(256, 128));
    Ctx->Dialogs.FileNames = {WriteFile(QStringLiteral("step.jpg"), picture)};
    Trigger("N_AddPicture");
    // A description made only of spaces counts as empty, so the save is refused with ContentEmpty,
    // the form stays in edit and nothing is written.
    Form->StepPanel()->mmo_Content->setPlainText(QStringLiteral("   "));
    Trigger("btn_Save");
    EXPECT_EQ(TakeNotices(), QStringList({FormText(WorkupTexts::ContentEmpty)}));
    EXPECT_TRUE(Form->IsEditing());
    // The sheet still holds only its own two steps; the third listed step is stored under the
    // drawing's MID.
    EXPECT_EQ(Contents(Sheet).size(), 2);

    Form->StepPanel()->mmo_Content->setPlainText(QStringLiteral("卷边"));
    Trigger("btn_Save");
    EXPECT_FALSE(Form->IsEditing());
    EXPECT_EQ(Listed(), QStringList({"锁边", "压线", "打枣", "卷边"}));
    // The new step is numbered 4, one past the highest of the three listed serials.
    const QString mid = Scalar(QStringLiteral("SELECT MID FROM WorkupGuide WHERE cContent = '卷边' AND LID = ? AND "
                                              "iSerialNo = 4"),
                               {Sheet})
                            .toString();
    ASSERT_FALSE(mid.isEmpty());
    EXPECT_EQ(Picture(mid), picture);
    // The thumbnail is half the 256 by 128 picture on each side.
    EXPECT_EQ(QImage::fromData(Picture(mid, "iMinPicture")).size(), QSize(128, 64));

    Form->ViewStep();
    ASSERT_EQ(Viewed.size(), 1);
    EXPECT_EQ(Viewed.first().Table, QStringLiteral("WorkupGuide"));
    EXPECT_EQ(Viewed.first().Mids, QStringList({mid}));
}

// Paste stays disabled until a copy is made in this session, is refused with SaveFirst while a
// step is in edit, and after Cancel adds the copied step once.
TEST_F(WorkupFormTest, paste_follows_a_copy_of_this_session_and_waits_for_a_pending_edit)
{
    Open();
    // The paste action's enabled state is refreshed when the card menu is about to show, so the
    // signal is emitted by hand.
    emit Form->CardMenu()->aboutToShow();
    QAction* paste = Form->findChild<QAction*>(QStringLiteral("N_Paste"));
    EXPECT_FALSE(paste->isEnabled());

    Select("打枣");
    Trigger("N_Copy");
    // Copying sets the data module's paste flag, which the menu refresh reads.
    EXPECT_TRUE(Ctx->Dm.PasteEnableWorkupGuide());
    emit Form->CardMenu()->aboutToShow();
    EXPECT_TRUE(paste->isEnabled());

    Trigger("btn_Edit");
    Form->PasteSteps();
    EXPECT_EQ(TakeNotices(), QStringList({FormText(WorkupTexts::SaveFirst)}));
    // The refused paste wrote nothing to the database.
    EXPECT_EQ(Contents(Sheet), QStringList({"锁边", "打枣"}));
    Trigger("btn_Cancel");

    Form->PasteSteps();
    EXPECT_EQ(Listed(), QStringList({"锁边", "压线", "打枣", "打枣"}));
    EXPECT_TRUE(TakeNotices().isEmpty());
}

TEST_F(WorkupFormTest, library_steps_marked_in_the_picker_are_inserted_and_a_step_goes_to_the_chosen_node)
{
    Open();
    WhenShown<TWorkupGuideTemplateFrm>([](TWorkupGuideTemplateFrm& library) {
        EXPECT_EQ(library.State(), TWorkupGuideTemplateFrm::SelectState);
        library.ShowCategory(CategoryA);
        library.ToggleMark(0); // A1
        library.ShowCategory(CategoryB);
        library.ToggleMark(0); // B1
        library.ShowCategory(CategoryA);
        // A1's mark is still shown after coming back from B, so marks are kept per step and not
        // only per view.
        EXPECT_TRUE(library.Model()->RowAt(0).value(QStringLiteral("bSelected")).toBool());
        library.ToggleMark(1); // A2
        library.ToggleMark(1); // and not
        QTest::mouseClick(library.btn_OK, Qt::LeftButton);
    });
    Trigger("btn_Template");
    // Contents sorts by serial, then text, and the inserted A1 and B1 sort ahead of the sheet's
    // own two steps.
    EXPECT_EQ(Contents(Sheet), QStringList({"A1", "B1", "锁边", "打枣"}));
    // Five listed: the four on the sheet plus the step on the drawing.
    EXPECT_EQ(Listed().size(), 5);
    // The marks were never written to the library.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM WorkupGuide WHERE bSelected IS NOT NULL")).toInt(), 0);

    QString caption;
    // The classification picker is replaced by one that records its caption and always answers
    // node B.
    Form->SetPickers({}, [&caption](QWidget*, const QString& asked) -> std::optional<TClassificationPick> {
        caption = asked;
        return TClassificationPick{CategoryB, QStringLiteral("B"), 1};
    });
    Select("打枣");
    Trigger("btn_AddToTemplate");
    EXPECT_EQ(caption, FormText(WorkupTexts::ChooseCategoryCaption));
    // The step is copied into node B, next to B1.
    EXPECT_EQ(Contents(CategoryB), QStringList({"B1", "打枣"}));
    EXPECT_EQ(TakeNotices(), QStringList({Txt(TTextId::Done)}));
}

// In view mode the toolbar and drawing menu are hidden. The add, delete and paste calls change
// nothing and show no dialog, even with an answer and a file ready.
TEST_F(WorkupFormTest, the_list_form_shows_the_guide_without_changing_it)
{
    Open(TEditType::etView);
    EXPECT_FALSE(Form->ToolBar()->isVisibleTo(Form.get()));
    EXPECT_EQ(Form->DrawingView()->contextMenuPolicy(), Qt::NoContextMenu);
    EXPECT_EQ(Listed(), QStringList({"锁边", "压线", "打枣"}));
    Ctx->Dialogs.Answers = {QMessageBox::Yes};
    Ctx->Dialogs.FileNames = {WriteFile(QStringLiteral("drawing.jpg"), Jpeg(Qt::magenta))};
    Form->AddDrawing();
    Form->DeleteDrawing();
    // The paste flag is set directly, so nothing being pasted cannot come from an empty paste
    // flag.
    Ctx->Dm.SetPasteEnableWorkupGuide(true);
    Form->PasteSteps();
    EXPECT_EQ(Drawings(Sheet), QStringList({Drawing}));
    EXPECT_EQ(Contents(Sheet), QStringList({"锁边", "打枣"}));
    EXPECT_TRUE(Ctx->Dialogs.Shown.isEmpty());

    // Switching to T2 clears both the list and the drawing, since that sheet has neither.
    Form->SetTemplateMID(Sheet2);
    EXPECT_TRUE(Listed().isEmpty());
    EXPECT_TRUE(Form->DrawingMID().isEmpty());
}
