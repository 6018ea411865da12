/*
 * Builds the filter page and turns its check trees into a filter choice. FillTypes, FillDates,
 * FillSaleDates and FillBrands each go through fill. fill records the checked nodes, clears the
 * tree, rebuilds it from the new nodes with one caption function per level, and re-checks the
 * nodes whose identity matches a recorded one. The radio buttons swap the stacked date trees and
 * announce which kind was chosen. Choice reads every tree back, and reads brands only while their
 * box is enabled.
 */
#include "lists/ui/TListFilterPage.h"

#include "lang/Texts.h"
#include "widgets/TCheckTree.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
TCheckTree* tree(const QString& name, QWidget* parent)
{
    auto* t = new TCheckTree(parent);
    t->setObjectName(name);
    return t;
}

QString plain(const QVariant& value)
{
    return value.toString();
}

QString month(const QVariant& value)
{
    // Pads a month number to two digits: 3 becomes "03" and 12 stays "12".
    return QStringLiteral("%1").arg(value.toInt(), 2, 10, QLatin1Char('0'));
}

QString year(const QVariant& value)
{
    // Only a null year gets the no-year caption; an empty string is shown as it is.
    return value.isNull() ? Txt(TTextId::NoYear) : value.toString();
}

QString season(const QVariant& value)
{
    // A null season and an empty season both get the no-season caption.
    return value.isNull() || value.toString().isEmpty() ? Txt(TTextId::NoSeason) : value.toString();
}

// A node's identity across refills: level, value and parent's value.
QString identity(int level, const QVariant& value, const QVariant& parent)
{
    // The "n" field tells a null value from an empty string, since both convert to "". For
    // example, level 1 with value "B" under parent "A" gives 1, B, an empty field and A, joined by
    // \x1f.
    return QString::number(level) + QLatin1Char('\x1f') + value.toString() + QLatin1Char('\x1f') +
           (value.isNull() ? QStringLiteral("n") : QString()) + QLatin1Char('\x1f') + parent.toString();
}

QList<TTreeChoice> choices(const TCheckTree* tree)
{
    QList<TTreeChoice> out;
    // Keeps the level, value and parent value of each node the tree model reports as counted.
    for (const TCheckTreeModel::TNode& node : tree->checkModel()->countedNodes())
        out.push_back({node.Level, node.Value, node.ParentValue});
    return out;
}
} // namespace

TListFilterPage::TListFilterPage(QWidget* parent) : QWidget(parent)
{
    auto* lbl_Type = new QLabel(QStringLiteral("分类/系列"), this);
    lbl_Type->setObjectName(QStringLiteral("lbl_Type"));
    vtType = tree(QStringLiteral("vtType"), this);
    rb_PropertyDate = new QRadioButton(QStringLiteral("属性日期"), this);
    rb_PropertyDate->setObjectName(QStringLiteral("rb_PropertyDate"));
    rb_SaleDate = new QRadioButton(QStringLiteral("货期时间"), this);
    rb_SaleDate->setObjectName(QStringLiteral("rb_SaleDate"));
    // Modification dates are the starting choice, matching vtDate, the first page added to the
    // stack below.
    rb_PropertyDate->setChecked(true);
    pc_Date = new QStackedWidget(this);
    vtDate = tree(QStringLiteral("vtDate"), pc_Date);
    vtSaleDate = tree(QStringLiteral("vtSaleDate"), pc_Date);
    pc_Date->addWidget(vtDate);
    pc_Date->addWidget(vtSaleDate);
    gb_Brand = new QGroupBox(QStringLiteral("品牌"), this);
    gb_Brand->setObjectName(QStringLiteral("gb_Brand"));
    ChclLstBx_Brand = tree(QStringLiteral("ChclLstBx_Brand"), gb_Brand);
    ChclLstBx_Brand->setRootIsDecorated(false);
    auto* brandLayout = new QVBoxLayout(gb_Brand);
    brandLayout->setContentsMargins(4, 4, 4, 4);
    brandLayout->addWidget(ChclLstBx_Brand);
    lbl_Search = new QPushButton(QStringLiteral("查 询(&F)"), this);
    lbl_Search->setObjectName(QStringLiteral("lbl_Search"));

    auto* kinds = new QHBoxLayout;
    kinds->addWidget(rb_PropertyDate);
    kinds->addWidget(rb_SaleDate);
    kinds->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbl_Type);
    layout->addWidget(vtType, 3);
    layout->addLayout(kinds);
    layout->addWidget(pc_Date, 3);
    layout->addWidget(gb_Brand, 2);
    layout->addWidget(lbl_Search);

    connect(lbl_Search, &QPushButton::clicked, this, &TListFilterPage::searchClicked);
    // A click swaps the visible date tree and emits the kind chosen. SetByModifyDate does the same
    // swap without the signal.
    connect(rb_PropertyDate, &QRadioButton::clicked, this, [this] {
        pc_Date->setCurrentWidget(vtDate);
        emit dateKindChosen(true);
    });
    connect(rb_SaleDate, &QRadioButton::clicked, this, [this] {
        pc_Date->setCurrentWidget(vtSaleDate);
        emit dateKindChosen(false);
    });
}

void TListFilterPage::fill(TCheckTree* tree, const QList<TFilterNode>& nodes, Caption top, Caption child)
{
    TCheckTreeModel* model = tree->checkModel();
    QSet<QString> ticked;
    // Only fully checked nodes of the first two levels are remembered. A partly checked parent is
    // not, and deeper levels are never read.
    for (int r = 0; r < model->rowCount(); ++r) {
        const QStandardItem* t = model->item(r);
        const QVariant topValue = t->data(TCheckTreeModel::ValueRole);
        if (t->checkState() == Qt::Checked)
            ticked << identity(0, topValue, {});
        for (int c = 0; c < t->rowCount(); ++c)
            if (t->child(c)->checkState() == Qt::Checked)
                ticked << identity(1, t->child(c)->data(TCheckTreeModel::ValueRole), topValue);
    }
    // clear drops every item, so the identities above must be taken before it.
    model->clear();
    for (const TFilterNode& node : nodes) {
        // A null value is kept as a null of its kind, so that it never reads as a caption.
        QStandardItem* t = model->addTopNode(
            top(node.Value), node.Value.isNull() ? QVariant(QMetaType::fromType<QString>()) : node.Value);
        for (const QVariant& value : node.Children) {
            QStandardItem* c =
                model->addChild(t, child(value), value.isNull() ? QVariant(QMetaType::fromType<QString>()) : value);
            // A child is re-checked only when both its value and its parent's value match a
            // remembered child, so the same value under a different parent stays unchecked.
            if (ticked.contains(identity(1, c->data(TCheckTreeModel::ValueRole), t->data(TCheckTreeModel::ValueRole))))
                model->setData(c->index(), Qt::Checked, Qt::CheckStateRole);
        }
        if (ticked.contains(identity(0, t->data(TCheckTreeModel::ValueRole), {})))
            model->setData(t->index(), Qt::Checked, Qt::CheckStateRole);
    }
    tree->refill();
}

void TListFilterPage::FillTypes(const QList<TFilterNode>& nodes)
{
    fill(vtType, nodes, plain, plain);
}

void TListFilterPage::FillDates(const QList<TFilterNode>& nodes)
{
    fill(vtDate, nodes, plain, month);
}

void TListFilterPage::FillSaleDates(const QList<TFilterNode>& nodes)
{
    fill(vtSaleDate, nodes, year, season);
}

void TListFilterPage::FillBrands(const QStringList& brands)
{
    QList<TFilterNode> nodes;
    for (const QString& brand : brands)
        nodes.append({brand, {}});
    // Brands form a single level, and an empty brand value gets the no-brand caption.
    fill(
        ChclLstBx_Brand, nodes,
        [](const QVariant& v) { return v.toString().isEmpty() ? Txt(TTextId::NoBrand) : v.toString(); }, plain);
}

void TListFilterPage::SetBrandsVisible(bool visible)
{
    gb_Brand->setVisible(visible);
}

bool TListFilterPage::ByModifyDate() const
{
    return rb_PropertyDate->isChecked();
}

void TListFilterPage::SetByModifyDate(bool value)
{
    (value ? rb_PropertyDate : rb_SaleDate)->setChecked(true);
    pc_Date->setCurrentWidget(value ? vtDate : vtSaleDate);
}

TFilterChoice TListFilterPage::Choice() const
{
    TFilterChoice choice;
    choice.ByModifyDate = ByModifyDate();
    choice.Dates = choices(vtDate);
    choice.SaleDates = choices(vtSaleDate);
    choice.Types = choices(vtType);
    // isVisibleTo(this) follows SetBrandsVisible even while the page itself is hidden, so brands
    // are read only when their box is enabled for the list.
    if (gb_Brand->isVisibleTo(this)) {
        const TCheckTreeModel* brands = ChclLstBx_Brand->checkModel();
        for (const TTreeChoice& node : choices(ChclLstBx_Brand))
            choice.Brands << node.Value.toString();
        // AllBrands is true only when at least one brand is chosen and the count equals the number
        // of top rows. For example, 3 of 3 gives true, while 2 of 3 or 0 of 0 gives false.
        choice.AllBrands = !choice.Brands.isEmpty() && choice.Brands.size() == brands->rowCount();
    }
    return choice;
}
