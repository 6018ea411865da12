/*
 * A gtest fixture for the file store tests. SetUp clears every history copy and acts as u1.
 * AddFile inserts a Pattern file at serial 0 with optional extra SET clauses, and the other
 * helpers read contents, serials and copy counts back by MID. Contents and ExpectSerialRules check
 * properties that must hold across changes and restores. RecordingOpener implements
 * IStoredFileOpener by recording the paths and MIDs it is asked to open.
 */
#pragma once

#include "support/SchemaFixture.h"

#include "files/IStoredFileOpener.h"

#include <QCryptographicHash>
#include <QSqlRecord>
#include <QStringList>
#include <map>

// Stored files and their history on a pooled schema, with a few readings of the tables.
class StoreFixture : public SchemaFixture
{
protected:
    void SetUp() override
    {
        SchemaFixture::SetUp();
        // Copies left by an earlier test on the pooled schema would otherwise change Copies and
        // Contents.
        Exec(QStringLiteral("DELETE FROM NAD_File_Slave"));
        Dm->SetUserCode(QStringLiteral("u1"));
    }

    // extra is raw SQL appended after SET, and its values bind before the MID. For example,
    // "cAuditMan = ?" with {"boss"} binds {"boss", mid}.
    void AddFile(const QString& mid, const QByteArray& content, const QString& maker = QStringLiteral("u1"),
                 const QString& extra = QString(), const QVariantList& extraValues = {})
    {
        Exec(QStringLiteral("INSERT INTO NAD_File (MID, LID, cFileName, cFileExt, cType, iFile, SerialNo, cMaker, "
                            "cModifyMan, cFileType_, tMakeDate) VALUES (?, 'sheet-1', ?, '.prj', 'Outer', ?, 0, ?, ?, "
                            "'Pattern', NOW())"),
             {mid, mid + QStringLiteral(".prj"), content, maker, maker});
        if (!extra.isEmpty())
            Exec(QStringLiteral("UPDATE NAD_File SET ") + extra + QStringLiteral(" WHERE MID = ?"),
                 extraValues + QVariantList{mid});
    }
    // A missing row or NULL content both read as an empty QByteArray.
    QByteArray Current(const QString& mid) const
    {
        return Scalar(QStringLiteral("SELECT iFile FROM NAD_File WHERE MID = ?"), {mid}).toByteArray();
    }
    QByteArray Copy(const QString& mid, int serial) const
    {
        return Scalar(QStringLiteral("SELECT iFile FROM NAD_File_Slave WHERE MID = ? AND SerialNo = ?"), {mid, serial})
            .toByteArray();
    }
    int Serial(const QString& mid) const
    {
        return Scalar(QStringLiteral("SELECT SerialNo FROM NAD_File WHERE MID = ?"), {mid}).toInt();
    }
    int Copies(const QString& mid) const
    {
        return Scalar(QStringLiteral("SELECT COUNT(*) FROM NAD_File_Slave WHERE MID = ?"), {mid}).toInt();
    }
    // SHA-256 of every content the file and its copies hold, with how often each occurs.
    std::map<QByteArray, int> Contents(const QString& mid) const
    {
        // Keys are hex SHA-256 digests, so contents compare without holding the blobs. A file and
        // one copy with the same content give a single key with count 2.
        std::map<QByteArray, int> sums;
        const auto add = [&](const QString& sql) {
            const Result<QList<QSqlRecord>> rows = Sql().select(sql, {mid});
            for (const QSqlRecord& r : rows.value())
                ++sums[QCryptographicHash::hash(r.value(0).toByteArray(), QCryptographicHash::Sha256).toHex()];
        };
        add(QStringLiteral("SELECT iFile FROM NAD_File WHERE MID = ?"));
        add(QStringLiteral("SELECT iFile FROM NAD_File_Slave WHERE MID = ?"));
        return sums;
    }
    // The serial rules: the file is above every copy but one that holds its current content.
    void ExpectSerialRules(const QString& mid) const
    {
        const int serial = Serial(mid);
        const Result<QList<QSqlRecord>> rows =
            Sql().select(QStringLiteral("SELECT SerialNo, iFile FROM NAD_File_Slave WHERE MID = ?"), {mid});
        for (const QSqlRecord& r : rows.value()) {
            const int copy = r.value(0).toInt();
            EXPECT_LE(copy, serial) << "copy " << copy;
            // A copy may share the file's serial only while it holds exactly the file's content.
            if (copy == serial) {
                EXPECT_EQ(r.value(1).toByteArray(), Current(mid)) << "copy " << copy << " shares the serial";
            }
        }
    }
};

// Records what would be shown instead of starting programs.
class RecordingOpener : public IStoredFileOpener
{
public:
    // Both methods report success without opening anything.
    Status OpenDocument(const QString& path) override
    {
        Documents << path;
        return {};
    }
    Status ViewInOrlan(const QString& fileMid) override
    {
        Orlan << fileMid;
        return {};
    }
    QStringList Documents;
    QStringList Orlan;
};
