#pragma once

#include "base/Result.h"
#include "db/TDbContext.h"

#include <QDate>
#include <QDateTime>
#include <optional>

// Why a sample schedule may not be set or removed, in the order the checks run. The values
// are far above the database's error codes, so a Result can carry either.
enum class TScheduleRefusal : int
{
    Vanished = 92301,
    Locked,         // cAuditMan set
    PatternStarted, // cType is neither empty nor "0": the pattern work has begun
};

std::optional<TScheduleRefusal> ScheduleRefusalOf(int code);

// Why the scheduling dialog's values are refused, in the order they are tested.
enum class TSchedulePlanRefusal
{
    NoPaperDate,         // date 1, 纸样交板期
    NoSampleDate,        // date 2, 车板交板期
    NoRequiredDate,      // date 3, 要求交板期
    RequiredBeforePaper, // date 3 before date 1
    SampleBeforePaper,   // date 2 before date 1
    RequiredBeforeSample,
    NoPatternMaker,
};

// The scheduling dialog's values; a null date is not set.
struct TSchedulePlan
{
    QDate PaperDate;    // tPaperTempState
    QDate SampleDate;   // tTechnicDate
    QDate RequiredDate; // tTempleteDate
    QString PatternMaker; // cTempleteMan, a user code
    QString SampleSewer;  // cTechnician, a user name; empty leaves it
    QString Technologist; // cCraftMan, a user name; empty leaves it

    // The first refusal the values meet; equal dates are fine.
    std::optional<TSchedulePlanRefusal> Refusal() const;
};

// The schedule columns of a sheet as the confirmations show them.
struct TSheetScheduleState
{
    QString PatternMaker; // cTempleteMan
    QString Planner;      // cTempPlaner
    QDateTime PlanDate;   // tTempPlanDate
};

// Sets and removes the sample schedule of a process sheet. Each change is one transaction
// that repeats the checks with the row locked; every value is bound.
class SheetSchedule
{
public:
    explicit SheetSchedule(TDbContext db) : FDb(std::move(db)) {}

    // The sheet's schedule, or its refusal (before asking the user).
    [[nodiscard]] Result<TSheetScheduleState> Check(const QString& sheetMid) const;
    // Schedules the sheet: pattern maker, planner (the user), the three dates, plan and
    // schedule-audit time now, sewer and technologist when given, cType "0" when empty.
    // The plan must have no refusal.
    [[nodiscard]] Status Schedule(const QString& sheetMid, const TSchedulePlan& plan) const;
    // Clears the schedule columns, and cType when it is "0".
    [[nodiscard]] Status Unschedule(const QString& sheetMid) const;

private:
    [[nodiscard]] Result<TSheetScheduleState> check(const QString& sheetMid, bool locking) const;
    [[nodiscard]] Status change(const QString& sheetMid, const QString& update, const QVariantList& values) const;

    TDbContext FDb;
};
