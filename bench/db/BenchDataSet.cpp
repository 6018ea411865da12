/*
 * Builds the benchmark data set on the database server and points a TDMSystem at it. Prepare opens
 * an admin connection named "bench_admin", can drop the three databases, has SchemaInstaller
 * install the schema, and generates rows only when the counts show they are missing. All rows are
 * made on the server with INSERT … SELECT over the server's sequence tables. Prepare then creates
 * a benchmark account with a fresh password for both local hosts, closes the admin connection and
 * connects the data module over TCP. Every statement goes through run, and the && chains stop at
 * the first statement that fails.
 */
#include "BenchDataSet.h"

#include "db/SqlExecutor.h"
#include "db/TDMSystem.h"
#include "db/TableColumns.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QUuid>
#include <cstdio>

namespace {
using BenchDataSet::Files;
using BenchDataSet::HistoryPerFile;
using BenchDataSet::Names;
using BenchDataSet::Sheets;

// Returns the variable's value, or the fallback when it is unset or empty; an empty port variable
// therefore still gives "3399".
QString env(const char* name, const QString& fallback)
{
    const QString v = qEnvironmentVariable(name);
    return v.isEmpty() ? fallback : v;
}

void configure(QSqlDatabase& db)
{
    const QString socket = env("PELMORA_DB_SOCKET", QStringLiteral(PELMORA_SOURCE_DIR "/var/db/mysqld.sock"));
    if (QFileInfo::exists(socket)) {
        db.setHostName(QStringLiteral("localhost"));
        // This replaces the connect options. Prepare appends its read timeout after this call, so
        // configure must run first.
        db.setConnectOptions(QStringLiteral("UNIX_SOCKET=") + socket);
    } else {
        db.setHostName(QStringLiteral("127.0.0.1"));
        db.setPort(env("PELMORA_DB_PORT", QStringLiteral("3399")).toInt());
    }
    db.setUserName(env("PELMORA_DB_USER", QStringLiteral("root")));
    // The password variable has no fallback, unlike the host, port and user.
    db.setPassword(qEnvironmentVariable("PELMORA_DB_PASSWORD"));
}

// Prints at most the first 200 characters of a failing statement, followed by the server's
// message. The caller only gets success or failure.
bool run(const SqlExecutor& sql, const QString& statement)
{
    Result<int> r = sql.exec(statement);
    if (!r)
        std::fprintf(stderr, "%s\n  %s\n", qPrintable(statement.left(200)), qPrintable(r.message()));
    return r.ok();
}

// One history row per file and serial 1..HistoryPerFile, each with a small content.
bool copyHistory(const SqlExecutor& sql)
{
    // Built in step, so the i-th source expression fills the i-th target column.
    QStringList targets;
    QStringList sources;
    {
        // Uses the same named connection as the caller. USE makes NAD_File resolvable for the
        // column lookup. Every other statement here names its database explicitly, so the changed
        // default database does not affect them.
        SqlExecutor inData(QStringLiteral("bench_admin"));
        run(inData, QStringLiteral("USE `%1`").arg(Names.Data));
        // Every NAD_File column is copied by name, so NAD_File_Slave must have each of them.
        Result<QStringList> columns = TableColumns::of(inData, QStringLiteral("NAD_File"));
        if (!columns)
            return false;
        // SerialNo takes the sequence number, so a file's copies get serials 1..HistoryPerFile.
        // The content is replaced by 512 bytes instead of the master's 2048. The small picture is
        // dropped, and each copy is marked 'Modify'.
        for (const QString& c : columns.value()) {
            targets << QLatin1Char('`') + c + QLatin1Char('`');
            if (c == QLatin1String("SerialNo"))
                sources << QStringLiteral("s.seq");
            else if (c == QLatin1String("iFile"))
                sources << QStringLiteral("REPEAT('h', 512)");
            else if (c == QLatin1String("iMinPicture"))
                sources << QStringLiteral("NULL");
            else if (c == QLatin1String("cBakupType"))
                sources << QStringLiteral("'Modify'");
            else
                sources << QStringLiteral("f.`") + c + QLatin1Char('`');
        }
    }
    // The join has no condition, so every file meets every sequence row: 10,000 files × 100 gives
    // 1,000,000 history rows. The first arg fills %1 to %3, and the second fills %4.
    return run(sql,
               QStringLiteral("INSERT INTO `%1`.NAD_File_Slave (%2) SELECT %3 FROM `%1`.NAD_File f JOIN seq_1_to_%4 s")
                   .arg(Names.Data, targets.join(QLatin1Char(',')), sources.join(QLatin1Char(',')))
                   .arg(HistoryPerFile));
}

// Sheets, files and history, with the server's sequence tables (no client round trips).
bool generate(const SqlExecutor& sql)
{
    std::fprintf(stderr, "generating %d sheets, %d files and %d history rows...\n", Sheets, Files,
                 Files * HistoryPerFile);
    const QString db = Names.Data;
    // Sheets must exist first, because each file's LID looks up the sheet whose cTempleteNo
    // matches its number; file F7 gets the MID of sheet T7. History copies the files, so it must
    // follow them. ANALYZE refreshes the statistics last. Dates spread over seq % 1095 days and
    // makers over user0..user49, so seq 7 and seq 1102 both give user7 with a date 7 days back. A
    // master's SerialNo equals HistoryPerFile, the highest history serial. Odd files are
    // Pattern/Orlan and even files are Spec/Draw.
    return run(sql, QStringLiteral(
                        "INSERT INTO `%1`.KmTemplete (MID, cTempleteNo, cBranchCode, cCompStyleNo, cCustomerName, "
                        "cStyleCName, cTempleteType, iTechnicsState, iOrderState, iMatState, cType, cStyleType, "
                        "cBrand, cMaker, tMakeDate, cModifyMan, tModifyDate, cRemark) "
                        "SELECT UUID(), CONCAT('T', seq), '{BC7CCE93-213B-9CE5-51EE-3AC527721E6D}', "
                        "CONCAT('S', seq % 20000), CONCAT('Customer ', seq % 300), 'Shirt', '初版', seq % 3, "
                        "seq % 2, seq % 3, seq % 5, 'Tops', 'Brand', CONCAT('user', seq % 50), "
                        "NOW() - INTERVAL (seq % 1095) DAY, CONCAT('user', seq % 50), "
                        "NOW() - INTERVAL (seq % 1000) DAY, REPEAT('remark ', 20) FROM seq_1_to_%2")
                        .arg(db)
                        .arg(Sheets)) &&
           run(sql, QStringLiteral(
                        "INSERT INTO `%1`.NAD_File (MID, LID, cFileName, iFile, cFileExt, cFileType, cType, "
                        "cMaker, tMakeDate, SerialNo, iMinPicture) SELECT CONCAT('F', seq), "
                        "(SELECT MID FROM `%1`.KmTemplete WHERE cTempleteNo = CONCAT('T', seq)), "
                        "CONCAT('T', seq, '.prj'), REPEAT('p', 2048), '.prj', IF(seq % 2, 'Pattern', 'Spec'), "
                        "IF(seq % 2, 'Orlan', 'Draw'), CONCAT('user', seq % 50), NOW() - INTERVAL (seq % 1095) DAY, "
                        "%3, REPEAT('j', 4096) FROM seq_1_to_%2")
                        .arg(db)
                        .arg(Files)
                        .arg(HistoryPerFile)) &&
           copyHistory(sql) &&
           run(sql, QStringLiteral("ANALYZE TABLE `%1`.KmTemplete, `%1`.NAD_File, `%1`.NAD_File_Slave").arg(db));
}

// Product pictures (every other sheet, a second older one for every tenth) and work-up
// drawings (one sheet in ten); the style drawings are half of the stored files.
bool generatePictures(const SqlExecutor& sql)
{
    std::fprintf(stderr, "generating pictures and drawings...\n");
    // n is the number after the leading letter of the sheet number; for example 'T40' gives 40.
    const QString sheets = QStringLiteral("SELECT MID, CAST(SUBSTRING(cTempleteNo, 2) AS UNSIGNED) AS n, tMakeDate "
                                          "FROM `%1`.KmTemplete")
                               .arg(Names.Data);
    // Each even n gets a product picture, and each n divisible by 10 gets a second one a day
    // older; sheet 20 gets P20 and Q20. Each n ending in 5 gets a work-up drawing W25-style in
    // NAD_File. The P, Q and W prefixes keep these MIDs apart from each other and from the F
    // files.
    return run(sql, QStringLiteral("INSERT INTO `%1`.KmPicture (MID, LID, cFileType, cPictureName, tMakeDate, "
                                   "iPicture, iMinPicture) SELECT CONCAT('P', t.n), t.MID, 'Product', CONCAT('T', t.n, "
                                   "'.jpg'), t.tMakeDate, REPEAT('q', 256), REPEAT('m', 512) FROM (%2) t WHERE t.n % "
                                   "2 = 0")
                        .arg(Names.Picture, sheets)) &&
           run(sql, QStringLiteral("INSERT INTO `%1`.KmPicture (MID, LID, cFileType, cPictureName, tMakeDate, "
                                   "iPicture, iMinPicture) SELECT CONCAT('Q', t.n), t.MID, 'Product', CONCAT('T', t.n, "
                                   "'-old.jpg'), t.tMakeDate - INTERVAL 1 DAY, REPEAT('q', 256), REPEAT('m', 512) "
                                   "FROM (%2) t WHERE t.n % 10 = 0")
                        .arg(Names.Picture, sheets)) &&
           run(sql,
               QStringLiteral("INSERT INTO `%1`.NAD_File (MID, LID, cFileName, cFileExt, cFileType, cType, "
                              "cMaker, tMakeDate, SerialNo, iImage, iMinPicture) SELECT CONCAT('W', t.n), t.MID, "
                              "CONCAT('T', t.n, '-workup.jpg'), '.jpg', 'WorkUp', 'Draw', 'user1', t.tMakeDate, 1, "
                              "REPEAT('w', 256), REPEAT('m', 512) FROM (%2) t WHERE t.n % 10 = 5")
                   .arg(Names.Data, sheets)) &&
           run(sql, QStringLiteral("ANALYZE TABLE `%1`.KmPicture").arg(Names.Picture));
}
} // namespace

bool BenchDataSet::Prepare(TDMSystem& dm)
{
    // Letters and digits only: it is written into the statement that sets it.
    const QString password = QUuid::createUuid().toString(QUuid::Id128);
    {
        // The handle lives only inside this block, so no copy is left when removeDatabase runs
        // after it.
        QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QStringLiteral("bench_admin"));
        configure(admin);
        // The read timeout is in seconds; an hour covers the long server-side inserts.
        admin.setConnectOptions(admin.connectOptions() + QStringLiteral(";MYSQL_OPT_READ_TIMEOUT=3600"));
        if (!admin.open()) {
            std::fprintf(stderr, "cannot connect: %s\n", qPrintable(admin.lastError().text()));
            return false;
        }
        SqlExecutor sql(QStringLiteral("bench_admin"));
        // The rebuild happens only when the variable is exactly 1. Failed drops are not checked,
        // and the installer then recreates what is missing.
        if (qEnvironmentVariableIntValue("PELMORA_BENCH_REBUILD") == 1)
            for (const QString& d : {Names.Data, Names.Picture, Names.Web})
                run(sql, QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(d));
        SchemaInstaller installer(QStringLiteral("bench_admin"), Names);
        if (Status s = installer.Install(); !s) {
            std::fprintf(stderr, "install: %s\n", qPrintable(s.message()));
            return false;
        }
        // Generation runs only when the count succeeds and shows fewer than Sheets sheets; a
        // failed count skips it and preparation goes on.
        const Result<QVariant> sheets =
            sql.scalar(QStringLiteral("SELECT COUNT(*) FROM `%1`.KmTemplete").arg(Names.Data));
        if (sheets && sheets.value().toInt() < Sheets && !generate(sql))
            return false;
        // Pictures are checked on their own: they are generated only when the picture table is
        // empty.
        const Result<QVariant> pictures =
            sql.scalar(QStringLiteral("SELECT COUNT(*) FROM `%1`.KmPicture").arg(Names.Picture));
        if (pictures && pictures.value().toInt() == 0 && !generatePictures(sql))
            return false;
        // The programs' connections go over TCP: an account of the benchmark's own, with a new
        // password each run and rights on the benchmark's databases only.
        for (const char* host : {"127.0.0.1", "localhost"}) {
            const QString account = QStringLiteral("'pelmora_bench'@'%1'").arg(QLatin1String(host));
            if (!run(sql, QStringLiteral("CREATE USER IF NOT EXISTS %1").arg(account)) ||
                !run(sql, QStringLiteral("ALTER USER %1 IDENTIFIED BY '%2'").arg(account, password)))
                return false;
            for (const QString& d : {Names.Data, Names.Picture, Names.Web})
                if (!run(sql, QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE, EXECUTE, CREATE, DROP, CREATE "
                                             "TEMPORARY TABLES ON `%1`.* TO %2")
                                  .arg(d, account)))
                    return false;
        }
    }
    // The connection name is reused on every call to Prepare, so it is removed here once the block
    // has released it.
    QSqlDatabase::removeDatabase(QStringLiteral("bench_admin"));
    // The data module always uses TCP, even when the admin connection used the socket, with the
    // same port variable or 3399.
    dm.SetSvrIPAddress(QStringLiteral("127.0.0.1"));
    dm.SetSvrPort(env("PELMORA_DB_PORT", QStringLiteral("3399")).toInt());
    dm.SetDBUser(QStringLiteral("pelmora_bench"));
    dm.SetDBPassword(password);
    dm.SetDBName(Names.Data);
    dm.SetPictureDBName(Names.Picture);
    // Prepare succeeds only if the data module connects; the message is printed when it does not.
    const Status connected = dm.InitializeConnection();
    if (!connected)
        std::fprintf(stderr, "cannot connect the data module: %s\n", qPrintable(connected.message()));
    return connected.ok();
}
