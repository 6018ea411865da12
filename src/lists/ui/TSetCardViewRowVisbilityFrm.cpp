/*
 * Builds the row-visibility dialog and converts between a mask and a list of ticks. The
 * constructor ticks each caption according to TCardView::rowVisible on the given mask. Mask reads
 * the ticks back in list order and builds a new mask through MaskOf.
 */
#include "lists/ui/TSetCardViewRowVisbilityFrm.h"

#include "widgets/TCardView.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TSetCardViewRowVisbilityFrm::TSetCardViewRowVisbilityFrm(TModuleContext& context, const QStringList& rowCaptions,
                                                         qint32 mask, QWidget* parent)
    : TModuleDialog(context, parent)
{
    setObjectName(QStringLiteral("SetCardViewRowVisbilityFrm"));
    setWindowTitle(QStringLiteral("设置显示列"));
    lst_Rows = new QListWidget(this);
    lst_Rows->setObjectName(QStringLiteral("lst_Rows"));
    // Items are added in caption order, so the index of each item is also its row tag.
    for (int tag = 0; tag < rowCaptions.size(); ++tag) {
        auto* item = new QListWidgetItem(rowCaptions.at(tag), lst_Rows);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(TCardView::rowVisible(mask, tag) ? Qt::Checked : Qt::Unchecked);
    }
    auto* btn_OK = new QPushButton(QStringLiteral("确  定(&O)"), this);
    btn_OK->setObjectName(QStringLiteral("btn_OK"));
    btn_OK->setDefault(true);
    auto* btn_Cancel = new QPushButton(QStringLiteral("取  消(&C)"), this);
    btn_Cancel->setObjectName(QStringLiteral("btn_Cancel"));
    connect(btn_OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btn_OK);
    buttons->addWidget(btn_Cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lst_Rows);
    layout->addLayout(buttons);
    resize(280, 420);
    Prepare();
}

qint32 TSetCardViewRowVisbilityFrm::MaskOf(const QList<bool>& ticked)
{
    // Bits are built in an unsigned value, so shifting into bit 31 is well defined before the
    // final cast.
    quint32 mask = 0;
    // Ticks past the 32nd are ignored because the mask has one bit per tag. For example, ticks
    // true, false, true give 1 | 4 = 5.
    for (int n = 0; n < ticked.size() && n < 32; ++n)
        if (ticked.at(n))
            mask |= quint32(1) << n;
    return qint32(mask);
}

qint32 TSetCardViewRowVisbilityFrm::Mask() const
{
    QList<bool> ticked;
    for (int n = 0; n < lst_Rows->count(); ++n)
        ticked << (lst_Rows->item(n)->checkState() == Qt::Checked);
    return MaskOf(ticked);
}
