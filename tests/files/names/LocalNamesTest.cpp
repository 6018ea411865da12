/*
 * Checks that TLocalNames accepts only a bare file name that stays inside one folder, and that it
 * creates folders and files that only their owner can read, with a later write replacing a
 * read-only file.
 */
#include "files/TLocalNames.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(LocalNames, RefusesNamesThatLeaveTheirFolder)
{
    const QString nul = QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b");
    const QString longCjk = QString(101, QChar(0x6B3E)); // 303 bytes in UTF-8
    for (const QString& name : {QStringLiteral("../x"), QStringLiteral("a/b"), QStringLiteral(".."),
                                QStringLiteral("."), QString(), nul, QStringLiteral("a\\b"), longCjk}) {
        EXPECT_FALSE(TLocalNames::IsPlainFileName(name)) << name.toStdString();
        EXPECT_FALSE(TLocalNames::PathInFolder(QStringLiteral("/tmp/f"), name).ok());
    }
    // Eighty such characters plus ".prj" come to 244 UTF-8 bytes and pass, so the length limit
    // counts bytes and falls somewhere between 244 and 303.
    EXPECT_TRUE(TLocalNames::IsPlainFileName(QString(80, QChar(0x6B3E)) + QStringLiteral(".prj")));
    // A trailing slash on the folder does not double the separator.
    EXPECT_EQ(*TLocalNames::PathInFolder(QStringLiteral("/tmp/f/"), QStringLiteral("款式.prj")),
              QStringLiteral("/tmp/f/款式.prj"));
}

TEST(LocalNames, PrivateFolderAndFiles)
{
    QTemporaryDir dir;
    // Neither level exists yet, so EnsurePrivateFolder has to create the parent folder as well.
    const QString folder = dir.filePath(QStringLiteral("TempFolder/EditingFiles"));
    ASSERT_TRUE(TLocalNames::EnsurePrivateFolder(folder).ok());
    const QFileDevice::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                            | QFile::WriteOther | QFile::ExeOther;
    EXPECT_FALSE(QFileInfo(folder).permissions() & others);
    EXPECT_TRUE(QFileInfo(folder).permissions().testFlags(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    const QString file = folder + QStringLiteral("/view.txt");
    // Passing true leaves the file without owner write permission.
    ASSERT_TRUE(TLocalNames::WritePrivateFile(file, "one", true).ok());
    EXPECT_FALSE(QFileInfo(file).permissions().testFlag(QFile::WriteOwner));
    // A second view replaces the read-only copy.
    ASSERT_TRUE(TLocalNames::WritePrivateFile(file, "two", false).ok());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("two"));
    EXPECT_FALSE(QFileInfo(file).permissions().testFlag(QFile::ReadOther));
}
