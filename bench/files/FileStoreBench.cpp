// Benchmarks of the file store on the private server, each beside its plain statement:
//  - a new 50 MB content written through ReplaceContent (lock, history copy, serial, content)
//    against one plain INSERT of 50 MB (target: at least half its speed);
//  - a stored 50 MB content materialised as a read-only view copy (fetch + write) against a
//    plain SELECT of the blob (target: at least half its speed).
// Run: build/bench/files/pelmora_files_bench. Uses the benchmark data set's databases (pb_*).

#include "BenchDataSet.h"
#include "base/AppPaths.h"
#include "db/FileHistoryRepository.h"
#include "db/SqlExecutor.h"
#include "db/TDMSystem.h"
#include "files/TFileStore.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
// That is 52,428,800 bytes, written or read once per iteration and counted as processed bytes.
constexpr int ContentBytes = 50 * 1024 * 1024;

// Prepare runs in the default member initialiser, after Dm is constructed, so Dm must stay
// declared first.
struct BenchDatabase
{
    TDMSystem Dm;
    bool Ok = BenchDataSet::Prepare(Dm);
};

// The function-local static prepares the data set once, on the first benchmark that asks for it;
// all four benchmarks share it. When Ok is false, each benchmark returns without running.
BenchDatabase& database()
{
    static BenchDatabase db;
    return db;
}

bool prepareFile(benchmark::State& state, const SqlExecutor& sql)
{
    // Resets 'bench-file' to serial 0 with 50 MB of 'a' and no history rows, and makes sure the
    // plain-insert table exists. Every benchmark calls this first, so none depends on what another
    // left behind. The && chain stops at the first failed statement.
    const bool ok =
        sql.exec(QStringLiteral("DELETE FROM NAD_File_Slave WHERE MID = 'bench-file'")).ok() &&
        sql.exec(QStringLiteral("REPLACE INTO NAD_File (MID, LID, cFileName, cFileExt, cType, iFile, SerialNo) "
                                "VALUES ('bench-file', 'b', 'bench.prj', '.prj', 'Outer', ?, 0)"),
                 {QByteArray(ContentBytes, 'a')})
            .ok() &&
        sql.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS KmFileStorageBench (MID VARCHAR(38) NOT NULL PRIMARY KEY, "
                                "Files LONGBLOB)"))
            .ok();
    if (!ok)
        state.SkipWithError("cannot prepare the benchmark file");
    return ok;
}

void BM_ReplaceContentWithHistory(benchmark::State& state)
{
    BenchDatabase& db = database();
    if (!db.Ok || !prepareFile(state, db.Dm.Data()))
        return;
    db.Dm.SetUserCode(QStringLiteral("bench"));
    // The user code is set before the repository takes the context.
    const FileHistoryRepository history(db.Dm.Context());
    TContentChange change;
    change.FileMid = QStringLiteral("bench-file");
    QByteArray content(ContentBytes, 'b');
    for (auto _ : state) {
        // The first byte follows the iteration count, so consecutive writes differ: iteration 0
        // writes 'a', iteration 1 writes 'b', and so on, each followed by 'b's.
        content[0] = static_cast<char>('a' + state.iterations() % 26);
        change.Content = content;
        if (const Result<TContentReplaced> r = history.ReplaceContent(change); !r) {
            state.SkipWithError(qPrintable(r.message()));
            return;
        }
    }
    // Eight iterations give 8 × 52,428,800 = 419,430,400 bytes. The history copies made here are
    // then deleted, without checking the result.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(ContentBytes));
    (void)db.Dm.Data().exec(QStringLiteral("DELETE FROM NAD_File_Slave WHERE MID = 'bench-file'"));
}
BENCHMARK(BM_ReplaceContentWithHistory)->Unit(benchmark::kMillisecond)->Iterations(8);

void BM_PlainInsert(benchmark::State& state)
{
    BenchDatabase& db = database();
    if (!db.Ok || !prepareFile(state, db.Dm.Data()))
        return;
    const SqlExecutor& sql = db.Dm.Data();
    // n numbers the keys plain-1, plain-2 and so on. Emptying the table outside the timing means
    // each timed insert goes into an empty table.
    const QByteArray content(ContentBytes, 'c');
    int n = 0;
    for (auto _ : state) {
        if (const Result<int> r = sql.exec(QStringLiteral("INSERT INTO KmFileStorageBench (MID, Files) VALUES (?, ?)"),
                                           {QStringLiteral("plain-%1").arg(++n), content});
            !r) {
            state.SkipWithError(qPrintable(r.message()));
            return;
        }
        state.PauseTiming();
        (void)sql.exec(QStringLiteral("DELETE FROM KmFileStorageBench"));
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(ContentBytes));
}
BENCHMARK(BM_PlainInsert)->Unit(benchmark::kMillisecond)->Iterations(8);

// Stands in for the desktop: the copy is made, nothing is started.
void BM_MaterializeViewCopy(benchmark::State& state)
{
    BenchDatabase& db = database();
    if (!db.Ok || !prepareFile(state, db.Dm.Data()))
        return;
    // The install directory is set before the store is built, so any path resolved from it falls
    // inside a temporary directory that is removed when this function returns.
    QTemporaryDir install;
    AppPaths::setInstallDir(install.path());
    const TFileStore store(db.Dm.Context(), TRights{});
    for (auto _ : state) {
        if (const Result<QString> path = store.MaterializeViewCopy(TViewWhich::Current, QStringLiteral("bench-file"), 0);
            !path) {
            state.SkipWithError(qPrintable(path.message()));
            return;
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(ContentBytes));
}
BENCHMARK(BM_MaterializeViewCopy)->Unit(benchmark::kMillisecond)->Iterations(8);

void BM_PlainSelect(benchmark::State& state)
{
    BenchDatabase& db = database();
    if (!db.Ok || !prepareFile(state, db.Dm.Data()))
        return;
    for (auto _ : state) {
        const Result<QVariant> blob =
            db.Dm.Data().scalar(QStringLiteral("SELECT iFile FROM NAD_File WHERE MID = 'bench-file'"));
        // The size check makes a null or short result stop the run, rather than timing a read that
        // did not return the whole content.
        if (!blob || blob.value().toByteArray().size() != ContentBytes) {
            state.SkipWithError("the blob did not come back");
            return;
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(ContentBytes));
}
BENCHMARK(BM_PlainSelect)->Unit(benchmark::kMillisecond)->Iterations(8);
} // namespace

int main(int argc, char** argv)
{
    // The application object exists before the first benchmark prepares the database, which the Qt
    // SQL plugins need.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
