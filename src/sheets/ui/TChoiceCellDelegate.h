#pragma once

#include <QStringList>
#include <QStyledItemDelegate>

// Edits a grid cell with a drop-down of fixed choices (and an empty one), for columns whose
// value is one of a list: units, a material's source.
class TChoiceCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit TChoiceCellDelegate(QObject* parent = nullptr);

    void SetChoices(const QStringList& choices) { FChoices = choices; }
    const QStringList& Choices() const { return FChoices; }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    QStringList FChoices;
};
