/*
 * Tests of the sheet operations service as RegisterSheetOperations installs it: deleting a process
 * sheet, scheduling samples, the whole-copy dialog, anomaly notes with the exception list, and the
 * language files the forms generate. The fixture wires a ModuleTestContext to a schema of its own,
 * logs in "u1" and finds ISheetOperations among the registrar's services. Message boxes answer
 * from Ctx->Dialogs.Answers and record their questions, while notices collect in
 * Ctx->Workspace.Notices. Modal forms are driven by WhenShown, which has to be armed before the
 * call that opens the form.
 */
#include "SheetOpsTestData.h"
#include "modulekit/ModuleTestContext.h"
#include "support/SchemaFixture.h"
#include "support/TestEnvironment.h"

#include "core/users/TUserRights.h"
#include "lang/IniDocumentFile.h"
#include "lang/TLanguage.h"
#include "lang/Texts.h"
#include "lists/ISheetOperations.h"
#include "lists/ui/TExceptionNoteFrm.h"
#include "modulekit/TModuleRegistrar.h"
#include "sheets/ui/SheetEditorTexts.h"
#include "sheets/ui/SheetHeaderEditors.h"
#include "sheets/ui/SheetOperationTexts.h"
#include "sheets/ui/SheetsRegistration.h"
#include "sheets/ui/TFullCopyTemplateFrm.h"
#include "sheets/ui/TTemplateExceptionFrm.h"
#include "sheets/ui/TTemplateOrderFrm.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QTimer>
#include <functional>

using namespace SheetOpsTestData;

namespace {
QString shippedFolder(const char* language)
{
    // Ends in a slash because callers append a file name straight onto the folder path.
    return QDir(TestEnvironment::sourceDir())
               .filePath(QStringLiteral("resources/Language/") + QLatin1String(language)) +
           QLatin1Char('/');
}

// The service as the sheets module registers it, on a schema of its own, with scripted
// dialogs and recorded notices; the user "u1" holds the rights to schedule and to copy.
class SheetOperationsServiceTest : public SchemaFixture
{
protected:
    void SetUp() override
    {
        SchemaFixture::SetUp();
        Ctx = std::make_unique<ModuleTestContext>();
        // The schema's settings are applied before InitializeConnection, so the connection opens
        // on this test's own schema.
        Schema->applyTo(Ctx->Dm);
        ASSERT_TRUE(Ctx->Dm.InitializeConnection().ok());
        Ctx->Dm.SetUserCode(QStringLiteral("u1"));
        // The right to schedule and the right to copy are combined as bits; tests that check the
        // NoRight notice later set the rights to 0.
        Ctx->Dm.SetUserRight(RightValue(TFunctionRight::SheetSampleSchedule) |
                             RightValue(TFunctionRight::SheetWholeCopy));
        RegisterSheetOperations(Registrar);
        // The context gets the registrar's services, which are the ones the operations find
        // through it.
        Ctx->Context.SetServices(&Registrar.Services());
        Operations = Registrar.Services().Find<ISheetOperations>();
        // Every test calls through Operations, so the test stops here if the service was not
        // registered.
        ASSERT_NE(Operations, nullptr);
    }
    void TearDown() override
    {
        // TLanguage::instance() is shared across the whole process, and some tests switch it to
        // English or to a generation folder, so each test puts the shipped Chinese folder back.
        TLanguage::instance().setFilePath(shippedFolder("CH_CN"));
        Ctx.reset();
    }

    // std::exchange hands back the notices gathered so far and leaves the list empty, so each
    // check sees only what came after the previous one.
    QStringList TakeNotices() { return std::exchange(Ctx->Workspace.Notices, {}); }
    QString Text(const QString& sql, const QVariantList& values = {}) const { return Scalar(sql, values).toString(); }

    // Runs `act` on the modal dialog of type D once it is shown (from inside its exec()).
    template <typename D> static void WhenShown(std::function<void(D&)> act)
    {
        // A dialog's exec() runs its own event loop, so this timer keeps firing while the form is
        // modal and polls every 10 ms for it.
        auto* timer = new QTimer;
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, act] {
            // The form has to be both the active modal widget and visible before the action runs.
            if (auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget()); dialog && dialog->isVisible()) {
                // The timer stops and frees itself on the first match, so the action runs only
                // once, even if it reopens or closes the dialog.
                timer->stop();
                timer->deleteLater();
                act(*dialog);
            }
        });
        timer->start();
    }

    std::unique_ptr<ModuleTestContext> Ctx;
    TModuleRegistrar Registrar;
    ISheetOperations* Operations = nullptr;
};
} // namespace

TEST_F(SheetOperationsServiceTest, deleting_refuses_stored_files_asks_and_logs)
{
    AddRegistry(Sql());
    AddSheet(Sql(), QStringLiteral("pattern"), QStringLiteral("T1"), QStringLiteral("S1"));
    AddFile(Sql(), QStringLiteral("f1"), QStringLiteral("pattern"), QStringLiteral("pat"), QStringLiteral("Plate"));
    AddSheet(Sql(), QStringLiteral("drawing"), QStringLiteral("T2"), QStringLiteral("S2"));
    AddFile(Sql(), QStringLiteral("f2"), QStringLiteral("drawing"), QStringLiteral("spec"), QStringLiteral("Draw"));
    Exec(QStringLiteral("INSERT INTO kmSize (MID, LID) VALUES (UUID(), 'drawing')"));
    AddSheet(Sql(), QStringLiteral("others"), QStringLiteral("T3"), QStringLiteral("S3"), QStringLiteral("u2"));
    struct Case
    {
        const char* mid;
        QMessageBox::StandardButton answer;
        bool deleted;
        QString notice;
    };
    const Case cases[] = {
        {"pattern", QMessageBox::Yes, false, FormText(SheetEditorTexts::HasStoredFiles)},
        {"others", QMessageBox::Yes, false, Txt(TTextId::OthersRecord).replace(QLatin1String("%s"), Txt(TTextId::SheetInfo))},
        {"drawing", QMessageBox::Cancel, false, QString()},
        {"drawing", QMessageBox::Yes, true, Txt(TTextId::Done)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mid) + (c.answer == QMessageBox::Yes ? " yes" : " cancel"));
        // Each case queues exactly one answer, for the one question a deletable sheet raises.
        Ctx->Dialogs.Answers = {c.answer};
        EXPECT_EQ(Operations->DeleteProcessSheet(Ctx->Context, nullptr, QLatin1String(c.mid)), c.deleted);
        EXPECT_EQ(TakeNotices(), c.notice.isEmpty() ? QStringList() : QStringList{c.notice});
    }
    // Only the two attempts on "drawing" were asked about; the other two were refused before any
    // question.
    EXPECT_EQ(Ctx->Dialogs.Questions().size(), 2) << "asked only for the sheet that may go";
    EXPECT_EQ(Text(QStringLiteral("SELECT GROUP_CONCAT(MID ORDER BY MID) FROM KmTemplete")),
              QStringLiteral("others,pattern"));
    // Exactly one log row exists, a DeleteTemplate by u1 on "drawing", and the kmSize row under
    // "drawing" still counts 1 after the sheet is deleted.
    EXPECT_EQ(Text(QStringLiteral("SELECT CONCAT_WS('|', (SELECT COUNT(*) FROM OperationLogFile WHERE cOperateType = "
                                  "'DeleteTemplate' AND LID = 'drawing' AND cMaker = 'u1'), (SELECT COUNT(*) FROM "
                                  "OperationLogFile), (SELECT COUNT(*) FROM kmSize WHERE LID = 'drawing'))")),
              QStringLiteral("1|1|1"));
}

TEST_F(SheetOperationsServiceTest, scheduling_under_english_texts_with_its_refusals)
{
    TLanguage::instance().setFilePath(shippedFolder("EN_US"));
    AddSheet(Sql(), QStringLiteral("open"), QStringLiteral("T1"), QStringLiteral("S1"));
    // The extra "1" argument gives this sheet the state that the started-work refusal below
    // reports.
    AddSheet(Sql(), QStringLiteral("started"), QStringLiteral("T2"), QStringLiteral("S2"), QStringLiteral("u1"),
             QVariant(), QStringLiteral("1"));

    // The started sheet is refused with a notice before any dialog opens.
    EXPECT_FALSE(Operations->ScheduleTemplate(Ctx->Context, nullptr, QStringLiteral("started"), true));
    EXPECT_EQ(TakeNotices(), QStringList{QStringLiteral("The pattern work has started already; the operation cannot "
                                                        "continue")});

    // Equal dates are accepted; the dialog first refuses missing dates.
    WhenShown<TTemplateOrderFrm>([this](TTemplateOrderFrm& dialog) {
        // The title and all notices come from the English folder set at the top of the test.
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Sample schedule"));
        QTest::mouseClick(dialog.btn_OK, Qt::LeftButton);
        // The dialog stays open after each refusal, so the next fields can be filled in and OK
        // clicked again.
        EXPECT_EQ(TakeNotices(), QStringList{QStringLiteral("Please choose the pattern due date")});
        for (TSheetDateEdit* edit : {dialog.edt_PaperDate, dialog.edt_SampleDate, dialog.edt_RequiredDate})
            edit->setText(QStringLiteral("2025-03-01"));
        QTest::mouseClick(dialog.btn_OK, Qt::LeftButton);
        EXPECT_EQ(TakeNotices(), QStringList{QStringLiteral("Please choose the pattern maker")});
        dialog.edt_PatternMaker->setText(QStringLiteral("pm"));
        QTest::mouseClick(dialog.btn_OK, Qt::LeftButton);
    });
    EXPECT_TRUE(Operations->ScheduleTemplate(Ctx->Context, nullptr, QStringLiteral("open"), true));
    EXPECT_EQ(TakeNotices(), QStringList{Txt(TTextId::Done)});
    // The schedule stores the pattern maker pm, the current user u1 as scheduler, the date given
    // in the form, and cType 0.
    EXPECT_EQ(Text(QStringLiteral("SELECT CONCAT_WS('|', cTempleteMan, cPTAuditMan, DATE(tTempleteDate), cType) FROM "
                                  "KmTemplete WHERE MID = 'open'")),
              QStringLiteral("pm|u1|2025-03-01|0"));

    // Removing it asks with the schedule's people and time; No keeps it.
    Ctx->Dialogs.Answers = {QMessageBox::No, QMessageBox::Yes};
    EXPECT_FALSE(Operations->ScheduleTemplate(Ctx->Context, nullptr, QStringLiteral("open"), false));
    EXPECT_TRUE(Operations->ScheduleTemplate(Ctx->Context, nullptr, QStringLiteral("open"), false));
    EXPECT_EQ(TakeNotices(), QStringList{Txt(TTextId::Done)});
    const QStringList questions = Ctx->Dialogs.Questions();
    ASSERT_EQ(questions.size(), 2);
    // Only the start of the question is compared, because it ends with the time of scheduling,
    // which changes from run to run.
    EXPECT_TRUE(questions.at(0).startsWith(QStringLiteral("Remove the sample schedule?\r\nPattern maker: pm\r\n"
                                                          "Scheduled by: u1\r\nScheduled at: ")))
        << questions.at(0).toStdString();
    // Removing the schedule clears both the scheduler and cType to NULL.
    EXPECT_EQ(Text(QStringLiteral("SELECT CONCAT_WS('|', IFNULL(cPTAuditMan, '-'), IFNULL(cType, '-')) FROM "
                                  "KmTemplete WHERE MID = 'open'")),
              QStringLiteral("-|-"));

    // With no rights, scheduling is refused with NoRight.
    Ctx->Dm.SetUserRight(0);
    EXPECT_FALSE(Operations->ScheduleTemplate(Ctx->Context, nullptr, QStringLiteral("open"), true));
    EXPECT_EQ(TakeNotices(), QStringList{Txt(TTextId::NoRight)});
}

TEST_F(SheetOperationsServiceTest, the_whole_copy_asks_for_numbers_waits_and_reports)
{
    AddSourceSheet(Sql(), Schema->names().Picture);
    // With b2 on, the dialog lets a new sheet share the source's style number and fills in S1.
    SetB2(Sql(), true);
    WhenShown<TFullCopyTemplateFrm>([this](TFullCopyTemplateFrm& dialog) {
        EXPECT_TRUE(dialog.DiffTemplateWithSameStyleNo());
        EXPECT_EQ(dialog.edt_StyleNo->text(), QStringLiteral("S1"));
        // T1 belongs to the source sheet, so OK is refused with SheetNoTaken and the dialog stays
        // open.
        dialog.edt_TempleteNo->setText(QStringLiteral("T1"));
        QTest::mouseClick(dialog.btn_OK, Qt::LeftButton);
        EXPECT_EQ(TakeNotices(), QStringList{Txt(TTextId::SheetNoTaken)});
        EXPECT_TRUE(dialog.isVisible());
        dialog.edt_TempleteNo->setText(QStringLiteral("T2"));
        QTest::mouseClick(dialog.btn_OK, Qt::LeftButton);
    });
    // Returns the new sheet's MID; an empty string means nothing was copied.
    const QString copy = Operations->FullCopyTemplate(Ctx->Context, nullptr, QStringLiteral("src"));
    ASSERT_FALSE(copy.isEmpty());
    EXPECT_EQ(TakeNotices(), QStringList{Txt(TTextId::Done)});
    // The copy showed one wait indicator and closed it again, so the wait depth is back to 0.
    EXPECT_EQ(Ctx->Dialogs.WaitShown, 1);
    EXPECT_EQ(Ctx->Dialogs.WaitDepth, 0);
    EXPECT_EQ(Text(QStringLiteral("SELECT CONCAT(cTempleteNo, cCompStyleNo) FROM KmTemplete WHERE MID = ?"), {copy}),
              QStringLiteral("T2S1"));

    // Without b2 the style field starts empty; a database error is an error, never "done".
    SetB2(Sql(), false);
    const QString trigger = QStringLiteral("`%1`.sheetops_refuse_cutting_ui").arg(Schema->names().Data);
    Schema->server().exec(QStringLiteral("CREATE TRIGGER %1 BEFORE INSERT ON `%2`.TemplateCuttingTable FOR EACH ROW "
                                         "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'cutting refused'")
                              .arg(trigger, Schema->names().Data));
    WhenShown<TFullCopyTemplateFrm>([](TFullCopyTemplateFrm& dialog) {
        EXPECT_FALSE(dialog.DiffTemplateWithSameStyleNo());
        EXPECT_TRUE(dialog.edt_StyleNo->text().isEmpty());
        dialog.edt_TempleteNo->setText(QStringLiteral("T3"));
        // btn_Down copies the sheet number into the style field, which is why it reads "T3".
        QTest::mouseClick(dialog.btn_Down, Qt::LeftButton);
        EXPECT_EQ(dialog.edt_StyleNo->text(), QStringLiteral("T3"));
        QTest::mouseClick(dialog.btn_OK, Qt::LeftButton);
    });
    // The trigger makes the cutting-table insert fail, so the copy returns empty and no T3 sheet
    // remains.
    EXPECT_TRUE(Operations->FullCopyTemplate(Ctx->Context, nullptr, QStringLiteral("src")).isEmpty());
    Schema->server().exec(QStringLiteral("DROP TRIGGER %1").arg(trigger));
    const QStringList notices = TakeNotices();
    ASSERT_EQ(notices.size(), 1);
    // The notice carries the database's message text rather than the Done text.
    EXPECT_TRUE(notices.first().contains(QStringLiteral("cutting refused"))) << notices.first().toStdString();
    EXPECT_EQ(Text(QStringLiteral("SELECT COUNT(*) FROM KmTemplete WHERE cTempleteNo = 'T3'")), QStringLiteral("0"));
    // The wait indicator is closed again even when the copy fails.
    EXPECT_EQ(Ctx->Dialogs.WaitDepth, 0);

    Ctx->Dm.SetUserRight(0);
    // Without the copy right, no dialog opens and the call returns empty with NoRight.
    EXPECT_TRUE(Operations->FullCopyTemplate(Ctx->Context, nullptr, QStringLiteral("src")).isEmpty());
    EXPECT_EQ(TakeNotices(), QStringList{Txt(TTextId::NoRight)});
}

TEST_F(SheetOperationsServiceTest, anomaly_notes_need_a_text_and_are_listed_by_their_captions)
{
    WhenShown<TExceptionNoteFrm>([this](TExceptionNoteFrm& dialog) {
        // The kind etSize sets the title, and the caption passed to AskAnomalyNote becomes the
        // second line of the note label.
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("成衣尺寸异样"));
        EXPECT_EQ(dialog.Note(), Txt(TTextId::NoteLabel) + QStringLiteral("\n尺寸异样标记"));
        // A note of spaces only counts as empty, so accept() is refused and the dialog stays open.
        dialog.mm_Note->setPlainText(QStringLiteral("  "));
        dialog.accept();
        EXPECT_EQ(TakeNotices(), QStringList{FormText(SheetOperationTexts::NoteRequired)});
        EXPECT_TRUE(dialog.isVisible());
        dialog.mm_Note->setPlainText(QStringLiteral("chest too wide"));
        dialog.accept();
    });
    // The result is the text typed into the note, exactly as entered.
    EXPECT_EQ(Operations->AskAnomalyNote(Ctx->Context, nullptr, TExceptionKind::etSize, QStringLiteral("尺寸异样标记")),
              std::optional<QString>(QStringLiteral("chest too wide")));

    // With no exception records, only a notice appears and no list dialog is opened.
    Operations->ShowExceptionRecords(Ctx->Context, nullptr, QStringLiteral("s1"), 1);
    EXPECT_EQ(TakeNotices(), QStringList{FormText(SheetOperationTexts::NoRecords)});

    AddSheet(Sql(), QStringLiteral("s1"), QStringLiteral("T1"), QStringLiteral("S1"));
    AddFile(Sql(), QStringLiteral("f1"), QStringLiteral("s1"), QStringLiteral("pat"), QStringLiteral("Plate"));
    // One exception is written on the sheet and one on its file; both are listed for the sheet
    // below.
    ASSERT_TRUE(OperationLogWriter(Ctx->Dm.Context()).WriteException("s1", TExceptionKind::etSize, "chest").ok());
    ASSERT_TRUE(OperationLogWriter(Ctx->Dm.Context()).WriteException("f1", TExceptionKind::etCAD, "cad").ok());
    QStringList shown;
    WhenShown<TTemplateExceptionFrm>([&shown](TTemplateExceptionFrm& dialog) {
        for (int row = 0; row < dialog.grd_Exception->rowCount(); ++row)
            shown << dialog.grd_Exception->item(row, 2)->text() + QLatin1Char('/') +
                         dialog.grd_Exception->item(row, 3)->text();
        dialog.reject();
    });
    Operations->ShowExceptionRecords(Ctx->Context, nullptr, QStringLiteral("s1"), 1);
    EXPECT_EQ(shown, QStringList({"cad/版型异样", "chest/成衣尺寸异样"}));
}

// What the forms write in the generation pass is what the shipped Chinese files hold.
TEST_F(SheetOperationsServiceTest, generation_writes_the_texts_the_shipped_files_carry)
{
    // Generation writes into a new, empty folder inside the test context's directory, so the
    // shipped files are never overwritten.
    const QString folder = Ctx->Dir.filePath(QStringLiteral("Language/NEW/"));
    QDir().mkpath(folder);
    TLanguage::instance().setFilePath(folder);
    // Generation mode and SetWriteLanguage together make the forms write their texts out, and
    // generation mode is switched off again right after the pass.
    TLanguage::instance().setGenerationMode(true);
    Ctx->Dm.SetWriteLanguage(true);
    GenerateSheetOperationsLanguage(Ctx->Context);
    TLanguage::instance().setGenerationMode(false);
    for (const char* form : {"TFullCopyTemplateFrm", "TTemplateOrderFrm", "TTemplateExceptionFrm"}) {
        SCOPED_TRACE(form);
        const QString file = QLatin1String(form) + QStringLiteral(".ini");
        const std::optional<IniDocument> written = IniDocumentFile::load(folder + file);
        const std::optional<IniDocument> shipped = IniDocumentFile::load(shippedFolder("CH_CN") + file);
        const std::optional<IniDocument> english = IniDocumentFile::load(shippedFolder("EN_US") + file);
        ASSERT_TRUE(written && shipped && english);
        // Every non-empty key that was written must have the same value in the shipped Chinese
        // file and must exist in the English file; keys written empty are skipped.
        for (const QString& section : written->sectionNames())
            for (const QString& key : written->keyNames(section))
                if (!written->value(section, key)->isEmpty()) {
                    EXPECT_EQ(shipped->value(section, key), written->value(section, key)) << key.toStdString();
                    EXPECT_TRUE(english->value(section, key).has_value()) << key.toStdString();
                }
    }
}
