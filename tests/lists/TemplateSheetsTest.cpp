/*
 * Tests TTemplateSheets against a fixture database seeded with sheets, covering audit and
 * un-audit, state changes, exception marks on sheets and pattern files, and owner changes. Each
 * check builds a new TTemplateSheets, runs one operation, then reads KmTemplete, NAD_File or
 * OperationLogFile back with plain SQL. Refusals are matched through Status::is against TListError
 * codes. Elsewhere stands in for a concurrent user, so the tests can show that operations re-read
 * a sheet's state.
 */
#include "ListFixture.h"

#include "lists/TListError.h"
#include "lists/TTemplateSheets.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {
class TemplateSheetsTest : public ListFixture
{
protected:
    void SetUp() override
    {
        // The base fixture must be set up before InsertSheets can write the sample sheets.
        ListFixture::SetUp();
        InsertSheets();
    }
    // A fresh object per call, so nothing but the database carries over between operations.
    TTemplateSheets Sheets() const { return TTemplateSheets(Dm->Context()); }
    // A statement of another user's program, on its own connection.
    void Elsewhere(const QString& sql)
    {
        QSqlQuery q(Schema->dataConnection());
        // A fatal assertion here only returns from this helper; the calling test goes on.
        ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
    }
    int LogRows(const QString& lid, const QString& type)
    {
        // Counts log rows of one operation type for one sheet, so a test can prove an entry was
        // written once or not at all.
        return Scalar(QStringLiteral("SELECT COUNT(*) FROM OperationLogFile WHERE LID = ? AND cOperateType = ?"),
                      {lid, type})
            .toInt();
    }
    QVariant Column(const QString& no, const QString& column)
    {
        // The column name is spliced into the text because identifiers cannot be bound; only
        // literal names from these tests reach it.
        return Scalar(QStringLiteral("SELECT %1 FROM KmTemplete WHERE MID = ?").arg(column), {Mid(no)});
    }
};
} // namespace

TEST_F(TemplateSheetsTest, audit_and_un_audit_repeat_the_state_they_checked)
{
    ASSERT_TRUE(Sheets().Audit(Mid("T02")).ok());
    EXPECT_EQ(Column("T02", "cAuditMan").toString(), QStringLiteral("tester"));
    // A second audit is refused rather than repeated, because the current state is checked first.
    EXPECT_TRUE(Sheets().Audit(Mid("T02")).is(TListError::Audited)) << "audited meanwhile";
    ASSERT_TRUE(Sheets().UnAudit(Mid("T02")).ok());
    EXPECT_TRUE(Column("T02", "tAuditDate").isNull());
    EXPECT_TRUE(Sheets().UnAudit(Mid("T02")).is(TListError::NotAudited));
    // The row is deleted behind the sheets object's back, so both operations must notice it is
    // gone.
    Elsewhere(QStringLiteral("DELETE FROM KmTemplete WHERE cTempleteNo = 'T02'"));
    EXPECT_TRUE(Sheets().Audit(Mid("T02")).is(TListError::Vanished));
    EXPECT_TRUE(Sheets().UnAudit(Mid("T02")).is(TListError::Vanished));
}

TEST_F(TemplateSheetsTest, a_state_is_written_with_its_log_entry_only_when_it_changes)
{
    ASSERT_TRUE(Sheets().SetState(Mid("T02"), TSheetStateColumn::OrderState, 1).ok());
    EXPECT_EQ(Column("T02", "iOrderState").toInt(), 1);
    // Serial 1, the changed column's name as cSort and the acting user, concatenated: "1" +
    // "iOrderState" + "tester".
    EXPECT_EQ(Scalar(QStringLiteral("SELECT CONCAT(iSerialNo, cSort, cMaker) FROM OperationLogFile WHERE LID = ?"),
                     {Mid("T02")})
                  .toString(),
              QStringLiteral("1iOrderStatetester"));
    // Writing the value it already holds is refused and adds no log entry.
    EXPECT_TRUE(Sheets().SetState(Mid("T02"), TSheetStateColumn::OrderState, 1).is(TListError::SameState));
    EXPECT_TRUE(Sheets().SetState(Mid("T04"), TSheetStateColumn::MatState, 2).is(TListError::Audited));
    // Only the first SetState logged anything: the SameState and Audited refusals added no rows.
    EXPECT_EQ(LogRows(Mid("T02"), "StateLable") + LogRows(Mid("T04"), "StateLable"), 1);
    // A null state counts as 0: marking it 0 changes nothing.
    EXPECT_TRUE(Sheets().SetState(Mid("T02"), TSheetStateColumn::MatState, 0).is(TListError::SameState));
}

TEST_F(TemplateSheetsTest, an_exception_needs_a_finished_sheet_and_keeps_its_note_with_the_state)
{
    // T02 is not finished, so no exception can be marked on it.
    EXPECT_TRUE(Sheets().MarkException(Mid("T02"), "note").is(TListError::NotFinished));
    // The note cannot be written: the state stays as it was.
    const QString trigger = QStringLiteral("`%1`.list_test_refuse_log").arg(Schema->names().Data);
    // The trigger makes every insert into the log table fail, forcing the log write to fail.
    Schema->server().exec(QStringLiteral("CREATE TRIGGER %1 BEFORE INSERT ON `%2`.OperationLogFile FOR EACH ROW "
                                         "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'log refused'")
                              .arg(trigger, Schema->names().Data));
    const Status refused = Sheets().MarkException(Mid("T01"), "note");
    // Dropped at once, before any expectation, so the later successful call can write its log.
    Schema->server().exec(QStringLiteral("DROP TRIGGER %1").arg(trigger));
    EXPECT_FALSE(refused.ok());
    // The technics state is still 1, so the state change did not survive the failed log write.
    EXPECT_EQ(Column("T01", "iTechnicsState").toInt(), 1);

    ASSERT_TRUE(Sheets().MarkException(Mid("T01"), "seam opened").ok());
    EXPECT_EQ(Column("T01", "iTechnicsState").toInt(), 2);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT cDesc FROM OperationLogFile WHERE LID = ? AND cOperateType = "
                                    "'etTemplate'"),
                     {Mid("T01")})
                  .toString(),
              QStringLiteral("seam opened"));
}

TEST_F(TemplateSheetsTest, a_pattern_exception_leaves_a_never_graded_file_gradable)
{
    // No pattern file yet: a successful result holding an empty optional.
    EXPECT_FALSE(Sheets().PatternFile(Mid("T05")).value().has_value());
    // F7 is a pattern file with a null grading state, F3 a grading file at state 2, and F6 has an
    // audit user and states 4.
    Exec(QStringLiteral("INSERT INTO NAD_File (MID, LID, cFileName, cFileType_, tMakeDate, iPlateState, "
                        "iGradingState, cAuditMan) VALUES ('F7', ?, 'a.prj', 'Pattern', NOW(), 2, NULL, NULL), "
                        "('F3', ?, 'b.prj', 'Grading', NOW(), 2, 2, NULL), ('F6', ?, 'c.prj', 'Pattern', NOW(), "
                        "4, 4, 'boss')"),
         {Mid("T07"), Mid("T03"), Mid("T06")});
    const std::optional<TSheetPatternFile> audited = Sheets().PatternFile(Mid("T06")).value();
    ASSERT_TRUE(audited.has_value());
    EXPECT_TRUE(audited->Audited);
    // A file with an audit user cannot be marked.
    EXPECT_TRUE(Sheets().MarkPatternException(QStringLiteral("F6"), "n").is(TListError::FileAudited));

    for (const char* file : {"F7", "F3"})
        ASSERT_TRUE(Sheets().MarkPatternException(QLatin1String(file), "wrong seam").ok()) << file;
    // F7's plate state moves to 3 while its null grading state stays null, shown through IFNULL as
    // the text "null".
    EXPECT_EQ(Scalar(QStringLiteral("SELECT CONCAT(iPlateState, '/', IFNULL(iGradingState, 'null')) FROM NAD_File "
                                    "WHERE MID = 'F7'"))
                  .toString(),
              QStringLiteral("3/null"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT CONCAT(iPlateState, '/', iGradingState) FROM NAD_File WHERE MID = 'F3'"))
                  .toString(),
              QStringLiteral("3/3"));
    EXPECT_EQ(LogRows(QStringLiteral("F7"), "etCAD"), 1);
    // This log entry carries serial 0, unlike the 1 written by SetState.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT iSerialNo FROM OperationLogFile WHERE LID = 'F7'")).toInt(), 0);
}

TEST_F(TemplateSheetsTest, the_owner_changes_only_on_a_sheet_that_is_not_audited)
{
    ASSERT_TRUE(Sheets().ChangeOwner(Mid("T02"), "other").ok());
    EXPECT_EQ(Column("T02", "cMaker").toString(), QStringLiteral("other"));
    // T04 is audited in the seed data, so its owner stays "tester".
    EXPECT_TRUE(Sheets().ChangeOwner(Mid("T04"), "other").is(TListError::Audited));
    EXPECT_EQ(Column("T04", "cMaker").toString(), QStringLiteral("tester"));
}
