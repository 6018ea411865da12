/*
 * Tests the file-name and file-state helpers of the attachments. PlainName reduces a stored name
 * to its last path part, falling back to the key. LoadedName puts the key before the extension.
 * StoredFileName, FileExtension and SizeInKb prepare an upload. IsInUse detects an office lock
 * file or another process holding the file open.
 */
#include "support/WaitFor.h"

#include "base/AppPaths.h"
#include "sheets/AttachmentFiles.h"
#include "sheets/AttachmentStore.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
const QString Key = QStringLiteral("{K1}");
} // namespace

TEST(AttachmentFilesTest, stored_names_become_plain_names_inside_their_folder)
{
    struct Case
    {
        const char* stored;
        const char* plain;
    };
    // Both separators are honoured. A name with no usable last part, such as "..", the empty name
    // or one ending in a slash, becomes the key.
    const Case cases[] = {
        {"../x", "x"},  {"..\\..\\x.doc", "x.doc"},     {"/etc/passwd", "passwd"}, {"..", "{K1}"}, {"", "{K1}"},
        {"a/", "{K1}"}, {"报价单.xlsx", "报价单.xlsx"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AttachmentFiles::PlainName(QString::fromUtf8(c.stored), Key), QString::fromUtf8(c.plain)) << c.stored;
}

TEST(AttachmentFilesTest, an_opened_attachment_carries_its_key_before_the_extension)
{
    struct Case
    {
        const char* fileName;
        const char* fileType;
        const char* loaded;
    };
    // The name's own extension, in its own case, is kept when it matches the type. A name without
    // it gets the stored type after a "${K1}$" marker, and an empty type falls back to the name's
    // extension.
    const Case cases[] = {
        {"说明.pdf", ".pdf", "说明『{K1}』.pdf"},
        {"说明.PDF", ".pdf", "说明『{K1}』.PDF"},
        // A name cut at 50 characters lost its extension: the stored type restores it.
        {"a-long-name-cut-before-its-ext", ".docx", "a-long-name-cut-before-its-ext${K1}$『{K1}』.docx"},
        {"x.txt", "", "x『{K1}』.txt"},
        {"../../x.txt", ".txt", "x『{K1}』.txt"},
        // A type that names another folder is ignored.
        {"x.txt", "/../../y", "x『{K1}』.txt"},
    };
    for (const Case& c : cases) {
        const Result<QString> name =
            AttachmentFiles::LoadedName(QString::fromUtf8(c.fileName), QString::fromUtf8(c.fileType), Key);
        ASSERT_TRUE(name.ok()) << c.fileName;
        EXPECT_EQ(name.value(), QString::fromUtf8(c.loaded)) << c.fileName;
    }
    // Opened copies all go to the TempLoadedAccessory path of the installation.
    EXPECT_EQ(AttachmentFiles::LoadedFolder(), AppPaths::path(QStringLiteral("TempLoadedAccessory")));
}

TEST(AttachmentFilesTest, stored_names_keep_fifty_characters_and_the_full_extension)
{
    const QString sixty = QString(56, QLatin1Char('n')) + QStringLiteral(".pdf");
    ASSERT_EQ(sixty.size(), 60);
    // 60 characters keep their first 50 with no extension, which FileExtension returns separately.
    EXPECT_EQ(AttachmentStore::StoredFileName(sixty), QString(50, QLatin1Char('n')));
    EXPECT_EQ(AttachmentStore::FileExtension(sixty), QStringLiteral(".pdf"));
    // A character outside the basic plane is never cut in two.
    const QString wide = QString(49, QLatin1Char('n')) + QString::fromUtf8("😀") + QStringLiteral(".txt");
    EXPECT_EQ(AttachmentStore::StoredFileName(wide), QString(49, QLatin1Char('n')));
    // Sizes round up: 20481 bytes is 21 KB, while exactly 20480 bytes is 20.
    EXPECT_EQ(AttachmentStore::SizeInKb(20480), 20);
    EXPECT_EQ(AttachmentStore::SizeInKb(20481), 21);
    EXPECT_EQ(AttachmentStore::SizeInKb(0), 0);
}

TEST(AttachmentFilesTest, a_file_is_in_use_while_an_office_lock_or_another_process_holds_it)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("说明『{K1}』.docx"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_FALSE(AttachmentFiles::IsInUse(path));

    // The office lock name is ".~lock." plus the file name plus "#", in the same folder.
    QFile lock(dir.filePath(QStringLiteral(".~lock.说明『{K1}』.docx#")));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.close();
    EXPECT_TRUE(AttachmentFiles::IsInUse(path));
    ASSERT_TRUE(lock.remove());
    EXPECT_FALSE(AttachmentFiles::IsInUse(path));

    // A program that keeps the file open until its input ends.
    QProcess holder;
    // The shell keeps the file open on descriptor 3 while cat waits for input. waitFor polls
    // because opening happens after the start.
    holder.start(QStringLiteral("sh"),
                 {QStringLiteral("-c"), QStringLiteral("exec 3<\"$1\"; cat >/dev/null"), QStringLiteral("sh"), path});
    ASSERT_TRUE(holder.waitForStarted());
    EXPECT_TRUE(waitFor([&] { return AttachmentFiles::IsInUse(path); }));
    // Ending its input lets cat exit, the shell closes the file, and the file is free again.
    holder.closeWriteChannel();
    ASSERT_TRUE(holder.waitForFinished());
    EXPECT_FALSE(AttachmentFiles::IsInUse(path));
}
