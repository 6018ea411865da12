/*
 * Tests TSysParams against a pooled schema; the parameters are rows of FilePathExt, one per iType.
 * Before each case the fixture deletes every row except kind 0. RowsOfKind counts rows of one kind
 * so that duplicates show up. Params() builds a new TSysParams over the fixture's connection for
 * every call. The cases cover number fallbacks, the page defaults against the checking limit,
 * round-tripping text, switch-name validation, fixed switches forced back, all-or-nothing writes
 * under a lock wait, and six clients creating rows at once.
 */
#include "core/sysparams/TSysParams.h"
#include "db/TransactionGuard.h"
#include "support/SchemaFixture.h"

#include <gtest/gtest.h>
#include <latch>
#include <thread>

class SysParamsTest : public SchemaFixture
{
protected:
    void SetUp() override
    {
        SchemaFixture::SetUp();
        // If the fixture's own setup failed fatally, the case stops here instead of running
        // against no schema.
        if (HasFatalFailure())
            return;
        // Every case starts without parameter rows; the file types (kind 0) stay.
        Exec(QStringLiteral("delete from FilePathExt where iType <> 0"));
    }

    int RowsOfKind(int kind) const
    {
        // Counts the rows of one kind; the cases expect exactly one after repeated writes or
        // concurrent creation.
        return Sql().scalar(QStringLiteral("select count(*) from FilePathExt where iType = ?"), {kind}).value().toInt();
    }
    // A new object per call, so each assertion goes back to the database over the same connection.
    TSysParams Params() const { return TSysParams(Sql()); }
};

TEST_F(SysParamsTest, numbers_fall_back_to_their_defaults_when_missing_zero_or_not_a_number)
{
    struct Case
    {
        TSysNumberKind kind;
        int rowKind;
        int fallback;
    };
    // rowKind is the iType row behind each TSysNumberKind, and fallback is what GetSysNumber must
    // give without a usable value.
    const Case cases[] = {{TSysNumberKind::AttachmentLimit, 6, 20},
                          {TSysNumberKind::Kind8, 8, 10},
                          {TSysNumberKind::PictureLimit, 5, 500},
                          {TSysNumberKind::TaskInterval, 9, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rowKind);
        EXPECT_EQ(Params().GetSysNumber(c.kind), c.fallback);
        // A zero, a number with trailing letters and an empty text must all give the fallback; for
        // example, "12abc" must not be read as 12.
        for (const QString& text : {QStringLiteral("0"), QStringLiteral("12abc"), QString()}) {
            ASSERT_TRUE(Params().SetSysValue(c.rowKind, text).ok());
            EXPECT_EQ(Params().GetSysNumber(c.kind), c.fallback) << text.toStdString();
        }
        // A real value comes through. A single row after four writes shows that SetSysValue
        // updates the row instead of adding one.
        ASSERT_TRUE(Params().SetSysValue(c.rowKind, QStringLiteral("37")).ok());
        EXPECT_EQ(Params().GetSysNumber(c.kind), 37);
        EXPECT_EQ(RowsOfKind(c.rowKind), 1);
    }
}

// Without rows, the settings page values read 2000 for both limits and 1 for the interval, while
// the picture limit used for checking is 500.
TEST_F(SysParamsTest, missing_picture_limit_shows_2000_but_checks_against_500)
{
    const Result<TSysParamValues> values = Params().ReadValues();
    ASSERT_TRUE(values.ok()) << values.message().toStdString();
    EXPECT_EQ(values->PictureLimit, 2000);
    EXPECT_EQ(values->AttachmentLimit, 2000);
    EXPECT_EQ(values->TaskInterval, 1);
    EXPECT_EQ(Params().GetSysNumber(TSysNumberKind::PictureLimit), 500);
}

TEST_F(SysParamsTest, values_of_the_settings_page_round_trip_with_awkward_text)
{
    // Kind 1 holds sizes separated by "|". Quotes and non-ASCII text survive the round trip, and
    // the empty entries at the end are dropped when read.
    ASSERT_TRUE(Params().SetSysValue(1, QStringLiteral("XS|S|'M'|加大码||")).ok());
    ASSERT_TRUE(Params().SetSysValue(2, QStringLiteral("'M'")).ok());
    ASSERT_TRUE(Params().SetSysValue(5, QStringLiteral("800")).ok());
    const Result<TSysParamValues> values = Params().ReadValues();
    ASSERT_TRUE(values.ok());
    EXPECT_EQ(values->DefaultSizes, QStringList({QStringLiteral("XS"), QStringLiteral("S"), QStringLiteral("'M'"),
                                                 QStringLiteral("加大码")}));
    EXPECT_EQ(values->BaseSize, QStringLiteral("'M'"));
    EXPECT_EQ(values->PictureLimit, 800);
}

TEST_F(SysParamsTest, switches_read_false_when_missing_and_unknown_names_never_reach_the_statement)
{
    // Before EnsureSettingsRows there is no row, so the switch reads false. Afterwards b1 reads
    // true and b8 false.
    EXPECT_FALSE(Params().GetSysSwitch(QStringLiteral("b2")));
    ASSERT_TRUE(Params().EnsureSettingsRows().ok());
    EXPECT_TRUE(Params().GetSysSwitch(QStringLiteral("b1")));
    EXPECT_FALSE(Params().GetSysSwitch(QStringLiteral("b8")));
    // A zero, an out-of-range number, a leading zero and names carrying SQL text all read false
    // instead of failing.
    for (const QString& bad : {QStringLiteral("b0"), QStringLiteral("b20"), QStringLiteral("b01"),
                               QStringLiteral("1 or 1=1"), QStringLiteral("b1; drop table FilePathExt")})
        EXPECT_FALSE(Params().GetSysSwitch(bad)) << bad.toStdString();
    // Writing a column that is not a switch, or writing to kind 1, is refused.
    EXPECT_FALSE(Params().SetSwitch(7, QStringLiteral("cSize"), true).ok());
    EXPECT_FALSE(Params().SetSwitch(1, QStringLiteral("b2"), true).ok());

    // bCheck of the picture-limit row when the second argument is false.
    EXPECT_FALSE(Params().GetSysSwitch(QStringLiteral("bCheck"), false));
    // The row of kind 5 must exist before its bCheck column can be set directly.
    ASSERT_TRUE(Params().SetSysValue(5, QStringLiteral("500")).ok());
    Exec(QStringLiteral("update FilePathExt set bCheck = 1 where iType = 5"));
    EXPECT_TRUE(Params().GetSysSwitch(QStringLiteral("bCheck"), false));
}

TEST_F(SysParamsTest, unticked_fixed_switches_are_forced_back_when_the_page_is_built)
{
    ASSERT_TRUE(Params().EnsureSettingsRows().ok());
    // b1, b4, b6 and b7 of row 7 are unticked, while b2 of row 7 and b12 of row 10 are ticked.
    for (const char* name : {"b1", "b4", "b6", "b7"})
        ASSERT_TRUE(Params().SetSwitch(7, QString::fromLatin1(name), false).ok());
    ASSERT_TRUE(Params().SetSwitch(7, QStringLiteral("b2"), true).ok());
    ASSERT_TRUE(Params().SetSwitch(10, QStringLiteral("b12"), true).ok());
    EXPECT_FALSE(Params().GetSysSwitch(QStringLiteral("b1")));

    // Building the rows again forces b1, b4, b6 and b7 back on but keeps the ticked b2 and b12.
    // Index n-1 holds bn, so b12 is at(11).
    ASSERT_TRUE(Params().EnsureSettingsRows().ok());
    const Result<QList<bool>> row = Params().Switches(7);
    ASSERT_TRUE(row.ok());
    EXPECT_TRUE(row->at(0) && row->at(3) && row->at(5) && row->at(6)); // b1, b4, b6, b7
    EXPECT_TRUE(row->at(1));                                           // b2 kept
    EXPECT_FALSE(row->at(7));                                          // b8
    EXPECT_TRUE(Params().Switches(10)->at(11));
    EXPECT_EQ(RowsOfKind(7), 1);
    EXPECT_EQ(RowsOfKind(10), 1);
}

TEST_F(SysParamsTest, settings_rows_are_written_all_or_nothing)
{
    ASSERT_TRUE(Params().EnsureSettingsRows().ok());
    ASSERT_TRUE(Params().SetSwitch(7, QStringLiteral("b1"), false).ok());
    // With the tab-switch row gone, EnsureSettingsRows must insert kind 10 after updating row 7.
    Exec(QStringLiteral("delete from FilePathExt where iType = 10"));
    {
        // Another client holds the place of the missing tab-switch row, so that its insert
        // times out after b1 of the switch row has already been forced back to 1.
        TDMSystem other;
        Schema->applyTo(other);
        ASSERT_TRUE(other.InitializeConnection().ok());
        TransactionGuard holding(other.Data());
        ASSERT_TRUE(
            other.Data().select(QStringLiteral("select MID from FilePathExt where iType = 10 for update")).ok());
        // This session's lock wait drops to 1 second, so the blocked insert fails quickly.
        Exec(QStringLiteral("set innodb_lock_wait_timeout = 1"));
        EXPECT_FALSE(Params().EnsureSettingsRows().ok());
    }
    // When the other transaction ends, b1 is still false and no kind 10 row exists, so the forced
    // b1 was rolled back along with the failed insert.
    EXPECT_FALSE(Params().GetSysSwitch(QStringLiteral("b1")));
    EXPECT_EQ(RowsOfKind(10), 0);

    // Once nothing blocks the insert, the same call succeeds and writes both changes.
    ASSERT_TRUE(Params().EnsureSettingsRows().ok());
    EXPECT_TRUE(Params().GetSysSwitch(QStringLiteral("b1")));
    EXPECT_EQ(RowsOfKind(10), 1);
}

TEST_F(SysParamsTest, clients_creating_the_same_rows_at_once_leave_one_row_of_each_kind)
{
    constexpr int Clients = 6;
    // Every thread connects first and then waits here, so all six sets of writes start together
    // and overlap.
    std::latch start(Clients);
    std::vector<std::thread> threads;
    std::vector<QString> errors(Clients);
    for (int i = 0; i < Clients; ++i) {
        threads.emplace_back([&, i] {
            TDMSystem dm;
            Schema->applyTo(dm);
            Status s = dm.InitializeConnection();
            start.arrive_and_wait();
            // Each step runs only if the previous one succeeded. Each thread writes only its own
            // slot of errors, so the message of the first failing step is kept.
            if (s)
                s = TSysParams(dm.Data()).SetSysValue(9, QString::number(i + 1));
            if (s)
                s = TSysParams(dm.Data()).EnsureSettingsRows();
            errors[i] = s.message();
        });
    }
    for (std::thread& t : threads)
        t.join();
    for (const QString& e : errors)
        EXPECT_TRUE(e.isEmpty()) << e.toStdString();
    // Six concurrent writers of kind 9 (values 1 to 6) and six builders of the settings rows still
    // leave one row of each kind.
    EXPECT_EQ(RowsOfKind(9), 1);
    EXPECT_EQ(RowsOfKind(7), 1);
    EXPECT_EQ(RowsOfKind(10), 1);
}
