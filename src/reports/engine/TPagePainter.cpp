/*
 * Turns finished pages, laid out in millimetres, into QPainter calls for a device of a given
 * resolution, and measures text heights for the layout on a fixed 600 dpi off-screen image. paint
 * walks the bands and items of a page, scales each rectangle by dotsPerMm and picks a drawing
 * routine by item kind. The measuring helpers use the same padding and alignment flags as the text
 * drawing, so a height computed during layout matches the box that paint later fills.
 */
#include "reports/engine/TPagePainter.h"

#include "reports/engine/TPreparedReport.h"
#include "reports/engine/TReportMemo.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

namespace {

// Layout measures text at 600 dpi, where hinting no longer changes widths.
constexpr double MeasureDpi = 600;
// 600 / 25.4 gives about 23.62 dots per millimetre.
constexpr double MeasureDotsPerMm = MeasureDpi / 25.4;

// Built once on the first call and reused afterwards. Only its resolution matters: fonts given in
// points resolve against it, and its single pixel is never drawn.
QPaintDevice* measuringDevice()
{
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        // QImage keeps its resolution in dots per metre, here about 23622 after truncation to int.
        image.setDotsPerMeterX(int(MeasureDotsPerMm * 1000));
        image.setDotsPerMeterY(int(MeasureDotsPerMm * 1000));
        return image;
    }();
    return &device;
}

int textFlags(const TItemStyle& style)
{
    // Gives drawText and boundingRect the same flags. For example, right and top alignment with
    // wrapping gives AlignRight | AlignTop | TextWordWrap.
    return int(style.alignment) | (style.wordWrap ? Qt::TextWordWrap : 0);
}

QRectF toDevice(const QRectF& mm, double dpm)
{
    return QRectF(mm.left() * dpm, mm.top() * dpm, mm.width() * dpm, mm.height() * dpm);
}

// Draws the fill, then the text, then the frame, so the frame lines lie on top of both.
void paintText(QPainter& painter, const TPreparedItem& item, double dpm)
{
    const TItemStyle& style = *item.style;
    const QRectF box = toDevice(item.rect, dpm);
    // A fully transparent fill, which is the default, skips fillRect.
    if (style.fillColor.alpha() > 0)
        painter.fillRect(box, style.fillColor);
    if (!item.text.isEmpty()) {
        // At 300 dpi (about 11.81 dots per mm) the 0.5 mm padding is about 5.9 device pixels. The
        // text box shrinks by twice that in each direction.
        const double pad = TPagePainter::TextPadding * dpm;
        painter.setFont(style.font);
        painter.setPen(style.textColor);
        painter.drawText(box.adjusted(pad, pad, -pad, -pad), textFlags(style), item.text);
    }
    // Square caps extend each side by half the pen width, so adjoining sides meet at the corners.
    if (style.frameSides != 0 && style.frameWidth > 0) {
        QPen pen(style.frameColor, style.frameWidth * dpm);
        pen.setCapStyle(Qt::SquareCap);
        painter.setPen(pen);
        if (style.frameSides & TReportMemo::LeftSide)
            painter.drawLine(box.topLeft(), box.bottomLeft());
        if (style.frameSides & TReportMemo::TopSide)
            painter.drawLine(box.topLeft(), box.topRight());
        if (style.frameSides & TReportMemo::RightSide)
            painter.drawLine(box.topRight(), box.bottomRight());
        if (style.frameSides & TReportMemo::BottomSide)
            painter.drawLine(box.bottomLeft(), box.bottomRight());
    }
}

void paintPicture(QPainter& painter, const TPreparedItem& item, double dpm)
{
    // A null image draws nothing, not even a placeholder.
    if (item.image.isNull())
        return;
    const QRectF box = toDevice(item.rect, dpm);
    QRectF target = box;
    // Scales the image to the largest size that fits the box. A 200x100 image in a 50x50 mm box
    // becomes 50x25. When centred it moves down 12.5 mm; otherwise it stays at the top-left
    // corner.
    if (item.keepAspectRatio) {
        QSizeF size = item.image.size();
        size.scale(box.size(), Qt::KeepAspectRatio);
        target.setSize(size);
        if (item.center)
            target.moveCenter(box.center());
    }
    painter.drawImage(target, item.image);
}

} // namespace

namespace TPagePainter {

// Saves and restores the painter so the hints, pens and fonts set here do not leak to the caller.
// Items are drawn in band order and then item order, so later items cover earlier ones.
void paint(QPainter& painter, const TPreparedPage& page, double dotsPerMm)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (const TPreparedBand& band : page.bands) {
        for (const TPreparedItem& item : band.items) {
            switch (item.kind) {
            case TPreparedItem::Kind::Text:
                paintText(painter, item, dotsPerMm);
                break;
            case TPreparedItem::Kind::Picture:
                paintPicture(painter, item, dotsPerMm);
                break;
            case TPreparedItem::Kind::Line: {
                // The width is clamped to at least 0.1 mm, so a zero or negative width still
                // draws. The line runs from the rect's top-left to its bottom-right corner, so a
                // horizontal line has zero height.
                QPen pen(item.color, qMax(0.1, item.lineWidth) * dotsPerMm);
                painter.setPen(pen);
                const QRectF r = toDevice(item.rect, dotsPerMm);
                painter.drawLine(r.topLeft(), r.bottomRight());
                break;
            }
            }
        }
    }
    painter.restore();
}

QFontMetricsF measuringMetrics(const TItemStyle& style)
{
    // The metrics do not depend on the output device, so layout is the same for preview, printer
    // and exports.
    return QFontMetricsF(style.font, measuringDevice());
}

double textHeight(const QFontMetricsF& metrics, const TItemStyle& style, const QString& text, double widthMm)
{
    // Takes the width left after padding on both sides, in measuring dots, and keeps it at least
    // 1. A 40 mm memo gives 39 mm × 23.62, about 921 dots.
    const double innerWidth = qMax(1.0, (widthMm - 2 * TextPadding) * MeasureDotsPerMm);
    // The 1e7 height leaves the rectangle effectively unbounded downwards, so the result is the
    // full height of the wrapped text.
    const QRectF bounds = metrics.boundingRect(QRectF(0, 0, innerWidth, 1e7), textFlags(style), text);
    // Converts back to millimetres and adds the top and bottom padding. For example, 472 dots
    // becomes about 20 mm, plus 1 mm, giving 21 mm.
    return bounds.height() / MeasureDotsPerMm + 2 * TextPadding;
}

} // namespace TPagePainter
