/*
 * Exercises EditCopy::HandOut, which fetches stored content through a callback, writes it and an
 * optional preview into an editing folder, and records the copy in a TWatchState. The fixture
 * gives every test the same folder, watch state and identifier, and counts how often the fetch
 * callback runs. The tests check four behaviours. A repeat hand-out replaces the copy and removes
 * a stale preview. A copy changed since its recorded state, or never recorded, is renamed with a "
 * (1)" suffix instead of being overwritten. Bad names are refused before any fetch or write, and a
 * failed fetch writes nothing.
 */
#include "files/TEditCopy.h"
#include "files/TWatchState.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

// Every group and other permission bit; the folder and the copies are expected to carry none of
// them.
const QFileDevice::Permissions Others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                        QFile::WriteOther | QFile::ExeOther;

class EditCopyTest : public ::testing::Test
{
protected:
    // Hands out name into Folder under the identifier {MID-7}; the callback returns file as the
    // content and image as the preview, an empty image meaning no preview, and increments Fetches
    // so a test can prove the fetch never ran.
    Result<TEditCopy> HandOut(const QString& name, const QByteArray& file, const QByteArray& image = {})
    {
        return EditCopy::HandOut(Watch, Folder, name, QStringLiteral("{MID-7}"), [&] {
            ++Fetches;
            return Result<TStoredContent>(TStoredContent{file, image, {}, false, {}});
        });
    }
    // Regular files only, sorted by name, so a test can compare the whole folder listing at once.
    QStringList Listed() const { return QDir(Folder).entryList(QDir::Files, QDir::Name); }

    QTemporaryDir Dir;
    // Two levels below the temporary directory and not yet created, so the first hand-out has to
    // make it.
    QString Folder = Dir.filePath(QStringLiteral("TempFolder/EditingFiles"));
    TWatchState Watch;
    int Fetches = 0;
};
} // namespace

TEST_F(EditCopyTest, MaterialisingTwiceReplacesTheCopyAndItsPreview)
{
    const Result<TEditCopy> first = HandOut(QStringLiteral("款式.prj"), "pattern 1", "emf 1");
    ASSERT_TRUE(first.ok()) << first.message().toStdString();
    // The preview is written beside the copy under the same base name.
    EXPECT_EQ(Listed(), (QStringList{QStringLiteral("款式.emf"), QStringLiteral("款式.prj")}));
    EXPECT_EQ(readAll(first->Companion), QByteArray("emf 1"));
    EXPECT_FALSE(QFileInfo(Folder).permissions() & Others);
    EXPECT_FALSE(QFileInfo(first->Path).permissions() & Others);
    // The copy is recorded with the identifier and the state it was written with, and its folder
    // stays excluded from watching after the call returns.
    EXPECT_EQ(Watch.FileMidOf(first->Path), QStringLiteral("{MID-7}"));
    EXPECT_TRUE(Watch.IsKnownState(first->Path));
    EXPECT_TRUE(Watch.IsExcluded(first->Path)) << "held while the program may still be starting";

    // The second hand-out has no preview: the old one must not stay beside the new copy.
    const Result<TEditCopy> second = HandOut(QStringLiteral("款式.prj"), "pattern 2");
    ASSERT_TRUE(second.ok()) << second.message().toStdString();
    EXPECT_TRUE(second->MovedAside.isEmpty());
    EXPECT_EQ(Listed(), QStringList{QStringLiteral("款式.prj")});
    EXPECT_EQ(readAll(second->Path), QByteArray("pattern 2"));
    // The exclusion is lifted by a delayed release, so the test waits up to twice ReleaseDelayMs
    // for the folder to be watched again.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Watch.IsExcluded(Folder); }, 2 * TWatchState::ReleaseDelayMs));
}

TEST_F(EditCopyTest, AnUncapturedSaveIsMovedAsideNotDeleted)
{
    ASSERT_TRUE(HandOut(QStringLiteral("a.plt"), "plot 1", "png 1").ok());
    // Overwrites the copy without telling the watch state, so its current state no longer matches
    // the recorded one.
    writeAll(Folder + QStringLiteral("/a.plt"), "the user's save"); // never captured

    const Result<TEditCopy> again = HandOut(QStringLiteral("a.plt"), "plot 2", "png 2");
    ASSERT_TRUE(again.ok()) << again.message().toStdString();
    // The changed copy moves to "a (1).plt" and its old preview to "a (1).png", keeping the pair
    // together; only then is the new content written under the original name.
    EXPECT_EQ(again->MovedAside, Folder + QStringLiteral("/a (1).plt"));
    EXPECT_EQ(readAll(Folder + QStringLiteral("/a (1).plt")), QByteArray("the user's save"));
    EXPECT_EQ(readAll(Folder + QStringLiteral("/a (1).png")), QByteArray("png 1"));
    EXPECT_EQ(readAll(again->Path), QByteArray("plot 2"));

    // Once capture stored the save, the next hand-out may replace it.
    writeAll(again->Path, "saved and captured");
    // Recording the current state marks the save as captured, so the third hand-out overwrites it
    // and moves nothing aside.
    ASSERT_TRUE(Watch.UpdateKnownState(again->Path, *TFileState::Of(again->Path)).ok());
    const Result<TEditCopy> third = HandOut(QStringLiteral("a.plt"), "plot 3");
    ASSERT_TRUE(third.ok());
    EXPECT_TRUE(third->MovedAside.isEmpty());

    // A file of that name Pelmora never handed out is somebody's work as well.
    writeAll(Folder + QStringLiteral("/b.txt"), "unknown");
    const Result<TEditCopy> unknown = HandOut(QStringLiteral("b.txt"), "stored");
    ASSERT_TRUE(unknown.ok());
    EXPECT_EQ(readAll(Folder + QStringLiteral("/b (1).txt")), QByteArray("unknown"));
}

TEST_F(EditCopyTest, HostileNamesAreRefusedBeforeAnythingIsRead)
{
    const QString nul = QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b.prj");
    // Each of these CJK characters takes three bytes in UTF-8, so 100 of them plus the four bytes
    // of ".prj" make 304.
    const QString longCjk = QString(100, QChar(0x6B3E)) + QStringLiteral(".prj"); // 304 bytes
    // Covers a parent reference, a path separator, a bare "..", an empty name, an embedded NUL and
    // an overlong name.
    for (const QString& name : {QStringLiteral("../x"), QStringLiteral("a/b"), QStringLiteral(".."), QString(), nul,
                                longCjk}) {
        const Result<TEditCopy> copy = HandOut(name, "content");
        EXPECT_TRUE(copy.is(THandOutError::NameRefused)) << name.toStdString();
    }
    // No fetch ran, nothing was created outside or inside the folder, and no exclusion was taken
    // or left behind.
    EXPECT_EQ(Fetches, 0);
    EXPECT_FALSE(QFileInfo::exists(Dir.filePath(QStringLiteral("TempFolder/x"))));
    EXPECT_TRUE(Listed().isEmpty());
    EXPECT_TRUE(Watch.ExcludedFolders().isEmpty());
}

TEST_F(EditCopyTest, AFailedFetchWritesNothing)
{
    // The fetch fails with EmptyContent; the message checked below is the one reported for that
    // error, not the callback's own "no content" text.
    const Result<TEditCopy> copy = EditCopy::HandOut(Watch, Folder, QStringLiteral("c.dxf"), QStringLiteral("{M}"), [] {
        return Result<TStoredContent>::failure(THandOutError::EmptyContent, QStringLiteral("no content"));
    });
    EXPECT_TRUE(copy.is(THandOutError::EmptyContent));
    EXPECT_EQ(copy.message(), QStringLiteral("数据库文件为空,无法继续操作"));
    EXPECT_TRUE(Listed().isEmpty());
    // A failed fetch also leaves no record in the watch state for the intended path.
    EXPECT_TRUE(Watch.FileMidOf(Folder + QStringLiteral("/c.dxf")).isEmpty());
}
