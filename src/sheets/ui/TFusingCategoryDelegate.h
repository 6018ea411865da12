#pragma once

#include <QStringList>
#include <QStyledItemDelegate>
#include <memory>

// The fusing row's category cell: a drop-down of the fusing library's categories that also
// takes a typed name. The list is shared with the tab, which refills it before each edit.
class TFusingCategoryDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    TFusingCategoryDelegate(std::shared_ptr<QStringList> categories, QObject* parent = nullptr)
        : QStyledItemDelegate(parent), FCategories(std::move(categories))
    {
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    std::shared_ptr<QStringList> FCategories;
};
