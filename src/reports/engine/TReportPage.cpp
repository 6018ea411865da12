/*
 * Computes the printed sheet size, applying orientation. It also keeps the page's band list; the
 * page owns its bands through Qt parenting and deletes them on removal.
 */
#include "reports/engine/TReportPage.h"

#include "reports/engine/TReportBand.h"

TReportPage::TReportPage(QObject* parent) : QObject(parent) {}

QSizeF TReportPage::size() const
{
    const QSizeF paper(FPaperWidth, FPaperHeight);
    return FOrientation == Orientation::Landscape ? paper.transposed() : paper;
}

void TReportPage::insertBand(TReportBand* band, int index)
{
    band->setParent(this);
    // Out-of-range indexes, -1 included, append.
    if (index < 0 || index > FBands.size())
        FBands.append(band);
    else
        FBands.insert(index, band);
}

void TReportPage::removeBand(TReportBand* band)
{
    // Bands that are not on this page are neither removed nor deleted.
    if (FBands.removeOne(band))
        delete band;
}

void TReportPage::moveBand(int from, int to)
{
    // Moves with an index out of range are ignored.
    if (from >= 0 && from < FBands.size() && to >= 0 && to < FBands.size())
        FBands.move(from, to);
}
