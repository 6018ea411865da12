#pragma once

#include "base/Result.h"

#include <QString>

class SqlExecutor;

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

// Writes entries of the operation and state log OperationLogFile, stamped with the user
// and the server's time.
class OperationLogWriter
{
public:
    OperationLogWriter(const SqlExecutor& executor, QString userCode);

    static QString KindName(TExceptionKind kind);

    // A state column of a record was set from a state menu.
    Status WriteState(const QString& recordMid, const QString& stateColumn, int newValue) const;
    // An exception was recorded on a record, with the user's note.
    Status WriteException(const QString& recordMid, TExceptionKind kind, const QString& note) const;
    // A file was output-printed or sent to the plotter; `progressVersion` is its cSort.
    Status WriteOutputPrint(const QString& fileMid, const QString& progressVersion) const;
    // A stored file was deleted; the entry belongs to the file's owner.
    Status WriteDeleteFile(const QString& ownerMid, const QString& description) const;
    // A process sheet was deleted.
    Status WriteDeleteTemplate(const QString& sheetMid, const QString& description) const;
    // The style number of a process sheet was changed.
    Status WriteModifyStyleNo(const QString& sheetMid, const QString& description) const;

private:
    Status write(const QString& lid, const QVariant& serialNo, const QString& type, const QString& description,
                 const QString& sort) const;

    const SqlExecutor& FSql;
    QString FUserCode;
};
