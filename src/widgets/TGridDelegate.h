#pragma once

#include "widgets/TGridColumn.h"

#include <QStyledItemDelegate>
#include <functional>

class TThumbnailCache;

// Paints the cells of a grid by their column kind: check boxes, thumbnails,
// numbers with fixed decimals, dates without a midnight time, state colours.
class TGridDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using ColumnLookup = std::function<const TGridColumn*(int logicalColumn)>;

    TGridDelegate(ColumnLookup columns, TThumbnailCache* thumbnails, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QString displayText(const QVariant& value, const QLocale& locale) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    static QString formatNumber(const QVariant& value, int decimals);

private:
    void paintCheck(QPainter* painter, const QStyleOptionViewItem& option, Qt::CheckState state) const;
    ColumnLookup FColumns;
    TThumbnailCache* FThumbnails;
};
