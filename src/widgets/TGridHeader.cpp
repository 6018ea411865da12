/*
 * A horizontal header with up to three stacked rows: a band row (26 px, only when bands exist),
 * the caption row and an optional filter row. paintSection draws each caption with its sort arrow;
 * paintEvent then draws the filter strip and one band cell per run of adjacent columns in the same
 * band. Filter editors are created per logical column on demand, kept under their sections by
 * placeFilterEditors, and report text through filterTextChanged. Mouse handling lets QHeaderView
 * see only gestures that start in the caption row, so clicks in the band or filter rows do not
 * sort, resize or move sections.
 */
#include "widgets/TGridHeader.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

TGridHeader::TGridHeader(ColumnLookup columns, QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent), FColumns(std::move(columns))
{
    setSectionsClickable(true);
    setSectionsMovable(true);
    setHighlightSections(false);
    setSortIndicatorShown(true);
    setDefaultAlignment(Qt::AlignCenter);
    setMinimumSectionSize(24);
    setContextMenuPolicy(Qt::CustomContextMenu);
    // These three signals, plus viewport resizes in viewportEvent, keep the filter editors under
    // their columns.
    connect(this, &QHeaderView::sectionResized, this, &TGridHeader::placeFilterEditors);
    connect(this, &QHeaderView::sectionMoved, this, &TGridHeader::placeFilterEditors);
    connect(this, &QHeaderView::geometriesChanged, this, &TGridHeader::placeFilterEditors);
}

int TGridHeader::bandHeight() const
{
    return FBands.isEmpty() ? 0 : 26;
}

void TGridHeader::setBands(const QList<TGridBand>& bands)
{
    FBands = bands;
    // The header height depends on whether bands exist, and the filter row's top depends on the
    // band height.
    updateGeometry();
    viewport()->update();
    placeFilterEditors();
}

void TGridHeader::setBandCaption(int tag, const QString& caption)
{
    // Every band with a matching tag is renamed; only a repaint is needed since no height changes.
    for (TGridBand& band : FBands)
        if (band.Tag == tag)
            band.Caption = caption;
    viewport()->update();
}

QSize TGridHeader::sizeHint() const
{
    QSize size = QHeaderView::sizeHint();
    // The height is the sum of the shown rows, for example 26 + 30 + 28 = 84 with bands and a
    // filter row, or 30 with neither.
    size.setHeight(bandHeight() + CaptionHeight + (FFilterRowVisible ? FilterHeight : 0));
    return size;
}

void TGridHeader::setFilterRowVisible(bool visible)
{
    if (FFilterRowVisible == visible)
        return;
    FFilterRowVisible = visible;
    updateGeometry();
    if (QWidget* view = parentWidget())
        QMetaObject::invokeMethod(view, "updateGeometries", Qt::DirectConnection);
    placeFilterEditors();
}

QLineEdit* TGridHeader::filterEditor(int logical)
{
    // operator[] inserts a null QPointer for a new column, and a QPointer becomes null when its
    // editor is destroyed, so either case creates a new editor.
    QPointer<QLineEdit>& editor = FEditors[logical];
    if (!editor) {
        editor = new QLineEdit(viewport());
        editor->setObjectName(QStringLiteral("FilterCell%1").arg(logical));
        editor->setProperty("filterCell", true);
        editor->setClearButtonEnabled(true);
        editor->setFrame(false);
        QLineEdit* raw = editor;
        connect(raw, &QLineEdit::textEdited, this,
                [this, logical, raw](const QString& text) { onEdited(logical, raw, text); });
        // The clear button changes the text without an edit signal.
        connect(raw, &QLineEdit::textChanged, this, [this, logical, raw](const QString& text) {
            // An empty text with the modified flag unset is not a user edit; this covers the clear
            // button and setFilterText with empty text, but not clearFilterTexts, which blocks
            // signals.
            if (text.isEmpty() && !raw->isModified())
                emit filterTextChanged(logical, text);
        });
    }
    return editor;
}

void TGridHeader::onEdited(int logical, QLineEdit* editor, const QString& text)
{
    const TGridColumn* column = FColumns ? FColumns(logical) : nullptr;
    // A column the lookup does not know is treated as text.
    const bool textColumn = !column || column->Kind == TColumnKind::Text;
    QString value = text;
    if (textColumn && !value.isEmpty() && !value.startsWith(QLatin1Char('%'))) {
        value.prepend(QLatin1Char('%'));
        // setText moves the cursor to the end, so it is put back one place to the right of where
        // it was: typing "ab" shows "%ab" with the cursor after "b".
        const int cursor = editor->cursorPosition() + 1;
        editor->setText(value);
        editor->setCursorPosition(cursor);
    }
    // The modified flag is reset after each handled edit; the textChanged handler reads it to tell
    // edits apart from clears.
    editor->setModified(false);
    emit filterTextChanged(logical, value);
}

void TGridHeader::setFilterText(int logical, const QString& text)
{
    QLineEdit* editor = filterEditor(logical);
    editor->setText(text);
    // Positions the editor in case it has just been created; no "%" rule applies here.
    placeFilterEditors();
}

void TGridHeader::typeFilterText(int logical, const QString& text)
{
    QLineEdit* editor = filterEditor(logical);
    {
        // Blocking signals keeps the textChanged handler from reporting the text itself, so
        // onEdited applies the "%" rule and emits exactly once.
        const QSignalBlocker block(editor);
        editor->setText(text);
    }
    onEdited(logical, editor, text);
}

QString TGridHeader::filterText(int logical) const
{
    // value() does not insert, so asking for a column without an editor creates none.
    const QPointer<QLineEdit> editor = FEditors.value(logical);
    return editor ? editor->text() : QString();
}

void TGridHeader::clearFilterTexts()
{
    for (const QPointer<QLineEdit>& editor : std::as_const(FEditors))
        if (editor) {
            // Signals are blocked, so clearing emits no filterTextChanged.
            const QSignalBlocker block(editor);
            editor->clear();
        }
}

void TGridHeader::placeFilterEditors()
{
    if (!FFilterRowVisible) {
        for (const QPointer<QLineEdit>& editor : std::as_const(FEditors))
            if (editor)
                editor->hide();
        return;
    }
    // The filter row starts below the captions, for example at 26 + 30 = 56 when bands exist.
    const int top = bandHeight() + CaptionHeight;
    for (int logical = 0; logical < count(); ++logical) {
        const bool shown = !isSectionHidden(logical);
        if (!shown) {
            // Editors of hidden columns are hidden, and none is created for them.
            if (FEditors.value(logical))
                FEditors.value(logical)->hide();
            continue;
        }
        const TGridColumn* column = FColumns ? FColumns(logical) : nullptr;
        // Picture columns get no filter editor.
        if (column && column->Kind == TColumnKind::Picture)
            continue;
        QLineEdit* editor = filterEditor(logical);
        editor->setGeometry(sectionViewportPosition(logical) + 1, top + 1, sectionSize(logical) - 2, FilterHeight - 2);
        editor->show();
    }
}

bool TGridHeader::inCaptionRow(const QPoint& pos) const
{
    // With bands, the caption row is 26 <= y < 56; without bands, any y below 30 counts.
    return pos.y() < bandHeight() + CaptionHeight && (pos.y() >= bandHeight() || FBands.isEmpty());
}

void TGridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    const TGridColumn* column = FColumns ? FColumns(logicalIndex) : nullptr;
    const bool banded = column && column->BandTag >= 0 && !FBands.isEmpty();
    // Columns in a band draw their caption below the band row; other columns, or all columns when
    // there are no bands, stretch the caption cell from the top through the band row.
    QRect cell(rect.x(), banded ? bandHeight() : 0, rect.width(), CaptionHeight + (banded ? 0 : bandHeight()));
    const QPalette& pal = palette();
    const QColor highlight = column ? column->Highlight : QColor();
    painter->save();
    painter->fillRect(cell, highlight.isValid() ? highlight : pal.color(QPalette::Button));
    painter->setPen(pal.color(QPalette::Mid));
    painter->drawLine(cell.topRight(), cell.bottomRight());
    painter->drawLine(cell.bottomLeft(), cell.bottomRight());
    // Captions come from the column lookup, falling back to the model's header data.
    QString text =
        column ? column->Caption : (model() ? model()->headerData(logicalIndex, Qt::Horizontal).toString() : QString());
    QRect textRect = cell.adjusted(6, 0, -6, 0);
    if (isSortIndicatorShown() && sortIndicatorSection() == logicalIndex) {
        const int x = cell.right() - 14;
        const int y = cell.center().y();
        QPolygon arrow;
        if (sortIndicatorOrder() == Qt::AscendingOrder)
            arrow << QPoint(x - 4, y + 2) << QPoint(x + 4, y + 2) << QPoint(x, y - 3);
        else
            arrow << QPoint(x - 4, y - 2) << QPoint(x + 4, y - 2) << QPoint(x, y + 3);
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(pal.color(QPalette::Highlight));
        painter->drawPolygon(arrow);
        // The caption ends 8 pixels left of the arrow's centre, 4 pixels clear of its left point.
        textRect.setRight(x - 8);
    }
    QFont f = font();
    f.setBold(true);
    painter->setFont(f);
    // Text is always black on a highlight colour, because the palette's button text colour need
    // not stand out against it.
    painter->setPen(highlight.isValid() ? QColor(Qt::black) : pal.color(QPalette::ButtonText));
    text = painter->fontMetrics().elidedText(text, Qt::ElideRight, textRect.width());
    painter->drawText(textRect, Qt::AlignCenter, text);
    painter->restore();
}

void TGridHeader::paintEvent(QPaintEvent* event)
{
    // The base class paints the sections first; the filter strip and band cells are then drawn
    // over the viewport.
    QHeaderView::paintEvent(event);
    QPainter painter(viewport());
    const QPalette& pal = palette();
    if (FFilterRowVisible) {
        const QRect strip(0, bandHeight() + CaptionHeight, viewport()->width(), FilterHeight);
        painter.fillRect(strip, pal.color(QPalette::Base));
        painter.setPen(pal.color(QPalette::Mid));
        painter.drawLine(strip.bottomLeft(), strip.bottomRight());
    }
    if (FBands.isEmpty())
        return;
    // Runs of neighbouring visible columns under the same band share one band cell.
    int runTag = -1;
    int runStart = 0;
    int runEnd = 0;
    QFont f = font();
    f.setBold(true);
    painter.setFont(f);
    auto flush = [&] {
        if (runTag < 0 || runEnd <= runStart)
            return;
        const QRect cell(runStart, 0, runEnd - runStart, bandHeight());
        painter.fillRect(cell, pal.color(QPalette::Button).darker(106));
        painter.setPen(pal.color(QPalette::Mid));
        painter.drawLine(cell.topRight(), cell.bottomRight());
        painter.drawLine(cell.bottomLeft(), cell.bottomRight());
        QString caption;
        for (const TGridBand& band : std::as_const(FBands))
            if (band.Tag == runTag)
                caption = band.Caption;
        // A band wider than the view keeps its caption in the visible part.
        const QRect shown = cell.intersected(viewport()->rect());
        painter.setPen(pal.color(QPalette::ButtonText));
        painter.drawText(shown.adjusted(4, 0, -4, 0), Qt::AlignCenter,
                         painter.fontMetrics().elidedText(caption, Qt::ElideRight, shown.width() - 8));
    };
    // Columns are walked in visual order so that runs follow what is on screen. For example,
    // visual A (band 1, 0–100), B (band 1, 100–180) and C (no band) give a single band cell from 0
    // to 180, while C's caption fills its own band-row space.
    for (int visual = 0; visual < count(); ++visual) {
        const int logical = logicalIndex(visual);
        if (isSectionHidden(logical))
            continue;
        const TGridColumn* column = FColumns ? FColumns(logical) : nullptr;
        const int tag = column ? column->BandTag : -1;
        const int left = sectionViewportPosition(logical);
        const int right = left + sectionSize(logical);
        // A run ends when the band tag changes or the next section does not start where the run
        // ended.
        if (tag != runTag || left != runEnd) {
            flush();
            runTag = tag;
            runStart = left;
        }
        runEnd = right;
    }
    flush();
}

void TGridHeader::mousePressEvent(QMouseEvent* event)
{
    // Left presses outside the caption row do not reach QHeaderView, so they cannot start a sort,
    // resize or drag there; other buttons are always passed on.
    FPressInCaption = inCaptionRow(event->position().toPoint());
    if (FPressInCaption || event->button() != Qt::LeftButton)
        QHeaderView::mousePressEvent(event);
}

void TGridHeader::mouseMoveEvent(QMouseEvent* event)
{
    // Hovering over the caption row lets the base class show the resize cursor; elsewhere the
    // cursor is reset so it does not linger over the band or filter rows.
    if (FPressInCaption || (event->buttons() == Qt::NoButton && inCaptionRow(event->position().toPoint())))
        QHeaderView::mouseMoveEvent(event);
    else if (event->buttons() == Qt::NoButton)
        viewport()->unsetCursor();
}

void TGridHeader::mouseReleaseEvent(QMouseEvent* event)
{
    if (FPressInCaption)
        QHeaderView::mouseReleaseEvent(event);
    FPressInCaption = false;
}

void TGridHeader::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Double-clicks outside the caption row, such as in a filter cell's area, are not passed to
    // the base class.
    if (inCaptionRow(event->position().toPoint()))
        QHeaderView::mouseDoubleClickEvent(event);
}

bool TGridHeader::viewportEvent(QEvent* event)
{
    const bool handled = QHeaderView::viewportEvent(event);
    // Placing happens after the base class has handled the resize, so section positions are
    // current.
    if (event->type() == QEvent::Resize)
        placeFilterEditors();
    return handled;
}
