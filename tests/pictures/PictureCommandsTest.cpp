/*
 * Runs the picture commands on the widget fixture with scripted dialog answers and file names.
 * Saving a picture to a folder holds that folder through a recording IFolderExclusions while the
 * file is written, then asks whether to reveal it. Uploading a product picture checks the sheet's
 * owner and the user's rights, asks before replacing, and rejects a non-picture before deleting
 * anything. Showing and deleting sheet pictures update a label's pixmap and tooltip, and each test
 * reads back notices, questions and table rows to confirm each step.
 */
#include "PictureWidgetsFixture.h"

#include "core/users/TUserRights.h"
#include "pictures/IFolderExclusions.h"
#include "pictures/ui/PictureCommands.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

using namespace PictureFixtures;

namespace {
// Records the holds and whether the file was there while the folder was held.
class RecordingExclusions : public IFolderExclusions
{
public:
    // Keeps the holder so Release can tell whether the same holder let go.
    void Hold(const QString& folder, const QString& holder) override { Events << "hold " + folder, Holder = holder; }
    void Release(const QString& folder, const QString& holder) override
    {
        Events << "release " + folder;
        ReleasedByHolder = holder == Holder;
        // Counting the files in the folder at release proves the picture was written before the
        // hold ended; the initial -1 means Release never ran.
        FileAtRelease = QDir(folder).entryList(QDir::Files).size();
    }
    QStringList Events;
    QString Holder;
    bool ReleasedByHolder = false;
    int FileAtRelease = -1;
};

class PictureCommandsTest : public PictureWidgetsFixture
{
protected:
    // Writes into this test's temporary directory and returns the full path for scripting the file
    // dialog; a failed open only marks the test failed, and the path is still returned.
    QString WriteFile(const QString& name, const QByteArray& content)
    {
        QFile file(Files.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return file.fileName();
    }
    QTemporaryDir Files;
};
} // namespace

TEST_F(PictureCommandsTest, a_downloaded_picture_is_written_while_its_folder_is_held_and_shown_on_request)
{
    auto exclusions = std::make_shared<RecordingExclusions>();
    // Providing the recorder as the service is what lets the holds made by SavePictureToFolder be
    // observed.
    Services.Provide<IFolderExclusions>(exclusions);
    InsertPicture("P1", "L", QVariant(), "front", Encoded(20, 10, "JPEG"));
    QTemporaryDir target;
    QStringList revealed;
    const auto reveal = [&](const QString& path) { revealed << path; };

    // The scripted dialogs are consumed in order: first the chosen folder, then Yes to the reveal
    // question.
    Dialogs().FileNames = {target.path()};
    Dialogs().Answers = {QMessageBox::Yes};
    PictureCommands::SavePictureToFolder(Ctx->Context, nullptr, "P1", reveal);
    const QString folder = QDir(target.path()).absolutePath();
    EXPECT_EQ(exclusions->Events, (QStringList{"hold " + folder, "release " + folder}));
    EXPECT_TRUE(exclusions->ReleasedByHolder);
    EXPECT_EQ(exclusions->FileAtRelease, 1);
    // The revealed file is named by the stored picture name "front" plus the JPEG export extension
    // "jpeg".
    EXPECT_EQ(revealed, QStringList{QDir(target.path()).filePath("front.jpeg")});
    ASSERT_EQ(Dialogs().Questions().size(), 1);
    EXPECT_EQ(
        Dialogs().Questions().first(),
        QStringLiteral("下载操作完成,是否打开文件所在目录？\n\n下载文件存放目录:%1\nfront.jpeg").arg(target.path()));

    // No: nothing is shown; a cancelled folder dialog ends the command at once.
    Dialogs().FileNames = {target.path()};
    Dialogs().Answers = {QMessageBox::No};
    PictureCommands::SavePictureToFolder(Ctx->Context, nullptr, "P1", reveal);
    EXPECT_EQ(revealed.size(), 1);
    // The previous call consumed FileNames, so this folder dialog gets none: no question is added
    // (still 2) and no hold is made (4 events, from the two earlier saves).
    PictureCommands::SavePictureToFolder(Ctx->Context, nullptr, "P1", reveal);
    EXPECT_EQ(Dialogs().Questions().size(), 2);
    EXPECT_EQ(exclusions->Events.size(), 4);
}

TEST_F(PictureCommandsTest, a_product_picture_of_another_users_sheet_needs_the_right_and_an_overwrite_is_confirmed)
{
    const QString chosen = WriteFile("p.jpg", Encoded(300, 150, "JPEG"));
    QLabel control;
    Dialogs().FileNames = {chosen};
    // T02 is owned by 'other' while the fixture's user is 'tester', so without the right the
    // upload returns an empty key and stores no Product row for S2.
    EXPECT_TRUE(PictureCommands::UploadProductPicture(Ctx->Context, nullptr, "T02", &control).isEmpty());
    EXPECT_EQ(Notices(), QStringList{QStringLiteral("您不能操作他人所属的版型开发记录")});
    EXPECT_EQ(PictureRows("S2", "Product"), 0);

    // After SheetEdit is granted the same upload succeeds. The tooltip is the new key followed by
    // ";0", and the 300×150 file is shown as its 128×64 thumbnail.
    Ctx->Dm.SetUserRight(RightValue(TFunctionRight::SheetEdit));
    const QString key = PictureCommands::UploadProductPicture(Ctx->Context, nullptr, "T02", &control);
    ASSERT_FALSE(key.isEmpty());
    EXPECT_EQ(Notices().last(), QStringLiteral("操作完成"));
    EXPECT_EQ(control.toolTip(), key + QStringLiteral(";0"));
    EXPECT_EQ(control.pixmap().size(), QSize(128, 64));

    // Replacing asks first; Cancel keeps the picture and asks for no file.
    Dialogs().FileNames = {chosen};
    Dialogs().Answers = {QMessageBox::Cancel};
    EXPECT_TRUE(PictureCommands::UploadProductPicture(Ctx->Context, nullptr, "S2", &control).isEmpty());
    EXPECT_EQ(Dialogs().Questions(), QStringList{QStringLiteral("该操作将覆盖已有图片,是否继续？")});
    // FileNames still holds its one entry, so the file dialog was never opened after Cancel.
    EXPECT_EQ(Dialogs().FileNames.size(), 1);
    // A file that is no picture is refused before anything is deleted.
    Dialogs().FileNames = {WriteFile("fake.jpg", "not a picture")};
    Dialogs().Answers = {QMessageBox::Yes};
    EXPECT_TRUE(PictureCommands::UploadProductPicture(Ctx->Context, nullptr, "S2", &control).isEmpty());
    EXPECT_EQ(Notices().last(), QStringLiteral("不能识别的文件格式"));
    // S2's only picture still has the earlier key, so the refused file deleted nothing.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT MID FROM %1 WHERE LID = 'S2'").arg(Pictures())).toString(), key);

    Dialogs().FileNames.clear();
    // T99 matches no sheet, so the command stops with the missing-record notice before any file
    // dialog; the cleared FileNames makes a file request fail the check.
    EXPECT_TRUE(PictureCommands::UploadProductPicture(Ctx->Context, nullptr, "T99", &control).isEmpty());
    EXPECT_EQ(Notices().last(), QStringLiteral("要操作的记录已被删除或不存在,无法继续操作"));
}

TEST_F(PictureCommandsTest, sheet_pictures_show_the_design_preview_and_placeholders)
{
    QLabel style;
    QLabel product;
    // S1's style ST-1 has the stored design file D1, so the style label shows D1's 64×40 preview
    // and the tooltip "D1;1".
    PictureCommands::ShowSheetPicture(Ctx->Context, &style, "S1", "ST-1", PictureCommands::TSheetPictureKind::Style);
    EXPECT_EQ(style.toolTip(), QStringLiteral("D1;1"));
    EXPECT_EQ(style.pixmap().size(), QSize(64, 40));
    // A product picture with an empty key leaves a placeholder pixmap and no tooltip.
    PictureCommands::ShowSheetPicture(Ctx->Context, &product, "", "T01", PictureCommands::TSheetPictureKind::Product);
    EXPECT_FALSE(product.pixmap().isNull()) << "the product placeholder";
    EXPECT_EQ(product.toolTip(), QString());

    // Deleting a hand-uploaded style picture: a notice when there was one, a warning otherwise.
    InsertPicture("PL", "S2", "Plate", "款式图", Encoded(20, 20, "JPEG"));
    // The row was inserted as a Plate picture of S2. The first delete removes it and the second
    // finds nothing, and the label's tooltip ends up empty.
    PictureCommands::DeleteSheetStylePicture(Ctx->Context, nullptr, "S2", &style);
    PictureCommands::DeleteSheetStylePicture(Ctx->Context, nullptr, "S2", &style);
    EXPECT_EQ(Notices(), (QStringList{QStringLiteral("已删除当前板单手动上传的款式图"),
                                      QStringLiteral("当前板单未手动上传款式图")}));
    EXPECT_EQ(style.toolTip(), QString());
}
