#pragma once

#include "base/Result.h"
#include "db/SqlExecutor.h"

#include <QList>
#include <QPair>
#include <QString>

// What the sheet viewer shows of a process sheet: a few of its fields and its sizes.
struct TSheetSummary
{
    QList<QPair<QString, QString>> Fields; // column -> value, in display order
    QStringList Sizes;

    static QStringList Columns();
    [[nodiscard]] static Result<TSheetSummary> Read(const SqlExecutor& data, const QString& sheetMid);
};
