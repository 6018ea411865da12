/*
 * Exercises the file-history and tree stored procedures through SqlExecutor calls and
 * FileHistoryRepository. Helpers insert a NAD_File row, read its current content and serial, and
 * read a history copy from NAD_File_Slave by serial. Tests show that each backup gets a fresh
 * serial, that copies can be annotated, and that exchanges swap current and copied content while
 * refusing stale serials. They also show that copying works under a small group_concat limit, that
 * SP_UpdateData copies child rows with their pictures, and that tree searches return rows in a
 * fixed order. TrickyTexts supplies quotes, backslashes, wide characters and SQL fragments that
 * must pass through unchanged.
 */
#include "TrickyTexts.h"
#include "support/SchemaFixture.h"

#include "db/FileHistoryRepository.h"

#include <QSqlRecord>

class ProceduresTest : public SchemaFixture
{
protected:
    // Inserts a file at serial 0 with the owner as LID; the content is bound as a parameter, so
    // its bytes go in unchanged.
    void AddFile(const QString& mid, const QByteArray& content, const QString& owner = QStringLiteral("owner-1"))
    {
        Exec(QStringLiteral("INSERT INTO NAD_File (MID, LID, cFileName, cFileExt, iFile, SerialNo) VALUES (?, ?, 'p', "
                            "'.prj', ?, 0)"),
             {mid, owner, content});
    }
    QByteArray Current(const QString& mid) const
    {
        return Scalar(QStringLiteral("SELECT iFile FROM NAD_File WHERE MID = ?"), {mid}).toByteArray();
    }
    // A serial with no copy gives a null array, which the delete case below checks.
    QByteArray History(const QString& mid, int serial) const
    {
        return Scalar(QStringLiteral("SELECT iFile FROM NAD_File_Slave WHERE MID = ? AND SerialNo = ?"), {mid, serial})
            .toByteArray();
    }
    int Serial(const QString& mid) const
    {
        return Scalar(QStringLiteral("SELECT SerialNo FROM NAD_File WHERE MID = ?"), {mid}).toInt();
    }
    // Arguments go to SP_BackupFiles in the order MID, note, kind, flag. Returns the serial the
    // procedure reports in its first column, or -1 on failure or an empty result.
    int Backup(const QString& mid, const QString& kind, int flag, const QString& note = QString())
    {
        Result<QList<QSqlRecord>> r = Sql().call(QStringLiteral("SP_BackupFiles"), {mid, note, kind, flag});
        EXPECT_TRUE(r.ok()) << r.message().toStdString();
        return r.ok() && !r.value().isEmpty() ? r.value().first().value(0).toInt() : -1;
    }
};

TEST_F(ProceduresTest, backup_never_gives_two_copies_the_same_serial)
{
    AddFile(QStringLiteral("f1"), "v1");
    // The capture path raises the serial itself, then copies with flag 1.
    Exec(QStringLiteral("UPDATE NAD_File SET SerialNo = IFNULL(SerialNo, 0) + 1 WHERE MID = 'f1'"));
    // The serial was raised from 0 to 1 just above, and the flag-1 backup copies under that 1 and
    // returns it.
    EXPECT_EQ(Backup(QStringLiteral("f1"), QStringLiteral("Modify"), 1, QStringLiteral("first")), 1);
    Exec(QStringLiteral("UPDATE NAD_File SET iFile = 'v2' WHERE MID = 'f1'"));
    // Output printing copies without raising; so does a repeated print and a deletion.
    EXPECT_EQ(Backup(QStringLiteral("f1"), QStringLiteral("OutputPrint"), 0), 2);
    EXPECT_EQ(Backup(QStringLiteral("f1"), QStringLiteral("OutputPrint"), 0), 3);
    EXPECT_EQ(Serial(QStringLiteral("f1")), 3);
    EXPECT_EQ(History(QStringLiteral("f1"), 1), QByteArray("v1"));
    EXPECT_EQ(History(QStringLiteral("f1"), 2), QByteArray("v2"));
    // The note of the flag-1 backup is stored on the file row as well.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT cBakMemo FROM NAD_File WHERE MID = 'f1'")).toString(),
              QStringLiteral("first"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM NAD_File_Slave WHERE MID = 'f1'")).toInt(), 3);

    // The table itself refuses a second copy under a taken serial (the old, unraised path).
    Result<int> duplicate =
        Sql().exec(QStringLiteral("INSERT INTO NAD_File_Slave SELECT * FROM NAD_File WHERE MID = 'f1'"));
    // The file sits at serial 3, which already has a copy, so the table rejects a second row under
    // it.
    EXPECT_FALSE(duplicate.ok());

    // An unknown kind and an unknown file are each refused.
    for (const QVariantList& bad : {QVariantList{QStringLiteral("f1"), QString(), QStringLiteral("Nonsense"), 1},
                                    QVariantList{QStringLiteral("missing"), QString(), QStringLiteral("Modify"), 1}})
        EXPECT_FALSE(Sql().call(QStringLiteral("SP_BackupFiles"), bad).ok());
}

TEST_F(ProceduresTest, update_slave_annotates_the_copy_it_is_given)
{
    AddFile(QStringLiteral("f2"), "v1");
    // The repository works from the context, so the user code is set before the context is taken.
    Dm->SetUserCode(QStringLiteral("u1"));
    FileHistoryRepository history(Dm->Context());
    Result<int> first = history.TakeCopy(QStringLiteral("f2"), QStringLiteral("Modify"), QString());
    Result<int> second = history.TakeCopy(QStringLiteral("f2"), QStringLiteral("Modify"), QString());
    ASSERT_TRUE(first.ok() && second.ok());
    // Two copies taken back to back get different serials.
    ASSERT_NE(first.value(), second.value());
    // Each tricky note overwrites the first copy's note and reads back unchanged, while the second
    // copy's note stays empty.
    for (const QString& note : TrickyTexts()) {
        ASSERT_TRUE(history.AnnotateCopy(QStringLiteral("f2"), first.value(), note).ok());
        EXPECT_EQ(Scalar(QStringLiteral("SELECT cBakMemo FROM NAD_File_Slave WHERE MID = 'f2' AND SerialNo = ?"),
                         {first.value()}),
                  note);
    }
    EXPECT_TRUE(Scalar(QStringLiteral("SELECT cBakMemo FROM NAD_File_Slave WHERE MID = 'f2' AND SerialNo = ?"),
                       {second.value()})
                    .toString()
                    .isEmpty());
    // Serial 99 has no copy, so annotating it fails.
    EXPECT_FALSE(history.AnnotateCopy(QStringLiteral("f2"), 99, QStringLiteral("x")).ok());

    // Byte arguments reach a procedure unchanged as well.
    const QByteArray bytes("\xe4\xbd\xa0'\\\"");
    ASSERT_TRUE(Sql().call(QStringLiteral("SP_UpdateSlave"), {QStringLiteral("f2"), second.value(), bytes}).ok());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT cBakMemo FROM NAD_File_Slave WHERE MID = 'f2' AND SerialNo = ?"),
                     {second.value()})
                  .toString(),
              QString::fromUtf8(bytes));
}

TEST_F(ProceduresTest, exchanges_swap_contents_and_refuse_stale_requests)
{
    AddFile(QStringLiteral("f3"), "v1");
    Dm->SetUserCode(QStringLiteral("u1"));
    FileHistoryRepository history(Dm->Context());
    // ReplaceContent moves the current v1 into history under the returned serial before v2 becomes
    // current; s1 is then marked with iFileVersion 1 for the version exchange below.
    const int s1 = history.ReplaceContent(QStringLiteral("f3"), "v2", QString(), QStringLiteral("Version")).value();
    Exec(QStringLiteral("UPDATE NAD_File_Slave SET iFileVersion = 1 WHERE MID = 'f3' AND SerialNo = ?"), {s1});
    const int s2 = history.ReplaceContent(QStringLiteral("f3"), "v3", QString()).value();
    ASSERT_EQ(History(QStringLiteral("f3"), s1), QByteArray("v1"));
    ASSERT_EQ(History(QStringLiteral("f3"), s2), QByteArray("v2"));

    // Restore the named version: v1 becomes current, v3 takes its place in the history.
    int current = Serial(QStringLiteral("f3"));
    // current is the caller's view of the file's serial; a value that no longer matches is
    // refused, as the first refusal below shows.
    ASSERT_TRUE(Sql().call(QStringLiteral("SP_ExChange_Version"), {QStringLiteral("f3"), current, 1, s1}).ok());
    EXPECT_EQ(Current(QStringLiteral("f3")), QByteArray("v1"));
    EXPECT_EQ(History(QStringLiteral("f3"), s1), QByteArray("v3"));

    // A swap is a new content: the file moves past every copy, so the old serial is stale.
    EXPECT_GT(Serial(QStringLiteral("f3")), current);
    // The serial is read again after every exchange, since each one moves it on. The call below
    // names s2 as a Modify copy and puts the given note on the copy that receives the former
    // current content.
    current = Serial(QStringLiteral("f3"));

    // Swap with a change copy, with a note on the copy that receives the current state.
    ASSERT_TRUE(Sql()
                    .call(QStringLiteral("SP_ExChange"),
                          {QStringLiteral("f3"), current, 0, s2, QStringLiteral("Modify"), TrickyTexts().first()})
                    .ok());
    EXPECT_EQ(Current(QStringLiteral("f3")), QByteArray("v2"));
    EXPECT_EQ(History(QStringLiteral("f3"), s2), QByteArray("v1"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT cBakMemo FROM NAD_File_Slave WHERE MID = 'f3' AND SerialNo = ?"), {s2}),
              TrickyTexts().first());

    // Replace and delete: the chosen copy goes, the replaced state stays as a new copy.
    current = Serial(QStringLiteral("f3"));
    const int copiesBefore = Scalar(QStringLiteral("SELECT COUNT(*) FROM NAD_File_Slave WHERE MID = 'f3'")).toInt();
    // Afterwards the copy count is unchanged, because s2 is deleted and one new copy holding v2 is
    // added.
    ASSERT_TRUE(Sql()
                    .call(QStringLiteral("SP_ChangeAndDelete"),
                          {QStringLiteral("f3"), current, 0, s2, QStringLiteral("Modify")})
                    .ok());
    EXPECT_EQ(Current(QStringLiteral("f3")), QByteArray("v1"));
    EXPECT_TRUE(History(QStringLiteral("f3"), s2).isNull());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM NAD_File_Slave WHERE MID = 'f3'")).toInt(), copiesBefore);
    // The replaced state's copy sits just below the file, which is above every copy.
    const int replacedSerial = Serial(QStringLiteral("f3")) - 1;
    EXPECT_EQ(History(QStringLiteral("f3"), replacedSerial), QByteArray("v2"));

    // Refusals: a stale current serial, a vanished copy, a copy of another kind.
    current = Serial(QStringLiteral("f3"));
    // Each refused call has one thing wrong: a serial one behind, copy 77 that does not exist, s1
    // named as a Modify copy when it was taken as Version, and a file that does not exist.
    const QList<QPair<QString, QVariantList>> refused = {
        {QStringLiteral("SP_ExChange_Version"), {QStringLiteral("f3"), current - 1, 1, s1}},
        {QStringLiteral("SP_ExChange_Version"), {QStringLiteral("f3"), current, 1, 77}},
        {QStringLiteral("SP_ExChange"), {QStringLiteral("f3"), current, 1, s1, QStringLiteral("Modify"), QString()}},
        {QStringLiteral("SP_ChangeAndDelete"), {QStringLiteral("nofile"), 0, 0, s1, QStringLiteral("Version")}},
    };
    for (const auto& [procedure, args] : refused) {
        Result<QList<QSqlRecord>> r = Sql().call(procedure, args);
        EXPECT_FALSE(r.ok()) << procedure.toStdString();
        EXPECT_FALSE(r.message().isEmpty());
    }
    // None of the refused calls changed the current content.
    EXPECT_EQ(Current(QStringLiteral("f3")), QByteArray("v1"));
}

TEST_F(ProceduresTest, history_copies_and_exchanges_work_under_a_small_group_concat_limit)
{
    // The column lists of the file table are longer than 1,024 bytes, MySQL's default limit.
    ASSERT_TRUE(Sql().exec(QStringLiteral("SET SESSION group_concat_max_len = 1024")).ok());
    AddFile(QStringLiteral("f9"), "v1", QStringLiteral("owner-9"));
    FileHistoryRepository history(Dm->Context());
    const Result<int> copied = history.ReplaceContent(QStringLiteral("f9"), "v2", QString());
    ASSERT_TRUE(copied.ok()) << copied.message().toStdString();
    EXPECT_EQ(History(QStringLiteral("f9"), copied.value()), QByteArray("v1"));
    // SP_ExChange and SP_UpdateData both have to work under that limit; the row copied to owner-10
    // keeps v1.
    const Result<QList<QSqlRecord>> exchanged = Sql().call(QStringLiteral("SP_ExChange"),
        {QStringLiteral("f9"), Serial(QStringLiteral("f9")), 0, copied.value(), QStringLiteral("Modify"), QString()});
    EXPECT_TRUE(exchanged.ok()) << exchanged.message().toStdString();
    EXPECT_EQ(Current(QStringLiteral("f9")), QByteArray("v1"));
    const Result<QList<QSqlRecord>> children = Sql().call(QStringLiteral("SP_UpdateData"),
        {QStringLiteral("owner-9"), QStringLiteral("owner-10"), QStringLiteral("NAD_File")});
    EXPECT_TRUE(children.ok()) << children.message().toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT iFile FROM NAD_File WHERE LID = 'owner-10'")).toByteArray(), QByteArray("v1"));
    // The session limit is restored so later statements on this connection see the default.
    ASSERT_TRUE(Sql().exec(QStringLiteral("SET SESSION group_concat_max_len = DEFAULT")).ok());
}

TEST_F(ProceduresTest, update_data_copies_children_with_their_pictures_and_down_filling)
{
    // Picture rows live in the picture database, so the name is qualified through PictureTable
    // before it is put into SQL.
    const QString pic = Dm->PictureTable(QStringLiteral("KmPicture"));
    for (const QString& text : TrickyTexts())
        Exec(QStringLiteral(
                 "INSERT INTO KmNeedMaterial (MID, LID, iSerialNo, cMaterialName) SELECT UUID(), 'src', 1, ?"),
             {text});
    Exec(QStringLiteral("INSERT INTO KmTempletPic (MID, LID, cPicCode) VALUES ('slot1', 'src', 'Face')"));
    // The picture's LID points at slot1, which is how it follows the slot when the slot is copied.
    Exec(QStringLiteral("INSERT INTO %1 (MID, LID, iPicture) VALUES ('pic1', 'slot1', 'JPEG')").arg(pic));
    Exec(QStringLiteral("INSERT INTO SubTemplate (MID, LID, cType) VALUES ('down1', 'src', 'DownFill')"));
    // m2's cBranchCode names the DownFill row down1; m1's does not name any row inserted here.
    Exec(QStringLiteral(
        "INSERT INTO KmMeasure (MID, LID, cBranchCode, cSize, fNum) VALUES "
        "('m1', 'src', '{BC7CCE93-213B-9CE5-51EE-3AC527721E6D}', 'M', 70), ('m2', 'src', 'down1', 'M', 150)"));

    // Names are accepted in any letter case, as the lower-case kmneedmaterial shows. SubTemplate
    // is copied before KmMeasure, and the check below expects the copied measure row to point at
    // the copied DownFill row.
    for (const QString& table : {QStringLiteral("kmneedmaterial"), QStringLiteral("KmTempletPic"),
                                 QStringLiteral("SubTemplate"), QStringLiteral("KmMeasure")})
        ASSERT_TRUE(
            Sql().call(QStringLiteral("SP_UpdateData"), {QStringLiteral("src"), QStringLiteral("dst"), table}).ok())
            << table.toStdString();

    // Every text arrives unchanged under new keys.
    for (const QString& text : TrickyTexts())
        EXPECT_EQ(Scalar(QStringLiteral(
                             "SELECT COUNT(*) FROM KmNeedMaterial WHERE LID = 'dst' AND cMaterialName = ? "
                             "AND MID NOT IN (SELECT MID FROM (SELECT MID FROM KmNeedMaterial WHERE LID = 'src') s)"),
                         {text})
                      .toInt(),
                  1)
            << text.toStdString();
    // The slot picture follows its copied slot.
    EXPECT_EQ(
        Scalar(QStringLiteral("SELECT p.iPicture FROM %1 p JOIN KmTempletPic s ON s.MID = p.LID WHERE s.LID = 'dst'")
                   .arg(pic))
            .toByteArray(),
        QByteArray("JPEG"));
    // Size-chart rows are copied once; down-filling values once, keyed by the new row.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM KmMeasure WHERE LID = 'dst'")).toInt(), 2);
    // Only m2 is linked to a copied SubTemplate row, so the join yields its fNum of 150.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT m.fNum FROM KmMeasure m JOIN SubTemplate s ON s.MID = m.cBranchCode "
                                    "WHERE m.LID = 'dst' AND s.LID = 'dst'"))
                  .toInt(),
              150);

    // No source rows: nothing copied, no error. Unknown tables are refused.
    EXPECT_TRUE(Sql()
                    .call(QStringLiteral("SP_UpdateData"),
                          {QStringLiteral("none"), QStringLiteral("dst2"), QStringLiteral("KmStyleSize")})
                    .ok());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM KmStyleSize WHERE LID = 'dst2'")).toInt(), 0);
    // A table the procedure does not copy is refused, and so is a name carrying a backquote and a
    // second statement.
    for (const QString& bad : {QStringLiteral("SysUserDef"), QStringLiteral("KmStyleSize`; DROP TABLE KmTemplete; --")})
        EXPECT_FALSE(
            Sql().call(QStringLiteral("SP_UpdateData"), {QStringLiteral("src"), QStringLiteral("dst"), bad}).ok());
}

TEST_F(ProceduresTest, search_type_and_children_read_the_tree_below_a_root)
{
    // Builds a tree: r has children a (serial 2) and b (serial 1), with a1 under a. lonely has a
    // NULL parent, and x carries r's name under the parent 'other'.
    Exec(QStringLiteral("INSERT INTO KmNormalType (MID, PreMID, cTypeName, iSerialNo) VALUES "
                        "('r', '', 'Root''s', 0), ('a', 'r', 'A', 2), ('b', 'r', 'B', 1), ('a1', 'a', 'A1', 1), "
                        "('lonely', NULL, 'Lonely', 0), ('x', 'other', 'Root''s', 1)"));
    // Collects the MID column of the procedure's rows, in order.
    auto mids = [this](const QString& procedure, const QVariantList& args) {
        QStringList out;
        Result<QList<QSqlRecord>> r = Sql().call(procedure, args);
        EXPECT_TRUE(r.ok()) << r.message().toStdString();
        for (const QSqlRecord& rec : r.value())
            out << rec.value(QStringLiteral("MID")).toString();
        return out;
    };
    // A last argument of 1 includes the matched root itself. Rows come depth first with siblings
    // by serial, so b precedes a, a1 follows a, and x, named like r but with a non-empty parent,
    // does not appear.
    EXPECT_EQ(mids(QStringLiteral("SP_SearchType"), {QString(), QStringLiteral("Root's"), QString(), 1}),
              (QStringList{QStringLiteral("r"), QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("a1")}));
    // With 0 only descendants come back, so a leaf root such as lonely gives nothing.
    EXPECT_EQ(mids(QStringLiteral("SP_SearchType"), {QString(), QStringLiteral("Root's"), QString(), 0}),
              (QStringList{QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("a1")}));
    EXPECT_EQ(mids(QStringLiteral("SP_SearchType"), {QString(), QStringLiteral("Lonely"), QString(), 1}),
              QStringList{QStringLiteral("lonely")});
    EXPECT_TRUE(mids(QStringLiteral("SP_SearchType"), {QString(), QStringLiteral("Lonely"), QString(), 0}).isEmpty());
    EXPECT_EQ(mids(QStringLiteral("SP_GetChildrenNodes"), {QStringLiteral("a"), QString(), 0}),
              QStringList{QStringLiteral("a1")});

    // Siblings of equal or no serial number come in key order, whatever order they were stored in.
    Exec(QStringLiteral("INSERT INTO KmNormalType (MID, PreMID, cTypeName, iSerialNo) VALUES "
                        "('t', '', 'Ties', 0), ('t-z', 't', 'Z', 1), ('t-c', 't', 'C', NULL), ('t-y', 't', 'Y', 1), "
                        "('t-b', 't', 'B', 0), ('t-y1', 't-y', 'Y1', 1), ('t-a', 't', 'A', 1)"));
    // A NULL serial ranks as 0, so t-b and t-c tie at 0 and come in key order; then t-a, t-y and
    // t-z at 1, with t-y1 right after its parent t-y.
    const QStringList ties = {QStringLiteral("t-b"), QStringLiteral("t-c"), QStringLiteral("t-a"),
                              QStringLiteral("t-y"), QStringLiteral("t-y1"), QStringLiteral("t-z")};
    EXPECT_EQ(mids(QStringLiteral("SP_SearchType"), {QString(), QStringLiteral("Ties"), QString(), 0}), ties);
    // SP_GetChildrenNodes gives the same order for the same subtree.
    EXPECT_EQ(mids(QStringLiteral("SP_GetChildrenNodes"), {QStringLiteral("t"), QString(), 0}), ties);

    Result<QList<QSqlRecord>> columns =
        Sql().call(QStringLiteral("SP_SearchType"), {QString(), QStringLiteral("Root's"), QString(), 1});
    // The result rows carry each of these columns by name.
    for (const char* name : {"MID", "PreMID", "cTypeName", "cTypeNo", "cDesc", "iSerialNo"})
        EXPECT_TRUE(columns.value().first().contains(QLatin1String(name))) << name;
}
