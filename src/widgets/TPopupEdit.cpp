/*
 * A line edit with a drop-down whose popup frame is built by setPopupTree or setPopupGrid;
 * showPopup does nothing before one of them is called. The grid puts a filter proxy and a find box
 * in front of its view, while the tree uses the model directly. Clicks, double clicks and Enter
 * all end in pick, which runs the optional check, copies the result column into the edit, closes
 * the popup and emits picked, then pickedIndex.
 */
#include "widgets/TPopupEdit.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

TPopupEdit::TPopupEdit(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("PopupEdit"));
    setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    FEdit = new QLineEdit(this);
    FButton = new QToolButton(this);
    FButton->setObjectName(QStringLiteral("PopupButton"));
    FButton->setArrowType(Qt::DownArrow);
    // The button never takes focus, so clicking it leaves the caret in the edit, which is also the
    // frame's focus proxy.
    FButton->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(FEdit, 1);
    layout->addWidget(FButton);
    setFocusProxy(FEdit);
    connect(FButton, &QToolButton::clicked, this, [this] { isPopupVisible() ? hidePopup() : showPopup(); });
    FEdit->installEventFilter(this);
}

void TPopupEdit::buildPopup(QAbstractItemView* view, bool withFind)
{
    // Calling a setPopup method again deletes the previous frame together with its view, find box
    // and note.
    delete FPopup;
    FPopup = new QFrame(this, Qt::Popup);
    FPopup->setObjectName(QStringLiteral("PopupFrame"));
    FPopup->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(FPopup);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    FFind = nullptr;
    if (withFind) {
        FFind = new QLineEdit(FPopup);
        FFind->setObjectName(QStringLiteral("PopupFind"));
        FFind->setClearButtonEnabled(true);
        layout->addWidget(FFind);
        // With filter key column -1, set in setPopupGrid, the typed text may match any column.
        connect(FFind, &QLineEdit::textChanged, this,
                [this](const QString& text) { FProxy->setFilterFixedString(text); });
        FFind->installEventFilter(this);
    }
    view->setParent(FPopup);
    layout->addWidget(view);
    // The note text is kept in FNoteText, so a note set before the popup exists still appears.
    FNote = new QLabel(FNoteText, FPopup);
    FNote->setObjectName(QStringLiteral("PopupNote"));
    FNote->setVisible(!FNoteText.isEmpty());
    layout->addWidget(FNote);
    FView = view;
    FView->installEventFilter(this);
    // With FPickOnDoubleClick off, a single click or an activation picks; with it on, only a
    // double click or Enter through eventFilter picks.
    const auto pickOnSingle = [this](const QModelIndex& index) {
        if (!FPickOnDoubleClick)
            pick(index);
    };
    connect(FView, &QAbstractItemView::activated, this, pickOnSingle);
    connect(FView, &QAbstractItemView::clicked, this, pickOnSingle);
    connect(FView, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (FPickOnDoubleClick)
            pick(index);
    });
}

void TPopupEdit::setPopupNote(const QString& note)
{
    FNoteText = note;
    if (FNote) {
        FNote->setText(note);
        FNote->setVisible(!note.isEmpty());
    }
}

void TPopupEdit::setPopupTree(QAbstractItemModel* model, int textColumn)
{
    auto* tree = new QTreeView;
    tree->setObjectName(QStringLiteral("PopupTree"));
    tree->setHeaderHidden(true);
    tree->setModel(model);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FResultColumn = textColumn;
    // With no proxy, pick treats the view's index as the source index.
    FProxy = nullptr;
    buildPopup(tree, false);
}

void TPopupEdit::setPopupGrid(QAbstractItemModel* model, int resultColumn)
{
    FProxy = new QSortFilterProxyModel(this);
    FProxy->setSourceModel(model);
    FProxy->setFilterKeyColumn(-1);
    FProxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
    auto* grid = new QTableView;
    grid->setObjectName(QStringLiteral("PopupGrid"));
    grid->setModel(FProxy);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setShowGrid(false);
    grid->setAlternatingRowColors(true);
    FResultColumn = resultColumn;
    buildPopup(grid, true);
}

QString TPopupEdit::text() const
{
    return FEdit->text();
}

void TPopupEdit::setText(const QString& text)
{
    FEdit->setText(text);
}

void TPopupEdit::showPopup()
{
    if (!FPopup)
        return;
    // Example: an edit 200 wide gets a 320-wide popup and one 700 wide gets a 560-wide one; the
    // height is always 280.
    const int width = std::clamp(this->width(), 320, 560);
    FPopup->resize(width, 280);
    QPoint at = mapToGlobal(QPoint(0, height()));
    if (QScreen* screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        // If the popup would run past the bottom of the screen's available area, it opens above
        // the edit instead.
        if (at.y() + FPopup->height() > area.bottom())
            at.setY(mapToGlobal(QPoint(0, 0)).y() - FPopup->height());
        // x is clamped so the popup's right side stays on screen; the max keeps the range valid on
        // a screen narrower than the popup.
        at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - width)));
    }
    FPopup->move(at);
    if (FFind)
        FFind->clear();
    FPopup->show();
    if (FFind)
        FFind->setFocus();
    else
        FView->setFocus();
}

void TPopupEdit::hidePopup()
{
    if (FPopup)
        FPopup->hide();
}

bool TPopupEdit::isPopupVisible() const
{
    return FPopup && FPopup->isVisible();
}

void TPopupEdit::pick(const QModelIndex& viewIndex)
{
    if (!viewIndex.isValid())
        return;
    // The check and pickedIndex get the index in the caller's model, while the text is read
    // through the view's own index, for the grid the filtered row.
    const QModelIndex source = FProxy ? FProxy->mapToSource(viewIndex) : viewIndex;
    if (FPickCheck && !FPickCheck(source))
        return;
    const QString value = viewIndex.sibling(viewIndex.row(), FResultColumn).data().toString();
    FEdit->setText(value);
    hidePopup();
    FEdit->setFocus();
    emit picked(value);
    emit pickedIndex(source);
}

bool TPopupEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QFrame::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched == FEdit &&
        (key->key() == Qt::Key_F4 || (key->key() == Qt::Key_Down && key->modifiers() & Qt::AltModifier))) {
        showPopup();
        return true;
    }
    if (watched == FFind &&
        (key->key() == Qt::Key_Down || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
        if (key->key() == Qt::Key_Down) {
            FView->setFocus();
            FView->setCurrentIndex(FView->model()->index(0, 0));
        } else {
            // Enter in the find box picks the current row, or the first filtered row when none is
            // current.
            pick(FView->currentIndex().isValid() ? FView->currentIndex() : FView->model()->index(0, 0));
        }
        return true;
    }
    if (watched == FView && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
        pick(FView->currentIndex());
        return true;
    }
    return QFrame::eventFilter(watched, event);
}
