/*
 * Tests scheduling a process sheet, deleting only its header, and storing anomaly notes, all
 * against the SchemaFixture schema with the current user set to "u1". Each test seeds rows with
 * the SheetOpsTestData helpers and calls SheetSchedule, SheetDeletion or SheetAnomalies through
 * the data module's context. It then reads the tables back with single-value queries, often
 * joining many columns through CONCAT_WS, so that one string comparison checks a whole row. Plan
 * validation alone is checked in memory, without any rows.
 */
#include "SheetOpsTestData.h"
#include "support/SchemaFixture.h"

#include "sheets/SheetAnomalies.h"
#include "sheets/SheetDeletion.h"
#include "sheets/SheetSchedule.h"

using namespace SheetOpsTestData;

class SheetScheduleTest : public SchemaFixture
{
protected:
    void SetUp() override
    {
        SchemaFixture::SetUp();
        // The user code is what the checks later expect in the planner and audit columns and in
        // the maker of anomaly log rows.
        Dm->SetUserCode(QStringLiteral("u1"));
    }
    // Builds a new SheetSchedule on every call, so a test's Check and Schedule calls each use
    // their own object.
    SheetSchedule Schedules() const { return SheetSchedule(Dm->Context()); }
    QString Text(const QString& sql, const QVariantList& values = {}) const { return Scalar(sql, values).toString(); }
    static TSchedulePlan Plan(QDate paper, QDate sample, QDate required, const QString& maker = QStringLiteral("pm"))
    {
        return TSchedulePlan{paper, sample, required, maker, QString(), QString()};
    }
};

// Each plan breaks one or more rules, and the expected refusal shows which check runs first.
// Plan(d2, d1, d1) has both the required and sample dates before the paper date, yet expects
// RequiredBeforePaper, so that check comes before SampleBeforePaper. A maker of " " counts as
// missing. Equal dates, and a sample date that equals the required date, are accepted.
TEST_F(SheetScheduleTest, plan_checks_run_in_order_and_equal_dates_pass)
{
    const QDate d1(2025, 3, 1);
    const QDate d2(2025, 3, 2);
    using R = TSchedulePlanRefusal;
    struct Case
    {
        TSchedulePlan plan;
        // std::nullopt means the plan is accepted.
        std::optional<R> expected;
    };
    const Case cases[] = {
        {Plan({}, d1, d1), R::NoPaperDate},
        {Plan(d1, {}, d1), R::NoSampleDate},
        {Plan(d1, d1, {}), R::NoRequiredDate},
        {Plan(d2, d1, d1), R::RequiredBeforePaper},
        {Plan(d2, d1, d2), R::SampleBeforePaper},
        {Plan(d1, d2, d1), R::RequiredBeforeSample},
        {Plan(d1, d1, d1, QStringLiteral(" ")), R::NoPatternMaker},
        {Plan(d1, d1, d1), std::nullopt},
        {Plan(d1, d2, d2), std::nullopt},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].plan.Refusal(), cases[i].expected) << "case " << i;
}

// Scheduling writes the maker, sets the current user as planner and audit man, stores the paper,
// sample and required dates in tPaperTempState, tTechnicDate and tTempleteDate, stamps both plan
// timestamps, puts Technologist in cCraftMan and sets cType to "0". Unscheduling clears the maker,
// planner, audit man, required date and cType but keeps cCraftMan.
TEST_F(SheetScheduleTest, scheduling_and_unscheduling_write_the_schedule_columns_and_the_pattern_state)
{
    AddSheet(Sql(), QStringLiteral("s1"), QStringLiteral("T1"), QStringLiteral("S1"));
    // A technician set beforehand must survive scheduling unchanged.
    Exec(QStringLiteral("UPDATE KmTemplete SET cTechnician = 'old sewer' WHERE MID = 's1'"));
    TSchedulePlan plan = Plan(QDate(2025, 3, 1), QDate(2025, 3, 2), QDate(2025, 3, 3));
    plan.Technologist = QStringLiteral("Tech Name");
    ASSERT_TRUE(Schedules().Schedule(QStringLiteral("s1"), plan).ok());
    EXPECT_EQ(Text(QStringLiteral("SELECT CONCAT_WS('|', cTempleteMan, cTempPlaner, cPTAuditMan, DATE(tPaperTempState), "
                                  "DATE(tTechnicDate), DATE(tTempleteDate), tTempPlanDate IS NOT NULL, "
                                  "tPTtAuditDate IS NOT NULL, cTechnician, cCraftMan, cType) FROM KmTemplete")),
              QStringLiteral("pm|u1|u1|2025-03-01|2025-03-02|2025-03-03|1|1|old sewer|Tech Name|0"));
    const Result<TSheetScheduleState> state = Schedules().Check(QStringLiteral("s1"));
    ASSERT_TRUE(state.ok());
    EXPECT_EQ(state->PatternMaker, QStringLiteral("pm"));
    EXPECT_EQ(state->Planner, QStringLiteral("u1"));
    EXPECT_TRUE(state->PlanDate.isValid());

    ASSERT_TRUE(Schedules().Unschedule(QStringLiteral("s1")).ok());
    // CONCAT_WS drops NULL arguments, so IFNULL turns each cleared column into "-" to keep every
    // field in its place.
    EXPECT_EQ(Text(QStringLiteral("SELECT CONCAT_WS('|', IFNULL(cTempleteMan, '-'), IFNULL(cTempPlaner, '-'), "
                                  "IFNULL(cPTAuditMan, '-'), IFNULL(tTempleteDate, '-'), IFNULL(cType, '-'), "
                                  "cCraftMan) FROM KmTemplete")),
              QStringLiteral("-|-|-|-|-|Tech Name"));
}

// Check, Schedule and Unschedule must each refuse a missing row, an audited sheet (cAuditMan set)
// and a sheet whose pattern work has begun (cType "1"). Schedule must test the row again instead
// of trusting an earlier Check.
TEST_F(SheetScheduleTest, refusals_are_checked_again_when_the_row_changed_meanwhile)
{
    AddSheet(Sql(), QStringLiteral("locked"), QStringLiteral("T1"), QStringLiteral("S1"), QStringLiteral("u1"),
             QStringLiteral("boss"));
    AddSheet(Sql(), QStringLiteral("started"), QStringLiteral("T2"), QStringLiteral("S2"), QStringLiteral("u1"),
             QVariant(), QStringLiteral("1"));
    AddSheet(Sql(), QStringLiteral("open"), QStringLiteral("T3"), QStringLiteral("S3"));
    const TSchedulePlan plan = Plan(QDate(2025, 3, 1), QDate(2025, 3, 1), QDate(2025, 3, 1));
    using R = std::optional<TScheduleRefusal>;
    // "gone" has no row at all.
    const std::pair<const char*, R> cases[] = {{"gone", TScheduleRefusal::Vanished},
                                               {"locked", TScheduleRefusal::Locked},
                                               {"started", TScheduleRefusal::PatternStarted}};
    for (const auto& [mid, expected] : cases) {
        EXPECT_EQ(ScheduleRefusalOf(Schedules().Check(QLatin1String(mid)).code()), expected) << mid;
        EXPECT_EQ(ScheduleRefusalOf(Schedules().Schedule(QLatin1String(mid), plan).code()), expected) << mid;
        EXPECT_EQ(ScheduleRefusalOf(Schedules().Unschedule(QLatin1String(mid)).code()), expected) << mid;
    }
    // Checked open, then the pattern work began before the user pressed OK.
    ASSERT_TRUE(Schedules().Check(QStringLiteral("open")).ok());
    Exec(QStringLiteral("UPDATE KmTemplete SET cType = '1' WHERE MID = 'open'"));
    EXPECT_EQ(ScheduleRefusalOf(Schedules().Schedule(QStringLiteral("open"), plan).code()),
              TScheduleRefusal::PatternStarted);
    // No row has a planner, so neither the refused calls above nor the refused late Schedule wrote
    // anything.
    EXPECT_EQ(Text(QStringLiteral("SELECT COUNT(*) FROM KmTemplete WHERE cTempPlaner IS NOT NULL")),
              QStringLiteral("0"));
}

// Both files carry the ".prj" extension that the registry knows. Deletion of s2, which holds a
// "Plate" file, is refused with HasFiles, while s1, whose only file is a "Draw" file, is deleted.
// Afterwards one sheet remains, s1's kmSize row is still there, and one DeleteTemplate row is
// logged for s1.
TEST_F(SheetScheduleTest, the_lists_deletion_keeps_sub_table_rows_and_counts_registry_rows_without_type)
{
    AddRegistry(Sql());
    AddSheet(Sql(), QStringLiteral("s1"), QStringLiteral("T1"), QStringLiteral("S1"));
    AddSheet(Sql(), QStringLiteral("s2"), QStringLiteral("T2"), QStringLiteral("S2"));
    Exec(QStringLiteral("INSERT INTO kmSize (MID, LID) VALUES (UUID(), 's1')"));
    AddFile(Sql(), QStringLiteral("drawing"), QStringLiteral("s1"), QStringLiteral("spec"), QStringLiteral("Draw"));
    AddFile(Sql(), QStringLiteral("pattern"), QStringLiteral("s2"), QStringLiteral("pat"), QStringLiteral("Plate"));
    const SheetDeletion deletion(Dm->Context(), false);
    EXPECT_EQ(SheetDeletionRefusalOf(deletion.Delete(QStringLiteral("s2"), TSheetDeletionScope::HeaderOnly).code()),
              TSheetDeletionRefusal::HasFiles);
    ASSERT_TRUE(deletion.Delete(QStringLiteral("s1"), TSheetDeletionScope::HeaderOnly).ok());
    EXPECT_EQ(Text(QStringLiteral("SELECT CONCAT_WS('|', (SELECT COUNT(*) FROM KmTemplete), (SELECT COUNT(*) FROM "
                                  "kmSize WHERE LID = 's1'), (SELECT COUNT(*) FROM OperationLogFile WHERE LID = 's1' "
                                  "AND cOperateType = 'DeleteTemplate'))")),
              QStringLiteral("1|1|1"));
}

// A note may be added for a sheet MID or for a file MID. Each note is stored as an
// OperationLogFile row whose cOperateType is the kind name and whose cMaker is the current user;
// an etSize note gets serial number 4. The hand-written "StateLable" row must not show up in any
// listing. For a file, listing also returns the notes of the sheet the file belongs to, which is
// why f1 sees the etSize note on s1, while f2 belongs to a sheet with no notes.
TEST_F(SheetScheduleTest, anomaly_notes_are_stored_by_kind_and_listed_with_the_related_records)
{
    AddSheet(Sql(), QStringLiteral("s1"), QStringLiteral("T1"), QStringLiteral("S1"));
    AddFile(Sql(), QStringLiteral("f1"), QStringLiteral("s1"), QStringLiteral("pat"), QStringLiteral("Plate"));
    AddFile(Sql(), QStringLiteral("f2"), QStringLiteral("other"), QStringLiteral("pat2"), QStringLiteral("Plate"));
    const SheetAnomalies anomalies(Dm->Context());
    ASSERT_TRUE(anomalies.Add(QStringLiteral("s1"), TExceptionType::etSize, QStringLiteral("备注:\nchest")).ok());
    ASSERT_TRUE(anomalies.Add(QStringLiteral("f1"), TExceptionType::etCAD, QStringLiteral("cad")).ok());
    ASSERT_TRUE(anomalies.Add(QStringLiteral("f2"), TExceptionType::etCAD, QStringLiteral("elsewhere")).ok());
    Exec(QStringLiteral("INSERT INTO OperationLogFile (MID, LID, cOperateType) VALUES ('x', 's1', 'StateLable')"));
    EXPECT_EQ(Text(QStringLiteral("SELECT CONCAT_WS('|', iSerialNo, cOperateType, cMaker) FROM OperationLogFile "
                                  "WHERE LID = 's1' AND cOperateType <> 'StateLable'")),
              QStringLiteral("4|etSize|u1"));

    // Renders each record as "Desc/kind name", with nothing after the slash when the record has no
    // type; a failed call yields an empty list after a failed expectation.
    const auto descs = [&](const char* mid, TAnomalyRecordMode mode) {
        QStringList texts;
        const Result<QList<TAnomalyRecord>> records = anomalies.Records(QLatin1String(mid), mode);
        EXPECT_TRUE(records.ok()) << records.message().toStdString();
        for (const TAnomalyRecord& r : records.ok() ? records.value() : QList<TAnomalyRecord>())
            texts << r.Desc + QLatin1Char('/') + (r.Type ? OperationLogWriter::KindName(*r.Type) : QString());
        return texts;
    };
    EXPECT_EQ(descs("s1", TAnomalyRecordMode::Sheet), QStringList({"cad/etCAD", "备注:\nchest/etSize"}));
    EXPECT_EQ(descs("f1", TAnomalyRecordMode::File), QStringList({"cad/etCAD", "备注:\nchest/etSize"}));
    EXPECT_EQ(descs("f2", TAnomalyRecordMode::File), QStringList({"elsewhere/etCAD"}));
    EXPECT_TRUE(descs("nothing", TAnomalyRecordMode::Sheet).isEmpty());
    // A note that holds only spaces and line breaks is refused.
    EXPECT_FALSE(SheetAnomalies::IsNoteAcceptable(QStringLiteral(" \n ")));
}
