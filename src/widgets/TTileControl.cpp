/*
 * Hosts a tile page and a detail page in one stacked widget, and keeps the tile list that the
 * canvas draws. The tile page is a horizontally scrolling canvas above an action bar. The detail
 * page holds a back button, a caption and a second stack of per-tile detail widgets. Methods that
 * change tile order, group, size or visibility ask the canvas to relayout, and check changes only
 * repaint it. showDetail records the open tile in FCurrentDetail, and closeDetail, the back button
 * and Escape clear it and return to page 0.
 */
#include "widgets/TTileControl.h"

#include "lang/IniDocumentFile.h"
#include "widgets/TTileCanvas.h"
#include "widgets/TTileLayout.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

TTileControl::TTileControl(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TileControl"));
    FPages = new QStackedWidget(this);

    auto* tilePage = new QWidget(FPages);
    auto* tileLayout = new QVBoxLayout(tilePage);
    tileLayout->setContentsMargins(0, 0, 0, 0);
    tileLayout->setSpacing(0);
    FScroll = new QScrollArea(tilePage);
    FScroll->setObjectName(QStringLiteral("TileScroll"));
    FScroll->setFrameShape(QFrame::NoFrame);
    FScroll->setWidgetResizable(true);
    FScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The canvas first gets `this` as parent; setWidget then hands it to the scroll area, which
    // owns it from there.
    FCanvas = new TTileCanvas(this);
    FScroll->setWidget(FCanvas);
    FActionBar = new QWidget(tilePage);
    FActionBar->setObjectName(QStringLiteral("TileActionBar"));
    FActionBar->setAttribute(Qt::WA_StyledBackground);
    FActionLayout = new QHBoxLayout(FActionBar);
    FActionLayout->setContentsMargins(56, 6, 56, 6);
    FActionLayout->setSpacing(6);
    // At first the stretch is the only layout item; addActionBarItem inserts left buttons before
    // it and appends right buttons after it.
    FActionLayout->addStretch(1);
    // Stays hidden until the first addActionBarItem call shows it.
    FActionBar->hide();
    tileLayout->addWidget(FScroll, 1);
    tileLayout->addWidget(FActionBar);

    FDetailPage = new QWidget(FPages);
    FDetailPage->setObjectName(QStringLiteral("TileDetailPage"));
    auto* detailLayout = new QVBoxLayout(FDetailPage);
    detailLayout->setContentsMargins(0, 0, 0, 0);
    detailLayout->setSpacing(0);
    auto* bar = new QWidget(FDetailPage);
    bar->setObjectName(QStringLiteral("TileDetailBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(12, 6, 12, 6);
    FBack = new QToolButton(bar);
    FBack->setObjectName(QStringLiteral("TileBackButton"));
    FBack->setText(QStringLiteral("←"));
    FBack->setAutoRaise(true);
    FDetailCaption = new QLabel(bar);
    FDetailCaption->setObjectName(QStringLiteral("TileDetailCaption"));
    barLayout->addWidget(FBack);
    barLayout->addWidget(FDetailCaption, 1);
    FDetailHost = new QStackedWidget(FDetailPage);
    detailLayout->addWidget(bar);
    detailLayout->addWidget(FDetailHost, 1);

    // The tile page must be index 0, because closeDetail returns to it by that index.
    FPages->addWidget(tilePage);
    FPages->addWidget(FDetailPage);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FPages);
    connect(FBack, &QToolButton::clicked, this, &TTileControl::closeDetail);
}

void TTileControl::setTitle(const QString& title)
{
    // Kept as a dynamic property; a title change needs only a repaint, not a relayout.
    setProperty("title", title);
    FCanvas->update();
}

QString TTileControl::title() const
{
    return property("title").toString();
}

void TTileControl::setGroupCount(int count)
{
    // Keeps at least one group, so the clamp range 0..FGroupCount-1 in moveItem never inverts.
    FGroupCount = std::max(1, count);
    FCanvas->relayout();
}

TTileItem& TTileControl::addItem(const TTileItem& item)
{
    FItems.push_back(item);
    // Grows the group count to cover the new tile's group but never shrinks it: adding a tile with
    // Group 3 to a control of 2 groups makes 4.
    FGroupCount = std::max(FGroupCount, item.Group + 1);
    FCanvas->relayout();
    // The reference points into the vector and stays valid only until FItems next grows or is
    // reordered.
    return FItems.back();
}

TTileItem* TTileControl::item(const QString& name)
{
    // Names match case-insensitively, and the first tile with that name wins.
    for (TTileItem& i : FItems)
        if (i.Name.compare(name, Qt::CaseInsensitive) == 0)
            return &i;
    return nullptr;
}

void TTileControl::itemsChanged()
{
    FCanvas->relayout();
}

void TTileControl::setItemSize(const QString& name, TTileSize size)
{
    if (TTileItem* i = item(name)) {
        i->Size = size;
        FCanvas->relayout();
    }
}

void TTileControl::setItemVisible(const QString& name, bool visible)
{
    if (TTileItem* i = item(name)) {
        i->Visible = visible;
        // Hiding a checked tile also unchecks it and emits checkedChanged, so showing the tile
        // again does not bring back an old check.
        if (!visible && i->Checked) {
            i->Checked = false;
            emit checkedChanged();
        }
        FCanvas->relayout();
    }
}

void TTileControl::setItemChecked(const QString& name, bool checked)
{
    TTileItem* i = item(name);
    // An unknown name, an unchanged state, or checking a non-checkable tile returns silently;
    // unchecking is allowed even when Checkable is false.
    if (!i || i->Checked == checked || (checked && !i->Checkable))
        return;
    i->Checked = checked;
    // A check changes no geometry, so a repaint is enough.
    FCanvas->update();
    emit checkedChanged();
}

QStringList TTileControl::checkedItems() const
{
    QStringList names;
    // Hidden tiles are left out even when Checked is set.
    for (const TTileItem& i : FItems)
        if (i.Checked && i.Visible)
            names << i.Name;
    return names;
}

void TTileControl::moveItem(const QString& name, const QString& before, int group)
{
    auto from = std::find_if(FItems.begin(), FItems.end(),
                             [&](const TTileItem& i) { return i.Name.compare(name, Qt::CaseInsensitive) == 0; });
    if (from == FItems.end())
        return;
    // Copied out before erase, since erase invalidates `from`.
    TTileItem moved = *from;
    FItems.erase(from);
    // The requested group is clamped into range; a found `before` tile below replaces it with that
    // tile's group.
    moved.Group = std::clamp(group, 0, FGroupCount - 1);
    auto to = std::find_if(FItems.begin(), FItems.end(),
                           [&](const TTileItem& i) { return i.Name.compare(before, Qt::CaseInsensitive) == 0; });
    // This branch is also taken when `before` names the moved tile itself, since that tile was
    // already erased. Example: with [A g0, B g0, C g1], moving A to group 1 with no `before`
    // leaves [B, C], inserts after C and gives [B, C, A].
    if (before.isEmpty() || to == FItems.end()) {
        // After the last tile of the group, so that the group stays together in the list.
        to = FItems.end();
        for (auto it = FItems.begin(); it != FItems.end(); ++it)
            if (it->Group <= moved.Group)
                to = it + 1;
        // No tile lies in this or an earlier group, so the tile goes first.
        if (std::none_of(FItems.begin(), FItems.end(), [&](const TTileItem& i) { return i.Group <= moved.Group; }))
            to = FItems.begin();
    } else {
        moved.Group = to->Group;
    }
    FItems.insert(to, moved);
    FCanvas->relayout();
}

void TTileControl::setDetail(const QString& name, QWidget* detail, const QString& caption)
{
    TTileItem* i = item(name);
    if (!i)
        return;
    i->Detail = detail;
    // An empty caption falls back to the tile's caption as it is now; later caption changes are
    // not followed.
    i->DetailCaption = caption.isEmpty() ? i->Caption : caption;
    // A widget already in the host is not added twice; a null detail only clears the tile's link.
    if (detail && FDetailHost->indexOf(detail) < 0)
        FDetailHost->addWidget(detail);
}

void TTileControl::showDetail(const QString& name)
{
    TTileItem* i = item(name);
    // Detail is a QPointer, so a deleted detail widget reads as null and nothing is shown.
    if (!i || !i->Detail)
        return;
    FDetailHost->setCurrentWidget(i->Detail);
    FDetailCaption->setText(i->DetailCaption);
    FPages->setCurrentWidget(FDetailPage);
    FCurrentDetail = i->Name;
    emit detailShown(i->Name);
}

void TTileControl::closeDetail()
{
    // Returns without emitting when no detail is open, so a repeated back click or Escape emits
    // detailClosed only once.
    if (FCurrentDetail.isEmpty())
        return;
    FCurrentDetail.clear();
    FPages->setCurrentIndex(0);
    emit detailClosed();
}

QAction* TTileControl::addActionBarItem(const QString& name, const QString& caption, const QIcon& icon, bool right)
{
    auto* action = new QAction(icon, caption, this);
    action->setObjectName(name);
    auto* button = new QToolButton(FActionBar);
    button->setObjectName(name + QStringLiteral("Button"));
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setIconSize(QSize(28, 28));
    button->setAutoRaise(true);
    // A hidden action hides its button (e.g. the theme item of the current theme).
    connect(action, &QAction::changed, button, [button, action] { button->setVisible(action->isVisible()); });
    // The stretch's index is the item count minus the stretch itself minus the right buttons. With
    // one left and one right button, count is 3 and FRightActions is 1, so a new left button goes
    // to index 1, just before the stretch.
    const int stretch = FActionLayout->count() - 1 - FRightActions;
    if (right) {
        FActionLayout->addWidget(button);
        ++FRightActions;
    } else {
        FActionLayout->insertWidget(stretch, button);
    }
    FActionBar->show();
    return action;
}

QAction* TTileControl::actionBarItem(const QString& name) const
{
    // Only direct children are searched; the actions have this control as parent, while the
    // buttons belong to FActionBar.
    return findChild<QAction*>(name, Qt::FindDirectChildrenOnly);
}

Status TTileControl::saveLayout(const QString& path) const
{
    return IniDocumentFile::save(TTileLayout::write(FItems, FGroupCount), path);
}

bool TTileControl::loadLayout(const QString& path)
{
    // Fails only when the file cannot be loaded; a document without a TileLayout section leaves
    // the tiles unchanged and still returns true.
    const std::optional<IniDocument> doc = IniDocumentFile::load(path);
    if (!doc)
        return false;
    TTileLayout::apply(*doc, FItems);
    FCanvas->relayout();
    return true;
}

bool TTileControl::loadLayoutText(const QString& iniText)
{
    const IniDocument doc = IniDocument::parse(iniText.toUtf8());
    // Unlike loadLayout, text without the TileLayout section is rejected here.
    if (!doc.hasSection(QStringLiteral("TileLayout")))
        return false;
    TTileLayout::apply(doc, FItems);
    FCanvas->relayout();
    return true;
}

QRect TTileControl::itemRect(const QString& name) const
{
    // The canvas addresses tiles by their position in FItems, so the index is passed on; a name
    // with no match gives an empty QRect.
    for (int i = 0; i < int(FItems.size()); ++i)
        if (FItems[i].Name.compare(name, Qt::CaseInsensitive) == 0)
            return FCanvas->rectOf(i);
    return {};
}

QWidget* TTileControl::canvas() const
{
    return FCanvas;
}

void TTileControl::keyPressEvent(QKeyEvent* event)
{
    // Escape closes an open detail; otherwise the key goes to QWidget as usual.
    if (event->key() == Qt::Key_Escape && !FCurrentDetail.isEmpty()) {
        closeDetail();
        return;
    }
    QWidget::keyPressEvent(event);
}
