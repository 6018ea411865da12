#pragma once

#include "base/Result.h"
#include "db/TDbContext.h"
#include "sheets/SubTableRows.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// Whose attachments a list shows: a process sheet ("cfTemplate") or a pattern file ("cfPlate").
enum class TAttachmentOwner
{
    Template,
    Plate
};

// One stored attachment with its content.
struct TAttachmentContent
{
    QString Mid;
    QString FileName;
    QString FileType;
    QByteArray Files;
};

// The attachments of a record: rows of KmFileStorage in the picture database whose LID is
// the record's key. Lists never read the content; a file is stored with its content in one
// statement, so no row without content is ever seen.
class AttachmentStore
{
public:
    explicit AttachmentStore(TDbContext db);

    // The columns a list shows (all but the content).
    static const QStringList& ListColumns();
    // Width of FileName and FileType.
    static constexpr int MaxNameLength = 50;
    // The first 50 characters of a file name (a character is never split).
    static QString StoredFileName(const QString& fileName);
    // The extension with its dot (".pdf"), empty without one.
    static QString FileExtension(const QString& fileName);
    // A size in whole KB, rounded up, as the upload limit is checked.
    static qint64 SizeInKb(qint64 bytes);

    [[nodiscard]] Result<QList<TSubTableRow>> List(const QString& ownerMid) const;
    // Stores a file under `ownerMid` (name cut to 50 characters, the full extension as
    // type, the size in KB, the user, the server's time); the new key. An extension longer
    // than the type column is refused.
    [[nodiscard]] Result<QString> Upload(const QString& ownerMid, const QString& fileName,
                                         const QByteArray& content) const;
    // The attachment with its content; none when it is gone.
    [[nodiscard]] Result<std::optional<TAttachmentContent>> Content(const QString& mid) const;
    // cMaker of the owning record (empty when unset); none when the record is gone.
    [[nodiscard]] Result<std::optional<QString>> OwnerMaker(TAttachmentOwner owner, const QString& ownerMid) const;
    [[nodiscard]] Status Delete(const QString& mid) const;
    // Sets the remark; fails with TDbError::NotFound when the row is gone.
    [[nodiscard]] Status SetMemo(const QString& mid, const QString& memo) const;
    // The user's latest distinct remarks on attachments he uploaded, newest first.
    [[nodiscard]] Result<QStringList> RecentMemos(int count = 10) const;

private:
    QString Table() const;

    TDbContext FDb;
};
