// The sample list report over 10,000 rows, laid out and written to PDF.
// Goal: under 5 s and 500 MB peak memory (measure with /usr/bin/time -v).
#include "ListReportData.h"

#include "reports/engine/TCsvDataset.h"
#include "reports/engine/TMemoryDataset.h"
#include "reports/engine/TReport.h"
#include "reports/engine/TReportEngine.h"
#include "reports/engine/TReportExport.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Loads the template from the source tree, then binds both datasets under the names the template
// refers to: the generated list rows, and the company rows from the CSV file beside the template.
// If the template fails to load, the process stops.
void loadListReport(TReport& report, int rows)
{
    const QString dir = QStringLiteral(PELMORA_SOURCE_DIR "/resources/reports/");
    if (!report.loadFromFile(dir + QStringLiteral("SheetList.fr3")))
        qFatal("cannot load the list template");
    report.datasets().registerDataset(QStringLiteral("frxDB_List"), makeListRows(rows));
    report.datasets().registerDataset(QStringLiteral("frxDB_Company"),
                                      TCsvDataset::load(dir + QStringLiteral("SheetList.frxDB_Company.csv")).value());
}

// The template and data are loaded once, outside the timed loop. Each iteration lays the report
// out again and writes the PDF over the same file in a temporary directory, so each timing covers
// both layout and export.
void ListReportToPdf(benchmark::State& state)
{
    TReport report;
    loadListReport(report, int(state.range(0)));
    QTemporaryDir dir;
    for (auto _ : state) {
        Result<TPreparedReport> prepared = TReportEngine(report).prepare();
        if (!prepared)
            state.SkipWithError(prepared.message().toUtf8().constData());
        const Status written = TReportExport::toPdf(prepared.value(), dir.filePath(QStringLiteral("list.pdf")));
        if (!written)
            state.SkipWithError(written.message().toUtf8().constData());
        // Records the page count of the last prepared report next to the timings.
        state.counters["pages"] = double(prepared->pages.size());
    }
}

// Uses the same setup as the PDF benchmark but times layout alone, so comparing the two shows how
// much time the export takes.
void ListReportLayoutOnly(benchmark::State& state)
{
    TReport report;
    loadListReport(report, int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(TReportEngine(report).prepare());
}

} // namespace

// Both benchmarks run exactly three iterations, reported in milliseconds, instead of an iteration
// count chosen by the library.
BENCHMARK(ListReportToPdf)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ListReportLayoutOnly)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    // An explicit QT_QPA_PLATFORM is kept; otherwise the offscreen platform is used so the run
    // needs no display. The GUI application has to exist before anything lays out or paints the
    // report.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
