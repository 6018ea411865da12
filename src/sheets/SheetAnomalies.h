#pragma once

#include "base/Result.h"
#include "db/OperationLogWriter.h"
#include "db/TDbContext.h"

#include <QDateTime>
#include <QList>
#include <optional>

// The anomaly kinds of the operation log; their names (etCAD …) are what the log stores.
using TExceptionType = TExceptionKind;

// Whose notes are listed.
enum class TAnomalyRecordMode
{
    File = 0,  // a stored file's notes and those of the record it belongs to
    Sheet = 1, // a process sheet's notes and those of its stored files
};

// One anomaly note of the operation log.
struct TAnomalyRecord
{
    int SerialNo = 0;
    QString Operator;
    QString Desc;
    std::optional<TExceptionType> Type;
    QString Maker;
    QDateTime MakeDate;
};

// The anomaly notes (异样) of sheets and files.
class SheetAnomalies
{
public:
    explicit SheetAnomalies(TDbContext db) : FDb(std::move(db)) {}

    // The kind whose stored name is `name`, if any.
    static std::optional<TExceptionType> TypeOf(const QString& name);
    // Whether a note may be stored: its trimmed text is not empty.
    static bool IsNoteAcceptable(const QString& note) { return !note.trimmed().isEmpty(); }

    // Stores a note on a record: the kind's ordinal as serial number, its name as type.
    [[nodiscard]] Status Add(const QString& recordMid, TExceptionType type, const QString& note) const;
    // The notes of `recordMid` by `mode`, ordered by serial number and time.
    [[nodiscard]] Result<QList<TAnomalyRecord>> Records(const QString& recordMid, TAnomalyRecordMode mode) const;

private:
    TDbContext FDb;
};
