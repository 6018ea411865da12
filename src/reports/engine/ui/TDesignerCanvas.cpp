/*
 * Draws a TReportPage to scale on a widget and turns mouse input into selection and drag edits.
 * Geometry is kept in millimetres relative to each band. bandTop stacks every band under a
 * fixed-height caption, and pixelRect adds the page's centring and left margin to place an
 * object's mm rectangle in pixels. While a drag runs, objectGeometry returns the drag rectangle
 * FCurrent for the selected object instead of the model's, so painting and hit testing follow the
 * drag without changing the model. Only mouseReleaseEvent hands the result on, through
 * geometryEdited, and refresh re-reads the page after the model changes.
 */
#include "reports/engine/ui/TDesignerCanvas.h"

#include "lang/Texts.h"
#include "reports/engine/TReportBand.h"
#include "reports/engine/TReportLine.h"
#include "reports/engine/TReportMemo.h"
#include "reports/engine/TReportPage.h"
#include "reports/engine/TReportPicture.h"
#include "reports/engine/TReportSubreport.h"
#include "reports/engine/ui/ReportUiTexts.h"

#include <QMetaEnum>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace {

// Margin in pixels around the page sheet on every side of the canvas.
constexpr int PageGap = 24;
// Handle size in pixels: the painted handle is Handle square, and its hit area is twice that.
constexpr double Handle = 7;

// Rounds a millimetre value to the nearest grid step. With GridMm 0.5, 3.3 mm gives round(6.6) = 7
// steps = 3.5 mm.
double snap(double mm)
{
    return std::round(mm / TDesignerCanvas::GridMm) * TDesignerCanvas::GridMm;
}

// One caption colour per band group (data bands, header/footer, group header/footer), and one
// colour for every other type.
QColor captionColor(TReportBand::BandType type)
{
    switch (type) {
    case TReportBand::BandType::MasterData:
    case TReportBand::BandType::DetailData:
        return QColor(0x3d, 0x7e, 0xc9);
    case TReportBand::BandType::Header:
    case TReportBand::BandType::Footer:
        return QColor(0x4f, 0x9d, 0x8a);
    case TReportBand::BandType::GroupHeader:
    case TReportBand::BandType::GroupFooter:
        return QColor(0xb0, 0x7d, 0x2b);
    default:
        return QColor(0x7a, 0x84, 0x91);
    }
}

} // namespace

TDesignerCanvas::TDesignerCanvas(QWidget* parent) : QWidget(parent)
{
    // Mouse tracking delivers moves without a pressed button, which mouseMoveEvent uses to set the
    // cursor shape. StrongFocus lets the canvas take keyboard focus.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

// Clears the selection directly rather than through select(), so no selectionChanged is emitted.
void TDesignerCanvas::setPage(TReportPage* page)
{
    FPage = page;
    FSelected = nullptr;
    refresh();
}

void TDesignerCanvas::refresh()
{
    // Fixing the size to sizeHint makes the widget grow or shrink with the paper and band heights.
    setFixedSize(sizeHint());
    update();
}

QSize TDesignerCanvas::sizeHint() const
{
    if (!FPage)
        return {400, 300};
    // Height is the larger of the stacked content (top margin, each band's caption plus its
    // height, bottom margin) and the paper height. Example: 10 mm margins and two 20 mm bands give
    // 37.8 + 2 × (18 + 75.6) + 37.8 = 262.8 px, so a 297 mm paper (1122.66 px) wins.
    double height = FPage->topMargin() * PixelsPerMm;
    for (const TReportBand* band : FPage->bands())
        height += CaptionHeight + band->height() * PixelsPerMm;
    height = qMax(height + FPage->bottomMargin() * PixelsPerMm, FPage->size().height() * PixelsPerMm);
    return QSize(int(FPage->size().width() * PixelsPerMm) + 2 * PageGap, int(height) + 2 * PageGap);
}

void TDesignerCanvas::select(QObject* object)
{
    // Selecting the same object again does nothing, so selectionChanged fires only on real
    // changes.
    if (FSelected == object)
        return;
    FSelected = object;
    update();
    emit selectionChanged(object);
}

TReportBand* TDesignerCanvas::targetBand() const
{
    // With nothing usable selected, it falls back to the page's first band, or to null when there
    // is no page or no band.
    if (auto* band = qobject_cast<TReportBand*>(FSelected.data()))
        return band;
    if (auto* object = qobject_cast<TReportObject*>(FSelected.data()))
        return object->band();
    return FPage && !FPage->bands().isEmpty() ? FPage->bands().first() : nullptr;
}

double TDesignerCanvas::pageLeft() const
{
    // Centres the paper horizontally; at the hint width this equals PageGap. FPage is dereferenced
    // unchecked, so callers need a page set.
    return (width() - FPage->size().width() * PixelsPerMm) / 2;
}

double TDesignerCanvas::bandTop(const TReportBand* band) const
{
    // Each band adds its caption, then its height. With a 10 mm top margin, the first band's area
    // starts at 24 + 37.8 + 18 = 79.8 px. A band not on the page gets the y below the last band.
    double y = PageGap + FPage->topMargin() * PixelsPerMm;
    for (const TReportBand* b : FPage->bands()) {
        y += CaptionHeight;
        if (b == band)
            return y;
        y += b->height() * PixelsPerMm;
    }
    return y;
}

QRectF TDesignerCanvas::pixelRect(const TReportBand* band, const QRectF& mm) const
{
    // Band-relative mm are placed from the left margin edge and from the band's top.
    const double left = pageLeft() + FPage->leftMargin() * PixelsPerMm;
    return QRectF(left + mm.left() * PixelsPerMm, bandTop(band) + mm.top() * PixelsPerMm, mm.width() * PixelsPerMm,
                  mm.height() * PixelsPerMm);
}

QRectF TDesignerCanvas::objectGeometry(const QObject* object) const
{
    // During a drag the selected object reports FCurrent. Bands report the full band width with
    // their own height, and anything else is treated as a TReportObject.
    if (FDrag != Drag::None && object == FSelected)
        return FCurrent;
    if (auto* band = qobject_cast<const TReportBand*>(object))
        return QRectF(0, 0, FPage->bandWidth(), band->height());
    return static_cast<const TReportObject*>(object)->geometry();
}

QObject* TDesignerCanvas::hitTest(const QPointF& pos, Drag* drag) const
{
    *drag = Drag::None;
    if (!FPage)
        return nullptr;
    // The selected object's handle first, then objects (top-most last drawn), then bands.
    if (auto* selected = qobject_cast<TReportObject*>(FSelected.data())) {
        const QRectF r = pixelRect(selected->band(), objectGeometry(selected));
        // The hit square is 2 × Handle wide and centred on the bottom-right corner, larger than
        // the square painted there.
        if (QRectF(r.bottomRight() - QPointF(Handle, Handle), QSizeF(2 * Handle, 2 * Handle)).contains(pos)) {
            *drag = Drag::Resize;
            return selected;
        }
    }
    for (TReportBand* band : FPage->bands()) {
        const QList<TReportObject*>& objects = band->objects();
        // Objects are walked in reverse paint order, so the one drawn on top is hit first.
        for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
            QRectF r = pixelRect(band, objectGeometry(*it));
            // Objects under 6 px tall get 3 px added above and below, so thin lines can still be
            // grabbed.
            if (r.height() < 6)
                r.adjust(0, -3, 0, 3); // lines
            if (r.contains(pos)) {
                *drag = Drag::Move;
                return *it;
            }
        }
    }
    // Bands are checked after all objects, so an object over a band's edge wins. A point within 3
    // px of a band's bottom edge starts a height drag. A point in the caption or area selects the
    // band with Drag::None, so the band is not dragged.
    for (TReportBand* band : FPage->bands()) {
        const QRectF r = pixelRect(band, QRectF(0, 0, FPage->bandWidth(), objectGeometry(band).height()));
        if (std::abs(pos.y() - r.bottom()) <= 3 && pos.x() >= r.left() && pos.x() <= r.right()) {
            *drag = Drag::BandHeight;
            return band;
        }
        if (r.adjusted(0, -CaptionHeight, 0, 0).contains(pos))
            return band;
    }
    return nullptr;
}

void TDesignerCanvas::mousePressEvent(QMouseEvent* event)
{
    Drag drag = Drag::None;
    // A click on empty space selects null, which clears the selection.
    QObject* hit = hitTest(event->position(), &drag);
    select(hit);
    // Only the left button starts a drag, and only on a hit that has a drag kind; clicks on a band
    // body just select it.
    if (hit && event->button() == Qt::LeftButton && drag != Drag::None) {
        // Read the geometry before the drag starts: during a drag it is the dragged one.
        FOrigin = objectGeometry(hit);
        FCurrent = FOrigin;
        FDrag = drag;
        FPressPos = event->position();
    }
}

void TDesignerCanvas::mouseMoveEvent(QMouseEvent* event)
{
    // Without a drag, the move only sets the cursor to the kind of drag a press would start at
    // this point.
    if (FDrag == Drag::None) {
        Drag drag = Drag::None;
        hitTest(event->position(), &drag);
        setCursor(drag == Drag::Resize       ? Qt::SizeFDiagCursor
                  : drag == Drag::BandHeight ? Qt::SizeVerCursor
                  : drag == Drag::Move       ? Qt::SizeAllCursor
                                             : Qt::ArrowCursor);
        return;
    }
    // The offset is measured from the press position and applied to FOrigin each time, so snapping
    // does not accumulate across moves. Example: 19 px to the right is 19 / 3.78 ≈ 5.03 mm, which
    // snaps to 5.0 mm.
    const QPointF delta = (event->position() - FPressPos) / PixelsPerMm;
    FCurrent = FOrigin;
    if (FDrag == Drag::Move) {
        // The top-left is kept at 0 mm or more within the band.
        FCurrent.moveTopLeft(
            QPointF(snap(qMax(0.0, FOrigin.left() + delta.x())), snap(qMax(0.0, FOrigin.top() + delta.y()))));
    } else if (FDrag == Drag::Resize) {
        // Width stays at least 1 mm for a zero-height object and 2 mm otherwise. A zero-height
        // line keeps height 0 so it stays horizontal, while other objects resize both ways.
        FCurrent.setWidth(snap(qMax(FOrigin.height() == 0 ? 1.0 : 2.0, FOrigin.width() + delta.x())));
        if (FOrigin.height() > 0 || qobject_cast<TReportLine*>(FSelected.data()) == nullptr)
            FCurrent.setHeight(snap(qMax(0.0, FOrigin.height() + delta.y())));
    } else {
        // The remaining kind is BandHeight: only the height changes, and it stays at least 2 mm.
        FCurrent.setHeight(snap(qMax(2.0, FOrigin.height() + delta.y())));
    }
    update();
}

void TDesignerCanvas::mouseReleaseEvent(QMouseEvent*)
{
    if (FDrag == Drag::None)
        return;
    // FDrag is cleared before the signal, so objectGeometry returns the object's own geometry
    // again rather than FCurrent. A drag that ends where it started emits nothing. A selection
    // deleted meanwhile reads as null through the QPointer and also emits nothing.
    const QRectF result = FCurrent;
    const bool changed = result != FOrigin;
    FDrag = Drag::None;
    if (changed && FSelected)
        emit geometryEdited(FSelected, result);
    update();
}

void TDesignerCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0xe3, 0xe6, 0xea));
    if (!FPage)
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    // The sheet spans the widget height minus the gaps, which sizeHint makes at least the paper
    // height.
    const QRectF sheet(pageLeft(), PageGap, FPage->size().width() * PixelsPerMm, height() - 2 * PageGap);
    painter.fillRect(sheet.translated(3, 3), QColor(0, 0, 0, 40));
    painter.fillRect(sheet, Qt::white);
    const double marginLeft = sheet.left() + FPage->leftMargin() * PixelsPerMm;
    const double bandWidthPx = FPage->bandWidth() * PixelsPerMm;
    // Dashed guides mark the left margin and the right edge of the band width.
    painter.setPen(QPen(QColor(0xc5, 0xcb, 0xd3), 1, Qt::DashLine));
    painter.drawLine(QPointF(marginLeft, sheet.top()), QPointF(marginLeft, sheet.bottom()));
    painter.drawLine(QPointF(marginLeft + bandWidthPx, sheet.top()), QPointF(marginLeft + bandWidthPx, sheet.bottom()));

    // The caption shows the band type's enum key, the band's name, its dataset in brackets when
    // set, and a hidden marker. Hidden bands get a lighter caption and the selected band a darker
    // one.
    const QMetaEnum types = QMetaEnum::fromType<TReportBand::BandType>();
    QFont captionFont = font();
    captionFont.setPointSizeF(8.5);
    for (const TReportBand* band : FPage->bands()) {
        const double top = bandTop(band);
        const double height = objectGeometry(band).height() * PixelsPerMm;
        const QRectF caption(marginLeft, top - CaptionHeight, bandWidthPx, CaptionHeight);
        QColor color = captionColor(band->type());
        if (!band->isVisible())
            color = color.lighter(150);
        painter.fillRect(caption, band == FSelected ? color.darker(120) : color);
        painter.setPen(Qt::white);
        painter.setFont(captionFont);
        QString text =
            QStringLiteral("%1: %2").arg(QString::fromLatin1(types.valueToKey(int(band->type()))), band->objectName());
        if (!band->dataset().isEmpty())
            text += QStringLiteral("  [%1]").arg(band->dataset());
        if (!band->isVisible())
            text += QStringLiteral("  ") + FormText(ReportUiTexts::Hidden);
        painter.drawText(caption.adjusted(6, 0, -6, 0), Qt::AlignVCenter | Qt::AlignLeft, text);
        const QRectF area(marginLeft, top, bandWidthPx, height);
        painter.fillRect(area, QColor(0xfa, 0xfb, 0xfc));
        painter.setPen(QPen(QColor(0xd5, 0xda, 0xe0), 1));
        painter.drawRect(area);

        // Objects are clipped to their band's area, widened by 1 px so right and bottom borders
        // still show. save/restore drops the clip before the next band.
        painter.save();
        painter.setClipRect(area.adjusted(0, 0, 1, 1));
        for (const TReportObject* object : band->objects()) {
            const QRectF r = pixelRect(band, objectGeometry(object));
            // Hidden objects are drawn at 40% opacity, and opacity is reset after each object.
            painter.setOpacity(object->isVisible() ? 1.0 : 0.4);
            if (auto* memo = qobject_cast<const TReportMemo*>(object)) {
                if (memo->fillColor().alpha() > 0)
                    painter.fillRect(r, memo->fillColor());
                QFont f = memo->font();
                // Converts the memo's point size to canvas scale: points to mm (× 25.4 / 72), mm
                // to pixels (× PixelsPerMm), then pixels back to points at the screen DPI.
                // Example: 10 pt at 96 DPI gives 10 × 3.78 × 25.4 / 72 ≈ 13.34 px, and dividing by
                // 96 / 72 gives 10.0 pt.
                f.setPointSizeF(memo->fontSize() * PixelsPerMm * 25.4 / 72 / (logicalDpiY() / 72.0));
                painter.setFont(f);
                // Text containing '[' is drawn in a fixed colour instead of the memo's own text
                // colour.
                painter.setPen(memo->text().contains(u'[') ? QColor(0x1f, 0x5f, 0xa8) : memo->textColor());
                Qt::Alignment align = memo->hAlign() == TReportMemo::HAlign::Center  ? Qt::AlignHCenter
                                      : memo->hAlign() == TReportMemo::HAlign::Right ? Qt::AlignRight
                                                                                     : Qt::AlignLeft;
                align |= memo->vAlign() == TReportMemo::VAlign::Center   ? Qt::AlignVCenter
                         : memo->vAlign() == TReportMemo::VAlign::Bottom ? Qt::AlignBottom
                                                                         : Qt::AlignTop;
                const QRectF textBox = r.adjusted(2, 1, -2, -1);
                if (memo->text().contains(u'[') && !memo->text().contains(u'\n')) {
                    // Field expressions are long: one elided line reads better than wrapped fragments.
                    const QString shown =
                        painter.fontMetrics().elidedText(memo->text(), Qt::ElideRight, int(textBox.width()));
                    painter.drawText(textBox, int(align), shown);
                } else {
                    painter.drawText(textBox, int(align) | Qt::TextWordWrap, memo->text());
                }
                // Each side bit that is set draws that edge with a pen at least 1 px wide. A memo
                // with no sides gets a dotted outline so it can still be seen.
                const int frame = int(memo->frame());
                painter.setPen(QPen(memo->frameColor(), qMax(1.0, memo->frameWidth() * PixelsPerMm)));
                if (frame & TReportMemo::LeftSide)
                    painter.drawLine(r.topLeft(), r.bottomLeft());
                if (frame & TReportMemo::TopSide)
                    painter.drawLine(r.topLeft(), r.topRight());
                if (frame & TReportMemo::RightSide)
                    painter.drawLine(r.topRight(), r.bottomRight());
                if (frame & TReportMemo::BottomSide)
                    painter.drawLine(r.bottomLeft(), r.bottomRight());
                if (frame == 0) {
                    painter.setPen(QPen(QColor(0xb8, 0xc0, 0xca), 1, Qt::DotLine));
                    painter.drawRect(r);
                }
            } else if (auto* picture = qobject_cast<const TReportPicture*>(object)) {
                painter.fillRect(r, QColor(0xee, 0xf1, 0xf5));
                // A loaded image is scaled to fit the box, keeping its aspect ratio, and centred.
                // Otherwise the box shows the data field name, or a placeholder when there is
                // none.
                if (!picture->picture().isNull()) {
                    QSizeF size = picture->picture().size();
                    size.scale(r.size(), Qt::KeepAspectRatio);
                    QRectF target(QPointF(), size);
                    target.moveCenter(r.center());
                    painter.drawImage(target, picture->picture());
                } else {
                    painter.setPen(QColor(0x70, 0x7a, 0x86));
                    painter.setFont(captionFont);
                    painter.drawText(r, Qt::AlignCenter | Qt::TextWordWrap,
                                     picture->dataField().isEmpty() ? FormText(ReportUiTexts::PicturePlaceholder)
                                                                    : picture->dataField());
                }
                painter.setPen(QPen(QColor(0x9a, 0xa4, 0xb0), 1, Qt::DashLine));
                painter.drawRect(r);
            } else if (auto* line = qobject_cast<const TReportLine*>(object)) {
                // A line runs along its rectangle's diagonal from top-left to bottom-right, so a
                // zero-height rectangle gives a horizontal line.
                painter.setPen(QPen(line->color(), qMax(1.0, line->lineWidth() * PixelsPerMm)));
                painter.drawLine(r.topLeft(), r.bottomRight());
            } else if (auto* subreport = qobject_cast<const TReportSubreport*>(object)) {
                // Its inner bands are not edited here: the box names them.
                QStringList bands;
                // The inner bands' names are joined with an ideographic comma into the subreport
                // caption.
                for (const TReportBand* inner : subreport->page()->bands())
                    bands << inner->objectName();
                painter.fillRect(r, QColor(0xf1, 0xf6, 0xec));
                painter.setPen(QPen(QColor(0x5b, 0x8c, 0x3e), 1.5));
                painter.drawRect(r);
                painter.setPen(QColor(0x3d, 0x6b, 0x24));
                painter.setFont(captionFont);
                painter.drawText(
                    r.adjusted(4, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
                    FormText(ReportUiTexts::Subreport).arg(subreport->objectName(), bands.join(QStringLiteral("、"))));
            }
            painter.setOpacity(1.0);
        }
        painter.restore();
    }
    // The selection frame and handle are drawn after all bands, outside any band clip, so they
    // show over neighbouring bands. A selected band gets only its darker caption.
    if (auto* selected = qobject_cast<TReportObject*>(FSelected.data()); selected && selected->band()) {
        const QRectF r = pixelRect(selected->band(), objectGeometry(selected));
        painter.setPen(QPen(QColor(0x19, 0x76, 0xd2), 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(r.adjusted(-1, -1, 1, 1));
        painter.setBrush(QColor(0x19, 0x76, 0xd2));
        painter.drawRect(QRectF(r.bottomRight() - QPointF(Handle / 2, Handle / 2), QSizeF(Handle, Handle)));
    }
}
