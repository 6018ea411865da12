/*
 * Tests how content changes, backups and restores treat a stored file and its copies. Each test
 * seeds rows through the fixture, drives FileHistoryRepository, TFileStore, TFileHistory or
 * TFileVersions, and then reads NAD_File and NAD_File_Slave directly to see what was kept. Replace
 * wraps one TContentChange for ReplaceContent. Key rebuilds a THistoryKey from the stored copy row
 * so it matches what CheckRestore expects. Restores run as a CheckRestore whose returned value is
 * handed to Restore, and the fixture's serial rules are checked after changes and restores.
 */
#include "StoreFixture.h"

#include "db/FileHistoryRepository.h"
#include "db/TDMSystem.h"
#include "files/TFileHistory.h"
#include "files/TFileStore.h"
#include "lists/TFileVersions.h"
#include "lists/TListError.h"

#include <QSqlDatabase>
#include <thread>

namespace {
// Each helper builds a new object from the fixture's context on every call, so every call acts as
// the fixture's current user.
class ContentChangesTest : public StoreFixture
{
protected:
    TFileStore Store() const { return TFileStore(Dm->Context(), TRights{}); }
    TFileHistory History() const { return TFileHistory(Dm->Context()); }
    FileHistoryRepository Repository() const { return FileHistoryRepository(Dm->Context()); }
    // Kind and remark default to empty, which is what an own change passes; a foreign edit passes
    // "Modify" and the remark from ForeignEditRemark so that a listed backup is left.
    Result<TContentReplaced> Replace(const QString& mid, const QByteArray& content, const QString& kind = QString(),
                                     const QString& remark = QString()) const
    {
        TContentChange change;
        change.FileMid = mid;
        change.Content = content;
        change.Kind = kind;
        change.Remark = remark;
        return Repository().ReplaceContent(change);
    }
    // The version number and backup type are read from the copy row, so the key matches it
    // exactly.
    THistoryKey Key(const QString& mid, int serial) const
    {
        // IFNULL turns a missing version into 0 and a missing type into an empty string. With no
        // matching row, value(0) on the list gives an empty record, so the key gets 0 and an empty
        // type; the refusal test relies on this for serial 99.
        const QSqlRecord r = Sql()
                                 .select(QStringLiteral("SELECT IFNULL(iFileVersion, 0), IFNULL(cBakupType, '') FROM "
                                                        "NAD_File_Slave WHERE MID = ? AND SerialNo = ?"),
                                         {mid, serial})
                                 .value()
                                 .value(0);
        return {mid, serial, r.value(0).toInt(), r.value(1).toString()};
    }
};
} // namespace

TEST_F(ContentChangesTest, content_changes_keep_the_old_state_and_refuse_what_no_longer_holds)
{
    // maker becomes cMaker, audit becomes cAuditMan, deleted drops the row after the foreign-edit
    // check, askForeign is the expected Ask, and stored says whether the replace must succeed.
    struct Case
    {
        const char* name;
        QString maker;
        QString audit;
        bool deleted;
        bool askForeign;
        bool stored;
    };
    // The acting user is u1, so "own" needs no question and "foreign" (maker u2) asks but still
    // stores. "locked" has an auditor and is refused as Audited. "deleted meanwhile" loses its row
    // between the check and the write and is refused as Vanished.
    const QList<Case> cases = {
        {"own", QStringLiteral("u1"), QString(), false, false, true},
        {"foreign", QStringLiteral("u2"), QString(), false, true, true},
        {"locked", QStringLiteral("u1"), QStringLiteral("boss"), false, false, false},
        {"deleted meanwhile", QStringLiteral("u1"), QString(), true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case name is the MID, so each case works on its own file and its own copy rows.
        const QString mid = QString::fromLatin1(c.name);
        // An empty audit binds a null QVariant, so cAuditMan stays NULL rather than becoming an
        // empty string.
        AddFile(mid, "old", c.maker, QStringLiteral("cAuditMan = ?"), {c.audit.isEmpty() ? QVariant() : c.audit});
        const Result<TForeignEdit> foreign = Store().ConfirmForeignEdit(mid);
        ASSERT_TRUE(foreign.ok());
        EXPECT_EQ(foreign.value().Ask, c.askForeign);
        EXPECT_EQ(foreign.value().Owner, c.maker);
        // The row goes away after ConfirmForeignEdit has answered, so the replace itself must
        // notice that the file is gone.
        if (c.deleted)
            Exec(QStringLiteral("DELETE FROM NAD_File WHERE MID = ?"), {mid});
        const QString remark = c.askForeign ? Store().ForeignEditRemark(QStringLiteral("编辑")).value() : QString();
        const Result<TContentReplaced> r =
            Replace(mid, "new", c.askForeign ? QStringLiteral("Modify") : QString(), remark);
        EXPECT_EQ(r.ok(), c.stored) << r.message().toStdString();
        if (!c.stored) {
            // A refused change makes no copy. Current reads an empty array for the deleted row and
            // the untouched old content otherwise.
            EXPECT_EQ(r.code(), int(c.deleted ? TFileRefusal::Vanished : TFileRefusal::Audited));
            EXPECT_EQ(Copies(mid), 0);
            EXPECT_EQ(Current(mid), c.deleted ? QByteArray() : QByteArray("old"));
            continue;
        }
        EXPECT_EQ(Current(mid), QByteArray("new"));
        // The copy at CopySerial keeps the content that was replaced, and the file now carries the
        // returned FileSerial.
        EXPECT_EQ(Copy(mid, r.value().CopySerial), QByteArray("old"));
        EXPECT_EQ(Serial(mid), r.value().FileSerial);
        // cModifyMan becomes the acting user even when the file's maker is u2.
        EXPECT_EQ(Scalar(QStringLiteral("SELECT cModifyMan FROM NAD_File WHERE MID = ?"), {mid}).toString(), "u1");
        ExpectSerialRules(mid);
        // A foreign change leaves a change backup with its remark, which can be restored;
        // an own change leaves a silent copy no list shows.
        const QList<QSqlRecord> backups = History().List(mid, THistoryList::Backups).value();
        // This is an ASSERT so that first() below is never reached on an empty list.
        ASSERT_EQ(backups.size(), c.askForeign ? 1 : 0);
        if (c.askForeign) {
            EXPECT_TRUE(backups.first().value(QStringLiteral("cBakMemo")).toString().contains(QStringLiteral("u1")));
            // The change backup holds "old" while the file holds "new", so a swap check on it
            // passes.
            EXPECT_TRUE(History().CheckRestore(Key(mid, r.value().CopySerial), TRestoreMode::Swap).ok());
        }
    }
}

TEST_F(ContentChangesTest, a_backup_shares_the_serial_until_the_content_changes)
{
    AddFile(QStringLiteral("f"), "v1");
    const TFileVersions versions(Dm->Context());
    // The first backup of unchanged content is allowed; only a second one before a change is
    // refused.
    ASSERT_TRUE(versions.Backup(QStringLiteral("f"), QStringLiteral("first")).ok());
    // Backing up twice without a change in between is refused.
    EXPECT_TRUE(versions.Backup(QStringLiteral("f"), QString()).is(TListError::HasBackup));
    // The backup takes the file's serial, so reading the file's serial gives the copy's key. The
    // serial rules allow this sharing only while the two contents match.
    const int backup = Serial(QStringLiteral("f"));
    EXPECT_EQ(Copy(QStringLiteral("f"), backup), QByteArray("v1"));
    // The backup holds the current content: restoring it is refused.
    EXPECT_EQ(History().CheckRestore(Key(QStringLiteral("f"), backup), TRestoreMode::ReplaceAndDelete).code(),
              int(TFileRefusal::SameAsCurrent));
    // After a change the file moves past it, and it can be restored.
    ASSERT_TRUE(Replace(QStringLiteral("f"), "v2").ok());
    ExpectSerialRules(QStringLiteral("f"));
    // The value returned by the check is handed to Restore, which can then tell whether the file
    // changed in between.
    const Result<int> seen = History().CheckRestore(Key(QStringLiteral("f"), backup), TRestoreMode::ReplaceAndDelete);
    ASSERT_TRUE(seen.ok()) << seen.message().toStdString();
    ASSERT_TRUE(History().Restore(Key(QStringLiteral("f"), backup), TRestoreMode::ReplaceAndDelete, seen.value()).ok());
    // ReplaceAndDelete brings back "v1", and the serial rules still hold afterwards.
    EXPECT_EQ(Current(QStringLiteral("f")), QByteArray("v1"));
    ExpectSerialRules(QStringLiteral("f"));
    // The replaced content's copy is below the file: it can be restored in turn.
    const QList<QSqlRecord> backups = History().List(QStringLiteral("f"), THistoryList::Backups).value();
    ASSERT_EQ(backups.size(), 1);
    // The one listed backup is the copy of "v2" that the restore left below the file.
    const int replaced = backups.first().value(QStringLiteral("SerialNo")).toInt();
    EXPECT_EQ(Copy(QStringLiteral("f"), replaced), QByteArray("v2"));
    EXPECT_TRUE(History().CheckRestore(Key(QStringLiteral("f"), replaced), TRestoreMode::Swap).ok());
}

TEST_F(ContentChangesTest, swaps_and_restores_keep_every_content)
{
    // The file starts with a progress version in cSort. Each SetVersion below leaves a "Version"
    // copy, and each Replace with "Modify" leaves a change backup.
    AddFile(QStringLiteral("s"), "v1", QStringLiteral("u1"), QStringLiteral("cSort = '初版'"));
    const TFileVersions versions(Dm->Context());
    ASSERT_TRUE(versions.SetVersion(QStringLiteral("s"), QStringLiteral("二版"), QString()).ok());
    ASSERT_TRUE(Replace(QStringLiteral("s"), "v2", QStringLiteral("Modify"), QStringLiteral("r")).ok());
    ASSERT_TRUE(versions.SetVersion(QStringLiteral("s"), QStringLiteral("三版"), QString()).ok());
    ASSERT_TRUE(Replace(QStringLiteral("s"), "v3", QStringLiteral("Modify"), QStringLiteral("r")).ok());
    // This holds the content hashes with their counts before any restore. Every restore below must
    // leave the same multiset, so no content is lost or doubled.
    const std::map<QByteArray, int> before = Contents(QStringLiteral("s"));

    // Version copies carry numbers; the file keeps the latest.
    const QList<QSqlRecord> named = History().List(QStringLiteral("s"), THistoryList::Versions).value();
    ASSERT_EQ(named.size(), 2);
    // Versions are listed newest first: index 0 carries 2 and index 1 carries 1.
    EXPECT_EQ(named.at(0).value(QStringLiteral("iFileVersion")).toInt(), 2);
    EXPECT_EQ(named.at(1).value(QStringLiteral("iFileVersion")).toInt(), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT iFileVersion FROM NAD_File WHERE MID = 's'")).toInt(), 2);
    // A progress version a "Version" copy took cannot be taken again.
    EXPECT_TRUE(versions.SetVersion(QStringLiteral("s"), QStringLiteral("初版"), QString()).is(TListError::VersionTaken));

    // A failed ASSERT inside the lambda ends only the lambda, so the EXPECTs after each call still
    // run.
    const auto restore = [&](const THistoryKey& key, TRestoreMode mode) {
        const Result<int> seen = History().CheckRestore(key, mode);
        ASSERT_TRUE(seen.ok()) << seen.message().toStdString();
        ASSERT_TRUE(History().Restore(key, mode, seen.value()).ok());
        ExpectSerialRules(QStringLiteral("s"));
    };
    // Index 1 is the older version because the list runs newest first.
    const int oldest = named.at(1).value(QStringLiteral("SerialNo")).toInt();
    // The Version restore brings the first content back while every hash count stays as it was.
    restore(Key(QStringLiteral("s"), oldest), TRestoreMode::Version);
    EXPECT_EQ(Current(QStringLiteral("s")), QByteArray("v1"));
    EXPECT_EQ(Contents(QStringLiteral("s")), before);
    const QList<QSqlRecord> backups = History().List(QStringLiteral("s"), THistoryList::Backups).value();
    ASSERT_EQ(backups.size(), 2);
    // The swap and the ReplaceAndDelete below each keep the same multiset of contents.
    restore(Key(QStringLiteral("s"), backups.at(0).value(QStringLiteral("SerialNo")).toInt()), TRestoreMode::Swap);
    EXPECT_EQ(Contents(QStringLiteral("s")), before);
    restore(Key(QStringLiteral("s"), backups.at(1).value(QStringLiteral("SerialNo")).toInt()),
            TRestoreMode::ReplaceAndDelete);
    EXPECT_EQ(Contents(QStringLiteral("s")), before);

    // A restore checked before someone else's change is refused as stale, changing nothing.
    const THistoryKey key = Key(QStringLiteral("s"), backups.at(0).value(QStringLiteral("SerialNo")).toInt());
    const Result<int> seen = History().CheckRestore(key, TRestoreMode::Swap);
    ASSERT_TRUE(seen.ok());
    // The change runs after the check, so the value from the check no longer matches the file.
    ASSERT_TRUE(Replace(QStringLiteral("s"), "v4").ok());
    const std::map<QByteArray, int> changed = Contents(QStringLiteral("s"));
    // The stale restore is refused and leaves the contents exactly as the change left them.
    EXPECT_EQ(History().Restore(key, TRestoreMode::Swap, seen.value()).code(), int(TFileRefusal::Stale));
    EXPECT_EQ(Contents(QStringLiteral("s")), changed);
}

TEST_F(ContentChangesTest, version_restore_checks_come_in_order)
{
    // The file is a Grading file without a progress version, so the version restore checks can be
    // hit one by one.
    AddFile(QStringLiteral("g"), "grading", QStringLiteral("u1"), QStringLiteral("cFileType_ = 'Grading'"));
    // Negative serials keep both copies below the file's serial 0. -2 is a Pattern copy with
    // progress A, and -1 is a Grading copy with progress B.
    Exec(QStringLiteral("INSERT INTO NAD_File_Slave (MID, SerialNo, iFile, cFileType_, cBakupType, iFileVersion, "
                        "cSort) VALUES ('g', -2, 'p', 'Pattern', 'Version', 1, 'A'), "
                        "('g', -1, 'q', 'Grading', 'Version', 2, 'B')"));
    const auto code = [&](int serial) { return History().CheckRestore(Key(QStringLiteral("g"), serial), TRestoreMode::Version).code(); };
    // A Pattern copy onto a Grading file is refused before anything else is looked at.
    EXPECT_EQ(code(-2), int(TFileRefusal::GradingFromPattern));
    // The file's cSort is NULL, so the Grading copy is refused for the missing progress version.
    EXPECT_EQ(code(-1), int(TFileRefusal::NoProgressVersion));
    Exec(QStringLiteral("UPDATE NAD_File SET cSort = 'B' WHERE MID = 'g'"));
    // Once the file carries the copy's progress version, the refusal moves on to HasBackup.
    EXPECT_EQ(code(-1), int(TFileRefusal::HasBackup));
    Exec(QStringLiteral("UPDATE NAD_File SET cAuditMan = 'boss' WHERE MID = 'g'"));
    // With the HasBackup condition still in place, an auditor yields Audited, so the audit check
    // comes first.
    EXPECT_EQ(code(-1), int(TFileRefusal::Audited));
    // No row has serial 99; Key gives version 0 and an empty type, and the check reports Vanished.
    EXPECT_EQ(code(99), int(TFileRefusal::Vanished));
}

TEST_F(ContentChangesTest, two_connections_replacing_at_once_both_keep_their_history)
{
    AddFile(QStringLiteral("race"), "v0");
    constexpr int Writes = 6;
    // Each thread opens its own TDMSystem and connection, since a Qt SQL connection is used only
    // in the thread that made it. Failures are counted, not asserted, so the main thread reports
    // them.
    const auto writer = [&](const QString& user, std::atomic<int>& failures) {
        TDMSystem dm;
        Schema->applyTo(dm);
        if (!dm.InitializeConnection()) {
            ++failures;
            return;
        }
        dm.SetUserCode(user);
        const FileHistoryRepository repository(dm.Context());
        for (int i = 0; i < Writes; ++i) {
            TContentChange change;
            change.FileMid = QStringLiteral("race");
            // Contents run "ua0" to "ua5" and "ub0" to "ub5", so all twelve writes are distinct
            // from each other and from "v0".
            change.Content = (user + QString::number(i)).toUtf8();
            if (!repository.ReplaceContent(change))
                ++failures;
        }
    };
    std::atomic<int> failures = 0;
    std::thread a(writer, QStringLiteral("ua"), std::ref(failures));
    std::thread b(writer, QStringLiteral("ub"), std::ref(failures));
    a.join();
    b.join();
    EXPECT_EQ(failures.load(), 0);
    // Each replace leaves exactly one copy: 2 × 6 = 12 rows.
    EXPECT_EQ(Copies(QStringLiteral("race")), 2 * Writes);
    // There are 13 distinct hashes, "v0" plus the twelve writes, so no write's content was lost to
    // the other thread.
    EXPECT_EQ(Contents(QStringLiteral("race")).size(), size_t(2 * Writes + 1));
    ExpectSerialRules(QStringLiteral("race"));
}

TEST_F(ContentChangesTest, a_deletion_failing_midway_leaves_everything)
{
    // The style row is reset so the deletion always finds exactly one style to remove.
    Exec(QStringLiteral("DELETE FROM KmBasicStyle WHERE MID = 'style-1'"));
    Exec(QStringLiteral("INSERT INTO KmBasicStyle (MID, cCompStyleNo) VALUES ('style-1', 'S-1')"));
    // LID ties the Design file to the style row that the deletion also removes.
    AddFile(QStringLiteral("d"), "design", QStringLiteral("u1"), QStringLiteral("cFileType_ = 'Design', LID = 'style-1'"));
    const int logsBefore = Scalar(QStringLiteral("SELECT COUNT(*) FROM OperationLogFile")).toInt();
    // Another connection holds the style: the deletion's fourth step waits and fails.
    QSqlDatabase other = Schema->dataConnection();
    ASSERT_TRUE(other.transaction());
    SqlExecutor holder(other.connectionName());
    // FOR UPDATE inside the other connection's open transaction holds a row lock on the style
    // until the rollback below.
    ASSERT_TRUE(holder.select(QStringLiteral("SELECT * FROM KmBasicStyle WHERE MID = 'style-1' FOR UPDATE")).ok());
    // InnoDB's lock wait is cut to one second for this session, so the blocked step fails quickly
    // instead of hanging the test.
    ASSERT_TRUE(Sql().exec(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 1")).ok());
    EXPECT_FALSE(Store().DeleteStoredFile(QStringLiteral("d"), true).ok());
    other.rollback();
    // After the failure nothing shows the attempt: same content, no delete flag, no copy and no
    // new log row.
    EXPECT_EQ(Current(QStringLiteral("d")), QByteArray("design"));
    EXPECT_TRUE(Scalar(QStringLiteral("SELECT bIsDelete FROM NAD_File WHERE MID = 'd'")).isNull());
    EXPECT_EQ(Copies(QStringLiteral("d")), 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM OperationLogFile")).toInt(), logsBefore);

    // Without the holder it goes through: the style goes with it, the content stays flagged.
    ASSERT_TRUE(Store().DeleteStoredFile(QStringLiteral("d"), true).ok());
    // The file row and the style row are gone, while the content survives as a copy flagged
    // bIsDelete = 1.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM NAD_File WHERE MID = 'd'")).toInt(), 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM KmBasicStyle WHERE MID = 'style-1'")).toInt(), 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT bIsDelete FROM NAD_File_Slave WHERE MID = 'd'")).toInt(), 1);
    // Exactly one DeleteFile log row is written, and it is recorded against the style's MID.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM OperationLogFile WHERE LID = 'style-1' AND "
                                    "cOperateType = 'DeleteFile'"))
                  .toInt(),
              1);
}
