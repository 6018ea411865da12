/*
 * Paints a summary strip under a grid, drawing each column's text in a cell that lines up with
 * that column's header section. Cell positions come from the header plus a left offset set by
 * setLeftOffset. The strip repaints when sections resize or move, or when texts or the offset
 * change.
 */
#include "widgets/TGridFooter.h"

#include <QHeaderView>
#include <QPainter>

TGridFooter::TGridFooter(QHeaderView* header, QWidget* parent) : QWidget(parent), FHeader(header)
{
    setObjectName(QStringLiteral("GridFooter"));
    setAttribute(Qt::WA_StyledBackground);
    connect(header, &QHeaderView::sectionResized, this, qOverload<>(&QWidget::update));
    connect(header, &QHeaderView::sectionMoved, this, qOverload<>(&QWidget::update));
}

void TGridFooter::setTexts(const QHash<int, QString>& texts)
{
    FTexts = texts;
    update();
}

QSize TGridFooter::sizeHint() const
{
    return {100, 28};
}

void TGridFooter::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QPalette& pal = palette();
    p.fillRect(rect(), pal.color(QPalette::Button));
    p.setPen(pal.color(QPalette::Mid));
    p.drawLine(rect().topLeft(), rect().topRight());
    QFont f = font();
    f.setBold(true);
    p.setFont(f);
    for (auto it = FTexts.cbegin(); it != FTexts.cend(); ++it) {
        const int logical = it.key();
        // Keys past the header's section count and hidden columns are skipped.
        if (logical >= FHeader->count() || FHeader->isSectionHidden(logical))
            continue;
        const QRect cell(FLeftOffset + FHeader->sectionViewportPosition(logical), 0, FHeader->sectionSize(logical),
                         height());
        p.setPen(pal.color(QPalette::ButtonText));
        // Text is right-aligned and elided at the left so the trailing digits stay visible; the
        // 6-pixel padding on each side is why the width is reduced by 12.
        p.drawText(cell.adjusted(6, 0, -6, 0), Qt::AlignVCenter | Qt::AlignRight,
                   p.fontMetrics().elidedText(it.value(), Qt::ElideLeft, cell.width() - 12));
    }
}
