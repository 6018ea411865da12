#pragma once

#include "base/Result.h"
#include "db/TDbContext.h"

#include <QDateTime>
#include <QString>

// Kinds of file action in the file movement log.
enum class TFileMoveType
{
    View = 3,
    Edit = 4,
    AuditLock = 7,
    UnAudit = 8
};

// One file action for the movement log TorvaneLogManager.
struct FileMoveEntry
{
    QString FileMid;
    QString FileName;
    TFileMoveType MoveType = TFileMoveType::View;
    QString ActionText;  // e.g. "编辑文件"
    QString Owner;       // the user the file belongs to (its maker)
    QDateTime StartTime; // a local file's creation time; invalid: the server's time
    QDateTime EndTime;   // a local file's last-write time; invalid: the server's time
};

// Appends entries to the file movement log as the context's user; the program never reads
// it back.
class FileMoveLogWriter
{
public:
    FileMoveLogWriter(TDbContext context, QString programName);
    [[nodiscard]] Status Write(const FileMoveEntry& entry) const;

private:
    TDbContext FDb;
    QString FProgramName;
};
