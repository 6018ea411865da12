/*
 * Edits cells through a TPopupEdit: createEditor builds one per edit, lets the stored callback set
 * it up, and ends the edit as soon as the editor reports a pick. setEditorData and setModelData
 * move the cell's EditRole value to and from the editor as text.
 */
#include "widgets/TPopupEditDelegate.h"

#include "widgets/TPopupEdit.h"

TPopupEditDelegate::TPopupEditDelegate(Configure configure, QObject* parent)
    : QStyledItemDelegate(parent), FConfigure(std::move(configure))
{
}

QWidget* TPopupEditDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* editor = new TPopupEdit(parent);
    // An empty callback leaves the editor as constructed.
    if (FConfigure)
        FConfigure(editor);
    // A pick ends the edit at once, as a combo box would.
    connect(editor, &TPopupEdit::picked, this, [this, editor] {
        // The delegate's signals need a non-const object, but createEditor is const.
        auto* self = const_cast<TPopupEditDelegate*>(this);
        emit self->commitData(editor);
        emit self->closeEditor(editor, QAbstractItemDelegate::NoHint);
    });
    return editor;
}

void TPopupEditDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    static_cast<TPopupEdit*>(editor)->setText(index.data(Qt::EditRole).toString());
}

void TPopupEditDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    model->setData(index, static_cast<TPopupEdit*>(editor)->text(), Qt::EditRole);
}
