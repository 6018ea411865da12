/*
 * Drives the TSizeFrm header dialog through ModuleTestContext, which records the notices shown,
 * the questions asked and their scripted answers, the chosen file names and the wait dialogs
 * shown. The tests cover the save checks and style confirmation, close and edit guards, delete,
 * date entry, the customer pick and style pictures. The schema is built once per suite, while each
 * test reconnects, sets user u1 and adds sheets s1 (T1/S1) and s2 (T2/S2).
 */
#include "HeaderTestData.h"
#include "StandInTabForm.h"
#include "modulekit/ModuleTestContext.h"
#include "support/TestSchema.h"

#include "lang/Texts.h"
#include "lists/IReferenceDialogs.h"
#include "pictures/ui/TSheetPicturesService.h"
#include "sheets/ui/OpenProcessSheet.h"
#include "sheets/ui/SheetEditorTexts.h"
#include "sheets/ui/TSizeFrm.h"
#include "sheets/ui/TSubTemplateInfoFrm.h"

#include <QAction>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {
// The customer dialog answering with one customer and its selected contact.
class PickingReferenceDialogs : public IReferenceDialogs
{
public:
    // Refuses every classification pick; no test here uses one.
    std::optional<TClassificationPick> ChooseClassification(TModuleContext&, QWidget*, const QString&, const QString&,
                                                            bool) override
    {
        return std::nullopt;
    }
    // Records each caption and always returns the same customer, so the saved customer columns can
    // be compared with fixed text.
    std::optional<TCustomerPick> ChooseCustomer(TModuleContext&, QWidget*, const QString& caption) override
    {
        Captions << caption;
        return TCustomerPick{QStringLiteral("c1"), QStringLiteral("CN-7"), QStringLiteral("Acme"),
                             QStringLiteral("Harbour Road 1"), true};
    }
    QStringList Captions;
};
} // namespace

using namespace HeaderTestData;

class SizeFrmTest : public ::testing::Test
{
protected:
    // One TestSchema serves every test in the suite and is released once after the last one.
    static void SetUpTestSuite() { Schema = std::make_unique<TestSchema>(QStringLiteral("SizeFrmTest")); }
    static void TearDownTestSuite() { Schema.reset(); }

    void SetUp() override
    {
        ASSERT_TRUE(Schema->isValid()) << Schema->error().toStdString();
        Schema->applyTo(Ctx.Dm);
        const Status s = Ctx.Dm.InitializeConnection();
        ASSERT_TRUE(s.ok()) << s.message().toStdString();
        Ctx.Dm.SetUserCode(QStringLiteral("u1"));
        SetB2(Sql(), false);
        AddSheet(Sql(), QStringLiteral("s1"), QStringLiteral("T1"), QStringLiteral("S1"));
        AddSheet(Sql(), QStringLiteral("s2"), QStringLiteral("T2"), QStringLiteral("S2"));
    }

    const SqlExecutor& Sql() const { return Ctx.Dm.Data(); }
    // The dialog has no parent widget and shares the fixture's tab-form Registry, so kinds
    // registered in a test reach its sub-table tabs.
    std::unique_ptr<TSizeFrm> Open(const QString& mid)
    {
        auto dialog = std::make_unique<TSizeFrm>(Ctx.Context, nullptr, Registry);
        dialog->SetAMID(mid);
        return dialog;
    }
    // Header editors are either editable combo boxes or line edits. Any other editor type would
    // fail on the second cast.
    static void SetText(TSizeFrm& dialog, const QString& column, const QString& text)
    {
        QWidget* editor = dialog.Editor(column);
        if (auto* box = qobject_cast<QComboBox*>(editor))
            box->setEditText(text);
        else
            qobject_cast<QLineEdit*>(editor)->setText(text);
    }
    // Returns the notices gathered so far and clears them, so each check sees only what the last
    // action showed.
    QStringList TakeNotices()
    {
        const QStringList shown = Ctx.Workspace.Notices;
        Ctx.Workspace.Notices.clear();
        return shown;
    }
    // column is pasted into the SQL, so it can also be an expression such as DATE_FORMAT or
    // CONCAT.
    QString Column(const char* mid, const char* column) const
    {
        return Scalar(Sql(), QStringLiteral("SELECT %1 FROM KmTemplete WHERE MID = ?").arg(QLatin1String(column)),
                      {QLatin1String(mid)})
            .toString();
    }
    QString Stored(const char* mid) const
    {
        return Scalar(Sql(),
                      QStringLiteral("SELECT CONCAT(cTempleteNo, '/', cCompStyleNo) FROM KmTemplete "
                                     "WHERE MID = ?"),
                      {QLatin1String(mid)})
            .toString();
    }

    // Static, so that SetUpTestSuite and every test share one schema.
    static inline std::unique_ptr<TestSchema> Schema;
    ModuleTestContext Ctx;
    TTabFormRegistry Registry;
};

// Save stays disabled until Edit, and the sub-table panel is disabled while the header is being
// edited.
TEST_F(SizeFrmTest, save_refuses_in_order_then_stores_and_returns_to_browsing)
{
    const auto dialog = Open(QStringLiteral("s1"));
    EXPECT_FALSE(dialog->btn_Save->isEnabled());
    dialog->Edit();
    ASSERT_TRUE(dialog->IsEditing());
    EXPECT_FALSE(dialog->SubTemplateInfo()->isEnabled());

    // A style number taken under one sheet per style shows two texts in a single notice, joined by
    // CRLF.
    const QString taken = Txt(TTextId::OneSheetPerStyle) + QStringLiteral("\r\n") + Txt(TTextId::StyleHasSheet);
    struct Case
    {
        const char* sheetNo;
        const char* styleNo;
        QString notice;
    };
    const Case cases[] = {
        {" ", "S1", Txt(TTextId::EnterSheetNo)},
        {" T2 ", "", Txt(TTextId::SheetNoTaken)},
        {"T1", " ", Txt(TTextId::StyleNoEmpty)},
        {"T1", " S2 ", taken},
    };
    // Each refusal shows exactly one notice and keeps the dialog editing. It asks nothing, because
    // the check fails before any confirmation.
    for (const Case& c : cases) {
        SetText(*dialog, QStringLiteral("cTempleteNo"), QLatin1String(c.sheetNo));
        SetText(*dialog, QStringLiteral("cCompStyleNo"), QLatin1String(c.styleNo));
        dialog->Save();
        EXPECT_EQ(TakeNotices(), QStringList{c.notice}) << c.sheetNo << "/" << c.styleNo;
        EXPECT_TRUE(dialog->IsEditing());
    }
    EXPECT_TRUE(Ctx.Dialogs.Questions().isEmpty());

    // " T1b " is stored and then shown trimmed, and the save switches the dialog back to browsing
    // and marks it Changed.
    SetText(*dialog, QStringLiteral("cTempleteNo"), QStringLiteral(" T1b "));
    SetText(*dialog, QStringLiteral("cCompStyleNo"), QStringLiteral("S1"));
    dialog->Save();
    EXPECT_EQ(TakeNotices(), QStringList{FormText(SheetEditorTexts::Saved)});
    EXPECT_FALSE(dialog->IsEditing());
    EXPECT_TRUE(dialog->SubTemplateInfo()->isEnabled());
    EXPECT_TRUE(dialog->Changed());
    EXPECT_EQ(Stored("s1"), QStringLiteral("T1b/S1"));
    // The number is shown as stored.
    EXPECT_EQ(qobject_cast<QLineEdit*>(dialog->Editor(QStringLiteral("cTempleteNo")))->text(), QStringLiteral("T1b"));
}

// Changing the style number from S1 to S9 needs a confirmation. Cancel leaves the dialog editing
// and writes nothing.
TEST_F(SizeFrmTest, a_new_style_number_is_confirmed_and_a_failed_save_keeps_editing)
{
    const auto dialog = Open(QStringLiteral("s1"));
    dialog->Edit();
    SetText(*dialog, QStringLiteral("cCompStyleNo"), QStringLiteral("S9"));
    Ctx.Dialogs.Answers = {QMessageBox::Cancel};
    dialog->Save();
    ASSERT_EQ(Ctx.Dialogs.Questions().size(), 1);
    EXPECT_TRUE(Ctx.Dialogs.Questions().first().endsWith(FormText(SheetEditorTexts::StyleNoChanged)));
    EXPECT_TRUE(dialog->IsEditing());
    EXPECT_EQ(Stored("s1"), QStringLiteral("T1/S1"));

    // The trigger rejects the log insert, so the confirmed save fails as a whole. The notice
    // carries the server message, the dialog stays editing and Changed stays false.
    const QString trigger = QStringLiteral("`%1`.header_frm_refuse_log").arg(Schema->names().Data);
    Schema->server().exec(QStringLiteral("CREATE TRIGGER %1 BEFORE INSERT ON `%2`.OperationLogFile FOR EACH ROW "
                                         "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'log refused'")
                              .arg(trigger, Schema->names().Data));
    Ctx.Dialogs.Answers = {QMessageBox::Yes};
    dialog->Save();
    Schema->server().exec(QStringLiteral("DROP TRIGGER %1").arg(trigger));
    const QStringList notices = TakeNotices();
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices.first().contains(QStringLiteral("log refused"))) << notices.first().toStdString();
    EXPECT_TRUE(dialog->IsEditing());
    EXPECT_FALSE(dialog->Changed());
    EXPECT_EQ(Stored("s1"), QStringLiteral("T1/S1"));

    // After the trigger is dropped, the same Yes answer saves S9.
    Ctx.Dialogs.Answers = {QMessageBox::Yes};
    dialog->Save();
    EXPECT_EQ(TakeNotices(), QStringList{FormText(SheetEditorTexts::Saved)});
    EXPECT_EQ(Stored("s1"), QStringLiteral("T1/S9"));
}

// A close is refused while the header is editing or while any sub-table tab is out of browse
// state. It goes through only when neither is editing.
TEST_F(SizeFrmTest, the_dialog_does_not_close_while_the_header_or_a_tab_edits)
{
    Registry.Register(TSubTableKind::ColorAndSize, StandInKind(QStringLiteral("colour")));
    const auto dialog = Open(QStringLiteral("s1"));
    dialog->show();
    const QStringList refused{FormText(SheetEditorTexts::CloseWhileEditing)};

    dialog->Edit();
    dialog->reject();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(TakeNotices(), refused);
    dialog->Cancel();

    // The tab form was handed s1 as its template, so it works on the sheet the dialog shows.
    auto* colour = static_cast<StandInTabForm*>(dialog->SubTemplateInfo()->Form(TSubTableKind::ColorAndSize));
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(colour->TemplateMID(), QStringLiteral("s1"));
    colour->SetBrowseState(false);
    dialog->reject();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(TakeNotices(), refused);

    colour->SetBrowseState(true);
    dialog->reject();
    EXPECT_FALSE(dialog->isVisible());
}

// The sheet is audited, and then deleted, after the dialog opened, so the lock and existence
// checks must run at the moment of each action, not only when the dialog opens.
TEST_F(SizeFrmTest, changes_are_refused_on_a_locked_or_deleted_sheet)
{
    const auto dialog = Open(QStringLiteral("s1"));
    Exec(Sql(), QStringLiteral("UPDATE KmTemplete SET cAuditMan = 'boss' WHERE MID = 's1'"));
    dialog->Edit();
    EXPECT_EQ(TakeNotices(), QStringList{Txt(TTextId::RecordAudited)});
    EXPECT_FALSE(dialog->IsEditing());
    Exec(Sql(), QStringLiteral("DELETE FROM KmTemplete WHERE MID = 's1'"));
    dialog->CopyFromTemplates();
    EXPECT_EQ(TakeNotices(), QStringList{Txt(TTextId::RecordVanished)});

    // Opening by key tells the same before any dialog is made.
    EXPECT_FALSE(OpenProcessSheet(Ctx.Context, nullptr, QString()));
    // An empty key gives NoRecord and a deleted sheet gives RecordVanished. Both fail without
    // showing a wait dialog.
    EXPECT_FALSE(OpenProcessSheet(Ctx.Context, nullptr, QStringLiteral("s1")));
    EXPECT_EQ(TakeNotices(), QStringList({Txt(TTextId::NoRecord), Txt(TTextId::RecordVanished)}));
    EXPECT_EQ(Ctx.Dialogs.WaitShown, 0);
}

// s2 has a stored Plate/Pattern file, so its delete is refused before any question is asked.
TEST_F(SizeFrmTest, delete_removes_the_sheet_with_its_sub_tables_unless_it_has_stored_files)
{
    Exec(Sql(), QStringLiteral("INSERT INTO KmStyleSize (MID, LID, cSize) VALUES (UUID(), 's1', 'M')"));
    AddFile(Sql(), QStringLiteral("f"), QStringLiteral("s2"), QStringLiteral("Plate"), QString(),
            QStringLiteral("Pattern"), QString());

    const auto withFiles = Open(QStringLiteral("s2"));
    withFiles->Delete();
    EXPECT_EQ(TakeNotices(), QStringList{FormText(SheetEditorTexts::HasStoredFiles)});
    EXPECT_TRUE(Ctx.Dialogs.Questions().isEmpty());

    const auto dialog = Open(QStringLiteral("s1"));
    dialog->show();
    // The first answer No keeps the sheet. The second answer Yes deletes the sheet and its
    // KmStyleSize row, hides the dialog and marks it Changed.
    Ctx.Dialogs.Answers = {QMessageBox::No};
    dialog->Delete();
    EXPECT_EQ(Count(Sql(), QStringLiteral("SELECT COUNT(*) FROM KmTemplete WHERE MID = 's1'")), 1);
    Ctx.Dialogs.Answers = {QMessageBox::Yes};
    dialog->Delete();
    EXPECT_EQ(TakeNotices(), QStringList{Txt(TTextId::Done)});
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(dialog->Changed());
    EXPECT_EQ(Count(Sql(), QStringLiteral("SELECT COUNT(*) FROM KmTemplete WHERE MID = 's1'")), 0);
    EXPECT_EQ(Count(Sql(), QStringLiteral("SELECT COUNT(*) FROM KmStyleSize WHERE LID = 's1'")), 0);
}

TEST_F(SizeFrmTest, dates_take_digits_only_and_an_impossible_date_is_refused)
{
    const auto dialog = Open(QStringLiteral("s1"));
    dialog->show();
    dialog->Edit();
    auto* date = qobject_cast<QLineEdit*>(dialog->Editor(QStringLiteral("tStartDate")));
    ASSERT_NE(date, nullptr);
    date->setFocus();
    date->home(false);
    // Typed from the start of the field, the letters and the space are dropped and only the digits
    // land: "20x24-a0 315" becomes 2024-03-15.
    QTest::keyClicks(date, QStringLiteral("20x24-a0 315"));
    EXPECT_EQ(date->text(), QStringLiteral("2024-03-15"));

    auto* delivery = qobject_cast<QLineEdit*>(dialog->Editor(QStringLiteral("tTempleteDate")));
    // Month 13, day 45 cannot be a date, so the save is refused and the dialog keeps editing.
    // Clearing the field lets the save through and stores an empty value.
    delivery->setText(QStringLiteral("2024-13-45"));
    dialog->Save();
    EXPECT_EQ(TakeNotices(), QStringList{FormText(SheetEditorTexts::InvalidDate)});
    EXPECT_TRUE(dialog->IsEditing());
    delivery->setText(QString());
    dialog->Save();
    EXPECT_EQ(TakeNotices(), QStringList{FormText(SheetEditorTexts::Saved)});
    EXPECT_EQ(Column("s1", "DATE_FORMAT(tStartDate, '%Y-%m-%d')"), QStringLiteral("2024-03-15"));
    EXPECT_TRUE(Column("s1", "tTempleteDate").isEmpty());
}

TEST_F(SizeFrmTest, the_customer_pick_fills_the_customer_columns_and_an_empty_customer_style_number)
{
    // The services live in this test body, so the context is pointed back to nullptr before the
    // end to stop it holding a pointer to them.
    TModuleServices services;
    auto reference = std::make_shared<PickingReferenceDialogs>();
    services.Provide<IReferenceDialogs>(reference);
    Ctx.Context.SetServices(&services);
    Exec(Sql(), QStringLiteral("UPDATE KmTemplete SET cCustStyleNo = 'mine' WHERE MID = 's2'"));
    for (const char* mid : {"s1", "s2"}) {
        const auto dialog = Open(QLatin1String(mid));
        dialog->Edit();
        auto* customer = qobject_cast<QLineEdit*>(dialog->Editor(QStringLiteral("cCustomerName")));
        // The tool button beside the customer editor opens ChooseCustomer.
        customer->parentWidget()->findChild<QToolButton*>()->click();
        dialog->Save();
        EXPECT_EQ(TakeNotices(), QStringList{FormText(SheetEditorTexts::Saved)}) << mid;
    }
    EXPECT_EQ(reference->Captions.first(), FormText(SheetEditorTexts::ChooseCustomer));
    // s1 had an empty customer style number and takes CN-7 from the pick. s2 keeps its own value
    // mine.
    EXPECT_EQ(Column("s1", "CONCAT(cCustomerName, '|', cCustomerCode, '|', cCustAddress, '|', cCustStyleNo)"),
              QStringLiteral("Acme|c1|Harbour Road 1|CN-7"));
    EXPECT_EQ(Column("s2", "cCustStyleNo"), QStringLiteral("mine"));
    Ctx.Context.SetServices(nullptr);
}

TEST_F(SizeFrmTest, the_style_picture_is_added_and_deleted_through_the_pictures_service)
{
    const auto dialog = Open(QStringLiteral("s1"));
    // Without an ISheetPictures service, adding a picture only shows ModuleMissing.
    dialog->AddStylePicture();
    EXPECT_EQ(TakeNotices(), QStringList{FormText(SheetEditorTexts::ModuleMissing)});

    TModuleServices services;
    services.Provide<ISheetPictures>(std::make_shared<TSheetPicturesService>());
    Ctx.Context.SetServices(&services);
    QTemporaryDir dir;
    const QString jpeg = dir.filePath(QStringLiteral("style.jpg"));
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    ASSERT_TRUE(image.save(jpeg, "JPEG"));
    // PictureTable resolves the name of the table the pictures are written to; the counts below
    // query it.
    const QString pictures = Ctx.Dm.PictureTable(QStringLiteral("KmPicture"));
    const auto plates = [&] {
        return Count(Sql(), QStringLiteral("SELECT COUNT(*) FROM %1 WHERE LID = 's1' AND cFileType = 'Plate' "
                                           "AND iMinPicture IS NOT NULL")
                                .arg(pictures));
    };

    // The file dialog answers with the JPEG just written, so one Plate row for s1 is stored and
    // the image tooltip ends with ";0".
    Ctx.Dialogs.FileNames = {jpeg};
    dialog->AddStylePicture();
    EXPECT_EQ(TakeNotices(), QStringList{Txt(TTextId::Done)});
    EXPECT_EQ(plates(), 1);
    EXPECT_TRUE(dialog->img_StylePic->toolTip().endsWith(QStringLiteral(";0")));

    // A path with no file behind it fails with a single notice that starts with the
    // OperationFailed text.
    Ctx.Dialogs.FileNames = {dir.filePath(QStringLiteral("missing.jpg"))};
    dialog->AddStylePicture();
    const QStringList failed = TakeNotices();
    ASSERT_EQ(failed.size(), 1);
    EXPECT_TRUE(failed.first().startsWith(Txt(TTextId::OperationFailed)));

    // Deleting the picture removes the stored Plate row, and the count falls back to 0.
    dialog->DeleteStylePicture();
    EXPECT_EQ(TakeNotices(), QStringList{Txt(TTextId::StylePictureDeleted)});
    EXPECT_EQ(plates(), 0);
    Ctx.Context.SetServices(nullptr);
}
