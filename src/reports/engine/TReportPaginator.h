#pragma once

#include "reports/engine/TPreparedReport.h"

#include <QList>
#include <QString>
#include <utility>
#include <vector>

class TBandLayout;
class TReportBand;
struct TAggregate;
struct TCompiledReport;
struct TPageLayout;

// Puts band instances onto pages: the report title, page and column headers
// and repeated headers at the top, the page footer at the bottom margin. A
// band that does not fit moves to a new page, or continues there between the
// rows of its sub-reports. Keeps the totals of the aggregates (restarted after
// the band that shows them is printed, unless running), the page number, and
// fills in the page count once the last page is known.
class TReportPaginator
{
public:
    // Stands for the page count in texts until the last page is known.
    static const QString TotalPagesMarker;

    TReportPaginator(TCompiledReport& compiled, TBandLayout& bands);

    // Lays out every page of the compiled template.
    TPreparedReport run(const QString& title);

    // The number of the page being filled (PAGE).
    int pageNumber() const;

    // Prints a band at the current position, moving to a new page first when
    // it does not fit (unless the page has nothing else yet); the band counts
    // towards the totals of the page it lands on.
    void printBand(const TReportBand* band);
    // Finishes the page and starts the next one (not inside a sub-report,
    // which is laid out in one piece and split with its band).
    void newPage();
    // Whether `height` fits below the current position.
    bool fits(double height) const;
    bool pageHasBody() const;
    // The room between the repeated headers and the page footer.
    double bodyHeight() const;
    // A header printed again at the top of each new page until stopRepeating().
    void repeatOnNewPage(const TReportBand* band);
    void stopRepeating(const TReportBand* band);

    // Runs the bands of a sub-report onto a scratch page without a bottom and
    // returns them; the outer page's position and repeated bands stay.
    QList<TPreparedBand> layOutInline(const TPageLayout& inner);

private:
    void printPage(const TPageLayout& layout);
    void printBody(const TPageLayout& layout);
    void startPage(bool first);
    void emitFixed(const TReportBand* band);
    void finishPage();
    double pageBottom() const;
    void place(TPreparedBand band);
    // Places a band, continuing it on new pages at its break points for as
    // long as it does not fit; a piece taller than a page is placed whole.
    void placeSplitting(TPreparedBand band, QList<double> breaks);
    void resolveTotalPages();

    void accumulate(const TReportBand& band);
    std::vector<std::pair<size_t, TAggregate>> snapshot(const TReportBand& band) const;
    void resetPlacedIn(const TReportBand& band);

    TCompiledReport& FCompiled;
    TBandLayout& FBands;
    TPreparedReport FResult;
    const TPageLayout* FLayout = nullptr;
    double FY = 0;
    double FBodyTop = 0;
    double FBodyBottom = 0;
    int FNesting = 0; // sub-reports being laid out
    QList<const TReportBand*> FRepeatBands;
    QList<std::pair<int, int>> FMarkedItems; // page, band index; items with the page-count marker
};
