#pragma once

#include <QFrame>

class QAbstractItemModel;
class QAbstractItemView;
class QLineEdit;
class QSortFilterProxyModel;
class QToolButton;

// An edit with a drop-down that shows a tree or a grid to pick a value from.
// The tree picks a node's text; the grid picks the result column of a row and
// filters its rows as the user types in the drop-down's find box.
class TPopupEdit : public QFrame
{
    Q_OBJECT
public:
    explicit TPopupEdit(QWidget* parent = nullptr);

    void setPopupTree(QAbstractItemModel* model, int textColumn = 0);
    void setPopupGrid(QAbstractItemModel* model, int resultColumn);

    QString text() const;
    void setText(const QString& text);
    QLineEdit* editor() const { return FEdit; }

    void showPopup();
    void hidePopup();
    bool isPopupVisible() const;
    QAbstractItemView* popupView() const { return FView; }
    // Picks the row of the drop-down's current view at `row` (tree: a top node).
    void pick(const QModelIndex& viewIndex);

signals:
    void picked(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildPopup(QAbstractItemView* view, bool withFind);
    QLineEdit* FEdit = nullptr;
    QToolButton* FButton = nullptr;
    QFrame* FPopup = nullptr;
    QLineEdit* FFind = nullptr;
    QAbstractItemView* FView = nullptr;
    QSortFilterProxyModel* FProxy = nullptr;
    int FResultColumn = 0;
};
