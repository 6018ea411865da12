// Benchmarks of the colour/size matrix on the private server: 40 colours in 20 sizes
// (800 quantity rows).
//  - saving the matrix (size list, quantities, colours and header in one transaction, with
//    the lock and size-list checks; target: under 500 ms);
//  - loading it (the size list and every quantity in one query; target: under 200 ms).
// Run: build/bench/sheets/pelmora_sheets_colorsize_bench. Uses databases of its own (pbc_*);
// connects as PELMORA_DB_USER through PELMORA_DB_SOCKET.

#include "BenchDatabase.h"
#include "db/SqlExecutor.h"
#include "sheets/ColorSizeRepository.h"
#include "sheets/SizeChartRepository.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {
constexpr int Colours = 40;
constexpr int SizeCount = 20;
const QString Key = QStringLiteral("{BE000002-0000-4000-8000-000000000000}");
const QString Connection = QStringLiteral("bench_colorsize");
const SchemaNames Names{QStringLiteral("pbc_smart"), QStringLiteral("pbc_pic"), QStringLiteral("pbc_web")};

// Builds sizes S1 to S20 and 40 colour rows. Row c gets a three-digit colour number (for example
// C007), a type of c*0x010203, a cup on every third row, and quantity (c*n)%97 at size n. Colour 5
// at size 20, for example, gives 100%97 = 3.
TColorSizeMatrix matrix()
{
    QStringList sizes;
    for (int n = 1; n <= SizeCount; ++n)
        sizes << QStringLiteral("S%1").arg(n);
    TColorSizeMatrix m(sizes);
    for (int c = 1; c <= Colours; ++c) {
        TColorSizeRow row;
        row.SerialNo = c;
        row.ColorNo = QStringLiteral("C%1").arg(c, 3, 10, QLatin1Char('0'));
        row.Color = QStringLiteral("颜色%1").arg(c);
        row.ColorEn = QStringLiteral("Colour %1").arg(c);
        row.ColType = c * 0x010203;
        if (c % 3 == 0)
            row.Cup = QStringLiteral("B");
        for (int n = 1; n <= SizeCount; ++n)
            row.Quantities << (c * n) % 97;
        m.AppendRow(row);
    }
    return m;
}

// Members are initialised in declaration order, so Ok (database opened, schemas installed) is set
// before the executor, repository and matrix are built. The constructor body runs after all of
// them.
struct Bench
{
    Bench()
    {
        // Deletes any template row left with this key by an earlier run so the insert cannot
        // clash, then resets the stored size list to the matrix's sizes, the list each Save is
        // later given.
        if (!Ok)
            return;
        (void)Sql.exec(QStringLiteral("DELETE FROM KmTemplete WHERE MID=?"), {Key});
        Ok = Sql.exec(QStringLiteral("INSERT INTO KmTemplete (MID, cTempleteNo) VALUES (?, 'BENCH')"), {Key}).ok() &&
             SizeChartRepository(Sql).ResetSizes(Key, Matrix.Sizes()).ok();
    }
    bool Ok = OpenBenchDatabase(Connection, Names);
    SqlExecutor Sql{Connection};
    ColorSizeRepository Repo{Sql};
    TColorSizeMatrix Matrix = matrix();
};

// A function-local static builds the fixture once, on the first call from whichever benchmark runs
// first, and both benchmarks then share it.
Bench& bench()
{
    static Bench b;
    return b;
}

void BM_SaveMatrix(benchmark::State& state)
{
    Bench& b = bench();
    if (!b.Ok)
        return state.SkipWithError("no database");
    for (auto _ : state) {
        const Result<TColorSizeSave> saved = b.Repo.Save(Key, b.Matrix, b.Matrix.Sizes(), true);
        // An outcome other than Saved is reported as a refusal, and the benchmark stops.
        if (!saved || saved.value() != TColorSizeSave::Saved)
            return state.SkipWithError(saved ? "refused" : qPrintable(saved.message()));
    }
    // Items are the 800 quantity cells, so the reported rate is cells per second.
    state.SetItemsProcessed(state.iterations() * Colours * SizeCount);
}
// MinTime(3) makes the library repeat the loop until at least three seconds have been measured.
BENCHMARK(BM_SaveMatrix)->Unit(benchmark::kMillisecond)->MinTime(3);

void BM_LoadMatrix(benchmark::State& state)
{
    Bench& b = bench();
    if (!b.Ok)
        return state.SkipWithError("no database");
    // Stores the matrix once before timing so every load has data to read. Each load is then
    // checked against the built matrix by row count and grand total.
    if (!b.Repo.Save(Key, b.Matrix, b.Matrix.Sizes(), true))
        return state.SkipWithError("cannot store the matrix");
    for (auto _ : state) {
        const Result<TColorSizeLoad> loaded = b.Repo.Load(Key);
        if (!loaded || loaded->Matrix.RowCount() != Colours || loaded->Matrix.Total() != b.Matrix.Total())
            return state.SkipWithError("the matrix did not come back");
    }
    state.SetItemsProcessed(state.iterations() * Colours * SizeCount);
}
BENCHMARK(BM_LoadMatrix)->Unit(benchmark::kMillisecond)->MinTime(3);
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
