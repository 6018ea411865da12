/*
 * Shows a TCheckTreeModel in a tree view whose delegate paints each item as the current style
 * would, but without the style's own check indicator, and then draws TCheckMark's box in that
 * indicator's rectangle. The view creates and owns its model. Any item change in the model is
 * forwarded as checksChanged, including the ticks that the model cascades to children and parents.
 */
#include "widgets/TCheckTree.h"

#include "widgets/TCheckMark.h"

#include <QApplication>
#include <QHeaderView>
#include <QStyledItemDelegate>

namespace {
// Draws the item as the style does, with our check box in the indicator's place,
// so that the box reads well on both themes.
class TCheckTreeDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        // Read while the option still carries the indicator feature, so the box lands exactly
        // where the style would put its own indicator.
        const QRect indicator = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, widget);
        const bool checkable = opt.features & QStyleOptionViewItem::HasCheckIndicator;
        const Qt::CheckState state = opt.checkState;
        opt.checkState = Qt::Unchecked;
        QStyleOptionViewItem withoutBox(opt);
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &withoutBox, painter, widget);
        // The panel call above has already painted the background and the selection. The control
        // pass is therefore told that the item is neither checkable nor selected, so it paints
        // neither a second indicator nor a second selection.
        withoutBox.features &= ~QStyleOptionViewItem::HasCheckIndicator;
        withoutBox.rect = opt.rect;
        // Keep the text where it would be beside the indicator.
        const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
        withoutBox.rect.setLeft(text.left());
        withoutBox.showDecorationSelected = false;
        withoutBox.state &= ~QStyle::State_Selected;
        style->drawControl(QStyle::CE_ItemViewItem, &withoutBox, painter, widget);
        if (checkable) {
            // One pixel less than the indicator's shorter side, centred on it. For example, a
            // 16×16 indicator gives a 15×15 box that starts 7.5 pixels left of and above the
            // centre.
            const qreal side = std::min(indicator.width(), indicator.height()) - 1;
            const QRectF box(indicator.center().x() - side / 2.0, indicator.center().y() - side / 2.0, side, side);
            TCheckMark::paint(painter, box, state, option.palette);
        }
    }
};
} // namespace

TCheckTree::TCheckTree(QWidget* parent) : QTreeView(parent), FModel(new TCheckTreeModel(this))
{
    setObjectName(QStringLiteral("CheckTree"));
    setModel(FModel);
    setHeaderHidden(true);
    setUniformRowHeights(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAnimated(true);
    setItemDelegate(new TCheckTreeDelegate(this));
    // itemChanged fires for each item whose data changes, so a single click can emit checksChanged
    // several times: once for the node, once per child and once for the parent.
    connect(FModel, &QStandardItemModel::itemChanged, this, [this] { emit checksChanged(); });
}

void TCheckTree::refill()
{
    expandAll();
}
