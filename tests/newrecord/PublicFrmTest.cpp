/*
 * Drives the TPublicFrm new-sheet dialog through its widgets on a NewRecordDialogFixture and
 * checks what it writes to the database and config. The tests cover the OK checks with their
 * notices and focus, and what happens to a style picture uploaded under the dialog's new key. They
 * also cover ChooseOrCreateSheet returning a picked sheet or creating one after its number is
 * taken between check and creation, the sheet page's filters by drawing kind, the series tree and
 * the fallbacks when other modules are absent. TakeNotices drains the notices raised so far, and
 * WhenShown sets up the answer to a dialog that ChooseOrCreateSheet shows modally.
 */
#include "NewRecordDialogFixture.h"

#include "config/ListKeys.h"
#include "core/users/TUserRights.h"
#include "newrecord/ui/ChooseOrCreateSheet.h"
#include "newrecord/ui/TPublicFrm.h"
#include "newrecord/ui/TSheetHeaderGroup.h"
#include "newrecord/ui/TSheetListPane.h"
#include "widgets/TPopupEdit.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using namespace NewSheetTestData;

class PublicFrmTest : public NewRecordDialogFixture
{
protected:
    // Sets the four header fields the OK checks read: the number, the style through the combo's
    // edit text, the year and the season.
    static void Fill(TPublicFrm& dialog, const QString& sheetNo, const QString& styleNo, int year,
                     const QString& season)
    {
        TSheetHeaderGroup* h = dialog.Header();
        h->cxButtonEdit3->setText(sheetNo);
        h->cxComboBox4->setEditText(styleNo);
        h->edt_Year->setValue(year);
        h->edt_Season->setText(season);
    }
    // Returns true when the field or a widget inside it has focus; an editable combo gives focus
    // to its inner line edit, so equality alone would miss it.
    static bool HasFocus(QWidget* field)
    {
        QWidget* focused = field->window()->focusWidget();
        return focused && (focused == field || field->isAncestorOf(focused));
    }
};

TEST_F(PublicFrmTest, ok_on_the_header_refuses_in_order_with_b2_on_and_off_and_focuses_the_field)
{
    AddSheet(Sql(), QStringLiteral("s1"), QStringLiteral("T1"), QStringLiteral("S1"));
    // One notice whose two lines are joined by CR LF.
    const QString twoLines = QStringLiteral("系统设置限制款号与板单为一一对应关系\r\n已存在关联当前款号的板单信息");
    struct Case
    {
        const char* name;
        int b2;
        QString sheetNo, styleNo;
        int year;
        QString season;
        QString notice; // empty: accepted
        // Returns the widget that must hold focus after a refusal; null when the case is accepted.
        QWidget* (*field)(TSheetHeaderGroup&);
    };
    // Captureless lambdas convert to plain function pointers, which is what Case::field takes.
    const auto sheetNo = [](TSheetHeaderGroup& h) -> QWidget* { return h.cxButtonEdit3; };
    const auto styleNo = [](TSheetHeaderGroup& h) -> QWidget* { return h.cxComboBox4; };
    const auto year = [](TSheetHeaderGroup& h) -> QWidget* { return h.edt_Year; };
    const auto season = [](TSheetHeaderGroup& h) -> QWidget* { return h.edt_Season; };
    // The refusals come in the writer's check order, and a year of 0 counts as no year.
    const Case cases[] = {
        {"no number", 0, " ", "S9", 2024, "春", "请输入样板号", sheetNo},
        {"number taken", 1, "T1", "", 0, "", "已存在该板单号,请重新输入", sheetNo},
        {"no style", 0, "T2", " ", 0, "", "款号不能为空,请输入", styleNo},
        {"no year", 0, "T2", "S9", 0, "", "请确定年度", year},
        {"no season", 0, "T2", "S9", 2024, "", "请选择季节", season},
        {"b2 off, style of another sheet", 0, "T2", "S1", 2024, "春", twoLines, styleNo},
        {"b2 on, style of another sheet", 1, "T2", "S1", 2024, "春", "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The switch row is set to this case's b2 before the dialog is built.
        Exec(Sql(), QStringLiteral("UPDATE FilePathExt SET b2 = ? WHERE iType = 7"), {c.b2});
        TPublicFrm dialog(Context(), nullptr, Seams);
        // The dialog is shown and exposed so focus can be checked after a refusal.
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        Fill(dialog, c.sheetNo, c.styleNo, c.year, c.season);
        // The spaces around the brand are trimmed before it is remembered.
        dialog.Header()->edt_Brand->setText(QStringLiteral(" 品牌A "));
        // Discards earlier notices so only the OK click's notices are read.
        TakeNotices();
        dialog.Header()->btn_OK->click();
        if (c.notice.isEmpty()) {
            EXPECT_TRUE(TakeNotices().isEmpty());
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
            // Acceptance through OK means a new sheet, not a picked one.
            EXPECT_FALSE(dialog.bSelTemplate());
            // Brand, season and year are remembered in the config for the next dialog.
            EXPECT_EQ(Ctx->Config.Read(ListKeys::PrevTemplateBrand), QStringLiteral("品牌A"));
            EXPECT_EQ(Ctx->Config.Read(ListKeys::PrevTemplateSeason), QStringLiteral("春"));
            EXPECT_EQ(Ctx->Config.Read(ListKeys::PrevTemplateYear), QStringLiteral("2024"));
            EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM KmTemplete")), 1); // the dialog writes no sheet
        } else {
            // Exactly one notice is raised, and the dialog stays open with focus on the failing
            // field.
            EXPECT_EQ(TakeNotices(), QStringList{c.notice});
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_TRUE(HasFocus(c.field(*dialog.Header())));
        }
    }
    // The next dialog starts from the values of the accepted one.
    TPublicFrm next(Context(), nullptr, Seams);
    EXPECT_EQ(next.Header()->edt_Year->value(), 2024);
    EXPECT_EQ(next.Header()->edt_Brand->text(), QStringLiteral("品牌A"));
}

// Escape, Cancel, closing the window, picking an existing sheet and a dialog that goes away
// without a sheet all leave no picture under the new key; a created sheet keeps it.
TEST_F(PublicFrmTest, a_style_picture_under_the_new_key_stays_only_with_a_sheet_of_that_key)
{
    // Upload is provided before any dialog so the picture label can upload; the last test, which
    // does not call ProvideUpload, gets a notice from the same click instead.
    ProvideUpload();
    AddSheet(Sql(), QStringLiteral("existing"), QStringLiteral("T1"), QStringLiteral("S1"));
    struct Case
    {
        const char* name;
        std::function<void(TPublicFrm&)> end;
        int whileOpen;  // right after the dialog closed
        int afterwards; // once the dialog is gone
    };
    const Case cases[] = {
        {"Escape", [](TPublicFrm& d) { QTest::keyClick(&d, Qt::Key_Escape); }, 0, 0},
        {"Cancel", [](TPublicFrm& d) { d.Header()->btn_Cancel->click(); }, 0, 0},
        {"window closed", [](TPublicFrm& d) { d.close(); }, 0, 0},
        {"existing sheet picked",
         [](TPublicFrm& d) {
             d.NewCraftPages()->setCurrentIndex(1);
             d.findChild<QPushButton*>(QStringLiteral("btn_SelOK"))->click();
             EXPECT_TRUE(d.bSelTemplate());
             EXPECT_EQ(d.SelectedSheet()->value(QStringLiteral("MID")).toString(), QStringLiteral("existing"));
         },
         0, 0},
        {"accepted, no sheet made", [](TPublicFrm& d) { d.Header()->btn_OK->click(); }, 1, 0},
        {"sheet created",
         [](TPublicFrm& d) {
             d.Header()->btn_OK->click();
             // Creating the sheet under the dialog's key is what lets the picture stay.
             const Result<QString> key = CreateSheetFromDialog(d);
             EXPECT_TRUE(key.ok()) << key.message().toStdString();
         },
         1, 1},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared outside the block so the key can still be counted after the dialog is destroyed
        // at the block's end.
        QString key;
        {
            TPublicFrm dialog(Context(), nullptr, Seams);
            dialog.SetPgIndex(1);
            dialog.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
            // The picture is stored under this key, the same key a created sheet gets.
            key = dialog.NewTemplateMID();
            // A new number per case, N1 to N6, so the created sheet never meets a taken number.
            Fill(dialog, QStringLiteral("N%1").arg(++n), QStringLiteral("S9"), 2024, QStringLiteral("春"));
            // The header is expanded before clicking cxLabel4, which uploads the style picture.
            dialog.Header()->SetExpanded(true);
            dialog.Header()->cxLabel4->click();
            EXPECT_EQ(TakeNotices().value(0), QStringLiteral("操作完成"));
            // After the upload the delete-picture label becomes visible.
            EXPECT_TRUE(dialog.Header()->lbl_DeleteStyleImg->isVisibleTo(&dialog));
            ASSERT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE LID = ?").arg(PictureTable()), {key}), 1);
            c.end(dialog);
            EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE LID = ?").arg(PictureTable()), {key}),
                      c.whileOpen);
        }
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE LID = ?").arg(PictureTable()), {key}),
                  c.afterwards);
    }
}

TEST_F(PublicFrmTest, choose_or_create_sheet_creates_from_the_style_or_returns_the_picked_sheet)
{
    AddStyle(Sql(), QStringLiteral("style-1"), QStringLiteral("S1"), {QStringLiteral("S"), QStringLiteral("M")});
    // The existing sheet carries a brand so the returned choice can be checked for it.
    AddSheet(Sql(), QStringLiteral("existing"), QStringLiteral("T1"), QStringLiteral("S0"), QStringLiteral("A (B)"));

    // An existing sheet, and OK on an empty list.
    for (bool empty : {false, true}) {
        SCOPED_TRACE(empty ? "empty list" : "a sheet picked");
        // With no kind ticked the sheet page lists nothing, so OK returns a choice with an empty
        // key; ticking Spec lists the existing sheet, which has no drawings.
        WhenShown<TPublicFrm>([empty](TPublicFrm& d) {
            d.NewCraftPages()->setCurrentIndex(1);
            if (!empty)
                d.SpecBox()->setChecked(true);
            d.findChild<QPushButton*>(QStringLiteral("btn_SelOK"))->click();
        });
        std::optional<TSheetChoice> chosen = ChooseOrCreateSheet(Context(), nullptr, true, Seams);
        ASSERT_TRUE(chosen);
        // Both runs are picks, not creations.
        EXPECT_FALSE(chosen->Created);
        if (empty) {
            EXPECT_TRUE(chosen->SheetKey.isEmpty());
            EXPECT_TRUE(chosen->DrawingKinds.isEmpty());
        } else {
            EXPECT_EQ(chosen->SheetKey, QStringLiteral("existing"));
            EXPECT_EQ(chosen->SheetNo, QStringLiteral("T1"));
            EXPECT_EQ(chosen->StyleNo, QStringLiteral("S0"));
            EXPECT_EQ(chosen->Brand, QStringLiteral("A (B)"));
            EXPECT_EQ(chosen->DrawingKinds, QStringLiteral("Spec"));
        }
    }
    // A new sheet: the number is taken by someone else between the dialog's check and the
    // creation, so the dialog comes back with the reason; then it is created.
    int shown = 0;
    // The first showing fills the header, types M|L as sizes and arranges for N1 to be taken right
    // after the dialog accepts. The second showing sees the refusal and switches to N2.
    std::function<void(TPublicFrm&)> answer = [&](TPublicFrm& d) {
        if (++shown == 1) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("新增工艺图形文件"));
            d.SpecBox()->setChecked(true);
            Fill(d, QStringLiteral("N1"), QStringLiteral("S1"), 2024, QStringLiteral("春"));
            d.Header()->edt_Brand->setText(QStringLiteral("品牌B"));
            d.Header()->cxButtonEdit1->setText(QStringLiteral("M|L"));
            // Single-shot, so only the first accept inserts the competing N1 sheet.
            QObject::connect(
                &d, &QDialog::accepted, &d,
                [&] { AddSheet(Sql(), QStringLiteral("other"), QStringLiteral("N1"), QStringLiteral("X")); },
                Qt::SingleShotConnection);
        } else {
            EXPECT_EQ(TakeNotices().value(0), QStringLiteral("已存在该板单号,请重新输入"));
            EXPECT_TRUE(HasFocus(d.Header()->cxButtonEdit3));
            d.Header()->cxButtonEdit3->setText(QStringLiteral("N2"));
        }
        d.Header()->btn_OK->click();
        // The answer is registered again so the reopened dialog is answered too.
        if (shown == 1)
            WhenShown(answer);
    };
    WhenShown(answer);
    std::optional<TSheetChoice> chosen = ChooseOrCreateSheet(Context(), nullptr, true, Seams);
    ASSERT_TRUE(chosen);
    // There are two showings: the refused creation and the successful one.
    EXPECT_EQ(shown, 2);
    EXPECT_TRUE(chosen->Created);
    EXPECT_EQ(chosen->SheetNo, QStringLiteral("N2"));
    EXPECT_EQ(chosen->StyleNo, QStringLiteral("S1"));
    EXPECT_EQ(chosen->Brand, QStringLiteral("品牌B"));
    EXPECT_EQ(chosen->DrawingKinds, QStringLiteral("Spec"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM KmTemplete WHERE MID = ? AND cTempleteNo = 'N2'"),
                    {chosen->SheetKey}),
              1);
    // M|L differs from the style's S|M, so two size rows are stored for the sheet.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM KmStyleSize WHERE LID = ?"), {chosen->SheetKey}), 2);

    WhenShown<TPublicFrm>([](TPublicFrm& d) { QTest::keyClick(&d, Qt::Key_Escape); });
    // Escape yields no choice at all.
    EXPECT_FALSE(ChooseOrCreateSheet(Context(), nullptr, false, Seams));
    // There are three sheets: the existing one, the competing N1 and the created N2; the cancelled
    // dialog made none.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM KmTemplete")), 3);
}

TEST_F(PublicFrmTest, the_sheet_page_lists_what_the_drawing_kinds_ask_for)
{
    for (const char* no : {"A", "B"})
        AddSheet(Sql(), QStringLiteral("s") + QLatin1String(no), QLatin1String(no), QStringLiteral("S"));
    // A gets a Spec drawing and B a pattern file.
    Exec(Sql(), QStringLiteral("INSERT INTO NAD_File (MID, LID, cType, cFileType, cFileType_) VALUES "
                               "(UUID(), 'sA', 'Draw', 'Spec', ''), (UUID(), 'sB', 'Outer', '', 'Pattern')"));
    TPublicFrm dialog(Context(), nullptr, Seams);
    dialog.SetPgIndex(1);
    dialog.show();
    dialog.NewCraftPages()->setCurrentIndex(1);
    // Without drawing kinds the page lists sheets with no pattern file, which leaves A only.
    EXPECT_EQ(dialog.ListCaption()->text(), QStringLiteral("只显示未被纸样文件关联的板单"));
    EXPECT_EQ(dialog.SheetList()->RecordCount(), 1);
    // The sheet page widens the dialog to at least 650 pixels; returning to page 0 makes it
    // narrower again.
    EXPECT_GE(dialog.width(), 650);

    TPublicFrm drawing(Context(), nullptr, Seams);
    drawing.SetPgIndex(1);
    drawing.SetDrawingKindsVisible(true);
    drawing.show();
    drawing.NewCraftPages()->setCurrentIndex(1);
    EXPECT_EQ(drawing.SheetList()->RecordCount(), 0); // neither kind ticked
    EXPECT_EQ(drawing.ListCaption()->text(), QString());
    // Ticking Spec lists sheets without a Spec drawing, so B is the current record and A is left
    // out.
    drawing.SpecBox()->setChecked(true);
    EXPECT_EQ(drawing.ListCaption()->text(), QStringLiteral("只查询未添加规格图的板单信息"));
    EXPECT_EQ(drawing.SheetList()->CurrentRecord()->value(QStringLiteral("cTempleteNo")).toString(),
              QStringLiteral("B"));
    drawing.WorkUpBox()->setChecked(true);
    EXPECT_EQ(drawing.ListCaption()->text(), QStringLiteral("查询尚未添加规格图及缝制样式图的板单信息"));
    // Ticked kinds are joined with ';' in Spec, WorkUp order.
    EXPECT_EQ(drawing.DrawingKinds(), QStringLiteral("Spec;WorkUp"));
    drawing.NewCraftPages()->setCurrentIndex(0);
    EXPECT_LT(drawing.width(), 650);
}

TEST_F(PublicFrmTest, the_series_tree_picks_a_second_level_node_with_its_category)
{
    // Adds a child named '衬衫' under each node named '上衣', giving the tree a second level.
    Exec(Sql(), QStringLiteral("INSERT INTO KmNormalType (MID, PreMID, cTypeName, iSerialNo) SELECT UUID(), MID, "
                               "'衬衫', 1 FROM KmNormalType WHERE cTypeName = '上衣'"));
    TPublicFrm dialog(Context(), nullptr, Seams);
    dialog.Header()->SetExpanded(true);
    EXPECT_EQ(dialog.Header()->cxComboBox6->currentText(), QStringLiteral("基本版"));
    TPopupEdit* series = dialog.Header()->cxPopupEdit1;
    QAbstractItemModel* tree = series->popupView()->model();
    const QModelIndex top = tree->index(0, 0);
    ASSERT_EQ(top.data().toString(), QStringLiteral("上衣"));
    TakeNotices();
    // A top-level node is refused with a notice and leaves the field empty.
    series->pick(top);
    EXPECT_EQ(TakeNotices(), QStringList{QStringLiteral("请选择第2层数据")});
    EXPECT_TRUE(series->text().isEmpty());
    // A second-level node fills the field with its own name and fills cxTextEdit4 with its
    // parent's, the category.
    series->pick(tree->index(0, 0, top));
    EXPECT_EQ(series->text(), QStringLiteral("衬衫"));
    EXPECT_EQ(dialog.Header()->cxTextEdit4->text(), QStringLiteral("上衣"));
}

TEST_F(PublicFrmTest, without_other_modules_the_dialog_says_so_picks_from_lists_and_takes_typed_sizes)
{
    Ctx->Dm.SetUserCode(QStringLiteral("admin"));
    TPublicFrm dialog(Context(), nullptr, Seams);
    TSheetHeaderGroup* h = dialog.Header();
    h->SetExpanded(true);
    dialog.show();
    EXPECT_TRUE(h->btn_SeriesEdit->isVisible()); // "C" for the administrator only
    TakeNotices();
    // Each click raises a notice, since upload, series editor and template library are not
    // provided here. The template label first refuses for lack of the right, and after
    // TemplateViewUse is granted it reports that the module is not provided.
    h->cxLabel4->click();
    h->btn_SeriesEdit->click();
    h->lbl_SelCADTemplate->click(); // no right to the template library
    Ctx->Dm.SetUserRight(RightValue(TFunctionRight::TemplateViewUse));
    h->lbl_SelCADTemplate->click();
    EXPECT_EQ(TakeNotices(),
              (QStringList{QStringLiteral("该模块尚未提供"), QStringLiteral("该模块尚未提供"),
                           QStringLiteral("您不具备调用CAD模板库的权限"), QStringLiteral("该模块尚未提供")}));
    // No picture was uploaded, so the delete label stays hidden.
    EXPECT_FALSE(h->lbl_DeleteStyleImg->isVisible());

    // Sizes are typed; the base size keeps its text and offers the typed sizes.
    EXPECT_EQ(h->cxButtonEdit1->text(), QStringLiteral("XS|S|M|L|XL|XXL"));
    EXPECT_EQ(h->cxComboBox5->currentText(), QStringLiteral("M"));
    EXPECT_FALSE(h->cxButtonEdit1->isReadOnly());
    // editingFinished normalises the list: parts are trimmed and empty ones dropped, so " S | M||L
    // " becomes S|M|L. The base size combo then offers those three and keeps M.
    h->cxButtonEdit1->setText(QStringLiteral(" S | M||L "));
    emit h->cxButtonEdit1->editingFinished();
    EXPECT_EQ(h->cxButtonEdit1->text(), QStringLiteral("S|M|L"));
    EXPECT_EQ(h->cxComboBox5->count(), 3);
    EXPECT_EQ(h->cxComboBox5->currentText(), QStringLiteral("M"));

    // The season is picked from its classification's entries.
    QTimer::singleShot(0, [] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu);
        QStringList names;
        for (QAction* a : menu->actions())
            names << a->text();
        EXPECT_EQ(names, (QStringList{QStringLiteral("春"), QStringLiteral("夏"), QStringLiteral("秋"),
                                      QStringLiteral("冬")}));
        // Triggering the second entry must put its text into the season field.
        menu->actions().at(1)->trigger();
        menu->close();
    });
    h->btn_Season->click();
    EXPECT_EQ(h->edt_Season->text(), QStringLiteral("夏"));

    // With the classification dialog there, it is asked instead, with its tool bar for the
    // brand when the user may set basic data.
    QStringList asked;
    // The replacement records each root asked for, with '+' when a tool bar is wanted, and answers
    // X.
    Seams.PickClassification = [&](TModuleContext&, QWidget*, const QString& root, bool toolBar) {
        asked << root + (toolBar ? QStringLiteral("+") : QString());
        return std::optional<QString>(QStringLiteral("X"));
    };
    // SheetBasicData gives the brand picker a tool bar; the season is asked without one.
    Ctx->Dm.SetUserRight(RightValue(TFunctionRight::SheetBasicData));
    h->btn_Brand->click();
    h->btn_Season->click();
    EXPECT_EQ(asked, (QStringList{QStringLiteral("品牌+"), QStringLiteral("季节")}));
    // The answer lands in the brand field.
    EXPECT_EQ(h->edt_Brand->text(), QStringLiteral("X"));
}
