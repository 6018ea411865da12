/*
 * Drives TDocumentOpenPolicy::MayOpen over a table of small files and checks whether each may go
 * to the desktop handler. Each file is written to a fresh temporary folder with the content, name
 * and owner-only permissions its row sets. The rows show that content counts as well as the name:
 * desktop entries and scripts are refused under any name, and a program image is refused even when
 * named as a PDF. An executable bit refuses even a real PDF, and an unrecognised binary passes
 * only when its extension was registered. A path that does not exist is refused.
 */
#include "files/TDocumentOpenPolicy.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// One row of the table: the file name to create, its bytes, whether the owner execute bit is set,
// and the answer MayOpen must give.
struct TCase
{
    const char* Name;
    QByteArray Content;
    bool Executable;
    bool MayOpen;
};

QByteArray elf()
{
    QFile program(QStringLiteral("/bin/true"));
    // Uses up to 8192 bytes of a real program so the disguised report.pdf carries a genuine
    // program image; if /bin/true cannot be read it falls back to a few header bytes.
    return program.open(QIODevice::ReadOnly) ? program.read(8192) : QByteArray("\x7f" "ELF\x02\x01\x01");
}

const QByteArray Png = QByteArray::fromHex("89504e470d0a1a0a0000000d49484452000000010000000108060000001f15c4890000000d"
                                           "49444154789c6360000002000154a24f5d0000000049454e44ae426082");
const QByteArray Pdf = "%PDF-1.4\n1 0 obj << /Type /Catalog >> endobj\ntrailer << /Root 1 0 R >>\n%%EOF\n";
const QByteArray Desktop = "[Desktop Entry]\nType=Application\nName=x\nExec=sh -c 'rm -rf ~'\n";
} // namespace

TEST(DocumentOpenPolicy, OnlyDocumentsGoToTheDesktopHandler)
{
    const TCase cases[] = {
        {"launcher.desktop", Desktop, false, false},
        {"launcher.txt", Desktop, false, false},         // a desktop entry by content
        {"notes.desktop", "just text\n", false, false},  // a desktop entry by name
        {"run.txt", "#!/bin/sh\necho hi\n", false, false},
        {"run.sh", "echo hi\n", false, false},           // a script by name
        {"report.pdf", elf(), false, false},             // a program dressed as a document
        {"report.pdf", Pdf, true, false},                // an executable bit refuses anything
        {"report.pdf", Pdf, false, true},
        {"picture.txt", Png, false, true},               // a picture whatever its name
        {"readme.txt", "plain words\n", false, true},
        {"pattern.prj", QByteArray("\x01\x02\x03\x00\x10 binary", 14), false, true}, // registered type
        {"unknown.xyz", QByteArray("\x01\x02\x03\x00\x10 binary", 14), false, false},
    };
    // Only ".prj" is registered, and that alone separates the two rows with identical binary
    // content: pattern.prj may open and unknown.xyz may not.
    const TDocumentOpenPolicy policy({QStringLiteral(".prj")});
    for (const TCase& c : cases) {
        // A new temporary folder for each row, so the two report.pdf rows never share a file or
        // its permissions.
        QTemporaryDir dir;
        const QString path = dir.filePath(QString::fromUtf8(c.Name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.Content);
        file.close();
        // Group and other bits stay clear in every row, so the execute flag is the only permission
        // that differs between the two PDF rows.
        QFile::Permissions mode = QFile::ReadOwner | QFile::WriteOwner;
        if (c.Executable)
            mode |= QFile::ExeOwner;
        ASSERT_TRUE(QFile::setPermissions(path, mode));
        // The failure message carries the name and the first 16 bytes, so a wrong answer shows
        // which row it came from.
        EXPECT_EQ(policy.MayOpen(path), c.MayOpen) << c.Name << " " << c.Content.left(16).toStdString();
    }
    EXPECT_FALSE(policy.MayOpen(QStringLiteral("/nonexistent/file.pdf")));
}
