/*
 * Lays out every page of a TPreparedReport in a vertical column at the current zoom and paints
 * them from images rendered on demand. relayout turns each page's millimetre size into a pixel
 * rectangle and fixes the widget size. paintEvent draws only the pages the exposed area touches,
 * and renderPage paints each through TPagePainter into an image cached by page index. Changing the
 * zoom clears the cache and lays the pages out again.
 */
#include "reports/engine/ui/TPreviewPageView.h"

#include "reports/engine/TPagePainter.h"
#include "reports/engine/TPreparedReport.h"

#include <QPaintEvent>
#include <QPainter>

namespace {

constexpr int Gap = 16;

double screenDotsPerMm(const QWidget* widget)
{
    return widget->logicalDpiX() / 25.4;
}

} // namespace

TPreviewPageView::TPreviewPageView(const TPreparedReport& report, QWidget* parent) : QWidget(parent), FReport(report)
{
    setAutoFillBackground(false);
    relayout();
}

void TPreviewPageView::setZoom(double zoom)
{
    // Zoom is clamped to 0.1–8. A value fuzzily equal to the current one changes nothing, so no
    // cached images are thrown away.
    zoom = qBound(0.1, zoom, 8.0);
    if (qFuzzyCompare(zoom, FZoom))
        return;
    FZoom = zoom;
    FCache.clear();
    relayout();
    update();
}

void TPreviewPageView::relayout()
{
    FPageRects.clear();
    // Example: at 96 DPI and zoom 1 there are about 3.78 dots per mm, so a 210 mm wide page
    // becomes 794 px wide.
    const double dpm = screenDotsPerMm(this) * FZoom;
    int y = Gap;
    int width = 0;
    for (const TPreparedPage& page : FReport.pages) {
        const QSize size(qRound(page.size.width() * dpm), qRound(page.size.height() * dpm));
        FPageRects << QRect(QPoint(Gap, y), size);
        y += size.height() + Gap;
        width = qMax(width, size.width() + 2 * Gap);
    }
    // The size is fixed before centring because the centring loop reads this->width(). The widget
    // is at least 200 × 200 even with no pages.
    setFixedSize(qMax(width, 200), qMax(y, 200));
    // Centre narrower pages.
    for (QRect& rect : FPageRects)
        rect.moveLeft((this->width() - rect.width()) / 2);
}

QRect TPreviewPageView::pageRect(int page) const
{
    return FPageRects.value(page);
}

int TPreviewPageView::pageTop(int page) const
{
    // Returns a point half a gap above the page, or 0 for an index out of range.
    return page >= 0 && page < FPageRects.size() ? FPageRects[page].top() - Gap / 2 : 0;
}

int TPreviewPageView::pageAt(int y) const
{
    // Returns the first page whose bottom plus one gap lies below y, so the gap under a page
    // counts as part of that page. A y below all pages gives the last page, and no pages give 0.
    for (int i = 0; i < FPageRects.size(); ++i) {
        if (y < FPageRects[i].bottom() + Gap)
            return i;
    }
    return qMax(0, int(FPageRects.size()) - 1);
}

QImage TPreviewPageView::renderPage(int page)
{
    const auto cached = FCache.constFind(page);
    if (cached != FCache.cend())
        return *cached;
    // When more than 12 images are held, the whole cache is emptied before the new page is added.
    if (FCache.size() > 12)
        FCache.clear();
    const QRect rect = pageRect(page);
    const double ratio = devicePixelRatioF();
    // The image is rendered in device pixels, ratio times the layout size, with dots per mm scaled
    // the same way; × 1000 gives the dots per metre QImage stores. Setting the device pixel ratio
    // afterwards makes it draw at the layout size.
    const double dpm = screenDotsPerMm(this) * FZoom * ratio;
    QImage image(rect.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(qRound(dpm * 1000));
    image.setDotsPerMeterY(qRound(dpm * 1000));
    image.fill(Qt::white);
    QPainter painter(&image);
    TPagePainter::paint(painter, FReport.pages[page], dpm);
    painter.end();
    image.setDevicePixelRatio(ratio);
    FCache.insert(page, image);
    return image;
}

void TPreviewPageView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), QColor(0x5b, 0x63, 0x6e));
    for (int i = 0; i < FPageRects.size(); ++i) {
        const QRect rect = FPageRects[i];
        // Pages whose rectangle, widened by 4 px to cover the 3 px shadow, misses the exposed area
        // are neither rendered nor drawn.
        if (!rect.adjusted(-4, -4, 4, 4).intersects(event->rect()))
            continue;
        painter.fillRect(rect.translated(3, 3), QColor(0, 0, 0, 70));
        painter.drawImage(rect.topLeft(), renderPage(i));
    }
}
