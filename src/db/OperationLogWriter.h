#pragma once

#include "base/Result.h"
#include "db/TDbContext.h"

#include <QString>

// Exception kinds of the operation log, numbered in this order.
enum class TExceptionKind
{
    etCAD,
    etGrading,
    etMat,
    etCloth,
    etSize,
    etProcess,
    etTemplate
};

// Writes entries of the operation and state log OperationLogFile on the context's data
// connection, stamped with the context's user and the server's time.
class OperationLogWriter
{
public:
    explicit OperationLogWriter(TDbContext context);

    static QString KindName(TExceptionKind kind);

    // A state column of a record was set from a state menu.
    [[nodiscard]] Status WriteState(const QString& recordMid, const QString& stateColumn, int newValue) const;
    // An exception was recorded on a record, with the user's note.
    [[nodiscard]] Status WriteException(const QString& recordMid, TExceptionKind kind, const QString& note) const;
    // A file was output-printed or sent to the plotter; `progressVersion` is its cSort.
    [[nodiscard]] Status WriteOutputPrint(const QString& fileMid, const QString& progressVersion) const;
    // A stored file was deleted; the entry belongs to the file's owner.
    [[nodiscard]] Status WriteDeleteFile(const QString& ownerMid, const QString& description) const;
    // A process sheet was deleted.
    [[nodiscard]] Status WriteDeleteTemplate(const QString& sheetMid, const QString& description) const;
    // The style number of a process sheet was changed.
    [[nodiscard]] Status WriteModifyStyleNo(const QString& sheetMid, const QString& description) const;

private:
    [[nodiscard]] Status write(const QString& lid, const QVariant& serialNo, const QString& type,
                               const QString& description, const QString& sort) const;

    TDbContext FDb;
};
