#pragma once

#include "reports/engine/TCompiledReport.h"
#include "reports/engine/TExpression.h"
#include "reports/engine/TPreparedReport.h"

#include <QDateTime>
#include <QHash>
#include <QImage>

class TReportPaginator;

// Lays out band instances for the current dataset rows: evaluates memo texts
// and pictures, stretches memos to their text and to their band, and puts the
// rows of a sub-report into its box. Walks a data band row by row with its
// headers, group bands (printed when a group condition changes), detail bands
// and footers, keeping a master row with its details when it should; the
// paginator puts what it prints onto pages. Answers the expressions' fields,
// variables and aggregates while it does.
class TBandLayout : public TExpressionContext
{
public:
    TBandLayout(TCompiledReport& compiled, QDateTime now);

    // Where the bands go; set before the first band is printed.
    void setPaginator(TReportPaginator& paginator) { FPages = &paginator; }

    // Evaluates a band's objects for the current rows; item geometry is
    // relative to the band's top-left corner. `breaks` receives where the band
    // may be split across pages (between the rows of its sub-reports).
    TPreparedBand layoutBand(const TReportBand& band, QList<double>* breaks = nullptr);
    // Prints a data band with the bands that belong to it, for each of its rows.
    void printChain(const TDataChain& chain);

    // TExpressionContext
    QVariant fieldValue(const TExprNode& field) override;
    QVariant variable(const QString& name) override;
    QVariant aggregateValue(const TExprNode& node) override;

private:
    QString evaluateText(const TCompiledMemo& memo, const QString& format, QVariant* sole);
    QImage loadImage(const QString& path);
    QImage pictureOf(const TReportPicture& picture);
    // Adds the items of a sub-report's rows at the box's position; returns the
    // bottom of its content relative to the outer band.
    double layoutSubreport(const TReportSubreport& subreport, QList<TPreparedItem>& items, QList<double>* breaks);
    // The height a band would take now, without touching totals.
    double measure(const TReportBand* band);
    double measureDetails(const TDataChain& chain);

    QList<int> rowsOf(const TReportBand* band);
    void setRow(const TReportBand* band, int row);
    void printDetail(const TDataChain::Detail& detail);
    void printGroupFooters(const TDataChain& chain, int from);

    TCompiledReport& FCompiled;
    QDateTime FNow;
    TReportPaginator* FPages = nullptr;
    QHash<QString, QImage> FImageCache;
    int FLine = 0; // LINE: the row number in the data band being printed
};
