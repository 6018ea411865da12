#pragma once

#include "widgets/TGridColumn.h"

#include <QStyledItemDelegate>
#include <functional>

class TThumbnailCache;

// Paints the cells of a grid by their column kind: check boxes, colour swatches, thumbnails,
// numbers with fixed decimals, dates without a midnight time, state colours,
// highlighted columns and ellipsis buttons. Popup cells are edited with a line
// edit whose drop-down button asks the opener to show the column's panel.
class TGridDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using ColumnLookup = std::function<const TGridColumn*(int logicalColumn)>;
    using PopupOpener = std::function<void(int logicalColumn, QWidget* editor)>;

    TGridDelegate(ColumnLookup columns, TThumbnailCache* thumbnails, QObject* parent = nullptr);

    void setPopupOpener(PopupOpener opener) { FPopupOpener = std::move(opener); }
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // Where the ellipsis button of a button cell is drawn.
    static QRect buttonRect(const QRect& cell);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QString displayText(const QVariant& value, const QLocale& locale) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    static QString formatNumber(const QVariant& value, int decimals);

signals:
    // The ellipsis button of a button cell was clicked (the view's index).
    void buttonClicked(const QModelIndex& index);

private:
    void paintCheck(QPainter* painter, const QStyleOptionViewItem& option, Qt::CheckState state) const;
    ColumnLookup FColumns;
    TThumbnailCache* FThumbnails;
    PopupOpener FPopupOpener;
};
