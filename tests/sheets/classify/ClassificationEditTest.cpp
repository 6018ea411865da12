/*
 * Tests the classification maintenance dialog's delete, rename and new-node commands on the
 * fixture's style tree. A second connection, `Other`, makes changes the open dialog has not
 * loaded, as another user would. The helpers select a node and trigger toolbar actions, and
 * `Ctx->Dialogs.Answers` scripts the replies to any confirmation. `TakeNotices` returns and clears
 * the messages shown, so each check sees only the notices raised since the previous call. Cases
 * that loop restore the rows they changed before the next round.
 */
#include "ClassifyFixture.h"

#include "db/TypeTreeRepository.h"

#include <QAction>
#include <QLineEdit>
#include <QTreeView>

namespace {
class ClassificationEditTest : public ClassifyFixture
{
protected:
    // Selects `mid`, deletes it and answers the confirmation with Yes.
    void Delete(TNormalDataFrm& dialog, const QString& mid)
    {
        dialog.SetCurrent(mid);
        // The answer is queued before the trigger because the question is asked inside the delete
        // action.
        Ctx->Dialogs.Answers = {QMessageBox::Yes};
        dialog.tb_Delete->trigger();
    }

    // Enters edit mode on `mid`, types the new name and saves. Any confirmation reply must already
    // be queued by the caller.
    void Rename(TNormalDataFrm& dialog, const QString& mid, const QString& name)
    {
        dialog.SetCurrent(mid);
        dialog.tb_Edit->trigger();
        dialog.edt_TypeName->setText(name);
        dialog.tb_Save->trigger();
    }
};
} // namespace

TEST_F(ClassificationEditTest, a_node_another_user_just_gave_a_child_is_not_deleted)
{
    auto dialog = OpenDialog();
    // Confirms that the dialog loaded C as a leaf, so the child added next is missing from its
    // tree.
    ASSERT_FALSE(dialog->Qry_Type->hasChildren(dialog->IndexOf(CatC)));
    // The child is written through the other connection, so only the database knows about it when
    // the delete runs.
    const Result<QString> child = TypeTreeRepository(Other->Data()).AddChild(CatC, QStringLiteral("新系列"));
    ASSERT_TRUE(child.ok()) << child.message().toStdString();
    Delete(*dialog, CatC);
    EXPECT_EQ(TakeNotices(), QStringList{QStringLiteral("所选分类存在子分类,不能删除")});
    EXPECT_EQ(NameOf(CatC), QStringLiteral("C"));
    EXPECT_EQ(NameOf(child.value()), QStringLiteral("新系列"));
    // Nothing was deleted, so the dialog does not report a style-type change.
    EXPECT_FALSE(dialog->StyleTypeChanged);
    // The reloaded tree shows the child, so the next try is refused before the question.
    Delete(*dialog, CatC);
    // Only the first attempt reached the question. The second was refused from the reloaded tree.
    EXPECT_EQ(Ctx->Dialogs.Questions().size(), 1);
}

TEST_F(ClassificationEditTest, deleting_closes_only_the_gap_after_the_node)
{
    struct Case
    {
        const char* Name;
        QVariant Serial; // of S2 before the deletion
        QStringList After;
    };
    // The worked cases assume S2 is deleted while S3 holds 3. When S2 held 2, S3 moves down to 2
    // to close the gap. When S2's number is NULL or 0, there is no gap and S3 keeps 3.
    const QList<Case> cases{
        {"numbered", 2, {"S1:1", "S3:2"}},
        {"empty number", QVariant(), {"S1:1", "S3:3"}},
        {"number 0", 0, {"S1:1", "S3:3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each round recreates S2 with the case's number and resets S3 to 3, because the previous
        // round deleted S2 and may have renumbered S3.
        Exec(QStringLiteral("DELETE FROM KmNormalType WHERE MID = ?"), {SerA2});
        AddNode(SerA2, CatA, "S2", c.Serial);
        Exec(QStringLiteral("UPDATE KmNormalType SET iSerialNo = 3 WHERE MID = ?"), {SerA3});
        auto dialog = OpenDialog();
        Delete(*dialog, SerA2);
        // `ChildSerials` orders by MID, so S1 always comes before S3 whatever their numbers.
        EXPECT_EQ(ChildSerials(CatA), c.After);
        // B's series and the three categories must keep their numbers.
        EXPECT_EQ(ChildSerials(CatB), QStringList{"S1:1"});
        EXPECT_EQ(ChildSerials(StyleRoot), QStringList({"A:1", "B:2", "C:3"}));
        EXPECT_TRUE(dialog->StyleTypeChanged);
        EXPECT_EQ(TakeNotices(), QStringList{QStringLiteral("删除操作完成")});
        EXPECT_TRUE(Ctx->Dialogs.Questions().last().startsWith(QStringLiteral("删除所选记录可能导致")));
    }
    // The root is never deleted.
    auto dialog = OpenDialog();
    // No answer is scripted here. The only expected notice is the refusal to touch the root.
    dialog->SetCurrent(StyleRoot);
    dialog->tb_Delete->trigger();
    EXPECT_EQ(TakeNotices(), QStringList{QStringLiteral("不允许操作根目录")});
}

TEST_F(ClassificationEditTest, renaming_a_style_category_or_series_asks_first_and_moves_the_records_on_yes)
{
    // Sheets a and b come first, then pattern files a and b, in the order `StyleRefs` returns
    // them.
    const QStringList untouched{"a=A/S1", "b=B/S1", "a=A/S1", "b=B/S1"};
    // The quote and backslash check that the name is passed through unaltered, both to the node
    // and to the referencing rows.
    const QString tricky = QStringLiteral("D'\\北");
    struct Case
    {
        const char* Name;
        QString Node;
        QString NewName;
        QList<QMessageBox::StandardButton> Answers;
        int Questions;
        QString NodeAfter;
        QStringList RefsAfter;
    };
    // A change of letter case alone saves without asking. Cancel keeps the old name. Yes renames
    // the node and rewrites only the rows under A, so B/S1 stays as it is even though it shares
    // the series name S1.
    const QList<Case> cases{
        {"case only", CatA, QStringLiteral("a"), {}, 0, QStringLiteral("a"), untouched},
        {"cancelled", CatA, tricky, {QMessageBox::Cancel}, 1, QStringLiteral("A"), untouched},
        {"category", CatA, tricky, {QMessageBox::Yes}, 1, tricky,
         {"a=" + tricky + "/S1", "b=B/S1", "a=" + tricky + "/S1", "b=B/S1"}},
        {"series", SerA1, tricky, {QMessageBox::Yes}, 1, tricky,
         {"a=A/" + tricky, "b=B/S1", "a=A/" + tricky, "b=B/S1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto dialog = OpenDialog();
        // Clearing `Shown` makes `Questions()` count only this case's questions.
        Ctx->Dialogs.Shown.clear();
        Ctx->Dialogs.Answers = c.Answers;
        Rename(*dialog, c.Node, c.NewName);
        EXPECT_EQ(Ctx->Dialogs.Questions().size(), c.Questions);
        EXPECT_EQ(NameOf(c.Node), c.NodeAfter);
        EXPECT_EQ(StyleRefs(), c.RefsAfter);
        // For "case only", the stored "a" equals the new name, so editing ended. For "cancelled",
        // the stored "A" differs from the new name, so editing is still open.
        EXPECT_EQ(dialog->IsEditing(), c.NodeAfter != c.NewName); // Cancel keeps the edit open
        // The flag is expected only when a question was asked and the new name was stored. A
        // case-only rename saves and leaves it false.
        EXPECT_EQ(dialog->StyleTypeChanged, c.Questions == 1 && c.NodeAfter == c.NewName);
        // Back to the fixture's names for the next case.
        Exec(QStringLiteral("UPDATE KmNormalType SET cTypeName = ? WHERE MID = ?"),
             {c.Node == CatA ? QStringLiteral("A") : QStringLiteral("S1"), c.Node});
        // Restores the category by MID (a to A, b to B) and sets every series back to S1.
        Exec(QStringLiteral("UPDATE KmTemplete SET cStyleType = IF(MID = 'a', 'A', 'B'), cStyleSeries = 'S1'"));
        Exec(QStringLiteral("UPDATE NAD_File SET cStyleA = IF(MID = 'a', 'A', 'B'), cStyleB = 'S1'"));
    }
}

TEST_F(ClassificationEditTest, new_nodes_respect_the_levels_and_unique_sibling_names)
{
    auto dialog = OpenDialog();
    dialog->SetCurrent(SerA1);
    dialog->tb_New->trigger(); // a series takes no children
    EXPECT_FALSE(dialog->IsEditing());
    EXPECT_EQ(TakeNotices(), QStringList{QStringLiteral("不能在该层下新增记录")});

    dialog->SetCurrent(CatA);
    dialog->tb_New->trigger();
    // A new node can go under a category, and the parent field shows that category's name.
    ASSERT_TRUE(dialog->IsEditing());
    EXPECT_EQ(dialog->edt_Parent->text(), QStringLiteral("A"));
    // The tree is locked while the new node is being edited.
    EXPECT_FALSE(dialog->dxDBTreeView1->isEnabled());
    // A name of spaces only is refused as empty.
    dialog->edt_TypeName->setText(QStringLiteral("  "));
    dialog->tb_Save->trigger();
    dialog->edt_TypeName->setText(QStringLiteral("s2")); // names compare without case
    dialog->tb_Save->trigger();
    EXPECT_EQ(TakeNotices(),
              QStringList({QStringLiteral("名称不能为空,请输入"), QStringLiteral("同一层中的节点名称不允许重复,请重新输入")}));
    // Another user takes the name meanwhile: the check under the lock refuses it too.
    const QString name = QStringLiteral("系列'\\4");
    // The dialog's tree does not have this name, so the refusal that follows must come from the
    // database check.
    ASSERT_TRUE(TypeTreeRepository(Other->Data()).AddChild(CatA, name).ok());
    dialog->edt_TypeName->setText(name);
    dialog->tb_Save->trigger();
    EXPECT_EQ(TakeNotices(), QStringList{QStringLiteral("同一层中的节点名称不允许重复,请重新输入")});
    dialog->edt_TypeName->setText(name + QStringLiteral("b"));
    // The surrounding spaces are expected to be trimmed, giving "N5".
    dialog->edt_TypeNo->setText(QStringLiteral(" N5 "));
    dialog->tb_Save->trigger();
    EXPECT_EQ(TakeNotices(), QStringList{QStringLiteral("操作完成")});
    EXPECT_FALSE(dialog->IsEditing());
    EXPECT_EQ(dialog->CurrentNode()->TypeName, name + QStringLiteral("b"));
    EXPECT_EQ(dialog->CurrentNode()->TypeNo, QStringLiteral("N5"));
    // After S1..S3 and the node added through `Other`, the node saved here is numbered 5.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT iSerialNo FROM KmNormalType WHERE cTypeName = ?"), {name + "b"}).toInt(),
              5);
    // The same name under another parent is fine.
    dialog->SetCurrent(CatC);
    dialog->tb_New->trigger();
    dialog->edt_TypeName->setText(QStringLiteral("S1"));
    // `SaveNode` reports success directly. The notice it raises is discarded next.
    EXPECT_TRUE(dialog->SaveNode());
    TakeNotices();

    // A stage of "设计进度" takes no children either.
    const QString stage = QStringLiteral("{STAGE-1}");
    // The stage hangs directly under the design-stage root, which `EnsureRoot` returns by MID.
    AddNode(stage, TypeTreeRepository(Sql()).EnsureRoot(ClassificationNames::DesignStages).value(), "草图", 1);
    auto stages = OpenDialog(ClassificationNames::DesignStages);
    stages->SetCurrent(stage);
    stages->tb_New->trigger();
    EXPECT_EQ(TakeNotices(), QStringList{QStringLiteral("不能在该层下新增记录")});
}
