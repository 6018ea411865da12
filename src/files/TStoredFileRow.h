#pragma once

#include "base/Result.h"

#include <QDateTime>
#include <QString>
#include <optional>

class SqlExecutor;
struct TRights;

// The columns of a stored file the edit command decides on.
struct TStoredFileRow
{
    QString Mid;
    QString OwnerMid; // LID
    QString Role;     // cFileType: the drawing kind of a drawing
    QString Category; // cFileType_: "Pattern", "Layout", ...
    QString Extension;
    QString FileName;
    QString AuditMan;
    QString Maker;
    QString ModifyMan;
    QDateTime ModifyDate;
    bool Issued = false;
    QString OrlanLabel; // NULL reads as empty

    // Reads the row; nothing when it is gone.
    [[nodiscard]] static Result<std::optional<TStoredFileRow>> Read(const SqlExecutor& data, const QString& mid);
};

// Who edits, and how.
struct TEditActor
{
    QString UserCode;
    QString UserName;
    qint64 UserRight = 0;
    bool DesignMode = false;
};

// The outcome of the edit checks: a refusal to show, or a go-ahead with a note to show
// first (empty when none).
struct TEditVerdict
{
    bool Allowed = false;
    QString Text;
};

// The edit checks in their order: locked, released style (design mode), someone else's
// file without the right to edit it (bit 5, bit 22 in design mode), then, for one's own
// file changed last by somebody else, the note naming who and when.
TEditVerdict CheckEdit(const TStoredFileRow& row, const TEditActor& actor);

// The Orlan "Edit" arguments: "<MID>,LBL<template flag for .enc><last label character>".
QString OrlanEditArguments(const TStoredFileRow& row, bool asTemplate);
