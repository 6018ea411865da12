#pragma once

#include <QFrame>
#include <functional>

class QAbstractItemModel;
class QAbstractItemView;
class QLabel;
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

    // Picks on a double click (or Enter) only, so that a single click can select and
    // expand tree nodes.
    void setPickOnDoubleClick(bool on) { FPickOnDoubleClick = on; }
    // Asked before a pick with the index in the model given to the drop-down; false keeps
    // the drop-down open and the text unchanged (the check tells the user why).
    void setPickCheck(std::function<bool(const QModelIndex& index)> check) { FPickCheck = std::move(check); }
    // A line of text under the drop-down's view (a hint on how to pick).
    void setPopupNote(const QString& note);

signals:
    void picked(const QString& text);
    // The picked index in the model given to the drop-down (after `picked`).
    void pickedIndex(const QModelIndex& index);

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
    QLabel* FNote = nullptr;
    QString FNoteText;
    int FResultColumn = 0;
    bool FPickOnDoubleClick = false;
    std::function<bool(const QModelIndex&)> FPickCheck;
};
