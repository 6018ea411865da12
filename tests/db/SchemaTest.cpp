/*
 * Checks the installed database schema. The tests confirm that history twins named with _Slave
 * match their master tables column for column, and that the wide tables accept a row filled to
 * every column's limit. They also check that table names work in any letter case, that style
 * number columns share one width, that rights columns hold full 64-bit values, and that seed
 * reference data is present. SchemaSetupTest gets a fresh schema of its own because it drops
 * indexes, a table, a procedure, seed records and version rows. It then reruns SchemaInstaller to
 * see it restore them, keep deleted seed rows deleted and refuse a newer installed version.
 */
#include "support/SchemaFixture.h"

#include "db/schema/SchemaInstaller.h"

#include <QSqlRecord>

namespace {
// Returns each column as "name type", in ordinal order, so two tables compare equal only when
// their column names, types and order all match.
QStringList columnsOf(const SqlExecutor& sql, const QString& schema, const QString& table)
{
    // Schema and table are lowered before the lookup, as the other information_schema queries in
    // this file also do.
    Result<QList<QSqlRecord>> rows =
        sql.select(QStringLiteral("SELECT CONCAT(COLUMN_NAME, ' ', COLUMN_TYPE) FROM information_schema.COLUMNS "
                                  "WHERE TABLE_SCHEMA = ? AND TABLE_NAME = ? ORDER BY ORDINAL_POSITION"),
                   {schema.toLower(), table.toLower()});
    EXPECT_TRUE(rows.ok()) << rows.message().toStdString();
    QStringList out;
    for (const QSqlRecord& r : rows.value())
        out << r.value(0).toString();
    return out;
}

// A value of the column's full width (4-byte characters for text), or its largest number.
QVariant maximalValue(const QSqlRecord& column)
{
    const QString type = column.value(QStringLiteral("DATA_TYPE")).toString();
    const qint64 chars = column.value(QStringLiteral("CHARACTER_MAXIMUM_LENGTH")).toLongLong();
    const QString emoji = QStringLiteral("👗");
    // varchar gets exactly its declared number of characters, each a 4-byte UTF-8 character. For
    // example, varchar(50) gets 50 characters, or 200 bytes, which checks that the column counts
    // characters and that its character set holds 4-byte ones.
    if (type == QLatin1String("varchar"))
        return emoji.repeated(chars);
    // TEXT holds at most 65535 bytes, so 65535 / 4 = 16383 four-byte characters (65532 bytes) is
    // the most that fits.
    if (type == QLatin1String("text"))
        return emoji.repeated(65535 / 4);
    // 100000 four-byte characters make 400000 bytes, a large value rather than the type's full
    // limit.
    if (type == QLatin1String("mediumtext"))
        return emoji.repeated(100000);
    // 200000 bytes of 0xff make a large binary value that is not valid UTF-8 text.
    if (type == QLatin1String("longblob"))
        return QByteArray(200000, '\xff');
    // Each integer type gets its largest signed value, except tinyint, which gets 1.
    if (type == QLatin1String("int"))
        return 2147483647;
    if (type == QLatin1String("bigint"))
        return Q_INT64_C(9223372036854775807);
    if (type == QLatin1String("tinyint"))
        return 1;
    // The largest finite double.
    if (type == QLatin1String("double"))
        return 1.7976931348623157e308;
    if (type == QLatin1String("decimal")) {
        const int precision = column.value(QStringLiteral("NUMERIC_PRECISION")).toInt();
        const int scale = column.value(QStringLiteral("NUMERIC_SCALE")).toInt();
        // Builds the widest value the precision and scale allow. For example, precision 18 and
        // scale 4 give 14 nines, a point and 4 nines: 99999999999999.9999.
        return QString(precision - scale, QLatin1Char('9')) + QLatin1Char('.') + QString(scale, QLatin1Char('9'));
    }
    // The latest datetime MySQL accepts.
    if (type == QLatin1String("datetime"))
        return QStringLiteral("9999-12-31 23:59:59");
    // Any other column type gets NULL, so the insert then relies on such columns accepting it.
    return QVariant();
}
} // namespace

class SchemaTest : public SchemaFixture
{
};

TEST_F(SchemaTest, twins_have_exactly_their_tables_columns)
{
    // Each entry names a master table whose _Slave twin must have identical columns. Entry lives
    // in the Web schema, the others in the data schema.
    const struct
    {
        QString schema;
        QString table;
    } twins[] = {{Schema->names().Data, QStringLiteral("KmTemplete")},
                 {Schema->names().Data, QStringLiteral("KmBasicStyle")},
                 {Schema->names().Data, QStringLiteral("NAD_File")},
                 {Schema->names().Web, QStringLiteral("Entry")}};
    for (const auto& t : twins) {
        const QStringList master = columnsOf(Sql(), t.schema, t.table);
        // An empty column list means the table was not found, and two empty lists would otherwise
        // compare equal.
        ASSERT_FALSE(master.isEmpty()) << t.table.toStdString();
        EXPECT_EQ(master, columnsOf(Sql(), t.schema, t.table + QStringLiteral("_Slave"))) << t.table.toStdString();
    }
}

TEST_F(SchemaTest, wide_tables_take_a_maximal_row)
{
    const QStringList tables = {QStringLiteral("KmTemplete"),      QStringLiteral("KmSizeTemp"),
                                QStringLiteral("KmMeasureTemp"),   QStringLiteral("KmNeedMaterial"),
                                QStringLiteral("NAD_File"),        QStringLiteral("SubTemplate"),
                                QStringLiteral("KmTempletePrice"), QStringLiteral("kmMaterialFee")};
    for (const QString& table : tables) {
        // DATABASE() restricts the lookup to the schema this connection uses.
        Result<QList<QSqlRecord>> columns = Sql().select(
            QStringLiteral("SELECT COLUMN_NAME, DATA_TYPE, CHARACTER_MAXIMUM_LENGTH, NUMERIC_PRECISION, NUMERIC_SCALE "
                           "FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ? "
                           "ORDER BY ORDINAL_POSITION"),
            {table.toLower()});
        ASSERT_TRUE(columns.ok()) << columns.message().toStdString();
        QStringList names;
        QStringList marks;
        QVariantList values;
        for (const QSqlRecord& c : columns.value()) {
            const QString name = c.value(0).toString();
            // Column names are backtick-quoted so every column name can be used as written.
            names << QLatin1Char('`') + name + QLatin1Char('`');
            marks << QStringLiteral("?");
            // MID gets a fixed key instead of a maximal value, so the read-back below can find the
            // row again.
            values << (name == QLatin1String("MID") ? QVariant(QStringLiteral("{MAX-ROW-00000000000000000000000000}"))
                                                    : maximalValue(c));
        }
        const QString sql = QStringLiteral("INSERT INTO `%1` (%2) VALUES (%3)")
                                .arg(table, names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
        Result<int> inserted = Sql().exec(sql, values);
        // Each table must take the whole row in one statement, with every value bound as a
        // parameter.
        ASSERT_TRUE(inserted.ok()) << table.toStdString() << ": " << inserted.message().toStdString();
        // The widest text survives unchanged.
        for (int i = 0; i < names.size(); ++i) {
            // Only the first string-valued column whose name starts with c is read back, and the
            // loop stops after it.
            if (values.at(i).typeId() != QMetaType::QString || !names.at(i).startsWith(QLatin1String("`c")))
                continue;
            const QVariant back =
                Scalar(QStringLiteral("SELECT %1 FROM `%2` WHERE MID = ?").arg(names.at(i), table), {values.first()});
            EXPECT_EQ(back.toString(), values.at(i).toString()) << table.toStdString() << names.at(i).toStdString();
            break;
        }
    }
}

TEST_F(SchemaTest, table_names_in_any_letter_case_reach_the_same_table)
{
    Exec(QStringLiteral("INSERT INTO KmTemplete (MID, cTempleteNo) VALUES ('case-1', 'T-CASE')"));
    for (const QString& spelling : {QStringLiteral("KmTemplete"), QStringLiteral("Kmtemplete"),
                                    QStringLiteral("kmtemplete"), QStringLiteral("KMTEMPLETE")})
        EXPECT_EQ(Scalar(QStringLiteral("SELECT cTempleteNo FROM %1 WHERE MID = 'case-1'").arg(spelling)).toString(),
                  QStringLiteral("T-CASE"))
            << spelling.toStdString();
    // PictureTable takes a lower-case name and returns it qualified with the picture schema and
    // spelled KmPicture.
    const QString picture = Dm->PictureTable(QStringLiteral("kmpicture"));
    EXPECT_EQ(picture, Schema->names().Picture + QStringLiteral(".KmPicture"));
    // The qualified name also works when fully upper-cased.
    EXPECT_TRUE(Sql().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(picture.toUpper())).ok());
}

TEST_F(SchemaTest, style_numbers_share_the_widest_width_and_rights_hold_64_bits)
{
    // DISTINCT collapses the widths of all three style number columns across the schema. Exactly
    // one value, 50, means they all agree.
    Result<QList<QSqlRecord>> widths = Sql().select(QStringLiteral(
        "SELECT DISTINCT CHARACTER_MAXIMUM_LENGTH FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
        "AND COLUMN_NAME IN ('cStyleNo', 'cCompStyleNo', 'cCustStyleNo')"));
    ASSERT_TRUE(widths.ok());
    ASSERT_EQ(widths.value().size(), 1);
    EXPECT_EQ(widths.value().first().value(0).toInt(), 50);

    // The smallest and largest 64-bit values go into the two rights columns and must come back
    // unchanged.
    Exec(QStringLiteral("INSERT INTO SysUserDef (cUserCode, iHelpUserRight, iHelpUserTabRight) VALUES ('u64', ?, ?)"),
         {Q_INT64_C(-9223372036854775807) - 1, Q_INT64_C(0x7fffffffffffffff)});
    EXPECT_EQ(Scalar(QStringLiteral("SELECT iHelpUserRight FROM SysUserDef WHERE cUserCode = 'u64'")).toLongLong(),
              Q_INT64_C(-9223372036854775807) - 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT iHelpUserTabRight FROM SysUserDef WHERE cUserCode = 'u64'")).toLongLong(),
              Q_INT64_C(0x7fffffffffffffff));
}

TEST_F(SchemaTest, seeds_give_a_new_company_its_reference_data)
{
    // File type seeds are keyed by extension. Rows with a NULL or zero iType are the ones checked
    // here.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT cFileType FROM FilePathExt WHERE IFNULL(iType, 0) = 0 AND cName = '.prj'")),
              QStringLiteral("Pattern"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT CONCAT(cFileType, '/', cFileType_) FROM FilePathExt "
                                    "WHERE IFNULL(iType, 0) = 0 AND cName = '.plt'")),
              QStringLiteral("PLT/Mark"));
    EXPECT_EQ(
        Scalar(QStringLiteral("SELECT cFileType_ FROM FilePathExt WHERE IFNULL(iType, 0) = 0 AND cName = '.vsf'")),
        QStringLiteral("BagCAD"));
    // The five flag columns of the iType 7 row, concatenated in this order, must read 11110.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT CONCAT(b1, b4, b6, b7, b8) FROM FilePathExt WHERE iType = 7")),
              QStringLiteral("11110"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM FilePathExt WHERE iType = 10")).toInt(), 1);
    // Each of these names must exist exactly once as a top-level node, with no parent.
    for (const QString& root : {QStringLiteral("款式"), QStringLiteral("季节"), QStringLiteral("尺寸分类"),
                                QStringLiteral("FusingItem"), QStringLiteral("进度版本")})
        EXPECT_EQ(
            Scalar(QStringLiteral("SELECT COUNT(*) FROM KmNormalType WHERE cTypeName = ? AND IFNULL(PreMID, '') = ''"),
                   {root})
                .toInt(),
            1)
            << root.toStdString();
    // Seeding leaves the size, color and unit tables non-empty.
    EXPECT_GT(Scalar(QStringLiteral("SELECT COUNT(*) FROM KmBasicSize")).toInt(), 0);
    EXPECT_GT(Scalar(QStringLiteral("SELECT COUNT(*) FROM KmBasicColor")).toInt(), 0);
    EXPECT_GT(Scalar(QStringLiteral("SELECT COUNT(*) FROM KmBasicUnit")).toInt(), 0);
}

// Changes procedures and versions, so it gets a schema of its own.
class SchemaSetupTest : public SchemaFixture
{
protected:
    // Points Schema at a fresh schema before any test in this suite runs, so the destructive
    // changes below never reach the schema the other suites share.
    static void SetUpTestSuite()
    {
        Schema = std::make_unique<TestSchema>(QStringLiteral("dbsetup"), TestSchema::Fresh);
    }
};

TEST_F(SchemaSetupTest, setup_runs_again_without_change_and_refuses_to_downgrade)
{
    // The installer connects as the admin account.
    SchemaInstaller installer(Schema->adminConnectionName(), Schema->names());
    QStringList steps;
    // Progress lines are collected so the test can see which scripts ran. An empty list after the
    // first rerun means nothing was applied again.
    installer.SetProgress([&steps](const QString& line) { steps << line; });
    // The seed row count must stay the same across every rerun below, so reseeding never
    // duplicates rows.
    const int typesBefore = Scalar(QStringLiteral("SELECT COUNT(*) FROM FilePathExt")).toInt();
    ASSERT_TRUE(installer.Install().ok());
    EXPECT_TRUE(steps.isEmpty()) << steps.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM FilePathExt")).toInt(), typesBefore);
    for (SchemaKind kind : {SchemaKind::Data, SchemaKind::Picture, SchemaKind::Web})
        EXPECT_EQ(installer.InstalledVersion(kind).value(), SchemaInstaller::LatestVersion(kind));

    // A database two migrations behind is brought up to date step by step.
    Exec(
        QStringLiteral("ALTER TABLE KmTemplete DROP KEY ix_KmTemplete_tAuditDate, DROP KEY ix_KmTemplete_tModifyDate"));
    Exec(QStringLiteral("ALTER TABLE KmBasicStyle DROP KEY ix_KmBasicStyle_tAuditDate"));
    Exec(QStringLiteral("ALTER TABLE NAD_File DROP KEY ix_NAD_File_tModifyDate, DROP KEY ix_NAD_File_tAuditDate"));
    Exec(QStringLiteral("ALTER TABLE KmTempletePrice DROP KEY ix_KmTempletePrice_tModifyDate, "
                        "DROP KEY ix_KmTempletePrice_tAuditDate"));
    Exec(QStringLiteral("DROP TABLE KmLockRow"));
    Exec(QStringLiteral("DELETE FROM SchemaVersion WHERE iVersion >= 2"));
    ASSERT_TRUE(installer.Install().ok());
    EXPECT_EQ(installer.InstalledVersion(SchemaKind::Data).value(), SchemaInstaller::LatestVersion(SchemaKind::Data));
    EXPECT_TRUE(steps.join(QLatin1Char('\n')).contains(QStringLiteral("0002_audit_date_indexes.sql applied")));
    EXPECT_TRUE(steps.join(QLatin1Char('\n')).contains(QStringLiteral("0003_lock_rows.sql applied")));
    // The dropped audit date index is back after the rerun.
    EXPECT_EQ(
        Scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = DATABASE() "
                              "AND INDEX_NAME = 'ix_KmTemplete_tAuditDate'"))
            .toInt(),
        1);

    // A reference row the company deleted stays deleted, also when the seed script changed
    // since it ran; a seed script that never ran (one new in a release) runs.
    Exec(QStringLiteral("DELETE FROM KmBasicUnit"));
    // A changed checksum makes a seed script look edited since it ran. The deleted units must
    // still stay deleted.
    Exec(QStringLiteral("UPDATE SchemaObject SET cChecksum = 'older text' WHERE cName LIKE 'seed:%'"));
    ASSERT_TRUE(installer.Install().ok());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM KmBasicUnit")).toInt(), 0);
    // Without its SchemaObject records, a seed looks as if it never ran, so the next Install seeds
    // the units again.
    Exec(QStringLiteral("DELETE FROM SchemaObject WHERE cName LIKE 'seed:%'"));
    ASSERT_TRUE(installer.Install().ok());
    EXPECT_GT(Scalar(QStringLiteral("SELECT COUNT(*) FROM KmBasicUnit")).toInt(), 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM FilePathExt")).toInt(), typesBefore);

    // A dropped procedure comes back on the next run.
    Exec(QStringLiteral("DROP PROCEDURE SP_SearchType"));
    ASSERT_TRUE(installer.Install().ok());
    // The procedure is recreated and can be called again with its four arguments.
    EXPECT_TRUE(Sql().call(QStringLiteral("SP_SearchType"), {QString(), QStringLiteral("季节"), QString(), 1}).ok());

    // Recording a Web schema version one past the latest makes the installed schema newer than
    // this installer.
    Exec(QStringLiteral("INSERT INTO `%1`.SchemaVersion (iVersion, cName) VALUES (?, 'future')")
             .arg(Schema->names().Web),
         {SchemaInstaller::LatestVersion(SchemaKind::Web) + 1});
    const Status refused = installer.Install();
    EXPECT_FALSE(refused.ok());
    // The refusal message must say the installed schema is newer.
    EXPECT_TRUE(refused.message().contains(QStringLiteral("newer"))) << refused.message().toStdString();
}
