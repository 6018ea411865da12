/*
 * Paints and edits grid cells according to the TGridColumn the lookup returns for each logical
 * column, falling back to plain QStyledItemDelegate behaviour when the lookup is empty or returns
 * null. paint picks a background first: a state colour matched on the cell's display text, or else
 * the column highlight. It then branches on button cells, text and date, numbers, and finally
 * check, colour and picture cells drawn over a stripped item background. createEditor gives popup
 * columns a line edit whose drop action calls the opener set by setPopupOpener. editorEvent
 * handles ellipsis-button clicks and check toggles before the base class sees the event.
 */
#include "widgets/TGridDelegate.h"

#include "widgets/TCheckMark.h"
#include "widgets/TGridFilterModel.h"
#include "widgets/TThumbnailCache.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

TGridDelegate::TGridDelegate(ColumnLookup columns, TThumbnailCache* thumbnails, QObject* parent)
    : QStyledItemDelegate(parent), FColumns(std::move(columns)), FThumbnails(thumbnails)
{
}

// Values that convert to double come out in fixed point with the given decimals (3.14159 with 2
// decimals gives "3.14"). Anything that does not convert is shown as its own text.
QString TGridDelegate::formatNumber(const QVariant& value, int decimals)
{
    bool ok = false;
    const double v = value.toDouble(&ok);
    return ok ? QString::number(v, 'f', decimals) : value.toString();
}

QString TGridDelegate::displayText(const QVariant& value, const QLocale& locale) const
{
    // Dates read as the filter matches them.
    const int type = value.metaType().id();
    // QDate and QDateTime go through the filter model's text, so a cell reads the same as what a
    // filter typed against it matches. Other types keep the locale-aware base text.
    if (type == QMetaType::QDateTime || type == QMetaType::QDate)
        return TGridFilterModel::displayText(value);
    return QStyledItemDelegate::displayText(value, locale);
}

void TGridDelegate::paintCheck(QPainter* painter, const QStyleOptionViewItem& option, Qt::CheckState state) const
{
    const int side = 15;
    // A fixed 15-pixel square centred in the cell; a cell centred at (50, 10) gets a box from
    // (42.5, 2.5) to (57.5, 17.5).
    const QRectF box(option.rect.center().x() - side / 2.0, option.rect.center().y() - side / 2.0, side, side);
    TCheckMark::paint(painter, box, state, option.palette);
}

namespace {
// Draws a cell. On a light state or highlight colour the text is drawn black by hand: the
// dark theme's style sheet gives item views a text colour that wins over the palette.
void drawCell(QPainter* painter, QStyleOptionViewItem opt, const QWidget* widget, bool blackText)
{
    QStyle* style = widget ? widget->style() : QApplication::style();
    // Without forced black text, or with no text at all, the style draws the whole item as usual.
    if (!blackText || opt.text.isEmpty()) {
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        return;
    }
    // The text is elided to fit an area inset by 2 pixels on each side. The style then draws the
    // item with its text cleared, so only the text is painted by hand.
    const QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget).adjusted(2, 0, -2, 0);
    const QString text = opt.fontMetrics.elidedText(opt.text, opt.textElideMode, area.width());
    opt.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    painter->save();
    painter->setFont(opt.font);
    // Selected cells keep the palette's highlighted-text colour, so the text stays readable on the
    // selection colour.
    painter->setPen((opt.state & QStyle::State_Selected) ? opt.palette.color(QPalette::HighlightedText)
                                                         : QColor(Qt::black));
    painter->drawText(area, int(opt.displayAlignment), text);
    painter->restore();
}
} // namespace

void TGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // With no column the cell falls through to the plain text path below.
    const TGridColumn* column = FColumns ? FColumns(index.column()) : nullptr;
    QStyleOptionViewItem opt(option);
    QColor background = column ? column->Highlight : QColor();
    if (column && !column->StateColors.isEmpty()) {
        // The state colour is looked up by the exact display text. Text with no entry leaves the
        // highlight, or no background, in place.
        const QColor state = column->StateColors.value(index.data(Qt::DisplayRole).toString());
        if (state.isValid())
            background = state;
    }
    // State and highlight colours are light: their text is black in either theme.
    const bool blackText = background.isValid();
    if (blackText) {
        // Fills the full cell, including the part an ellipsis button later covers, before the
        // style draws over it.
        painter->fillRect(option.rect, background);
        opt.palette.setColor(QPalette::Text, Qt::black);
    }
    if (column && column->ButtonCell) {
        // The item is drawn in a rect ending one pixel left of the button, so elided text never
        // runs under it. The unnarrowed option.rect feeds buttonRect both here and for the button
        // itself.
        opt.rect.setRight(buttonRect(option.rect).left() - 1);
        initStyleOption(&opt, index);
        drawCell(painter, opt, option.widget, blackText);
        QStyleOptionButton button;
        button.rect = buttonRect(option.rect);
        button.text = QStringLiteral("…");
        button.state = QStyle::State_Enabled | QStyle::State_Raised;
        const QWidget* widget = option.widget;
        (widget ? widget->style() : QApplication::style())
            ->drawControl(QStyle::CE_PushButton, &button, painter, widget);
        return;
    }
    // Date cells take the default path because displayText already gives their text.
    if (!column || column->Kind == TColumnKind::Text || column->Kind == TColumnKind::Date) {
        initStyleOption(&opt, index);
        drawCell(painter, opt, option.widget, blackText);
        return;
    }
    if (column->Kind == TColumnKind::Number) {
        initStyleOption(&opt, index);
        // Replaces the base display text with the column's fixed decimals and right-aligns it.
        opt.text = formatNumber(index.data(Qt::DisplayRole), column->Decimals);
        opt.displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
        drawCell(painter, opt, option.widget, blackText);
        return;
    }
    // Check, colour and picture cells: background and selection only, then our own content.
    initStyleOption(&opt, index);
    // Text, check indicator and icon are stripped so the style draws only background and
    // selection. The kind-specific content is painted afterwards.
    opt.text.clear();
    opt.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    opt.icon = QIcon();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    if (column->Kind == TColumnKind::Color) {
        const QVariant swatch = index.data(Qt::DecorationRole);
        // A swatch is drawn only for a valid colour; a cell without a DecorationRole colour stays
        // blank.
        if (swatch.canConvert<QColor>() && swatch.value<QColor>().isValid()) {
            painter->save();
            painter->setPen(option.palette.color(QPalette::Mid));
            painter->setBrush(swatch.value<QColor>());
            painter->drawRect(option.rect.adjusted(3, 3, -4, -4));
            painter->restore();
        }
        return;
    }
    if (column->Kind == TColumnKind::Check) {
        QVariant state = index.data(Qt::CheckStateRole);
        if (!state.isValid())
            state = index.data(Qt::DisplayRole).toBool() ? Qt::Checked : Qt::Unchecked;
        paintCheck(painter, option, Qt::CheckState(state.toInt()));
        return;
    }
    // The display text is the thumbnail cache key. No cache, or a null pixmap for the key, leaves
    // the cell empty.
    const QString key = index.data(Qt::DisplayRole).toString();
    const QPixmap pixmap = FThumbnails ? FThumbnails->thumbnail(key) : QPixmap();
    if (!pixmap.isNull()) {
        const QRect area = option.rect.adjusted(2, 2, -2, -2);
        // Fits the pixmap into the inset area keeping its aspect and centres it. A 200×100 pixmap
        // in a 96×26 area becomes 52×26, centred horizontally.
        const QSize size = pixmap.size().scaled(area.size(), Qt::KeepAspectRatio);
        const QRect target(area.center().x() - size.width() / 2, area.center().y() - size.height() / 2, size.width(),
                           size.height());
        painter->save();
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->drawPixmap(target, pixmap);
        painter->restore();
    }
}

QRect TGridDelegate::buttonRect(const QRect& cell)
{
    // The button is 20 pixels wide, or the whole cell when narrower, right-aligned and one pixel
    // in from top and bottom. A cell from x 0..99 and y 0..19 gives QRect(80, 1, 20, 18).
    const int width = std::min(20, cell.width());
    return QRect(cell.right() - width + 1, cell.top() + 1, width, cell.height() - 2);
}

QWidget* TGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const
{
    const TGridColumn* column = FColumns ? FColumns(index.column()) : nullptr;
    // Only popup columns with an opener set get the custom editor; other cells keep the base
    // editor for their data type.
    if (!column || !column->PopupCell || !FPopupOpener)
        return QStyledItemDelegate::createEditor(parent, option, index);
    auto* editor = new QLineEdit(parent);
    editor->setObjectName(QStringLiteral("PopupCellEditor"));
    editor->setFrame(false);
    QAction* drop = editor->addAction(editor->style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    drop->setObjectName(QStringLiteral("PopupCellButton"));
    const int logical = index.column();
    // The editor is the connection's context, so the connection ends when the editor is destroyed.
    // The opener receives the editor so it can anchor the panel to it.
    connect(drop, &QAction::triggered, editor, [this, logical, editor] { FPopupOpener(logical, editor); });
    return editor;
}

bool TGridDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                const QModelIndex& index)
{
    const TGridColumn* column = FColumns ? FColumns(index.column()) : nullptr;
    if (column && column->ButtonCell &&
        (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseButtonDblClick)) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Uses the same buttonRect as paint, so the clickable area matches the drawn button.
        if (mouse->button() == Qt::LeftButton && buttonRect(option.rect).contains(mouse->position().toPoint())) {
            // Each release over the button emits once. A double click is consumed without
            // emitting, so it does not start editing the cell.
            if (event->type() == QEvent::MouseButtonRelease)
                emit buttonClicked(index);
            return true;
        }
    }
    // Toggling applies only when the cell is editable or user-checkable; otherwise the base class
    // handles the event.
    if (column && column->Kind == TColumnKind::Check &&
        (index.flags() & Qt::ItemIsEditable || index.flags() & Qt::ItemIsUserCheckable)) {
        const bool toggle =
            (event->type() == QEvent::MouseButtonRelease &&
             static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
             option.rect.contains(static_cast<QMouseEvent*>(event)->position().toPoint())) ||
            (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space);
        if (toggle) {
            QVariant state = index.data(Qt::CheckStateRole);
            // A CheckStateRole value flips through that role. Otherwise the negated truth of the
            // display value is written with EditRole, so false becomes true.
            const bool checked = state.isValid() ? state.toInt() == Qt::Checked : index.data().toBool();
            if (state.isValid())
                return model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
            return model->setData(index, !checked, Qt::EditRole);
        }
        // Double clicks are consumed so no text editor opens. Other events are reported unhandled
        // without reaching the base class.
        return event->type() == QEvent::MouseButtonDblClick; // no text editor over a check box
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}
