/*
 * Places laid-out band instances onto prepared pages. run goes through each page layout in turn:
 * it starts a page with title, page header, column header and repeated bands, prints the data
 * chains and the summary through TBandLayout, then prints the page footer. printBand keeps running
 * aggregates per band. A band that does not fit moves to a new page with its totals rolled back,
 * and tall bands are split at the break offsets the layout reports. Sub-reports are laid out on a
 * scratch page of unlimited height. Total-page markers are remembered where they are placed and
 * filled in with the final page count.
 */
#include "reports/engine/TReportPaginator.h"

#include "reports/engine/TBandLayout.h"
#include "reports/engine/TCompiledReport.h"
#include "reports/engine/TReportPage.h"
#include "reports/engine/TValue.h"

#include <limits>

namespace {

// Tolerance in millimetres for position comparisons, so rounding does not push a band that just
// fits onto the next page.
constexpr double Epsilon = 0.001;

// The part of a band above `cut` and the rest, moved up to start at 0. A
// frame or line reaching past the cut continues on the rest (without text).
std::pair<TPreparedBand, TPreparedBand> splitBand(const TPreparedBand& band, double cut)
{
    TPreparedBand head = band;
    TPreparedBand tail = band;
    head.items.clear();
    tail.items.clear();
    head.height = cut;
    tail.height = band.height - cut;
    // For example, a 30 mm band cut at 20 puts an item at top 22 into the tail at top 2. A frame
    // spanning 10 to 28 keeps 10 to 20 in the head and continues from 0 to 8 in the tail, without
    // its text.
    for (const TPreparedItem& item : band.items) {
        if (item.rect.top() >= cut - Epsilon) {
            TPreparedItem moved = item;
            moved.rect.translate(0, -cut);
            tail.items << moved;
            continue;
        }
        TPreparedItem kept = item;
        // A picture is never split: one that crosses the cut stays whole in the head.
        if (item.kind != TPreparedItem::Kind::Picture && item.rect.bottom() > cut + Epsilon) {
            TPreparedItem rest = item;
            rest.rect = QRectF(item.rect.left(), 0, item.rect.width(), item.rect.bottom() - cut);
            rest.text.clear();
            rest.value = QVariant();
            tail.items << rest;
            kept.rect.setBottom(cut);
        }
        head.items << kept;
    }
    return {head, tail};
}

} // namespace

// A placeholder in text items, replaced with the page count in resolveTotalPages once all pages
// exist.
const QString TReportPaginator::TotalPagesMarker = QStringLiteral("\x01TOTALPAGES\x01");

TReportPaginator::TReportPaginator(TCompiledReport& compiled, TBandLayout& bands) : FCompiled(compiled), FBands(bands)
{
}

TPreparedReport TReportPaginator::run(const QString& title)
{
    FResult.title = title;
    for (const TPageLayout& layout : std::as_const(FCompiled.pages))
        printPage(layout);
    resolveTotalPages();
    return std::move(FResult);
}

int TReportPaginator::pageNumber() const
{
    return int(FResult.pages.size()) - FNesting; // not counting the scratch pages of sub-reports
}

// ---- running totals ---------------------------------------------------------------

void TReportPaginator::accumulate(const TReportBand& band)
{
    for (TAggregate& a : FCompiled.aggregates) {
        if (a.target != &band)
            continue;
        // Every aggregate over this band counts the instance, and COUNT needs nothing more. The
        // others evaluate their first argument: numbers add to the sum, and non-blank values
        // update min and max through TValue::compare.
        ++a.count;
        if (a.node->name == u"COUNT")
            continue;
        const QVariant value = a.node->args.front()->evaluate(FBands);
        double number = 0;
        // A value that is not a number leaves the sum unchanged but can still set min or max.
        if (TValue::toNumber(value, &number))
            a.sum += number;
        if (!TValue::isBlank(value)) {
            if (!a.min.isValid() || TValue::compare(value, a.min) < 0)
                a.min = value;
            if (!a.max.isValid() || TValue::compare(value, a.max) > 0)
                a.max = value;
        }
    }
}

std::vector<std::pair<size_t, TAggregate>> TReportPaginator::snapshot(const TReportBand& band) const
{
    std::vector<std::pair<size_t, TAggregate>> saved;
    for (size_t i = 0; i < FCompiled.aggregates.size(); ++i) {
        if (FCompiled.aggregates[i].target == &band)
            saved.emplace_back(i, FCompiled.aggregates[i]);
    }
    return saved;
}

void TReportPaginator::resetPlacedIn(const TReportBand& band)
{
    // After a band is printed, the totals shown in it start again from zero. Totals over the band
    // itself and running ones keep their values.
    for (TAggregate& a : FCompiled.aggregates) {
        if (a.placement == &band && a.target != &band && !a.node->running)
            a.reset();
    }
}

// ---- pages and bands -----------------------------------------------------------------

double TReportPaginator::pageBottom() const
{
    const QSizeF size = FLayout->page->size();
    return size.height() - FLayout->page->bottomMargin();
}

bool TReportPaginator::pageHasBody() const
{
    // FBodyTop is moved below the repeated headers, so this is true only once something else has
    // been placed.
    return FY > FBodyTop + Epsilon;
}

bool TReportPaginator::fits(double height) const
{
    return FY + height <= FBodyBottom + Epsilon;
}

double TReportPaginator::bodyHeight() const
{
    return FBodyBottom - FBodyTop;
}

void TReportPaginator::repeatOnNewPage(const TReportBand* band)
{
    FRepeatBands << band;
}

void TReportPaginator::stopRepeating(const TReportBand* band)
{
    FRepeatBands.removeOne(band);
}

void TReportPaginator::place(TPreparedBand band)
{
    // Moves the band into page coordinates: items shift right by the left margin and down to FY,
    // then FY advances by the band height. A band containing the total-pages marker is recorded by
    // page index and band index.
    const double left = FLayout->page->leftMargin();
    band.top = FY;
    bool marked = false;
    for (TPreparedItem& item : band.items) {
        item.rect.translate(left, FY);
        marked = marked || (item.kind == TPreparedItem::Kind::Text && item.text.contains(TotalPagesMarker));
    }
    FY += band.height;
    TPreparedPage& page = FResult.pages.last();
    if (marked)
        FMarkedItems.append({int(FResult.pages.size() - 1), int(page.bands.size())});
    page.bands.append(std::move(band));
}

void TReportPaginator::placeSplitting(TPreparedBand band, QList<double> breaks)
{
    // Each round cuts at the last break that still fits. For example, with FY 250, body bottom 287
    // and a 60 mm band with breaks at 20 and 45, the cut is at 20 because 295 > 287. The 40 mm
    // tail then goes onto the next page with one break at 25.
    while (FY + band.height > FBodyBottom + Epsilon) {
        double cut = 0;
        for (double at : breaks) {
            if (FY + at <= FBodyBottom + Epsilon)
                cut = at;
        }
        // If no break fits and the band has no breaks, or the page holds nothing else, the band is
        // placed anyway past the bottom. Otherwise it starts again on a new page.
        if (cut <= Epsilon) {
            if (breaks.isEmpty() || !pageHasBody())
                break;
            newPage();
            continue;
        }
        auto [head, tail] = splitBand(band, cut);
        place(std::move(head));
        newPage();
        band = std::move(tail);
        QList<double> rest;
        for (double at : breaks) {
            if (at > cut + Epsilon)
                rest << at - cut;
        }
        breaks = rest;
    }
    place(std::move(band));
}

void TReportPaginator::printBand(const TReportBand* band)
{
    if (!band || !band->isVisible())
        return;
    if (band->startNewPage() && pageHasBody())
        newPage();
    // The band's totals are saved before accumulating, so they can be restored if the band moves.
    const auto saved = snapshot(*band);
    accumulate(*band);
    QList<double> breaks;
    TPreparedBand prepared = FBands.layoutBand(*band, &breaks);
    // A band with sub-reports may start here when its first piece fits.
    const double firstPiece = breaks.isEmpty() ? prepared.height : breaks.first();
    if (FY + firstPiece > FBodyBottom + Epsilon && pageHasBody()) {
        // The row belongs to the next page: its totals must not count here.
        for (const auto& [index, state] : saved)
            FCompiled.aggregates[index] = state;
        newPage();
        // Accumulated again only after the rollback, so the instance counts once.
        accumulate(*band);
        breaks.clear();
        prepared = FBands.layoutBand(*band, &breaks);
    }
    placeSplitting(std::move(prepared), std::move(breaks));
    resetPlacedIn(*band);
}

void TReportPaginator::startPage(bool first)
{
    TPreparedPage page;
    page.size = FLayout->page->size();
    FResult.pages.append(page);
    FY = FLayout->page->topMargin();
    // The footer's height is reserved from the start. For example, on A4 portrait with 10 mm
    // margins and a 15 mm footer, the body ends at 297 − 10 − 15 = 272.
    const double footer = FLayout->pageFooter ? FLayout->pageFooter->height() : 0;
    FBodyTop = FY;
    FBodyBottom = pageBottom() - footer;
    // The title prints only on a layout's first page. On that page the page header prints only
    // when printOnFirstPage is set.
    if (first && FLayout->title)
        place(FBands.layoutBand(*FLayout->title));
    if (FLayout->pageHeader && (!first || FLayout->pageHeader->printOnFirstPage()))
        emitFixed(FLayout->pageHeader);
    if (FLayout->columnHeader)
        emitFixed(FLayout->columnHeader);
    for (const TReportBand* band : FRepeatBands)
        emitFixed(band);
    // Whatever repeats on every page is no progress: a band that does not
    // fit below it is placed anyway rather than moved on forever.
    FBodyTop = FY;
}

void TReportPaginator::emitFixed(const TReportBand* band)
{
    // Fixed bands count into their own aggregates and reset the totals placed in them like any
    // band, but they are never split or moved.
    accumulate(*band);
    place(FBands.layoutBand(*band));
    resetPlacedIn(*band);
}

void TReportPaginator::finishPage()
{
    const TReportBand* footer = FLayout->pageFooter;
    // Pages are counted across the whole report, so only the report's first page omits a footer
    // that lacks printOnFirstPage. The footer sits against the bottom margin whatever FY is.
    if (footer && (FResult.pages.size() > 1 || footer->printOnFirstPage())) {
        TPreparedBand prepared = FBands.layoutBand(*footer);
        FY = pageBottom() - prepared.height;
        place(std::move(prepared));
        resetPlacedIn(*footer);
    }
}

void TReportPaginator::newPage()
{
    if (FNesting > 0)
        return; // a sub-report is laid out in one piece and split with its band
    finishPage();
    startPage(false);
}

void TReportPaginator::printBody(const TPageLayout& layout)
{
    for (const TDataChain& chain : layout.chains)
        FBands.printChain(chain);
    printBand(layout.summary);
}

void TReportPaginator::printPage(const TPageLayout& layout)
{
    FLayout = &layout;
    startPage(true);
    printBody(layout);
    finishPage();
}

// Lays out a sub-report on a scratch page that starts at 0 with no bottom limit. The outer
// position, limits, layout and repeated bands are saved and then restored. While FNesting is
// raised, newPage does nothing and pageNumber skips the scratch page. The returned bands are
// offset by the inner page's left margin.
QList<TPreparedBand> TReportPaginator::layOutInline(const TPageLayout& inner)
{
    const TPageLayout* outerLayout = std::exchange(FLayout, &inner);
    const double y = std::exchange(FY, 0.0);
    const double bodyTop = std::exchange(FBodyTop, 0.0);
    const double bodyBottom = std::exchange(FBodyBottom, std::numeric_limits<double>::max());
    const QList<const TReportBand*> repeated = std::exchange(FRepeatBands, {});
    ++FNesting;
    FResult.pages.append(TPreparedPage{});
    const int scratchIndex = int(FResult.pages.size() - 1);

    if (inner.title)
        place(FBands.layoutBand(*inner.title));
    printBody(inner);

    QList<TPreparedBand> bands = FResult.pages.takeLast().bands;
    // The outer band that receives these items is marked when it is placed.
    FMarkedItems.removeIf([&](const std::pair<int, int>& marked) { return marked.first == scratchIndex; });
    --FNesting;
    FRepeatBands = repeated;
    FBodyBottom = bodyBottom;
    FBodyTop = bodyTop;
    FY = y;
    FLayout = outerLayout;
    return bands;
}

void TReportPaginator::resolveTotalPages()
{
    // Taken after every scratch page has been removed, so the count is the real number of pages.
    const QString count = QString::number(FResult.pages.size());
    for (const auto& [page, band] : FMarkedItems) {
        for (TPreparedItem& item : FResult.pages[page].bands[band].items)
            item.text.replace(TotalPagesMarker, count);
    }
}
