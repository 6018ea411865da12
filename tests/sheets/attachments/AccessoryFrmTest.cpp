/*
 * Tests the attachment window TAccessoryFrm on a real schema: uploading into the KmFileStorage
 * picture table under a size limit, editing through a private copy in the loaded folder,
 * owner-only deletion, downloading into a chosen folder, and editing remarks. Each test opens the
 * window for an owner key through Open, which replaces the document opener and the folder revealer
 * with recorders. The fixture scripts the dialog answers and collects the notices, so each step is
 * checked by what was shown, opened, revealed or stored.
 */
#include "AttachmentsFixture.h"

#include "files/ui/TRemarkFrm.h"
#include "sheets/AttachmentFiles.h"
#include "sheets/ui/TAccessoryFrm.h"
#include "widgets/TGrid.h"

#include <QAction>
#include <QDialog>
#include <QFileInfo>
#include <QListWidget>
#include <QPlainTextEdit>

namespace {
// The key of the sheet that attachments belong to unless a test names another owner.
const QString Sheet = QStringLiteral("{SHEET-1}");

// The attachment window on the sheet "{SHEET-1}" of user u1, opening and revealing nothing
// but what it is told, recorded.
class AccessoryFrmTest : public AttachmentsFixture
{
protected:
    void SetUp() override
    {
        AttachmentsFixture::SetUp();
        // The maker is stored as "U1" while the user is "u1", so ownership checks on this sheet
        // must ignore case.
        AddSheet(Sheet, QStringLiteral("S1"), QStringLiteral("U1"));
    }
    void TearDown() override
    {
        // The window is destroyed before the base teardown clears the installation folder setting.
        Form.reset();
        AttachmentsFixture::TearDown();
    }
    // Each call builds a new window and destroys the previous one. The opener reports success, so
    // edits proceed as if the program started.
    TAccessoryFrm& Open(const QString& owner = Sheet, const char* func = TAccessoryFrm::TemplateFunc)
    {
        Form = std::make_unique<TAccessoryFrm>(*Context);
        Form->SetDocumentOpener([this](const QString& path) {
            Opened << path;
            return true;
        });
        Form->SetRevealer([this](const QString& path) { Revealed << path; });
        // Choosing the function must succeed, because it decides which kind of owner record the
        // window serves.
        EXPECT_TRUE(Form->SetAFunc(QString::fromLatin1(func)));
        // Setting the owner key loads its attachments into the grid. Tests count the grid rows
        // straight after this call.
        Form->SetParentMID(owner);
        return *Form;
    }
    // The number of attachments the grid lists for the current owner.
    int Listed() const { return Form->grd_Files->sourceModel()->rowCount(); }
    // Where an opened attachment's copy is written, under its loaded name.
    QString LoadedPath(const QString& name) const { return QDir(AttachmentFiles::LoadedFolder()).filePath(name); }

    std::unique_ptr<TAccessoryFrm> Form;
    QStringList Opened;
    QStringList Revealed;
};
} // namespace

TEST_F(AccessoryFrmTest, uploads_files_up_to_the_size_limit_each_with_its_content)
{
    // Without the company's setting (the seed sets 2000 KB) the limit is 20 KB.
    Exec(QStringLiteral("DELETE FROM FilePathExt WHERE iType = 6"));
    TAccessoryFrm& form = Open();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("附件管理"));
    EXPECT_EQ(form.N_New->text(), QStringLiteral("新增(&N)"));
    // 20480 bytes is exactly 20 KB, and 20583 bytes is 20583 / 1024 ≈ 20.1 KB, just over the
    // limit. The third name is 56 + 4 = 60 characters long.
    const QString exact = WorkFile(QStringLiteral("exact.bin"), 20480, 'a');
    const QString over = WorkFile(QStringLiteral("over.bin"), 20583, 'b'); // 20.1 KB
    const QString sixty = WorkFile(QString(56, QLatin1Char('n')) + QStringLiteral(".pdf"), 10);

    // Exactly 20 KB passes the default limit; the row holds the content and its facts.
    Dialogs.Picks = {{exact}};
    form.New();
    EXPECT_EQ(TakeNotices(), QStringList{"上传文件1个"});
    ASSERT_EQ(Listed(), 1);
    const QString mid = form.CurrentRow()->value(QStringLiteral("MID")).toString();
    EXPECT_EQ(Stored(QStringLiteral("Files"), mid).toByteArray(), QByteArray(20480, 'a'));
    EXPECT_EQ(Stored(QStringLiteral("FileName"), mid).toString(), QStringLiteral("exact.bin"));
    EXPECT_EQ(Stored(QStringLiteral("FileType"), mid).toString(), QStringLiteral(".bin"));
    // The size is stored in KB, so 20480 bytes is recorded as 20.
    EXPECT_EQ(Stored(QStringLiteral("FileSize"), mid).toDouble(), 20.0);
    EXPECT_EQ(Stored(QStringLiteral("FileUser"), mid).toString(), QStringLiteral("u1"));
    EXPECT_EQ(Stored(QStringLiteral("LID"), mid).toString(), Sheet);

    // 20.1 KB is refused: nothing stored, the limit named.
    Dialogs.Picks = {{over}};
    form.New();
    EXPECT_EQ(TakeNotices(), QStringList{"操作失败！\n请检查所选文件的属性或大小\n文件大小限制：20 KB"});
    EXPECT_EQ(Listed(), 1);

    // Some of a choice: a folder and an oversized file are counted, not stored.
    Dialogs.Picks = {{sixty, over, Work.path()}};
    form.New();
    EXPECT_EQ(TakeNotices(), QStringList{"选择文件3个,成功上传1个\n请检查所选文件的属性或大小"});
    ASSERT_EQ(Listed(), 2);
    const QString named = form.CurrentRow()->value(QStringLiteral("MID")).toString();
    // The stored name keeps 50 characters and drops the extension, which survives in FileType.
    EXPECT_EQ(Stored(QStringLiteral("FileName"), named).toString(), QString(50, QLatin1Char('n')));
    EXPECT_EQ(Stored(QStringLiteral("FileType"), named).toString(), QStringLiteral(".pdf"));

    // The company's limit (kind 6, in KB) replaces the default.
    Exec(QStringLiteral("INSERT INTO FilePathExt (MID, iType, cSize) VALUES (UUID(), 6, '21')"));
    Dialogs.Picks = {{over}};
    form.New();
    EXPECT_EQ(TakeNotices(), QStringList{"上传文件1个"});
    EXPECT_EQ(Listed(), 3);
    // No row is ever without its content.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Files IS NULL")
                         .arg(PictureTable(QStringLiteral("KmFileStorage"))))
                  .toInt(),
              0);
}

TEST_F(AccessoryFrmTest, editing_writes_a_private_copy_inside_its_folder_and_opens_only_documents)
{
    // Each name or content exercises one rule: a name that climbs folders, an entry a desktop
    // would run, print output, and empty content.
    AddAttachment(QStringLiteral("{A-TXT}"), Sheet, QStringLiteral("../x.txt"), QStringLiteral(".txt"), "hello");
    AddAttachment(QStringLiteral("{B-DESKTOP}"), Sheet, QStringLiteral("run.desktop"), QStringLiteral(".desktop"),
                  "[Desktop Entry]\nType=Application\nExec=sh -c true\n");
    AddAttachment(QStringLiteral("{C-OUT}"), Sheet, QStringLiteral("P1.out"), QStringLiteral(".out"), "plot");
    AddAttachment(QStringLiteral("{D-EMPTY}"), Sheet, QStringLiteral("e.txt"), QStringLiteral(".txt"), QByteArray());
    TAccessoryFrm& form = Open();
    ASSERT_EQ(Listed(), 4);
    // The key sits in 『』 before the extension and the "../" part is gone.
    const QString text = LoadedPath(QStringLiteral("x『{A-TXT}』.txt"));
    const QString folder = AttachmentFiles::LoadedFolder();

    // Written while the folder is held off capture, private to the user, inside the folder.
    bool absentWhileHeld = false;
    bool presentAtRelease = false;
    // The callbacks check that the copy does not exist when the folder is held and does exist when
    // it is released, so it is written in between.
    Exclusions->OnHold = [&](const QString&) { absentWhileHeld = !QFile::exists(text); };
    Exclusions->OnRelease = [&](const QString&) { presentAtRelease = QFile::exists(text); };
    ASSERT_TRUE(form.Locate(QStringLiteral("{A-TXT}")));
    form.N_Edit->trigger();
    EXPECT_EQ(TakeNotices(), QStringList());
    EXPECT_TRUE(absentWhileHeld);
    EXPECT_TRUE(presentAtRelease);
    EXPECT_EQ(Exclusions->Events, QStringList({"hold " + folder, "release " + folder}));
    QFile copy(text);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), QByteArray("hello"));
    // Masking with 0x7777 keeps the owner, user, group and other bits. Only read and write for
    // owner and user may remain.
    EXPECT_EQ(QFileInfo(text).permissions() & 0x7777,
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    EXPECT_EQ(Opened, QStringList{text});
    EXPECT_TRUE(Revealed.isEmpty());
    // The climbing name leaves no file in the installation folder.
    EXPECT_FALSE(QFile::exists(QDir(Install.path()).filePath(QStringLiteral("x.txt"))));

    // Open in an office program (its lock file beside it): not written again.
    QFile lock(LoadedPath(QStringLiteral(".~lock.x『{A-TXT}』.txt#")));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.close();
    form.Edit();
    EXPECT_EQ(TakeNotices(), QStringList{"该文件已打开"});
    EXPECT_EQ(Opened.size(), 1);

    // What a desktop would run is shown in its folder, never opened.
    ASSERT_TRUE(form.Locate(QStringLiteral("{B-DESKTOP}")));
    form.Edit();
    const QString entry = LoadedPath(QStringLiteral("run『{B-DESKTOP}』.desktop"));
    EXPECT_EQ(Revealed, QStringList{entry});
    EXPECT_EQ(Opened.size(), 1);

    // Print output and empty contents are refused.
    ASSERT_TRUE(form.Locate(QStringLiteral("{C-OUT}")));
    form.Edit();
    ASSERT_TRUE(form.Locate(QStringLiteral("{D-EMPTY}")));
    form.Edit();
    EXPECT_EQ(TakeNotices(), QStringList({"系统限定不能操作该文件", "数据库文件为空,无法继续操作"}));
    // Neither refused edit reached the opener.
    EXPECT_EQ(Opened.size(), 1);
}

TEST_F(AccessoryFrmTest, only_the_owner_of_the_record_deletes_its_attachments)
{
    AddSheet(QStringLiteral("{SHEET-2}"), QStringLiteral("S2"), QStringLiteral("u2"));
    AddAttachment(QStringLiteral("{OTHERS}"), QStringLiteral("{SHEET-2}"), QStringLiteral("a.txt"),
                  QStringLiteral(".txt"), "a");
    Exec(QStringLiteral("INSERT INTO NAD_File (MID, cFileName, cMaker) VALUES ('{FILE-2}', 'p.prj', 'u2')"));
    AddAttachment(QStringLiteral("{ON-FILE}"), QStringLiteral("{FILE-2}"), QStringLiteral("b.txt"),
                  QStringLiteral(".txt"), "b");
    AddAttachment(QStringLiteral("{MINE}"), Sheet, QStringLiteral("c.txt"), QStringLiteral(".txt"), "c");
    AddAttachment(QStringLiteral("{OUT}"), Sheet, QStringLiteral("c.out"), QStringLiteral(".out"), "c");

    // Sheet 2 and file record 2 belong to u2, so both deletions are refused with a notice that
    // names the kind of record. No confirmation is asked.
    Open(QStringLiteral("{SHEET-2}")).Delete();
    Open(QStringLiteral("{FILE-2}"), TAccessoryFrm::PlateFunc).N_Delete->trigger();
    EXPECT_EQ(TakeNotices(),
              QStringList({"您不能删除他人所属板单信息关联的内容", "您不能删除他人所属版型开发关联的内容"}));
    EXPECT_TRUE(Dialogs.Questions().isEmpty());

    // The owner (compared without case) confirms; Cancel keeps the row.
    TAccessoryFrm& mine = Open();
    ASSERT_TRUE(mine.Locate(QStringLiteral("{OUT}")));
    // Print output is refused before any confirmation question.
    mine.Delete();
    EXPECT_EQ(TakeNotices(), QStringList{"系统限定不能操作该文件"});
    ASSERT_TRUE(mine.Locate(QStringLiteral("{MINE}")));
    // No answer is scripted, so the confirmation is declined and the row stays.
    mine.Delete();
    EXPECT_EQ(Listed(), 2);
    Dialogs.Answers = {QMessageBox::Yes};
    // Only a Yes answer deletes. The stored row goes, and another owner's attachment is left
    // alone.
    mine.Delete();
    EXPECT_EQ(Dialogs.Questions(), QStringList({"您确定要执行删除操作吗？", "您确定要执行删除操作吗？"}));
    EXPECT_EQ(TakeNotices(), QStringList{"操作完成"});
    EXPECT_EQ(Listed(), 1);
    EXPECT_TRUE(Stored(QStringLiteral("MID"), QStringLiteral("{MINE}")).isNull());
    EXPECT_FALSE(Stored(QStringLiteral("MID"), QStringLiteral("{OTHERS}")).isNull());

    // A record deleted meanwhile: said, and the window closes.
    AddAttachment(QStringLiteral("{ORPHAN}"), QStringLiteral("{GONE}"), QStringLiteral("d.txt"), QStringLiteral(".txt"),
                  "d");
    // The owner "{GONE}" has no record. Deleting reports this and hides the window, and the
    // attachment stays stored.
    TAccessoryFrm& orphan = Open(QStringLiteral("{GONE}"));
    orphan.show();
    orphan.Delete();
    EXPECT_EQ(TakeNotices(), QStringList{"要操作的记录已被删除或不存在,无法继续操作"});
    EXPECT_FALSE(orphan.isVisible());
    EXPECT_FALSE(Stored(QStringLiteral("MID"), QStringLiteral("{ORPHAN}")).isNull());
}

TEST_F(AccessoryFrmTest, downloading_asks_before_overwriting_and_offers_the_folder)
{
    // The stored name carries a backslash parent part, so only its plain name reaches the target
    // folder.
    AddAttachment(QStringLiteral("{DL}"), Sheet, QStringLiteral("..\\报价.txt"), QStringLiteral(".txt"), "stored");
    TAccessoryFrm& form = Open();
    const QString target = QDir(Work.path()).filePath(QStringLiteral("报价.txt"));

    // The picked folder is held and released around the write. The Yes answer to "open the
    // folder?" reveals the downloaded file.
    Dialogs.FileNames = {Work.path()};
    Dialogs.Answers = {QMessageBox::Yes};
    form.N_Download->trigger();
    EXPECT_EQ(Dialogs.Questions(), QStringList{"下载文件存放目录:" + QDir::toNativeSeparators(Work.path()) +
                                               "\n共选择文件:1,已下载:1, 是否打开存放目录?"});
    EXPECT_EQ(Revealed, QStringList{target});
    EXPECT_EQ(Exclusions->Events, QStringList({"hold " + Work.path(), "release " + Work.path()}));

    // An existing file stays unless the user agrees to replace it.
    WorkFile(QStringLiteral("报价.txt"), 5, 'L');
    Dialogs.Shown.clear();
    Dialogs.FileNames = {Work.path()};
    Dialogs.Answers = {QMessageBox::No};
    form.Download();
    // After the overwrite is declined, no "open the folder?" question follows.
    EXPECT_EQ(Dialogs.Questions(), QStringList{"文件" + QDir::toNativeSeparators(target) + "已存在,是否覆盖?"});
    QFile kept(target);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("LLLLL"));
    kept.close();
    Dialogs.FileNames = {Work.path()};
    // The first answer allows the overwrite and the second declines revealing, so the content
    // changes but Revealed keeps one entry.
    Dialogs.Answers = {QMessageBox::Yes, QMessageBox::No};
    form.Download();
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("stored"));
    EXPECT_EQ(Revealed.size(), 1);

    // A folder that cannot be written to.
    Dialogs.FileNames = {QDir(Work.path()).filePath(QStringLiteral("missing"))};
    form.Download();
    EXPECT_EQ(TakeNotices(), QStringList{"操作失败！"});
}

TEST_F(AccessoryFrmTest, a_remark_is_written_only_when_it_changed)
{
    AddAttachment(QStringLiteral("{OLD}"), Sheet, QStringLiteral("o.txt"), QStringLiteral(".txt"), "o",
                  QStringLiteral("客户确认版"));
    AddAttachment(QStringLiteral("{R}"), Sheet, QStringLiteral("r.txt"), QStringLiteral(".txt"), "r",
                  QStringLiteral("初稿"));
    TAccessoryFrm& form = Open();
    ASSERT_TRUE(form.Locate(QStringLiteral("{R}")));
    // Selecting an attachment shows its remark in the memo box.
    EXPECT_EQ(form.mm_Memo->toPlainText(), QStringLiteral("初稿"));

    QStringList offered;
    QString answer = QStringLiteral("初稿");
    // The runner replaces running the remark dialog. It records the recent remarks offered, types
    // the answer and confirms.
    form.SetDialogRunner([&](QDialog& dialog) {
        auto& editor = static_cast<TRemarkFrm&>(dialog);
        offered.clear();
        for (int i = 0; i < editor.lb_Recent->count(); ++i)
            offered << editor.lb_Recent->item(i)->text();
        editor.mm_Remark->setPlainText(answer);
        editor.Confirm();
        return editor.result();
    });
    // The answer equals the current remark, so nothing is written and no notice appears. Another
    // attachment's remark is still offered as a recent one.
    form.N_EditMemo->trigger();
    EXPECT_TRUE(offered.contains(QStringLiteral("客户确认版")));
    EXPECT_EQ(TakeNotices(), QStringList());

    answer = QStringLiteral("终稿");
    // A changed remark is stored and shown. The selection stays on the same attachment after the
    // reload.
    form.EditMemo();
    EXPECT_EQ(TakeNotices(), QStringList{"操作完成"});
    EXPECT_EQ(Stored(QStringLiteral("cMemo"), QStringLiteral("{R}")).toString(), QStringLiteral("终稿"));
    EXPECT_EQ(form.CurrentRow()->value(QStringLiteral("MID")).toString(), QStringLiteral("{R}"));
    EXPECT_EQ(form.mm_Memo->toPlainText(), QStringLiteral("终稿"));
}
