#pragma once

#include "reports/engine/TExpression.h"
#include "reports/engine/TPreparedReport.h"
#include "reports/engine/TTextTemplate.h"

#include <QFontMetricsF>
#include <QHash>
#include <QList>
#include <memory>
#include <vector>

class TReportBand;
class TReportDataset;
class TReportMemo;
class TReportPage;
class TReportPicture;
class TReportSubreport;

// A data band with the bands that belong to it (see TReportBand).
struct TDataChain
{
    struct Detail
    {
        QList<const TReportBand*> headers;
        const TReportBand* band = nullptr;
        QList<const TReportBand*> footers;
    };
    QList<const TReportBand*> headers;
    QList<const TReportBand*> groupHeaders; // outer to inner
    const TReportBand* master = nullptr;
    QList<Detail> details;
    QList<const TReportBand*> groupFooters; // inner to outer, as designed
    QList<const TReportBand*> footers;
};

// The visible bands of a page (or of a sub-report) by their role.
struct TPageLayout
{
    const TReportPage* page = nullptr;
    const TReportBand* title = nullptr;
    const TReportBand* pageHeader = nullptr;
    const TReportBand* columnHeader = nullptr;
    const TReportBand* summary = nullptr;
    const TReportBand* pageFooter = nullptr;
    QList<TDataChain> chains;
};

struct TCompiledMemo
{
    TTextTemplate text;
    std::shared_ptr<TItemStyle> style;
    // Only for memos that stretch to their text.
    std::shared_ptr<QFontMetricsF> metrics;
};

// An aggregate of the template with its running state.
struct TAggregate
{
    const TExprNode* node = nullptr;
    const TReportBand* target = nullptr;    // the data band it runs over
    const TReportBand* placement = nullptr; // the band that shows it
    double sum = 0;
    int count = 0;
    QVariant min;
    QVariant max;

    void reset()
    {
        sum = 0;
        count = 0;
        min = max = QVariant();
    }
};

// A registered dataset and the row the layout is at.
struct TDatasetCursor
{
    std::shared_ptr<TReportDataset> dataset;
    int row = 0;
};

// A checked template ready for one layout run: its bands by role, compiled
// texts and expressions bound to dataset cursors and aggregates. The cursors'
// rows and the aggregates' totals change while the run goes on.
struct TCompiledReport
{
    QList<TPageLayout> pages;
    QHash<const TReportMemo*, TCompiledMemo> memos;
    QHash<const TReportPicture*, TExpression> pictureFields;
    QHash<const TReportBand*, TExpression> filters;
    QHash<const TReportBand*, TExpression> conditions;
    QHash<const TReportBand*, int> bandCursor;
    std::vector<TDatasetCursor> cursors;
    std::vector<std::pair<int, int>> fieldBindings; // cursor, column; by the field node's slot
    std::vector<TAggregate> aggregates;             // by the aggregate node's slot
    // Held by pointer: compiling a sub-report may add the layouts of its own sub-reports.
    QHash<const TReportSubreport*, std::shared_ptr<TPageLayout>> subreports;
};
