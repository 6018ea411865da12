#pragma once

#include <QStyledItemDelegate>
#include <functional>

class TPopupEdit;

// Edits grid cells with a TPopupEdit; `configure` gives each new editor its
// tree or grid (setPopupTree / setPopupGrid).
class TPopupEditDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using Configure = std::function<void(TPopupEdit* editor)>;
    explicit TPopupEditDelegate(Configure configure, QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    Configure FConfigure;
};
