/*
 * Builds the date-range dialog: two date editors with calendar popups, prefilled with the given
 * start and end, plus OK and Cancel buttons that accept or reject. StartDate and EndDate read the
 * editors back after the dialog closes.
 */
#include "lists/ui/TSelDateFrm.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QDateEdit* dateEditor(const QString& name, const QDate& date, QWidget* parent)
{
    auto* edit = new QDateEdit(date, parent);
    edit->setObjectName(name);
    edit->setCalendarPopup(true);
    // Dates are shown as a four-digit year, a month and a day, joined by hyphens.
    edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    return edit;
}
} // namespace

TSelDateFrm::TSelDateFrm(TModuleContext& context, const QDate& start, const QDate& end, QWidget* parent)
    : TModuleDialog(context, parent)
{
    setObjectName(QStringLiteral("SelDateFrm"));
    setWindowTitle(QStringLiteral("选择时间段"));
    de_Start = dateEditor(QStringLiteral("de_Start"), start, this);
    de_End = dateEditor(QStringLiteral("de_End"), end, this);
    auto* lbl_Start = new QLabel(QStringLiteral("开始日期"), this);
    lbl_Start->setObjectName(QStringLiteral("lbl_Start"));
    auto* lbl_End = new QLabel(QStringLiteral("结束日期"), this);
    lbl_End->setObjectName(QStringLiteral("lbl_End"));
    auto* fields = new QFormLayout;
    fields->addRow(lbl_Start, de_Start);
    fields->addRow(lbl_End, de_End);

    auto* btn_OK = new QPushButton(QStringLiteral("确  定(&O)"), this);
    btn_OK->setObjectName(QStringLiteral("btn_OK"));
    // OK is the default button, so pressing Enter accepts the dialog.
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
    layout->addLayout(fields);
    layout->addLayout(buttons);
    Prepare();
}

// Returns whatever the start editor holds, even when the dialog was rejected; callers check the
// result of exec first.
QDate TSelDateFrm::StartDate() const
{
    return de_Start->date();
}

QDate TSelDateFrm::EndDate() const
{
    return de_End->date();
}
