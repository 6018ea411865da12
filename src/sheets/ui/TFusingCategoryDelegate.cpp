/*
 * Edits a category cell with an editable combo box filled from the shared list when the editor is
 * created. The box starts at the cell's edit text and writes back the chosen or typed text
 * trimmed.
 */
#include "sheets/ui/TFusingCategoryDelegate.h"

#include <QComboBox>

QWidget* TFusingCategoryDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* editor = new QComboBox(parent);
    editor->setObjectName(QStringLiteral("CategoryEditor"));
    editor->setEditable(true);
    editor->addItems(*FCategories);
    return editor;
}

void TFusingCategoryDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    static_cast<QComboBox*>(editor)->setCurrentText(index.data(Qt::EditRole).toString());
}

void TFusingCategoryDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    model->setData(index, static_cast<QComboBox*>(editor)->currentText().trimmed());
}
