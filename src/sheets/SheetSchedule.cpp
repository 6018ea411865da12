/*
 * Sets and clears the sample schedule columns of a process sheet in KmTemplete. Check reads the
 * lock, the pattern state and the current schedule, and turns a missing, locked or started sheet
 * into a TScheduleRefusal. Schedule and Unschedule both go through change, which repeats that
 * check with the row locked inside a TransactionRetry transaction before running its UPDATE.
 * TSchedulePlan::Refusal only validates the dialog's values and must pass before Schedule is
 * called.
 */
#include "sheets/SheetSchedule.h"

#include "db/TransactionRetry.h"

#include <QSqlRecord>

namespace {
// The refusal travels as the code with an empty message; ScheduleRefusalOf maps the code back.
template <typename T> Result<T> refused(TScheduleRefusal refusal)
{
    return Result<T>::failure(refusal, QString());
}
} // namespace

std::optional<TScheduleRefusal> ScheduleRefusalOf(int code)
{
    // Relies on the refusals being consecutive from Vanished to PatternStarted; a new one after
    // PatternStarted needs this bound moved.
    if (code >= int(TScheduleRefusal::Vanished) && code <= int(TScheduleRefusal::PatternStarted))
        return TScheduleRefusal(code);
    return std::nullopt;
}

std::optional<TSchedulePlanRefusal> TSchedulePlan::Refusal() const
{
    using R = TSchedulePlanRefusal;
    // Missing dates are reported before order errors, and comparisons are strict, so equal dates
    // pass. With paper on day 1, sample on day 3 and required on day 2, the first two order tests
    // pass and RequiredBeforeSample is returned.
    if (PaperDate.isNull())
        return R::NoPaperDate;
    if (SampleDate.isNull())
        return R::NoSampleDate;
    if (RequiredDate.isNull())
        return R::NoRequiredDate;
    if (RequiredDate < PaperDate)
        return R::RequiredBeforePaper;
    if (SampleDate < PaperDate)
        return R::SampleBeforePaper;
    if (RequiredDate < SampleDate)
        return R::RequiredBeforeSample;
    // A maker of only spaces counts as missing.
    if (PatternMaker.trimmed().isEmpty())
        return R::NoPatternMaker;
    return std::nullopt;
}

Result<TSheetScheduleState> SheetSchedule::Check(const QString& sheetMid) const
{
    // Unlocked, so the answer can change before a save; change repeats it under lock.
    return check(sheetMid, false);
}

Result<TSheetScheduleState> SheetSchedule::check(const QString& sheetMid, bool locking) const
{
    // FOR UPDATE only inside change's transaction: the row stays locked until commit, so no one
    // can lock the sheet or start its pattern between check and update.
    const Result<QList<QSqlRecord>> rows =
        FDb.Data.select(QStringLiteral("SELECT cAuditMan, cType, cTempleteMan, cTempPlaner, tTempPlanDate "
                                       "FROM KmTemplete WHERE MID = ?") +
                            (locking ? QStringLiteral(" FOR UPDATE") : QString()),
                        {sheetMid});
    if (!rows)
        return Result<TSheetScheduleState>::failure(rows.code(), rows.message());
    if (rows.value().isEmpty())
        return refused<TSheetScheduleState>(TScheduleRefusal::Vanished);
    const QSqlRecord& row = rows.value().first();
    // Any non-empty cAuditMan locks, untrimmed. cType is trimmed, so empty or "0" means the
    // pattern work has not begun.
    if (!row.value(0).toString().isEmpty())
        return refused<TSheetScheduleState>(TScheduleRefusal::Locked);
    const QString type = row.value(1).toString().trimmed();
    if (!type.isEmpty() && type != QLatin1String("0"))
        return refused<TSheetScheduleState>(TScheduleRefusal::PatternStarted);
    return TSheetScheduleState{row.value(2).toString(), row.value(3).toString(), row.value(4).toDateTime()};
}

Status SheetSchedule::change(const QString& sheetMid, const QString& update, const QVariantList& values) const
{
    const SqlExecutor& sql = FDb.Data;
    // Yields bool only to fit TransactionRetry::Run; Status::from keeps just success or failure.
    const std::function<Result<bool>()> work = [&]() -> Result<bool> {
        if (Result<TSheetScheduleState> state = check(sheetMid, true); !state)
            return Result<bool>::failure(state.code(), state.message());
        // The MID is appended last for the WHERE, and exactly one row must change.
        if (Status s = sql.execExpecting(update, values + QVariantList{sheetMid}, 1); !s)
            return Result<bool>::failure(s.code(), s.message());
        return true;
    };
    return Status::from(TransactionRetry::Run(sql, work));
}

// The values follow the placeholders: the pattern maker, the current user as both planner and
// schedule auditor, the three dates at start of day, then the sewer and the technologist twice
// each, since every IF both tests and assigns its value.
Status SheetSchedule::Schedule(const QString& sheetMid, const TSchedulePlan& plan) const
{
    // An empty sewer or technologist leaves the column as it is.
    return change(sheetMid,
                  QStringLiteral("UPDATE KmTemplete SET cTempleteMan = ?, cTempPlaner = ?, cPTAuditMan = ?, "
                                 "tPaperTempState = ?, tTechnicDate = ?, tTempleteDate = ?, tTempPlanDate = NOW(), "
                                 "tPTtAuditDate = NOW(), cTechnician = IF(IFNULL(?, '') = '', cTechnician, ?), "
                                 "cCraftMan = IF(IFNULL(?, '') = '', cCraftMan, ?), "
                                 "cType = IF(IFNULL(TRIM(cType), '') = '', '0', cType) WHERE MID = ?"),
                  {plan.PatternMaker.trimmed(), FDb.UserCode, FDb.UserCode, plan.PaperDate.startOfDay(),
                   plan.SampleDate.startOfDay(), plan.RequiredDate.startOfDay(), plan.SampleSewer, plan.SampleSewer,
                   plan.Technologist, plan.Technologist});
}

// Only the MID is bound. Having passed check, cType is empty or "0" here, so it ends up NULL or
// unchanged.
Status SheetSchedule::Unschedule(const QString& sheetMid) const
{
    return change(sheetMid,
                  QStringLiteral("UPDATE KmTemplete SET cTempleteMan = NULL, cTempPlaner = NULL, tTempPlanDate = NULL, "
                                 "cPTAuditMan = NULL, tPTtAuditDate = NULL, tPaperTempState = NULL, "
                                 "tTechnicDate = NULL, tTempleteDate = NULL, "
                                 "cType = IF(TRIM(cType) = '0', NULL, cType) WHERE MID = ?"),
                  {});
}
