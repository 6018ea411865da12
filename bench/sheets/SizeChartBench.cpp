// Benchmarks of the size chart on the private server: a chart of 60 points in 50 sizes,
// before and after wash (6,000 stored rows).
//  - saving both charts (each: delete the stored chart, insert its rows, one transaction)
//    against a plain multi-row insert of the same 6,000 rows in one transaction
//    (target: at most twice its time);
//  - loading the sizes and both charts as working rows (target: under 300 ms).
// Run: build/bench/sheets/pelmora_sheets_bench. Uses databases of its own (pbs_*), so that
// the shared benchmark data set keeps its schema version; connects as PELMORA_DB_USER
// through PELMORA_DB_SOCKET with the options of the programs' connections.

#include "BenchDatabase.h"
#include "db/DbConstants.h"
#include "db/SqlExecutor.h"
#include "db/TransactionGuard.h"
#include "sheets/SizeChartRepository.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {
// 60 points in 50 sizes is 3,000 rows per chart, so 6,000 for before and after wash together.
constexpr int Points = 60;
constexpr int SizeCount = 50;
const QString Key = QStringLiteral("{BE000001-0000-4000-8000-000000000000}");
const QString Connection = QStringLiteral("bench_chart");
const SchemaNames Names{QStringLiteral("pbs_smart"), QStringLiteral("pbs_pic"), QStringLiteral("pbs_web")};

// Size names S1 to S50. The chart rows key their values by size number ("1" to "50"), not by these
// names.
QStringList sizes()
{
    QStringList names;
    for (int n = 1; n <= SizeCount; ++n)
        names << QStringLiteral("S%1").arg(n);
    return names;
}

// Every point column and every size's columns filled, measurements alternating between
// decimals and inch fractions.
QList<TSizeChartRow> chart(const QString& wash)
{
    QList<TSizeChartRow> rows;
    for (int p = 1; p <= Points; ++p) {
        TSizeChartRow row{{QStringLiteral("iSerialNo"), QString::number(p)},
                          {QStringLiteral("cPositionCN"), QStringLiteral("部位%1").arg(p)},
                          {QStringLiteral("cPositionEN"), QStringLiteral("Point %1").arg(p)},
                          {QStringLiteral("cSizeType"), QStringLiteral("M%1").arg(p)},
                          {QStringLiteral("cType"), QStringLiteral("上衣")},
                          {QStringLiteral("cDesc"), QStringLiteral("平量 ") + wash},
                          {QStringLiteral("cTolerance"), QStringLiteral("1/2")},
                          {QStringLiteral("cTolerance_"), QStringLiteral("1/4")},
                          {QStringLiteral("cFb"), QStringLiteral("70")},
                          {QStringLiteral("cUnit"), QStringLiteral("inch")},
                          {QStringLiteral("cGrading"), QStringLiteral("1'1/2")}};
        for (int n = 1; n <= SizeCount; ++n) {
            const QString s = QString::number(n);
            // Odd sizes get a decimal and even sizes an inch fraction: size 1 gives "61.5", size 2
            // gives "22'1/2".
            row.insert(s, n % 2 ? QStringLiteral("%1.5").arg(60 + n) : QStringLiteral("%1'1/2").arg(20 + n));
            // For size 1 the next two values are "61" and "60.25".
            row.insert(QStringLiteral("cB") + s, QStringLiteral("%1").arg(60 + n));
            row.insert(QStringLiteral("cA") + s, QStringLiteral("%1.25").arg(59 + n));
            // Only sizes 5, 10, 15 and so on up to 50 carry a date. The others get an empty
            // string, which the plain insert turns into NULL.
            row.insert(QStringLiteral("tRecDate") + s, n % 5 ? QString() : QStringLiteral("2024-05-01 08:30:00"));
            // Runs from -24 at size 1 up to 25 at size 50.
            row.insert(QStringLiteral("cAdd") + s, QString::number(n - 25));
        }
        rows.append(row);
    }
    return rows;
}

// Declaration order matters: the database is opened and installed before the executor and
// repository that use the connection are constructed.
struct Bench
{
    bool Ok = OpenBenchDatabase(Connection, Names);
    SqlExecutor Sql{Connection};
    SizeChartRepository Repo{Sql};
    QStringList Sizes = sizes();
    QList<TSizeChartRow> Before = chart(QStringLiteral("洗前"));
    QList<TSizeChartRow> After = chart(QStringLiteral("洗后"));
};

// Built on the first call and kept for the whole process, so the database is opened and installed
// only once for all three benchmarks.
Bench& bench()
{
    static Bench b;
    return b;
}

void BM_SaveBothCharts(benchmark::State& state)
{
    Bench& b = bench();
    if (!b.Ok)
        return state.SkipWithError("no database");
    for (auto _ : state) {
        // The second argument picks the chart, false for before wash and true for after wash. This
        // matches the bBeforeOrAfter flag the plain insert writes.
        if (const Status s = b.Repo.SaveChart(Key, false, b.Before, b.Sizes); !s)
            return state.SkipWithError(qPrintable(s.message()));
        if (const Status s = b.Repo.SaveChart(Key, true, b.After, b.Sizes); !s)
            return state.SkipWithError(qPrintable(s.message()));
    }
    // Items are stored values: 2 charts × 60 points × 50 sizes = 6,000 per iteration.
    state.SetItemsProcessed(state.iterations() * 2 * Points * SizeCount);
}
BENCHMARK(BM_SaveBothCharts)->Unit(benchmark::kMillisecond)->MinTime(3);

// The same rows and values as one client would write them at the least: already built,
// 500 to a statement, one transaction, no delete.
void BM_PlainInsert(benchmark::State& state)
{
    // Uses the same fixture and key as the repository save, so both benchmarks write the same
    // rows.
    Bench& b = bench();
    if (!b.Ok)
        return state.SkipWithError("no database");
    // 26 columns. UUID() in each tuple fills MID, and the other 25 take bound values in this
    // order.
    const QString columns = QStringLiteral("MID,bBeforeOrAfter,LID,cBranchCode,iSerialNo,cSizeType,cPositionCN,cType,"
                                           "cPositionEN,cTolerance,cTolerance_,cDesc,cFaW,cSb,cSaW,cSbW,cFb,cFbW,"
                                           "cUnit,cGrading,cSize,fNum,cBTemp,cATemp,tRecDate,cAddNum");
    // Built once, outside the timed loop. The values are row after row, 25 per stored row,
    // before-wash rows first. That makes 150,000 values.
    QVariantList values;
    for (const auto* rows : {&b.Before, &b.After})
        for (const TSizeChartRow& r : *rows)
            for (int n = 1; n <= SizeCount; ++n) {
                const QString s = QString::number(n);
                const QString date = r.value(QStringLiteral("tRecDate") + s);
                // Before-wash rows get NULL for the flag and after-wash rows get 1, followed by
                // the key, the branch code and the point's serial number.
                values << (rows == &b.After ? QVariant(1) : QVariant()) << Key << DbConstants::DefaultBranchCode
                       << r.value(QStringLiteral("iSerialNo")).toInt();
                // The chart rows have no cFaW, cSb, cSaW, cSbW or cFbW, so those columns get the
                // empty-string default rather than NULL.
                for (const char* c : {"cSizeType", "cPositionCN", "cType", "cPositionEN", "cTolerance", "cTolerance_",
                                      "cDesc", "cFaW", "cSb", "cSaW", "cSbW", "cFb", "cFbW", "cUnit", "cGrading"})
                    values << r.value(QLatin1String(c), QStringLiteral(""));
                // Row keys count sizes from 1 while the list counts from 0, so the name for size n
                // is at n-1. The value, cB, cA, date and cAdd columns follow.
                values << b.Sizes.at(n - 1) << r.value(s) << r.value(QStringLiteral("cB") + s)
                       << r.value(QStringLiteral("cA") + s) << (date.isEmpty() ? QVariant() : QVariant(date))
                       << r.value(QStringLiteral("cAdd") + s);
            }
    constexpr int Width = 25;
    constexpr int Batch = 500;
    // 6,000 rows split into exactly 12 statements of 500, so the loop never has to build a shorter
    // last statement.
    static_assert(2 * Points * SizeCount % Batch == 0, "whole statements only");
    // Each tuple is "(UUID(),?,...)" with 25 placeholders. With 500 tuples, one statement binds
    // 12,500 values.
    QString tuple = QStringLiteral("(UUID()") + QStringLiteral(",?").repeated(Width) + QLatin1Char(')');
    QStringList tuples;
    for (int i = 0; i < Batch; ++i)
        tuples << tuple;
    const QString statement = QStringLiteral("INSERT INTO KmMeasure (%1) VALUES %2").arg(columns, tuples.join(','));
    // 150,000 values / 25 = 6,000 rows.
    const int rowCount = static_cast<int>(values.size() / Width);
    for (auto _ : state) {
        // Removing the previous iteration's rows is left out of the timing. In the repository
        // benchmark, by contrast, the delete is part of the measured save.
        state.PauseTiming();
        (void)b.Sql.exec(QStringLiteral("DELETE FROM KmMeasure WHERE LID = ?"), {Key});
        state.ResumeTiming();
        TransactionGuard transaction(b.Sql);
        // first counts rows, so the statement starting at row first binds the 12,500 values from
        // index first*25 onwards.
        for (int first = 0; first < rowCount; first += Batch)
            if (const Result<int> r = b.Sql.exec(statement, values.mid(first * Width, Batch * Width)); !r)
                return state.SkipWithError(qPrintable(r.message()));
        // All 12 statements are committed together, matching the one transaction per save on the
        // repository side.
        if (const Status s = transaction.commit(); !s)
            return state.SkipWithError(qPrintable(s.message()));
    }
    state.SetItemsProcessed(state.iterations() * rowCount);
}
BENCHMARK(BM_PlainInsert)->Unit(benchmark::kMillisecond)->MinTime(3);

void BM_LoadSizesAndBothCharts(benchmark::State& state)
{
    Bench& b = bench();
    if (!b.Ok)
        return state.SkipWithError("no database");
    // Stores the sizes and both charts once before timing, so every load reads full charts.
    if (!b.Repo.ResetSizes(Key, b.Sizes) || !b.Repo.SaveChart(Key, false, b.Before, b.Sizes) ||
        !b.Repo.SaveChart(Key, true, b.After, b.Sizes))
        return state.SkipWithError("cannot store the chart");
    for (auto _ : state) {
        // The sizes are loaded again on each iteration and passed to both chart loads.
        const Result<QStringList> sizes = b.Repo.Sizes(Key);
        const Result<QList<TSizeChartRow>> before = b.Repo.LoadChart(Key, false, sizes.value());
        const Result<QList<TSizeChartRow>> after = b.Repo.LoadChart(Key, true, sizes.value());
        // Besides the row counts, compares the size-50 value of the first before-wash row, which
        // should be "70'1/2" (even size, 20+50).
        if (!before || !after || before->size() != Points || after->size() != Points ||
            before->at(0).value(QStringLiteral("50")) != b.Before.at(0).value(QStringLiteral("50")))
            return state.SkipWithError("the chart did not come back");
    }
}
BENCHMARK(BM_LoadSizesAndBothCharts)->Unit(benchmark::kMillisecond)->MinTime(3);
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
