/*
 * Drives the screenshot tool end to end. A test puts either the real screen-grab program or a
 * shell script at the tool's program path, starts a screenshot through Run and waits for the
 * finished signal. It then checks the stored picture rows, the recorded notices or what a
 * recording preview replacer received. The extra arguments are a shared static list, so TearDown
 * clears them before the base fixture drops the context.
 */
#include "PictureWidgetsFixture.h"

#include "pictures/IPreviewReplacer.h"
#include "pictures/PictureFormat.h"
#include "pictures/ui/TPictureViewerFrm.h"
#include "pictures/ui/TScreenshotTool.h"

#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace PictureFixtures;

namespace {
// Keeps the arguments of the last ReplacePreview call so a test can inspect them, and returns a
// default-constructed Status.
class RecordingReplacer : public IPreviewReplacer
{
public:
    Status ReplacePreview(const QString& fileMid, const QByteArray& preview, const QByteArray& thumbnail) override
    {
        Mid = fileMid;
        Preview = preview;
        Thumbnail = thumbnail;
        return {};
    }
    QString Mid;
    QByteArray Preview;
    QByteArray Thumbnail;
};

class ScreenshotToolTest : public PictureWidgetsFixture
{
protected:
    void TearDown() override
    {
        TScreenshotTool::ExtraArguments().clear();
        PictureWidgetsFixture::TearDown();
    }
    // The real tool, installed where Pelmora looks for it, run scripted on the whole screen.
    void InstallScreenGrab()
    {
        ASSERT_TRUE(QFile::copy(QStringLiteral(SCREENGRAB_PROGRAM), TScreenshotTool::ProgramPath()));
        TScreenshotTool::ExtraArguments() = {QStringLiteral("--full")};
    }
    // Overwrites the program path with a shell script of the given body; owner execute permission
    // is set after closing so the tool can start it, and each body below reaches a different
    // failure path.
    void InstallScript(const QByteArray& body)
    {
        QFile script(TScreenshotTool::ProgramPath());
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\n" + body + "\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // Runs a screenshot to its end; whether it was stored.
    bool Run(const QString& owner, TScreenshotKind kind, QWidget* parent = nullptr)
    {
        TScreenshotTool* tool = TScreenshotTool::TakeScreenshot(Ctx->Context, parent, owner, kind, false);
        // A null tool means no run was started, so there is no finished signal to wait for.
        if (!tool)
            return false;
        // The spy is attached right after creation; the signal arrives later through the event
        // loop, which qWaitFor keeps running for up to 20 seconds.
        QSignalSpy finished(tool, &TScreenshotTool::finished);
        EXPECT_TRUE(QTest::qWaitFor([&] { return finished.size() == 1; }, 20000));
        // Success needs exactly one finished emission whose first argument is true.
        return finished.size() == 1 && finished.first().first().toBool();
    }
};
} // namespace

TEST_F(ScreenshotToolTest, a_scripted_screengrab_run_becomes_an_annotation)
{
    InstallScreenGrab();
    ASSERT_TRUE(Run("P1", TScreenshotKind::Annotation));
    EXPECT_EQ(Notices(), QStringList{QStringLiteral("操作完成")});
    const QByteArray picture =
        Scalar(QStringLiteral("SELECT iPicture FROM %1 WHERE LID = 'P1'").arg(Pictures())).toByteArray();
    EXPECT_EQ(PictureFormat::Of(picture), QStringLiteral("JPEG"));
    EXPECT_FALSE(QImage::fromData(picture).isNull());
    const QSize thumbnail =
        SizeOf(Scalar(QStringLiteral("SELECT iMinPicture FROM %1 WHERE LID = 'P1'").arg(Pictures())).toByteArray());
    EXPECT_EQ(qMax(thumbnail.width(), thumbnail.height()), 128);
}

TEST_F(ScreenshotToolTest, a_file_preview_goes_through_the_stores_replacement)
{
    InstallScreenGrab();
    // Without an IPreviewReplacer among the services a file preview cannot be stored and only a
    // notice results; after the recorder is provided, the same run succeeds and hands it the owner
    // key F1.
    EXPECT_FALSE(Run("F1", TScreenshotKind::FilePreview));
    EXPECT_EQ(Notices(), QStringList{QStringLiteral("该模块尚未提供")});
    auto replacer = std::make_shared<RecordingReplacer>();
    Services.Provide<IPreviewReplacer>(replacer);
    ASSERT_TRUE(Run("F1", TScreenshotKind::FilePreview));
    EXPECT_EQ(replacer->Mid, QStringLiteral("F1"));
    EXPECT_EQ(PictureFormat::Of(replacer->Preview), QStringLiteral("JPEG"));
    EXPECT_FALSE(replacer->Thumbnail.isEmpty());
}

TEST_F(ScreenshotToolTest, a_missing_tool_a_cancelled_one_and_one_that_cannot_start_are_reported)
{
    EXPECT_FALSE(Run("P1", TScreenshotKind::Annotation));
    EXPECT_EQ(Notices(), QStringList{QStringLiteral("截图插件缺失")});

    // A script that exits with status 1 leaves no picture; notices accumulate across the three
    // runs, so only the last one is checked.
    InstallScript("exit 1");
    EXPECT_FALSE(Run("P1", TScreenshotKind::Annotation));
    EXPECT_EQ(Notices().last(), QStringLiteral("不能识别的文件格式"));

    // kill -9 $$ ends the script by a signal rather than with an exit code, which the tool reports
    // with a different notice than the exit-1 case.
    InstallScript("kill -9 $$");
    EXPECT_FALSE(Run("P1", TScreenshotKind::Annotation));
    EXPECT_EQ(Notices().last(), QStringLiteral("截图插件调用失败"));
    // None of the three failed runs may leave a picture row for P1.
    EXPECT_EQ(PictureRows("P1", ""), 0);
}

TEST_F(ScreenshotToolTest, the_viewers_annotate_button_annotates_the_picture_shown)
{
    InstallScreenGrab();
    InsertPicture("A", "L", QVariant(), "front", Encoded(20, 10, "JPEG"));
    InsertPicture("B", "L", QVariant(), "back", Encoded(20, 10, "JPEG"));
    TPictureViewerFrm viewer(Ctx->Context,
                             TPictureViewerRequest{QStringLiteral("KmPicture"),
                                                   QStringLiteral("iPicture"),
                                                   QStringLiteral("iMinPicture"),
                                                   QStringLiteral("cPictureName"),
                                                   true,
                                                   {"A", "B"},
                                                   QString()},
                             true);
    ASSERT_TRUE(viewer.Load());
    // Shows the second key B, so the button must attach the screenshot to B and leave A untouched.
    viewer.ShowPicture(1);
    viewer.CommentButton()->click();
    // The click starts the tool without blocking, so the row for B is polled instead of waiting on
    // a signal.
    ASSERT_TRUE(QTest::qWaitFor([&] { return PictureRows("B", "") == 1; }, 20000));
    EXPECT_EQ(PictureRows("A", ""), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Notices() == QStringList{QStringLiteral("操作完成")}; }));
}
