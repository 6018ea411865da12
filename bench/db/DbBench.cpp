// Benchmarks of the database layer on the private server:
//  - the process-sheet list query over 100,000 sheets (30-day window, own data, no blobs),
//    with 1,000,000 file-history rows present;
//  - writing a new 50 MB content of a stored file with its history copy, against a plain
//    INSERT of the same 50 MB.
// Run: build-db/bench/db/pelmora_db_bench [--benchmark_filter=...]. The data is generated
// once into databases named pb_*, kept between runs (PELMORA_BENCH_REBUILD=1 rebuilds).

#include "db/FileHistoryRepository.h"
#include "db/SqlExecutor.h"
#include "db/TDMSystem.h"
#include "db/TableColumns.h"
#include "db/schema/SchemaInstaller.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {
const SchemaNames BenchNames{QStringLiteral("pb_smart"), QStringLiteral("pb_pic"), QStringLiteral("pb_web")};
constexpr int Sheets = 100000;
constexpr int Files = 10000;
constexpr int HistoryPerFile = 100;
constexpr int ContentBytes = 50 * 1024 * 1024;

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
        db.setConnectOptions(QStringLiteral("UNIX_SOCKET=") + socket);
    } else {
        db.setHostName(QStringLiteral("127.0.0.1"));
        db.setPort(env("PELMORA_DB_PORT", QStringLiteral("3399")).toInt());
    }
    db.setUserName(env("PELMORA_DB_USER", QStringLiteral("root")));
    db.setPassword(qEnvironmentVariable("PELMORA_DB_PASSWORD"));
}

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
    QStringList targets;
    QStringList sources;
    {
        SqlExecutor inData(QStringLiteral("bench_admin"));
        run(inData, QStringLiteral("USE `%1`").arg(BenchNames.Data));
        Result<QStringList> columns = TableColumns::of(inData, QStringLiteral("NAD_File"));
        if (!columns)
            return false;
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
    return run(sql,
               QStringLiteral("INSERT INTO `%1`.NAD_File_Slave (%2) SELECT %3 FROM `%1`.NAD_File f JOIN seq_1_to_%4 s")
                   .arg(BenchNames.Data, targets.join(QLatin1Char(',')), sources.join(QLatin1Char(',')))
                   .arg(HistoryPerFile));
}

// Generates the data set with the server's sequence tables (fast, no client round trips).
bool generate(const SqlExecutor& sql)
{
    std::fprintf(stderr, "generating %d sheets, %d files and %d history rows...\n", Sheets, Files,
                 Files * HistoryPerFile);
    const QString db = BenchNames.Data;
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

struct BenchDatabase
{
    TDMSystem Dm;
    bool Ok = false;

    BenchDatabase()
    {
        {
            QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QStringLiteral("bench_admin"));
            configure(admin);
            admin.setConnectOptions(admin.connectOptions() + QStringLiteral(";MYSQL_OPT_READ_TIMEOUT=3600"));
            if (!admin.open()) {
                std::fprintf(stderr, "cannot connect: %s\n", qPrintable(admin.lastError().text()));
                return;
            }
            SqlExecutor sql(QStringLiteral("bench_admin"));
            const bool rebuild = qEnvironmentVariableIntValue("PELMORA_BENCH_REBUILD") == 1;
            if (rebuild) {
                for (const QString& d : {BenchNames.Data, BenchNames.Picture, BenchNames.Web})
                    run(sql, QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(d));
            }
            SchemaInstaller installer(QStringLiteral("bench_admin"), BenchNames);
            if (Status s = installer.Install(); !s) {
                std::fprintf(stderr, "install: %s\n", qPrintable(s.message()));
                return;
            }
            Result<QVariant> sheets =
                sql.scalar(QStringLiteral("SELECT COUNT(*) FROM `%1`.KmTemplete").arg(BenchNames.Data));
            if (sheets && sheets.value().toInt() < Sheets && !generate(sql))
                return;
        }
        QSqlDatabase::removeDatabase(QStringLiteral("bench_admin"));
        QSqlDatabase probe = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QStringLiteral("bench_probe"));
        configure(probe);
        Dm.SetSvrIPAddress(QStringLiteral("127.0.0.1"));
        Dm.SetSvrPort(env("PELMORA_DB_PORT", QStringLiteral("3399")).toInt());
        Dm.SetDBUser(probe.userName());
        Dm.SetDBPassword(probe.password());
        Dm.SetDBName(BenchNames.Data);
        Dm.SetPictureDBName(BenchNames.Picture);
        Ok = Dm.InitializeConnection().ok();
    }
};

BenchDatabase& database()
{
    static BenchDatabase db;
    return db;
}

// The process-sheet list: created, modified or audited in the last 30 days, own data only,
// with the drawing states of the list but no blob column.
void BM_ProcessSheetList(benchmark::State& state)
{
    BenchDatabase& db = database();
    if (!db.Ok) {
        state.SkipWithError("no benchmark database");
        return;
    }
    const QString sql = QStringLiteral(
        "SELECT a.MID, a.cTempleteNo, a.iTechnicsState, a.iOrderState, a.iMatState, a.cType, a.cCompStyleNo, "
        "a.cCustomerName, a.cStyleCName, a.cTempleteType, a.cStyleType, a.cBrand, a.cMaker, a.tMakeDate, a.cModifyMan, "
        "a.tModifyDate, a.cAuditMan, a.tAuditDate, d.MID AS SpecMID, d.cFileName AS SpecName, "
        "CASE WHEN IFNULL(d.MID, '') = '' THEN 'UnStart' WHEN IFNULL(d.cAuditMan, '') <> '' THEN 'Audit' "
        "WHEN IFNULL(d.bIssuanced, 0) = 1 THEN 'Issue' ELSE 'InProcess' END AS SpecState "
        "FROM KmTemplete a LEFT JOIN NAD_File d ON d.LID = a.MID AND d.cFileType = 'Spec' AND d.cType = 'Draw' "
        "WHERE ((DATE_FORMAT(a.tMakeDate, '%Y-%m-%d') >= ? AND DATE_FORMAT(a.tMakeDate, '%Y-%m-%d') <= ?) "
        "OR (DATE_FORMAT(a.tModifyDate, '%Y-%m-%d') >= ? AND DATE_FORMAT(a.tModifyDate, '%Y-%m-%d') <= ?) "
        "OR (DATE_FORMAT(a.tAuditDate, '%Y-%m-%d') >= ? AND DATE_FORMAT(a.tAuditDate, '%Y-%m-%d') <= ?)) "
        "AND a.cMaker = ? ORDER BY a.tMakeDate DESC");
    const QString from = QDate::currentDate().addDays(-30).toString(Qt::ISODate);
    const QString to = QDate::currentDate().toString(Qt::ISODate);
    qint64 rows = 0;
    for (auto _ : state) {
        Result<QList<QSqlRecord>> r = db.Dm.Data().select(sql, {from, to, from, to, from, to, QStringLiteral("user7")});
        if (!r) {
            state.SkipWithError(qPrintable(r.message()));
            return;
        }
        rows = r.value().size();
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_ProcessSheetList)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A new 50 MB content of a stored file written together with its history copy.
void BM_FileContentWithHistory(benchmark::State& state)
{
    BenchDatabase& db = database();
    if (!db.Ok) {
        state.SkipWithError("no benchmark database");
        return;
    }
    const SqlExecutor& sql = db.Dm.Data();
    if (!run(sql, QStringLiteral("DELETE FROM NAD_File_Slave WHERE MID = 'big'"))) {
        state.SkipWithError("cannot remove the history of the previous run");
        return;
    }
    const Result<int> prepared = sql.exec(
        QStringLiteral(
            "REPLACE INTO NAD_File (MID, LID, cFileName, iFile, SerialNo) VALUES ('big', 'b', 'big.prj', ?, 0)"),
        {QByteArray(ContentBytes, 'a')});
    if (!prepared) {
        state.SkipWithError(qPrintable(prepared.message()));
        return;
    }
    db.Dm.SetUserCode(QStringLiteral("bench"));
    FileHistoryRepository history(db.Dm.Context());
    QByteArray content(ContentBytes, 'b');
    for (auto _ : state) {
        content[0] = static_cast<char>('a' + state.iterations() % 26);
        Result<int> r = history.ReplaceContent(QStringLiteral("big"), content, QString());
        if (!r) {
            state.SkipWithError(qPrintable(r.message()));
            return;
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(ContentBytes));
    run(sql, QStringLiteral("DELETE FROM NAD_File_Slave WHERE MID = 'big'"));
}
BENCHMARK(BM_FileContentWithHistory)->Unit(benchmark::kMillisecond)->Iterations(8);

// The same 50 MB as one plain INSERT, for comparison.
void BM_PlainInsert(benchmark::State& state)
{
    BenchDatabase& db = database();
    if (!db.Ok) {
        state.SkipWithError("no benchmark database");
        return;
    }
    const SqlExecutor& sql = db.Dm.Data();
    QByteArray content(ContentBytes, 'c');
    int n = 0;
    for (auto _ : state) {
        Result<int> r = sql.exec(QStringLiteral("INSERT INTO KmFileStorageBench (MID, Files) VALUES (?, ?)"),
                                 {QStringLiteral("plain-%1").arg(++n), content});
        if (!r) {
            state.SkipWithError(qPrintable(r.message()));
            return;
        }
        state.PauseTiming();
        run(sql, QStringLiteral("DELETE FROM KmFileStorageBench"));
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(ContentBytes));
}
BENCHMARK(BM_PlainInsert)->Unit(benchmark::kMillisecond)->Iterations(8);
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (database().Ok)
        run(database().Dm.Data(), QStringLiteral("CREATE TABLE IF NOT EXISTS KmFileStorageBench (MID VARCHAR(38) NOT "
                                                 "NULL PRIMARY KEY, Files LONGBLOB) ENGINE=InnoDB"));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
