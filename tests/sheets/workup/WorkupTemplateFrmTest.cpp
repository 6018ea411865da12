/*
 * Tests the workup-guide template dialog in its two states: the edit state, which keeps steps in
 * the database, and the select state, which only marks steps. Every case opens the dialog through
 * Open, so the fixture rows A1 and A2 of CategoryA are the starting list. Assertions read both the
 * widgets and the database through fixture helpers. Scripted answers and file names go into
 * Ctx->Dialogs before the action that uses them.
 */
#include "WorkupFormFixture.h"

#include "lang/Texts.h"
#include "sheets/ui/TSubTableModel.h"
#include "sheets/ui/TWorkupGuideTemplateFrm.h"
#include "sheets/ui/TWorkupStepPanel.h"
#include "sheets/ui/WorkupTexts.h"
#include "widgets/TGrid.h"

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolBar>
#include <QTreeWidget>

namespace {
class WorkupTemplateFrmTest : public WorkupFormFixture
{
protected:
    // Shows the dialog, loads its data and then selects CategoryA, so every case starts from the
    // same visible list.
    std::unique_ptr<TWorkupGuideTemplateFrm> Open(const QString& state)
    {
        auto dialog = std::make_unique<TWorkupGuideTemplateFrm>(Ctx->Context, state);
        dialog->show();
        dialog->LoadData();
        dialog->ShowCategory(CategoryA);
        return dialog;
    }

    // Reads the dialog's model, which is what the grid currently lists. Contents reads the table
    // instead, so the two can disagree until a save.
    static QStringList Shown(const TWorkupGuideTemplateFrm& library)
    {
        QStringList contents;
        for (const TSubTableRow& row : library.Model()->Rows())
            contents << row.value(QStringLiteral("cContent")).toString();
        return contents;
    }
};
} // namespace

TEST_F(WorkupTemplateFrmTest, maintenance_writes_a_step_with_its_picture_and_refuses_an_empty_description)
{
    const auto library = Open(TWorkupGuideTemplateFrm::EditState);
    EXPECT_TRUE(library->tb_Main->isVisible());
    EXPECT_FALSE(library->pnl_Select->isVisible());
    EXPECT_FALSE(library->grd_Steps->isColumnVisible(0));
    EXPECT_EQ(library->pnl_Edit->lbl_Picture->text(), FormText(WorkupTexts::PictureLabelEdit));
    EXPECT_EQ(Shown(*library), QStringList({"A1", "A2"}));

    // Starts a blank step, which locks the category tree while editing.
    library->tb_New->trigger();
    ASSERT_TRUE(library->IsEditing());
    EXPECT_FALSE(library->tv_Category->isEnabled());
    const QByteArray picture = Jpeg(Qt::darkRed, QSize(64, 64));
    // The scripted dialog hands out file names in turn, so this must be set before N_AddPicture
    // fires; with an empty list the file dialog counts as cancelled.
    Ctx->Dialogs.FileNames = {WriteFile(QStringLiteral("a3.jpg"), picture)};
    library->pnl_Edit->N_AddPicture->trigger();
    // A picture alone is not enough: saving with no description raises a notice and leaves the
    // step in editing.
    library->tb_Save->trigger();
    EXPECT_EQ(TakeNotices(), QStringList({FormText(WorkupTexts::LibraryContentEmpty)}));
    EXPECT_TRUE(library->IsEditing());

    library->pnl_Edit->mmo_Content->setPlainText(QStringLiteral("A3"));
    // "新增" saves the pending step first.
    library->tb_New->trigger();
    EXPECT_EQ(Contents(CategoryA), QStringList({"A1", "A2", "A3"}));
    const QString mid = Scalar(QStringLiteral("SELECT MID FROM WorkupGuide WHERE cContent = 'A3'")).toString();
    EXPECT_EQ(Picture(mid), picture);
    EXPECT_EQ(Picture(mid, "iMinPicture"), picture); // a JPEG that fits is its own thumbnail
    // Cancel after the implicit save drops only the new blank step, so A3 stays.
    library->tb_Cancel->trigger();
    EXPECT_EQ(Contents(CategoryA).size(), 3);

    // Removing a picture asks, and takes effect with the save.
    library->SetCurrentRow(0);
    library->tb_Edit->trigger();
    // Queued before the question is asked; the default answer, Cancel, would keep the picture.
    Ctx->Dialogs.Answers = {QMessageBox::Yes};
    library->pnl_Edit->N_DeletePicture->trigger();
    EXPECT_EQ(Ctx->Dialogs.Questions(), QStringList({QStringLiteral("\r\n") + Txt(TTextId::DeletePictureQuestion)}));
    // Still stored, because the removal waits for the save.
    EXPECT_FALSE(Picture(QStringLiteral("{WU-A1}")).isEmpty());
    library->tb_Save->trigger();
    EXPECT_TRUE(Picture(QStringLiteral("{WU-A1}")).isEmpty());

    // Deleting asks too, and this Yes answers it; row 1 is A2, so A1 and A3 remain.
    Ctx->Dialogs.Answers = {QMessageBox::Yes};
    library->SetCurrentRow(1);
    library->tb_Delete->trigger();
    EXPECT_EQ(Contents(CategoryA), QStringList({"A1", "A3"}));
    EXPECT_EQ(TakeNotices(), QStringList({Txt(TTextId::Deleted)}));
}

TEST_F(WorkupTemplateFrmTest, picking_shows_marks_and_buttons_only_and_writes_nothing)
{
    const auto library = Open(TWorkupGuideTemplateFrm::SelectState);
    EXPECT_FALSE(library->tb_Main->isVisible());
    EXPECT_TRUE(library->pnl_Select->isVisible());
    EXPECT_TRUE(library->grd_Steps->isColumnVisible(0));
    EXPECT_EQ(library->pnl_Edit->lbl_Picture->text(), FormText(WorkupTexts::PictureLabelSelect));
    EXPECT_TRUE(library->pnl_Edit->HasPicture()); // A1's thumbnail

    // None of these actions applies in the select state, so the dialog never enters editing.
    library->tb_New->trigger();
    library->tb_Edit->trigger();
    library->tb_Delete->trigger();
    EXPECT_FALSE(library->IsEditing());

    // Marks survive a category switch: row 1 of A is A2 and row 0 of B is B1, and both are listed.
    library->ToggleMark(1);
    library->ShowCategory(CategoryB);
    library->ToggleMark(0);
    EXPECT_EQ(library->MarkedKeys(), QStringList({"{WU-A2}", "{WU-B1}"}));
    // Marking writes nothing to bSelected.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM WorkupGuide WHERE bSelected IS NOT NULL")).toInt(), 0);
}
