/*
 * A modal dialog for a sample schedule: three TSheetDateEdit deadlines and three read-only people
 * fields, each with a "..." button that opens the TSysUserFrm user picker. The pattern maker
 * starts with the constructor's value, and its picker is filtered by the "Plate" type and copies
 * the user code; the other two use an unfiltered picker and copy the user name. OK goes through
 * accept(), which reads the values with Plan() and lets TSchedulePlan::Refusal() decide. The
 * dialog closes as accepted only when no date is unreadable and no refusal is returned; otherwise
 * one warning is shown and the dialog stays open.
 */
#include "sheets/ui/TTemplateOrderFrm.h"

#include "core/users/ui/TSysUserFrm.h"
#include "lang/Texts.h"
#include "modulekit/INotices.h"
#include "modulekit/TModuleContext.h"
#include "sheets/ui/SheetHeaderEditors.h"
#include "sheets/ui/SheetOperationTexts.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The picker's columns: user code, user name.
constexpr int CodeColumn = 0;
constexpr int NameColumn = 1;

// A null value means the date was left empty and yields an invalid QDate; otherwise only the date
// part of the date-time is kept.
QDate dateOf(const QVariant& value)
{
    return value.isNull() ? QDate() : value.toDateTime().date();
}
} // namespace

TTemplateOrderFrm::TTemplateOrderFrm(TModuleContext& context, const QString& patternMaker, QWidget* parent)
    : TModuleDialog(context, parent)
{
    setObjectName(QStringLiteral("TemplateOrderFrm"));
    setWindowTitle(QStringLiteral("样板排期"));
    edt_PaperDate = new TSheetDateEdit(this);
    edt_PaperDate->setObjectName(QStringLiteral("edt_PaperDate"));
    edt_SampleDate = new TSheetDateEdit(this);
    edt_SampleDate->setObjectName(QStringLiteral("edt_SampleDate"));
    edt_RequiredDate = new TSheetDateEdit(this);
    edt_RequiredDate->setObjectName(QStringLiteral("edt_RequiredDate"));
    // The fields are read-only, so a user can't type a name freely; only the picker (or the
    // constructor's pattern maker) puts text into them.
    const auto userField = [this](const char* name) {
        auto* field = new QLineEdit(this);
        field->setObjectName(QLatin1String(name));
        field->setReadOnly(true);
        return field;
    };
    edt_PatternMaker = userField("edt_PatternMaker");
    edt_PatternMaker->setText(patternMaker);
    edt_SampleSewer = userField("edt_SampleSewer");
    edt_Technologist = userField("edt_Technologist");
    btn_OK = new QPushButton(QStringLiteral("确 定(&O)"), this);
    btn_OK->setObjectName(QStringLiteral("btn_OK"));
    btn_OK->setDefault(true);
    btn_Cancel = new QPushButton(QStringLiteral("取 消(&C)"), this);
    btn_Cancel->setObjectName(QStringLiteral("btn_Cancel"));

    auto* fields = new QFormLayout;
    const auto addRow = [&](const char* name, const char* caption, QWidget* field) {
        auto* label = new QLabel(QString::fromUtf8(caption), this);
        label->setObjectName(QLatin1String(name));
        fields->addRow(label, field);
    };
    // The field, type and column are captured by value, so each button keeps its own target after
    // the constructor returns.
    const auto withPicker = [this](QLineEdit* field, const char* name, const QString& aType, int column) {
        auto* row = new QWidget(this);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* button = new QToolButton(row);
        button->setObjectName(QLatin1String(name));
        button->setText(QStringLiteral("..."));
        layout->addWidget(field);
        layout->addWidget(button);
        connect(button, &QToolButton::clicked, this, [this, field, aType, column] { pickUser(field, aType, column); });
        return row;
    };
    addRow("lbl_PaperDate", "纸样交板期", edt_PaperDate);
    addRow("lbl_SampleDate", "车板交板期", edt_SampleDate);
    addRow("lbl_RequiredDate", "要求交板期", edt_RequiredDate);
    // The "Plate" type filters the picker to pattern makers and CodeColumn stores a user code; the
    // two calls below pass an empty type and NameColumn, so they store names.
    addRow("lbl_PatternMaker", "纸样师",
           withPicker(edt_PatternMaker, "btn_PatternMaker", QStringLiteral("Plate"), CodeColumn));
    addRow("lbl_SampleSewer", "车板师", withPicker(edt_SampleSewer, "btn_SampleSewer", QString(), NameColumn));
    addRow("lbl_Technologist", "工艺师", withPicker(edt_Technologist, "btn_Technologist", QString(), NameColumn));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btn_OK);
    buttons->addWidget(btn_Cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    resize(340, 240);

    connect(btn_OK, &QPushButton::clicked, this, &TTemplateOrderFrm::accept);
    connect(btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    Prepare();
}

// Cancelling the picker, or accepting it with no current row or no cell in that column, leaves the
// field as it was.
void TTemplateOrderFrm::pickUser(QLineEdit* field, const QString& aType, int column)
{
    TSysUserFrm picker(Context().DM(), aType, this);
    // Only a filtered picker gets the pattern-maker title; an empty type keeps TSysUserFrm's own
    // title.
    if (!aType.isEmpty())
        picker.setWindowTitle(FormText(SheetOperationTexts::ChoosePatternMaker));
    if (picker.exec() != QDialog::Accepted)
        return;
    const int row = picker.grid()->currentRow();
    if (row >= 0 && picker.grid()->item(row, column))
        field->setText(picker.grid()->item(row, column)->text());
}

// Each edit is paired with a pointer to its date in the plan, so one loop fills all three. An edit
// whose Value() is empty means unreadable input and the whole plan becomes nothing. An edit
// holding a null value becomes an invalid QDate, which Refusal() can then report as a missing
// date.
std::optional<TSchedulePlan> TTemplateOrderFrm::Plan() const
{
    TSchedulePlan plan;
    for (const auto& [edit, date] : {std::pair{edt_PaperDate, &plan.PaperDate},
                                     std::pair{edt_SampleDate, &plan.SampleDate},
                                     std::pair{edt_RequiredDate, &plan.RequiredDate}}) {
        const std::optional<QVariant> value = edit->Value();
        if (!value)
            return std::nullopt;
        *date = dateOf(*value);
    }
    // Names are trimmed, so a field of spaces counts as empty in the plan's checks.
    plan.PatternMaker = edt_PatternMaker->text().trimmed();
    plan.SampleSewer = edt_SampleSewer->text().trimmed();
    plan.Technologist = edt_Technologist->text().trimmed();
    return plan;
}

void TTemplateOrderFrm::accept()
{
    using namespace SheetOperationTexts;
    INotices& notices = Context().Notices();
    const std::optional<TSchedulePlan> plan = Plan();
    // An unreadable date is reported before any plan check runs, so at most one warning appears
    // per click.
    if (!plan) {
        notices.Warning(FormText(InvalidDate));
        return;
    }
    const std::optional<TSchedulePlanRefusal> refusal = plan->Refusal();
    if (!refusal) {
        QDialog::accept();
        return;
    }
    // Each refusal maps to the text of the same name. With no default, a refusal not listed here
    // shows nothing and keeps the dialog open.
    switch (*refusal) {
    case TSchedulePlanRefusal::NoPaperDate:
        notices.Warning(FormText(NoPaperDate));
        return;
    case TSchedulePlanRefusal::NoSampleDate:
        notices.Warning(FormText(NoSampleDate));
        return;
    case TSchedulePlanRefusal::NoRequiredDate:
        notices.Warning(FormText(NoRequiredDate));
        return;
    case TSchedulePlanRefusal::RequiredBeforePaper:
        notices.Warning(FormText(RequiredBeforePaper));
        return;
    case TSchedulePlanRefusal::SampleBeforePaper:
        notices.Warning(FormText(SampleBeforePaper));
        return;
    case TSchedulePlanRefusal::RequiredBeforeSample:
        notices.Warning(FormText(RequiredBeforeSample));
        return;
    case TSchedulePlanRefusal::NoPatternMaker:
        notices.Warning(FormText(NoPatternMaker));
        return;
    }
}
