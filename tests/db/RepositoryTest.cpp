/*
 * Exercises the database repositories against the schema that SchemaFixture provides. RecordCopier
 * copies single rows and whole child tables, TypeTreeRepository builds and reorders a
 * classification tree, and FileHistoryRepository keeps earlier file contents in the NAD_File_Slave
 * table. Each test seeds rows with Exec, calls a repository, then reads the stored result back
 * through Row, Scalar or Sql. RunConcurrently gives each thread its own TDMSystem on the same
 * schema and releases them together, so races between simultaneous callers show up as failed
 * statuses or duplicate rows.
 */
#include "TrickyTexts.h"
#include "support/SchemaFixture.h"

#include "db/FileHistoryRepository.h"
#include "db/RecordCopier.h"
#include "db/TypeTreeRepository.h"

#include <QSqlRecord>
#include <functional>
#include <latch>
#include <thread>

class RepositoryTest : public SchemaFixture
{
protected:
    // Runs `work` on `count` threads at once, each with its own connected data module.
    QList<Status> RunConcurrently(int count, const std::function<Status(TDMSystem&, int)>& work)
    {
        // The list is sized before any thread starts, and each thread writes only its own slot i,
        // so the results need no lock.
        QList<Status> results(count);
        // The latch opens only after every thread has tried to connect. Connection time therefore
        // cannot spread the calls to work apart, and they start as close together as the scheduler
        // allows.
        std::latch start(count);
        std::vector<std::thread> threads;
        for (int i = 0; i < count; ++i) {
            // i is captured by value because the loop variable keeps changing. Everything else is
            // captured by reference, which stays valid because every thread is joined before the
            // method returns.
            threads.emplace_back([&, i] {
                // Each thread builds and connects its own data module, so no connection is ever
                // shared between threads.
                TDMSystem dm;
                Schema->applyTo(dm);
                Status opened = dm.InitializeConnection();
                // A thread whose connection failed still arrives here. Without that, the latch
                // would never reach zero and the other threads would wait forever.
                start.arrive_and_wait();
                // A failed connection becomes that thread's result, and work is not run for it.
                results[i] = opened.ok() ? work(dm, i) : opened;
            });
        }
        // Joining before returning keeps the captured references alive. It also avoids destroying
        // a joinable std::thread, which would call std::terminate.
        for (std::thread& t : threads)
            t.join();
        return results;
    }

    // Looks a row up by MID and expects exactly one match. The table name is pasted into the SQL
    // text, and only mid is bound as a parameter.
    QSqlRecord Row(const QString& table, const QString& mid) const
    {
        Result<QList<QSqlRecord>> r = Sql().select(QStringLiteral("SELECT * FROM %1 WHERE MID = ?").arg(table), {mid});
        EXPECT_TRUE(r.ok() && r.value().size() == 1) << mid.toStdString();
        // On a failed query or no match this returns an empty QSqlRecord, so later value() reads
        // give invalid QVariants instead of crashing. On several matches it returns the first,
        // after the expectation has already failed.
        return r.ok() && !r.value().isEmpty() ? r.value().first() : QSqlRecord();
    }
};

TEST_F(RepositoryTest, whole_copy_of_a_process_sheet_keeps_every_column_but_the_reset_ones)
{
    // The source row includes an embedded doubled quote in 'C''1' and a bound tricky text for
    // cRemark. It also holds a decimal with 18 significant digits, so any lossy column copy would
    // show.
    Exec(QStringLiteral(
             "INSERT INTO KmTemplete (MID, cTempleteNo, cCompStyleNo, cCustStyleNo, cRemark, cAuditMan, "
             "tAuditDate, bIssuanced, iTechnicsState, iOrderState, iMatState, dScort, fNum, cSize, tStartDate, "
             "cDealDeliveryDate, cMaker, tMakeDate) VALUES ('src-sheet', 'T-001', 'S-1', 'C''1', ?, 'boss', "
             "'2024-01-02 03:04:05', 1, 2, 1, 2, 12345678901234.5678, 1.5, 'S-XL', '2024-02-01', "
             "'2024-03-01', 'old', '2020-01-01')"),
         {TrickyTexts().at(4)});
    const RecordCopyChanges changes =
        RecordCopyChanges::ProcessSheet(QStringLiteral("T-002"), TrickyTexts().first(), QStringLiteral("me"));
    // The table is named in lower case while the row was inserted through KmTemplete, so the copy
    // must resolve the name regardless of letter case.
    ASSERT_TRUE(RecordCopier::CopyRecord(Sql(), QStringLiteral("kmtemplete"), QStringLiteral("src-sheet"),
                                         QStringLiteral("{NEW-SHEET}"), changes)
                    .ok());
    const QSqlRecord source = Row(QStringLiteral("KmTemplete"), QStringLiteral("src-sheet"));
    const QSqlRecord copy = Row(QStringLiteral("KmTemplete"), QStringLiteral("{NEW-SHEET}"));
    ASSERT_EQ(source.count(), copy.count());
    // Columns the change set nulls, stamps with server time or overwrites are excluded from the
    // equality check, and so is MID, since the copy gets the new key.
    QStringList reset = changes.NullColumns + changes.ServerTimeColumns + changes.Values.keys();
    reset << QStringLiteral("MID");
    for (int i = 0; i < source.count(); ++i) {
        const QString column = source.fieldName(i);
        if (reset.contains(column))
            continue;
        EXPECT_EQ(copy.value(i), source.value(i)) << column.toStdString();
    }
    for (const QString& column : changes.NullColumns)
        EXPECT_TRUE(copy.value(column).isNull()) << column.toStdString();
    EXPECT_EQ(copy.value(QStringLiteral("cCompStyleNo")).toString(), TrickyTexts().first());
    EXPECT_EQ(copy.value(QStringLiteral("cMaker")).toString(), QStringLiteral("me"));
    // tMakeDate comes from the server clock, so it must be later than the source's 2020 value.
    EXPECT_GT(copy.value(QStringLiteral("tMakeDate")).toDateTime().date().year(), 2020);
    // Money keeps every digit (read at high precision, never through double).
    EXPECT_EQ(copy.value(QStringLiteral("dScort")).toString(), QStringLiteral("12345678901234.5678"));

    // A source MID that does not exist makes the copy fail.
    EXPECT_FALSE(RecordCopier::CopyRecord(Sql(), QStringLiteral("KmTemplete"), QStringLiteral("missing"),
                                          QStringLiteral("{X}"), changes)
                     .ok());
    // A change naming a column the table lacks makes the copy fail rather than being silently
    // dropped.
    RecordCopyChanges unknownColumn;
    unknownColumn.Values.insert(QStringLiteral("cNoSuchColumn"), 1);
    EXPECT_FALSE(RecordCopier::CopyRecord(Sql(), QStringLiteral("KmTemplete"), QStringLiteral("src-sheet"),
                                          QStringLiteral("{Y}"), unknownColumn)
                     .ok());
}

TEST_F(RepositoryTest, two_users_copying_the_same_record_at_once_both_succeed)
{
    Exec(QStringLiteral(
        "INSERT INTO KmBasicStyle (MID, cCompStyleNo, cBrand, cAuditMan) VALUES ('style', 'ST-1', 'B', 'x')"));
    // Four connections copy the same source row at once, each to its own MID and style number.
    const QList<Status> results = RunConcurrently(4, [](TDMSystem& dm, int i) {
        return RecordCopier::CopyRecord(dm.Data(), QStringLiteral("KmBasicStyle"), QStringLiteral("style"),
                                        QStringLiteral("copy-%1").arg(i),
                                        RecordCopyChanges::Style(QStringLiteral("ST-C%1").arg(i), QStringLiteral("u")));
    });
    for (const Status& s : results)
        EXPECT_TRUE(s.ok()) << s.message().toStdString();
    for (int i = 0; i < 4; ++i) {
        const QSqlRecord copy = Row(QStringLiteral("KmBasicStyle"), QStringLiteral("copy-%1").arg(i));
        EXPECT_EQ(copy.value(QStringLiteral("cCompStyleNo")).toString(), QStringLiteral("ST-C%1").arg(i));
        EXPECT_EQ(copy.value(QStringLiteral("cBrand")).toString(), QStringLiteral("B"));
        // The Style change set leaves cAuditMan NULL in each copy, while untouched columns such as
        // cBrand carry over.
        EXPECT_TRUE(copy.value(QStringLiteral("cAuditMan")).isNull());
    }
    // A plain record copy writes nothing into the history table.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM KmBasicStyle_Slave")).toInt(), 0);
}

TEST_F(RepositoryTest, child_rows_are_copied_table_by_table_in_one_transaction)
{
    Exec(QStringLiteral(
        "INSERT INTO KmStyleSize (MID, LID, iSerialNo, cSize) VALUES ('s1', 'p', 1, 'S'), ('s2', 'p', 2, 'M')"));
    Exec(QStringLiteral("INSERT INTO kmSize (MID, LID, cSize, fNum) VALUES ('k1', 'p', 'S', 3)"));
    // kmsize is given in lower case for the kmSize table. Both tables' rows under parent p are
    // copied to parent q.
    ASSERT_TRUE(RecordCopier::CopyChildRows(Sql(), QStringLiteral("p"), QStringLiteral("q"),
                                            {QStringLiteral("KmStyleSize"), QStringLiteral("kmsize")})
                    .ok());
    // Ordering by iSerialNo checks that both rows arrived and kept their serial numbers, which
    // yields S,M.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT GROUP_CONCAT(cSize ORDER BY iSerialNo) FROM KmStyleSize WHERE LID = 'q'")),
              QStringLiteral("S,M"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT fNum FROM kmSize WHERE LID = 'q'")).toInt(), 3);

    // A refused table undoes the tables copied before it.
    EXPECT_FALSE(RecordCopier::CopyChildRows(Sql(), QStringLiteral("p"), QStringLiteral("r"),
                                             {QStringLiteral("KmStyleSize"), QStringLiteral("SysUserDef")})
                     .ok());
    // The KmStyleSize rows copied to r before SysUserDef was refused are rolled back, so none
    // remain.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM KmStyleSize WHERE LID = 'r'")).toInt(), 0);
}

TEST_F(RepositoryTest, classification_roots_are_made_once_and_children_keep_their_order)
{
    TypeTreeRepository tree(Sql());
    // A child that shares the root's name does not stand in for the root.
    Exec(QStringLiteral(
        "INSERT INTO KmNormalType (MID, PreMID, cTypeName) VALUES ('imposter', 'elsewhere', 'GRAPHTEMP')"));
    // Four threads ask for the same root at once. Exactly one root row must result, and the
    // imposter must not count as it.
    const QList<Status> results = RunConcurrently(4, [](TDMSystem& dm, int) {
        return Status::from(TypeTreeRepository(dm.Data()).EnsureRoot(QStringLiteral("GRAPHTEMP")));
    });
    for (const Status& s : results)
        EXPECT_TRUE(s.ok()) << s.message().toStdString();
    // IFNULL treats a NULL and an empty PreMID alike as "no parent".
    EXPECT_EQ(Scalar(QStringLiteral(
                         "SELECT COUNT(*) FROM KmNormalType WHERE cTypeName = 'GRAPHTEMP' AND IFNULL(PreMID, '') = ''"))
                  .toInt(),
              1);
    // A later call returns the existing root instead of making another or picking the imposter.
    const QString root = tree.EnsureRoot(QStringLiteral("GRAPHTEMP")).value();
    EXPECT_NE(root, QStringLiteral("imposter"));

    QStringList added;
    for (const QString& name : TrickyTexts())
        added << tree.AddChild(root, name).value();
    Result<QList<TypeNode>> children = tree.Children(root);
    ASSERT_EQ(children.value().size(), TrickyTexts().size());
    for (int i = 0; i < children.value().size(); ++i) {
        EXPECT_EQ(children.value().at(i).TypeName, TrickyTexts().at(i));
        // Children come back in insertion order, with SerialNo counting from 1.
        EXPECT_EQ(children.value().at(i).SerialNo, i + 1);
    }
    // The second child gets a grandchild, then the first and third children swap places, then the
    // second child is removed.
    ASSERT_TRUE(tree.AddChild(added.at(1), QStringLiteral("grandchild")).ok());
    ASSERT_TRUE(tree.SwapPositions(added.at(0), added.at(2)).ok());
    ASSERT_TRUE(tree.Remove(added.at(1)).ok());
    QStringList order;
    QList<int> serials;
    const QList<TypeNode> after = tree.Children(root).value();
    for (const TypeNode& n : after) {
        order << n.MID;
        serials << n.SerialNo;
    }
    // After the swap the former third child leads, and the former first child follows it.
    EXPECT_EQ(order.first(), added.at(2));
    EXPECT_EQ(order.at(1), added.at(0));
    // Removing a child renumbers the remaining siblings so their serial numbers stay contiguous
    // from 1.
    EXPECT_EQ(serials, (QList<int>{1, 2, 3, 4, 5, 6}));
    // Removing a node also removes its descendants, so the grandchild is gone.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM KmNormalType WHERE cTypeName = 'grandchild'")).toInt(), 0);
    EXPECT_EQ(tree.Subtree(QStringLiteral("GRAPHTEMP"), true).value().size(), 7);
}

TEST_F(RepositoryTest, a_new_content_and_a_deletion_keep_the_previous_state_in_history)
{
    Exec(QStringLiteral("INSERT INTO NAD_File (MID, LID, cFileName, iFile) VALUES ('file', 'sheet', 'a.prj', 'old')"));
    // The user code set here is what ReplaceContent records in cModifyMan.
    Dm->SetUserCode(QStringLiteral("u1"));
    FileHistoryRepository history(Dm->Context());
    // The new content is 3 MiB, which checks that large blobs pass both into the file row and into
    // history.
    Result<int> serial =
        history.ReplaceContent(QStringLiteral("file"), QByteArray(3 * 1024 * 1024, 'n'), QStringLiteral("note"));
    ASSERT_TRUE(serial.ok()) << serial.message().toStdString();
    // The history row under the returned serial holds the content as it was before the write,
    // 'old', not the new bytes.
    EXPECT_EQ(
        Scalar(QStringLiteral("SELECT iFile FROM NAD_File_Slave WHERE MID = 'file' AND SerialNo = ?"), {serial.value()})
            .toByteArray(),
        QByteArray("old"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT LENGTH(iFile) FROM NAD_File WHERE MID = 'file'")).toInt(), 3 * 1024 * 1024);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT cModifyMan FROM NAD_File WHERE MID = 'file'")), QStringLiteral("u1"));

    // Deleting also archives the last content. With the earlier replace, that gives two distinct
    // history serials for the file.
    ASSERT_TRUE(history.DeleteFile(QStringLiteral("file"), QStringLiteral("gone")).ok());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM NAD_File WHERE MID = 'file'")).toInt(), 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(DISTINCT SerialNo) FROM NAD_File_Slave WHERE MID = 'file'")).toInt(),
              2);
    // The deletion is logged against the file's parent LID, sheet.
    EXPECT_EQ(Scalar(QStringLiteral(
                         "SELECT COUNT(*) FROM OperationLogFile WHERE LID = 'sheet' AND cOperateType = 'DeleteFile'"))
                  .toInt(),
              1);
    // Once the row is gone, both deleting and replacing it again fail.
    EXPECT_FALSE(history.DeleteFile(QStringLiteral("file"), QString()).ok());
    EXPECT_FALSE(history.ReplaceContent(QStringLiteral("file"), "x", QString()).ok());
}

TEST_F(RepositoryTest, writing_the_stored_content_again_succeeds_with_its_own_history_copy)
{
    Exec(QStringLiteral("INSERT INTO NAD_File (MID, LID, cFileName, iFile) VALUES ('same', 'sheet', 'b.prj', 'v1')"));
    // A fixed server clock: the second write leaves every column of the file row as it was.
    Exec(QStringLiteral("SET timestamp = 1700000000"));
    Dm->SetUserCode(QStringLiteral("u1"));
    FileHistoryRepository history(Dm->Context());
    // Both calls write identical content under a fixed clock, so the second update leaves the row
    // exactly as it was. That call must still succeed.
    Result<int> first = history.ReplaceContent(QStringLiteral("same"), "v2", QString());
    Result<int> second = history.ReplaceContent(QStringLiteral("same"), "v2", QString());
    ASSERT_TRUE(first.ok()) << first.message().toStdString();
    ASSERT_TRUE(second.ok()) << second.message().toStdString();
    // Each write gets its own history serial, even when nothing changed.
    EXPECT_NE(first.value(), second.value());
    // The second call's history copy holds v2, the content that was stored just before it.
    EXPECT_EQ(
        Scalar(QStringLiteral("SELECT iFile FROM NAD_File_Slave WHERE MID = 'same' AND SerialNo = ?"), {second.value()})
            .toByteArray(),
        QByteArray("v2"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT iFile FROM NAD_File WHERE MID = 'same'")).toByteArray(), QByteArray("v2"));
}
