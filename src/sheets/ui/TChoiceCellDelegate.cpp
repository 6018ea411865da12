/*
 * Edits a cell through a combo box that holds an empty entry followed by FChoices. setEditorData
 * selects the cell's current text and appends it when it is not among the entries. setModelData
 * writes the box's current text back as the edit value.
 */
#include "sheets/ui/TChoiceCellDelegate.h"

#include <QComboBox>

TChoiceCellDelegate::TChoiceCellDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QWidget* TChoiceCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QStringLiteral("ChoiceCellEditor"));
    box->addItem(QString());
    box->addItems(FChoices);
    return box;
}

void TChoiceCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* box = static_cast<QComboBox*>(editor);
    const QString current = index.data(Qt::EditRole).toString();
    // findText gives -1 for a value not in the box, such as a choice since removed from FChoices;
    // an empty value matches the leading empty entry.
    int at = box->findText(current);
    if (at < 0) {
        // A value stored before the list changed stays choosable.
        box->addItem(current);
        at = box->count() - 1;
    }
    box->setCurrentIndex(at);
}

void TChoiceCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    model->setData(index, static_cast<QComboBox*>(editor)->currentText(), Qt::EditRole);
}
