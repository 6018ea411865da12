#pragma once

#include "base/Result.h"
#include "db/TDbContext.h"

#include <QStringList>
#include <optional>

// A stored file as the progress-version and backup commands read it.
struct TStoredFile
{
    QString Mid;
    QString FileName;
    QString Maker;
    QString AuditMan;
    QString Sort; // the progress version
    int SerialNo = 0;

    bool IsAudited() const { return !AuditMan.isEmpty(); }
};

// Progress versions and backups of a stored file (NAD_File). Each write runs in one
// transaction that reads the file again with a lock and refuses (TListError) what its
// dialog checked when that no longer holds.
class TFileVersions
{
public:
    explicit TFileVersions(TDbContext db) : FDb(std::move(db)) {}

    [[nodiscard]] Result<std::optional<TStoredFile>> Read(const QString& mid) const;
    // Whether a "Modify" copy holds the file's serial `serialNo` already.
    [[nodiscard]] Result<bool> HasBackup(const QString& mid, int serialNo) const;
    // The progress versions the file may take: the names below "样板分类" (where "基本版"
    // is made when missing) or, for design files, "设计进度", without the file's own and
    // those its "Version" copies took.
    [[nodiscard]] Result<QStringList> Choices(const TStoredFile& file, bool design) const;
    // The file takes `version`: a "Version" copy of its former version with `note` first
    // (when it had one), then the new version and a movement-log entry. The current
    // version changes nothing.
    [[nodiscard]] Status SetVersion(const QString& mid, const QString& version, const QString& note) const;
    // A "Modify" copy of the current content under a new serial, with `note`.
    [[nodiscard]] Status Backup(const QString& mid, const QString& note) const;

private:
    // The file, locked for the transaction; a refusal when it is gone or audited.
    Result<TStoredFile> lockForWrite(const QString& mid) const;

    TDbContext FDb;
};
