/*
 * Exercises TPictureFiles and TPictureViewerSource on the picture database fixture. Export writes
 * a picture into a folder under its stored name plus an extension picked by format. It refuses
 * formats with no export extension, empty or missing rows, and names that are not a plain file
 * name. User pictures are fetched into an installation's Resource folder by user code. The viewer
 * source returns the asked-for keys in request order, optionally narrowed by a condition.
 */
#include "PictureDbFixture.h"

#include "base/AppPaths.h"
#include "pictures/PictureError.h"
#include "pictures/TPictureFiles.h"
#include "pictures/TPictureViewerSource.h"
#include "support/TestInstallation.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace PictureFixtures;

namespace {
class PictureFilesTest : public PictureDbFixture
{
protected:
    // Built fresh from the data module's context on every call, so each call sees the rows as they
    // are now.
    TPictureFiles Files() const { return TPictureFiles(Dm->Context()); }
    QTemporaryDir Folder;
};
} // namespace

TEST_F(PictureFilesTest, only_jpeg_png_bmp_and_emf_are_exported_under_their_stored_name)
{
    const QByteArray emf = Metafile(40, 20);
    InsertPicture("J", "L", QVariant(), "front", Encoded(20, 10, "JPEG"));
    InsertPicture("E", "L", QVariant(), "drawing", emf);
    // GIF has no export extension, so this row is expected to give NotExported and write nothing.
    InsertPicture("G", "L", QVariant(), "anim", QByteArray("GIF89a........"));
    InsertPicture("N", "L", QVariant(), "empty", QByteArray());
    InsertPicture("{K}", "L", "Product", QVariant(), Encoded(20, 10, "PNG"));

    EXPECT_EQ(Files().ExportPicture(Folder.path(), "J").value(), QStringLiteral("front.jpeg"));
    EXPECT_TRUE(QFile::exists(Folder.filePath("front.jpeg")));
    EXPECT_EQ(Files().ExportPicture(Folder.path(), "E").value(), QStringLiteral("drawing.emf"));
    QFile written(Folder.filePath("drawing.emf"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), emf);
    EXPECT_TRUE(Files().ExportPicture(Folder.path(), "G").is(TPictureError::NotExported));
    EXPECT_TRUE(Files().ExportPicture(Folder.path(), "N").is(TPictureError::EmptyPicture));
    // A key with no row is reported just like an empty picture.
    EXPECT_TRUE(Files().ExportPicture(Folder.path(), "missing").is(TPictureError::EmptyPicture));
    // A product picture has no name: its key names the file.
    EXPECT_EQ(Files().ExportPicture(Folder.path(), "{K}").value(), QStringLiteral("{K}.png"));
}

TEST_F(PictureFilesTest, a_stored_name_that_is_no_plain_file_name_is_refused)
{
    QTemporaryDir outside;
    // A relative path from the export folder to a file in a sibling temporary directory, i.e. a
    // name that climbs out of the folder.
    const QString escape = QDir(Folder.path()).relativeFilePath(outside.filePath("x"));
    const QStringList hostile = {QStringLiteral("../x"),
                                 QStringLiteral("a/b"),
                                 QStringLiteral(".."),
                                 escape,
                                 QStringLiteral("a\\b"),
                                 QString(300 / 3, QChar(0x4E2D)),
                                 QStringLiteral("a") + QChar(0) + QStringLiteral("b")};
    int n = 0;
    for (const QString& name : hostile) {
        const QString mid = QStringLiteral("H%1").arg(++n);
        InsertPicture(mid, "L", QVariant(), name, Encoded(20, 10, "JPEG"));
        EXPECT_TRUE(Files().ExportPicture(Folder.path(), mid).is(TPictureError::UnsafeName)) << name.toStdString();
    }
    // Both folders stay empty, so a refused name writes nothing, neither inside the export folder
    // nor where the name points.
    EXPECT_TRUE(QDir(Folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_TRUE(QDir(outside.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(PictureFilesTest, a_user_picture_is_written_under_its_own_code_and_hostile_codes_give_nothing)
{
    // The current test installation is where FetchUserPicture writes, and installation.path
    // resolves paths under it.
    TestInstallation installation({.current = true});
    InsertPicture("U1", "alice", QVariant(), "alice", Encoded(16, 16, "PNG"));
    const Result<QString> path = Files().FetchUserPicture("alice");
    ASSERT_TRUE(path.ok()) << path.message().toStdString();
    EXPECT_EQ(path.value(), installation.path("Resource/alice/alice.png"));
    QFile file(path.value());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(SizeOf(file.readAll()), QSize(16, 16));
    // A user without a picture gets nothing, and the old file is gone.
    Exec(QStringLiteral("DELETE FROM %1 WHERE LID = 'alice'").arg(Pictures()));
    // With the row gone the result is still ok but an empty path, and the file written earlier is
    // removed.
    EXPECT_EQ(Files().FetchUserPicture("alice").value(), QString());
    EXPECT_FALSE(QFile::exists(installation.path("Resource/alice/alice.png")));
    // Each hostile code has its own picture row, yet every fetch gives an empty path; the checks
    // after the loop confirm nothing was written outside a user folder.
    for (const char* code : {"../x", "a/b", "..", ""}) {
        InsertPicture(QStringLiteral("X") + QLatin1String(code), QLatin1String(code), QVariant(), "x",
                      Encoded(16, 16, "PNG"));
        EXPECT_EQ(Files().FetchUserPicture(QLatin1String(code)).value(), QString()) << code;
    }
    EXPECT_FALSE(QFile::exists(installation.path("x.png")));
    EXPECT_FALSE(QFile::exists(installation.path("Resource/x.png")));
}

TEST_F(PictureFilesTest, the_viewer_reads_the_keys_asked_for_in_their_order)
{
    InsertPicture("A", "L", "Plate", "first", Encoded(20, 10, "JPEG"));
    InsertPicture("B", "L", QVariant(), "second", Encoded(30, 10, "JPEG"));
    InsertPicture("C", "M", "Plate", "third", Encoded(40, 10, "JPEG"));
    const TPictureViewerSource source(Dm->Context());
    // Table, picture column, small-picture column, name column, a flag, the keys in the wanted
    // order, and an empty extra condition.
    TPictureViewerRequest request{QStringLiteral("KmPicture"),
                                  QStringLiteral("iPicture"),
                                  QStringLiteral("iMinPicture"),
                                  QStringLiteral("cPictureName"),
                                  true,
                                  {"C", "A", "B"},
                                  QString()};
    Result<QList<TViewerPicture>> pictures = source.Load(request);
    ASSERT_TRUE(pictures.ok()) << pictures.message().toStdString();
    ASSERT_EQ(pictures->size(), 3);
    // Keys were asked as C, A, B, so C's "third" comes first and A's 20×10 picture second, though
    // the rows were inserted A, B, C.
    EXPECT_EQ(pictures->at(0).Name, QStringLiteral("third"));
    EXPECT_EQ(SizeOf(pictures->at(1).Picture), QSize(20, 10));
    // Narrowing to Plate pictures keeps A and C.
    request.More = QStringLiteral("cFileType = 'Plate'");
    EXPECT_EQ(source.Load(request)->size(), 2);
    // The quoted text is matched as one whole value, so no row matches, instead of the OR clause
    // matching every row.
    request.More = QStringLiteral("cFileType = 'x'' OR ''1''=''1'");
    EXPECT_EQ(source.Load(request)->size(), 0) << "the value is bound, never SQL";
}
