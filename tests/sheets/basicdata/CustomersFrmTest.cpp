/*
 * Tests the customer dialog both as a picker, through ChooseCustomerDialog, and as an editor of
 * customers and their contacts. The picker runs modally, so each script is queued with WhenShown
 * before the call. DoubleClick maps a source row through the grid's filter model to find the cell,
 * then clicks and double-clicks the middle of that row's first cell.
 */
#include "BasicDataFixture.h"

#include "lang/Texts.h"
#include "sheets/ui/ReferenceDialogs.h"
#include "sheets/ui/TCustomersFrm.h"
#include "widgets/TGrid.h"
#include "widgets/TGridFilterModel.h"
#include "widgets/TGridTableView.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

namespace {
class CustomersFrmTest : public BasicDataFixture
{
protected:
    static void DoubleClick(TGrid* grid, int row)
    {
        TGridTableView* view = grid->tableView();
        // The view shows the filter model, so the source row must be mapped before its rectangle
        // is taken.
        const QModelIndex cell = grid->filterModel()->mapFromSource(grid->sourceModel()->index(row, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell).center());
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell).center());
    }
};
} // namespace

TEST_F(CustomersFrmTest, a_pick_returns_the_customer_with_the_selected_contact_address)
{
    WhenShown<TCustomersFrm>([](TCustomersFrm& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("选择客户"));
        EXPECT_FALSE(dialog.pnl_Contact->isVisible()) << "the contacts are hidden on show";
        dialog.chk_ShowContacts->setChecked(true);
        QCoreApplication::processEvents(); // lays the shown panel out
        // Acme's two contacts are listed, and row 1 is Road 2.
        ASSERT_EQ(dialog.Contacts()->rowCount(), 2);
        DoubleClick(dialog.grd_Contact, 1); // Road 2
    });
    std::optional<TCustomerPick> pick = ChooseCustomerDialog(Ctx->Context, nullptr, QStringLiteral("选择客户"));
    ASSERT_TRUE(pick);
    EXPECT_EQ(pick->MID, QStringLiteral("{C1}"));
    EXPECT_EQ(pick->CustNo, QStringLiteral("A-1"));
    EXPECT_EQ(pick->ShortName, QStringLiteral("Acme"));
    EXPECT_TRUE(pick->HasContact);
    EXPECT_EQ(pick->ContactAddress, QStringLiteral("Road 2"));

    // A customer without contacts brings no address; Escape cancels.
    WhenShown<TCustomersFrm>([](TCustomersFrm& dialog) { DoubleClick(dialog.grd_Customer, 1); });
    pick = ChooseCustomerDialog(Ctx->Context, nullptr, QString());
    ASSERT_TRUE(pick);
    EXPECT_EQ(pick->MID, QStringLiteral("{C2}"));
    // Beta has no contacts, so the pick has no contact flag and an empty address.
    EXPECT_FALSE(pick->HasContact);
    EXPECT_TRUE(pick->ContactAddress.isEmpty());
    WhenShown<TCustomersFrm>([](TCustomersFrm& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
    // Escape rejects the dialog, so no pick is returned.
    EXPECT_FALSE(ChooseCustomerDialog(Ctx->Context, nullptr, QString()));
}

TEST_F(CustomersFrmTest, the_two_editors_are_kept_apart_and_a_used_full_name_is_refused)
{
    TCustomersFrm dialog(Ctx->Context);
    dialog.LoadData();
    dialog.show();
    dialog.chk_ShowContacts->setChecked(true);

    // While a contact is being edited, the customer grid is disabled and each customer command is
    // refused with the same notice, once per attempt.
    dialog.ContactCommands.Edit->trigger();
    EXPECT_FALSE(dialog.grd_Customer->isEnabled());
    dialog.CustomerCommands.New->trigger();
    dialog.CustomerCommands.Edit->trigger();
    EXPECT_EQ(TakeNotices(), QStringList({"请先保存企业信息", "请先保存企业信息"}));
    // Cancel closes the contact editor, so the customer commands work again.
    dialog.ContactCommands.Cancel->trigger();

    dialog.CustomerCommands.New->trigger();
    EXPECT_TRUE(dialog.pnl_Edit->isVisible());
    // A new customer starts with no contacts, and contact New is refused until the customer is
    // saved.
    EXPECT_EQ(dialog.Contacts()->rowCount(), 0) << "a new customer has no contacts";
    dialog.ContactCommands.New->trigger();
    EXPECT_EQ(TakeNotices(), QStringList{QStringLiteral("请先保存客户信息")});
    dialog.edt_CustNo->setText(QStringLiteral("C-1"));
    dialog.edt_ShortName->setText(QStringLiteral("Gamma"));
    // Beta Ltd is the fixture customer B-1's full name, so the save is refused and the editor
    // stays open for correction.
    dialog.edt_Name->setText(QStringLiteral("Beta Ltd"));
    dialog.CustomerCommands.Save->trigger();
    EXPECT_EQ(TakeNotices(), QStringList{QStringLiteral("已存在该客户名称,请重新输入")});
    EXPECT_TRUE(dialog.Customers()->IsEditing());
    dialog.edt_Name->setText(QStringLiteral("Gamma Ltd"));
    dialog.CustomerCommands.Save->trigger();
    EXPECT_EQ(TakeNotices(), QStringList{Txt(TTextId::Done)});
    EXPECT_FALSE(dialog.pnl_Edit->isVisible());
    // cMaker comes from the user code the fixture set.
    EXPECT_EQ(Scalar("SELECT cMaker FROM Customers WHERE cCustNo = 'C-1'").toString(), QStringLiteral("tester"));

    // A contact of the new customer, then the customer deleted with it.
    dialog.ContactCommands.New->trigger();
    dialog.edt_Address->setText(QStringLiteral("上海市 \"1\" 号"));
    dialog.ContactCommands.Save->trigger();
    EXPECT_EQ(TakeNotices(), QStringList{Txt(TTextId::Done)});
    // The dialog generated the new customer's MID, so it is read back to find the contact.
    const QString gamma = Scalar("SELECT MID FROM Customers WHERE cCustNo = 'C-1'").toString();
    EXPECT_EQ(Scalar("SELECT cAddress FROM ImportantFile WHERE LID = ?", {gamma}).toString(),
              QStringLiteral("上海市 \"1\" 号"));
    Ctx->Dialogs.Answers = {QMessageBox::Yes};
    dialog.CustomerCommands.Delete->trigger();
    // The confirmation text is a line break followed by the shared delete question.
    EXPECT_EQ(Ctx->Dialogs.Questions(), QStringList{QStringLiteral("\r\n") + Txt(TTextId::DeleteQuestion)});
    EXPECT_EQ(TakeNotices(), QStringList{Txt(TTextId::Deleted)});
    // Deleting the customer removed its contact, and the two fixture customers remain.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ImportantFile WHERE LID = ?", {gamma}).toInt(), 0);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Customers").toInt(), 2);
}
