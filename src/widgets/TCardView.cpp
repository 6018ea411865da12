/*
 * Shows a list model as a wrapping grid of equal-size cards. TCardDelegate paints each card from
 * the view's private state: the picture column's value keys a thumbnail in the cache, and the rows
 * left visible by the mask are drawn as caption and bold value. cardSize depends on that state, so
 * each setter relays out the items.
 */
#include "widgets/TCardView.h"

#include "widgets/TThumbnailCache.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyledItemDelegate>

class TCardDelegate : public QStyledItemDelegate
{
public:
    explicit TCardDelegate(TCardView* view) : QStyledItemDelegate(view), FView(view) {}

    // Every item reports the view's single card size, which the uniform item sizes set in the
    // constructor rely on.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return FView->cardSize(); }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The 5-pixel inset inside each cell forms the gaps between cards, since the view's
        // spacing is 0.
        const QRectF card = QRectF(option.rect).adjusted(5, 5, -5, -5);
        const QPalette& pal = option.palette;
        const bool selected = option.state & QStyle::State_Selected;
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        p->setPen(QPen(selected ? pal.color(QPalette::Highlight) : pal.color(QPalette::Mid), selected ? 2 : 1));
        p->setBrush(pal.color(QPalette::Base));
        p->drawRoundedRect(card, 6, 6);
        qreal textLeft = card.left() + 12;
        // A negative picture column means no picture; the box is 112 wide, inset 8, and the text
        // then starts 10 to its right.
        if (FView->FPictureColumn >= 0) {
            const QRectF picture(card.left() + 8, card.top() + 8, 112, card.height() - 16);
            p->setPen(Qt::NoPen);
            p->setBrush(pal.color(QPalette::AlternateBase));
            p->drawRoundedRect(picture, 4, 4);
            // The thumbnail key is the picture column's text in the same row; a null pixmap leaves
            // only the empty box.
            const QString key = index.sibling(index.row(), FView->FPictureColumn).data().toString();
            const QPixmap pixmap = FView->FThumbnails ? FView->FThumbnails->thumbnail(key) : QPixmap();
            if (!pixmap.isNull()) {
                // The pixmap is fitted 3 pixels inside each edge with its aspect kept, then
                // centred; a 200×100 pixmap in a 112×124 box becomes 106×53.
                const QSizeF size = QSizeF(pixmap.size()).scaled(picture.size() - QSizeF(6, 6), Qt::KeepAspectRatio);
                const QRectF target(picture.center().x() - size.width() / 2, picture.center().y() - size.height() / 2,
                                    size.width(), size.height());
                p->setRenderHint(QPainter::SmoothPixmapTransform);
                p->drawPixmap(target, pixmap, pixmap.rect());
            }
            textLeft = picture.right() + 10;
        }
        const QList<TCardRow> rows = FView->visibleRows();
        QFont captionFont = option.font;
        QFont valueFont = option.font;
        valueFont.setBold(true);
        qreal y = card.top() + 10;
        const qreal lineHeight = QFontMetricsF(option.font).height() + 5;
        // Captions as wide as the widest shown one needs, within bounds.
        qreal captionWidth = 72;
        const QFontMetricsF captionMetrics(captionFont);
        for (const TCardRow& row : rows)
            if (FView->FCaptions)
                captionWidth = std::max(captionWidth, captionMetrics.horizontalAdvance(FView->FCaptions(row.Column)) + 6);
        // This keeps the caption column between 72 and 110 wide; longer captions are elided.
        captionWidth = std::min<qreal>(captionWidth, 110);
        for (const TCardRow& row : rows) {
            // The first row that would reach within 4 pixels of the card's bottom ends drawing, so
            // later rows are cut off.
            if (y + lineHeight > card.bottom() - 4)
                break;
            const QRectF captionRect(textLeft, y, captionWidth, lineHeight);
            // The value takes the remaining width, after a 4-pixel gap, and ends 10 pixels before
            // the card's right edge.
            const QRectF valueRect(textLeft + captionWidth + 4, y, card.right() - textLeft - captionWidth - 14,
                                   lineHeight);
            p->setFont(captionFont);
            p->setPen(pal.color(QPalette::PlaceholderText));
            const QString caption = FView->FCaptions ? FView->FCaptions(row.Column) : QString();
            p->drawText(captionRect, Qt::AlignLeft | Qt::AlignVCenter,
                        p->fontMetrics().elidedText(caption, Qt::ElideRight, int(captionWidth)));
            p->setFont(valueFont);
            p->setPen(pal.color(QPalette::Text));
            const QString value = index.sibling(index.row(), row.Column).data().toString();
            p->drawText(valueRect, Qt::AlignLeft | Qt::AlignVCenter,
                        p->fontMetrics().elidedText(value, Qt::ElideRight, int(valueRect.width())));
            y += lineHeight;
        }
        p->restore();
    }

private:
    TCardView* FView;
};

TCardView::TCardView(TThumbnailCache* thumbnails, CaptionLookup captions, QWidget* parent)
    : QListView(parent), FThumbnails(thumbnails), FCaptions(std::move(captions))
{
    setObjectName(QStringLiteral("CardView"));
    setViewMode(QListView::IconMode);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setMovement(QListView::Static);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSpacing(0);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setItemDelegate(new TCardDelegate(this));
    // A null cache is allowed: no connection is made and pictures stay empty.
    if (thumbnails)
        connect(thumbnails, &TThumbnailCache::loaded, viewport(), qOverload<>(&QWidget::update));
}

void TCardView::setPictureColumn(int column)
{
    FPictureColumn = column;
    doItemsLayout();
}

void TCardView::setRows(const QList<TCardRow>& rows)
{
    FRows = rows;
    doItemsLayout();
}

bool TCardView::rowVisible(qint32 mask, int tag)
{
    // With mask -1 every tag shows; with 0x80000000, tags 0 to 30 hide and 31 upward show. Tags
    // below 0 read bit 0, and tags above 63 read bit 63.
    const qint64 wide = mask; // sign-extended: bits 32 to 63 repeat bit 31
    const int bit = std::clamp(tag, 0, 63);
    return (wide >> bit) & 1;
}

void TCardView::setRowVisibility(qint32 mask)
{
    FMask = mask;
    doItemsLayout();
    viewport()->update();
}

QList<TCardRow> TCardView::visibleRows() const
{
    QList<TCardRow> shown;
    // Rows that are not customisable are shown whatever the mask.
    for (const TCardRow& row : FRows)
        if (!row.Customizable || rowVisible(FMask, row.Tag))
            shown << row;
    return shown;
}

QSize TCardView::cardSize() const
{
    // At least one line is counted. With a font height of 16, four rows give 4×21+30 = 114, so the
    // card is 250×114, or 380×150 with a picture.
    const int lines = std::max<qsizetype>(visibleRows().size(), 1);
    const int lineHeight = fontMetrics().height() + 5;
    return {FPictureColumn >= 0 ? 380 : 250, std::max(FPictureColumn >= 0 ? 150 : 40, lines * lineHeight + 30)};
}
