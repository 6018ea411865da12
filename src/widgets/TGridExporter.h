#pragma once

#include "base/Result.h"
#include "widgets/TGridColumn.h"

#include <QList>
#include <QString>

class QAbstractItemModel;

// Writes what a grid shows to an .xlsx workbook: the given columns in the
// given order, every row of `model` in its order, captions (and band
// captions) on top; numbers, dates and check marks keep their type.
namespace TGridExporter {
struct TExportColumn
{
    int Column = 0;
    QString Caption;
    TColumnKind Kind = TColumnKind::Text;
    int Decimals = 2;
    int BandTag = -1;
};

Status exportToXlsx(const QAbstractItemModel& model, const QList<TExportColumn>& columns, const QList<TGridBand>& bands,
                    const QString& path);
} // namespace TGridExporter
