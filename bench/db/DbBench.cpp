// Benchmarks of the database layer on the private server:
//  - the process-sheet list query over 100,000 sheets (30-day window, own data, no blobs),
//    with 1,000,000 file-history rows present;
//  - writing a new 50 MB content of a stored file with its history copy, against a plain
//    INSERT of the same 50 MB.
// Run: build-db/bench/db/pelmora_db_bench [--benchmark_filter=...]. The data set is
// BenchDataSet's (pb_*), generated once and kept between runs.

#include "BenchDataSet.h"
#include "db/FileHistoryRepository.h"
#include "db/SqlExecutor.h"
#include "db/TDMSystem.h"

#include <QCoreApplication>
#include <QDate>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {
constexpr int ContentBytes = 50 * 1024 * 1024;

bool run(const SqlExecutor& sql, const QString& statement)
{
    Result<int> r = sql.exec(statement);
    if (!r)
        std::fprintf(stderr, "%s\n  %s\n", qPrintable(statement.left(200)), qPrintable(r.message()));
    return r.ok();
}

struct BenchDatabase
{
    TDMSystem Dm;
    bool Ok = BenchDataSet::Prepare(Dm);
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
