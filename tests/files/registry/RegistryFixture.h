/*
 * Base fixture for the registry tests: on the suite's schema it deletes FilePathExt rows whose
 * iType is NULL, 0, 3 or 4 before each case and offers helpers to add type rows and enablement
 * rows, to count a user's enablements and to make JPEG icon bytes.
 */
#pragma once

#include "support/SchemaFixture.h"

#include <QBuffer>
#include <QImage>

// File-type rows of FilePathExt on the suite's schema, emptied for every case.
class RegistryFixture : public SchemaFixture
{
protected:
    void SetUp() override
    {
        SchemaFixture::SetUp();
        // IFNULL maps a NULL iType to 0, so rows without a type are removed too.
        Exec(QStringLiteral("DELETE FROM FilePathExt WHERE IFNULL(iType, 0) IN (0, 3, 4)"));
    }

    // A type row; `iType` null stands for the rows older programs made.
    void InsertType(const QString& mid, const QString& name, const QString& category, bool icon = false,
                    const QVariant& iType = 0)
    {
        // cMemo is the name plus " files", bCheck and bType start at 0, and iIcon is either a JPEG
        // or NULL.
        Exec(QStringLiteral("INSERT INTO FilePathExt (MID, iType, cName, cFileType, cMemo, iIcon, bCheck, bType) "
                            "VALUES (?, ?, ?, ?, ?, ?, 0, 0)"),
             {mid, iType, name, category, name + QStringLiteral(" files"), icon ? QVariant(Jpeg()) : QVariant()});
    }

    void Enable(const QString& mid, const QString& user)
    {
        // The row gets a fresh UUID as MID and the type's MID in LID, so calling this twice leaves
        // two rows.
        Exec(QStringLiteral("INSERT INTO FilePathExt (MID, LID, iType, cLogUser) VALUES (UUID(), ?, 4, ?)"),
             {mid, user});
    }

    int Enablements(const QString& user) const
    {
        return Scalar(QStringLiteral("SELECT COUNT(*) FROM FilePathExt WHERE iType = 4 AND cLogUser = ?"), {user})
            .toInt();
    }

    // The fill colour lets a test tell stored icons apart; the bytes are encoded in memory, not on
    // disk.
    static QByteArray Jpeg(QColor color = Qt::darkCyan)
    {
        QImage image(32, 32, QImage::Format_RGB32);
        image.fill(color);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPG");
        return bytes;
    }
};
