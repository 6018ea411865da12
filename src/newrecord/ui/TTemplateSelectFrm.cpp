/*
 * Builds the sheet chooser: a number box, a query button and a fuzzy checkbox above a
 * TSheetListPane. Search asks TSheetPickQueries for sheets matching the typed number and passes
 * them to the pane, with shownValue turning state numbers into words. A double click accepts the
 * dialog only when a row is focused. SelectSheet runs the dialog modally and returns the focused
 * record.
 */
#include "newrecord/ui/TTemplateSelectFrm.h"

#include "db/TDMSystem.h"
#include "db/TableColumns.h"
#include "lang/Texts.h"
#include "modulekit/INotices.h"
#include "modulekit/TModuleContext.h"
#include "newrecord/TSheetPickQueries.h"
#include "newrecord/ui/TSheetListPane.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The columns shown, in order, with their captions; the sheet table's other columns follow
// hidden.
const QList<QPair<QString, QString>>& shownColumns()
{
    // Built once on the first call. This order is the order of the grid's visible columns.
    static const QList<QPair<QString, QString>> columns = {
        {QStringLiteral("cTempleteNo"), QStringLiteral("样板号")},
        {QStringLiteral("iTechnicsState"), QStringLiteral("工艺状态")},
        {QStringLiteral("iOrderState"), QStringLiteral("订单状态")},
        {QStringLiteral("iMatState"), QStringLiteral("备料状态")},
        {QStringLiteral("cCompStyleNo"), QStringLiteral("款号")},
        {QStringLiteral("iYear"), QStringLiteral("年度")},
        {QStringLiteral("cSeason"), QStringLiteral("季节")},
        {QStringLiteral("cBrand"), QStringLiteral("品牌")},
        {QStringLiteral("cLinkPhone"), QStringLiteral("联系电话")},
        {QStringLiteral("cAddress"), QStringLiteral("地址")},
        {QStringLiteral("cDealDeliveryDate"), QStringLiteral("约定交付时间")},
        {QStringLiteral("cActualDeliveryDate"), QStringLiteral("实际交付时间")},
        {QStringLiteral("cStyleType"), QStringLiteral("分类")},
        {QStringLiteral("cStyleSeries"), QStringLiteral("系列")},
        {QStringLiteral("cTempleteType"), QStringLiteral("进度版本")},
        {QStringLiteral("cCustomerName"), QStringLiteral("客户名称")},
        {QStringLiteral("cCustStyleNo"), QStringLiteral("客户款号")},
        {QStringLiteral("cTempleteMan"), QStringLiteral("纸样师傅")},
        {QStringLiteral("cMaker"), QStringLiteral("制单人")},
        {QStringLiteral("tMakeDate"), QStringLiteral("制单日期")},
        {QStringLiteral("cAuditMan"), QStringLiteral("审核人")},
        {QStringLiteral("tAuditDate"), QStringLiteral("审核日期")},
    };
    return columns;
}

// A field whose name starts with a lowercase 't' (tMakeDate, tAuditDate) or ends in "DeliveryDate"
// (cDealDeliveryDate) is shown as a date. Every other field is shown as text.
TColumnKind kindOf(const QString& field)
{
    if (field.startsWith(QLatin1Char('t')) || field.endsWith(QLatin1String("DeliveryDate")))
        return TColumnKind::Date;
    return TColumnKind::Text;
}
} // namespace

TTemplateSelectFrm::TTemplateSelectFrm(TModuleContext& context, QWidget* parent) : TModuleDialog(context, parent)
{
    setObjectName(QStringLiteral("TemplateSelectFrm"));
    setWindowTitle(QStringLiteral("板单选择"));
    auto* lbl_TemplateNo = new QLabel(QStringLiteral("样板号："), this);
    lbl_TemplateNo->setObjectName(QStringLiteral("lbl_TemplateNo"));
    te_TemplateNo = new QLineEdit(this);
    te_TemplateNo->setObjectName(QStringLiteral("te_TemplateNo"));
    auto* btn_Query = new QPushButton(QStringLiteral("查询"), this);
    btn_Query->setObjectName(QStringLiteral("btn_Query"));
    btn_Query->setAutoDefault(false);
    cb_Fuzzy = new QCheckBox(QStringLiteral("模糊查询"), this);
    cb_Fuzzy->setObjectName(QStringLiteral("cb_Fuzzy"));
    FSheetList = new TSheetListPane(context, QStringLiteral("tv_Template"), this);

    QList<TGridColumn> columns;
    QStringList named;
    for (const auto& [field, caption] : shownColumns()) {
        columns << TGridColumn(field, caption, kindOf(field));
        named << field;
    }
    // Unless WriteLanguage is set, every other column of KmTemplete is appended as a hidden grid
    // column. The name check ignores case, so a shown field is never added twice. If the column
    // list cannot be read, only the shown columns are used, with no message.
    if (!context.DM().WriteLanguage()) {
        if (const Result<QStringList> all = TableColumns::of(context.DM().Data(), QStringLiteral("KmTemplete")))
            for (const QString& field : all.value())
                if (!named.contains(field, Qt::CaseInsensitive)) {
                    TGridColumn hidden(field, field, kindOf(field));
                    hidden.Visible = false;
                    columns << hidden;
                }
    }
    FSheetList->SetColumns(columns);

    auto* search = new QHBoxLayout;
    search->addWidget(lbl_TemplateNo);
    search->addWidget(te_TemplateNo, 1);
    search->addWidget(btn_Query);
    search->addWidget(cb_Fuzzy);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(search);
    layout->addWidget(FSheetList, 1);
    resize(900, 520);

    // The button and Enter in the box both run Search. The button is not auto-default, so Enter
    // does not also press it.
    connect(btn_Query, &QPushButton::clicked, this, &TTemplateSelectFrm::Search);
    connect(te_TemplateNo, &QLineEdit::returnPressed, this, &TTemplateSelectFrm::Search);
    connect(FSheetList, &TSheetListPane::recordDoubleClicked, this, &TTemplateSelectFrm::acceptRow);
    Prepare();
}

void TTemplateSelectFrm::Search()
{
    // Surrounding spaces are dropped before the blank check, so a text of only spaces is refused
    // too.
    const QString text = te_TemplateNo->text().trimmed();
    if (text.isEmpty()) {
        Context().Notices().Warning(Txt(TTextId::EnterSheetNo));
        te_TemplateNo->setFocus();
        return;
    }
    const Result<QList<QSqlRecord>> sheets =
        TSheetPickQueries(Context().DM().Context()).FindSheets(text, cb_Fuzzy->isChecked());
    // On a failed query the previous list stays as it was and the error is shown.
    if (!sheets) {
        Context().Notices().Error(sheets.message());
        return;
    }
    FSheetList->SetRecords(sheets.value(),
                           [this](const QString& field, const QVariant& value) { return shownValue(field, value); });
}

// iTechnicsState: 1 is finished, 2 is abnormal, anything else is in progress, including null,
// which toInt reads as 0. iOrderState: 1 is placed, anything else is not placed. iMatState: null
// stays null and shows an empty cell; 2 is finished, 1 is in progress, anything else is not
// started. Other fields pass through unchanged.
QVariant TTemplateSelectFrm::shownValue(const QString& field, const QVariant& value) const
{
    const int state = value.toInt();
    if (field == QLatin1String("iTechnicsState"))
        return state == 1   ? Txt(TTextId::StateFinished)
               : state == 2 ? Txt(TTextId::StateAbnormal)
                            : Txt(TTextId::StateInProgress);
    if (field == QLatin1String("iOrderState"))
        return state == 1 ? Txt(TTextId::OrderPlaced) : Txt(TTextId::OrderNotPlaced);
    if (field == QLatin1String("iMatState") && !value.isNull())
        return state == 2   ? Txt(TTextId::StateFinished)
               : state == 1 ? Txt(TTextId::StateInProgress)
                            : Txt(TTextId::StateNotStarted);
    return value;
}

std::optional<QSqlRecord> TTemplateSelectFrm::Selected() const
{
    return FSheetList->CurrentRecord();
}

void TTemplateSelectFrm::acceptRow()
{
    // With no focused row the dialog warns and stays open, so exec never returns Accepted without
    // a selection.
    if (!Selected()) {
        Context().Notices().Warning(Txt(TTextId::NoRecord));
        return;
    }
    accept();
}

std::optional<QSqlRecord> SelectSheet(TModuleContext& context, QWidget* parent)
{
    // The dialog lives on the stack, so the selection is read after exec returns and before the
    // dialog is destroyed.
    TTemplateSelectFrm dialog(context, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Selected();
}
