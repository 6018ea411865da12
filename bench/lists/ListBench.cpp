// The process-sheet list through the real TSimpleFrm_Template, offscreen, on the data set of
// bench/db (100,000 sheets, 1,000,000 history rows, pictures and drawings):
//  - "查 询(&F)" with every year ticked (all sheets) until the first screen and the total
//    are painted (goal < 300 ms), beside the plain SqlExecutor::select of the same statement;
//  - a click in the navigation ("最近一周", a condition label, "查 询(&F)" on one month)
//    until repainted (goal < 100 ms);
//  - the memory the list takes with all 100,000 rows loaded (goal < 300 MB).
// Run: build/bench/lists/pelmora_lists_bench [--benchmark_filter=...] with PELMORA_DB_* set
// as for the tests.
#include "BenchDataSet.h"

#include "base/AppPaths.h"
#include "config/SysConfig.h"
#include "db/TDMSystem.h"
#include "lists/TListModel.h"
#include "lists/TPresetDates.h"
#include "lists/ui/TListFilterPage.h"
#include "lists/ui/TListNavigationPage.h"
#include "lists/ui/TNavigationLabel.h"
#include "lists/ui/TSimpleFrm_Template.h"
#include "modulekit/INotices.h"
#include "modulekit/IWorkspace.h"
#include "modulekit/TModuleContext.h"
#include "widgets/IUserDialogs.h"
#include "widgets/TCheckTree.h"
#include "widgets/TGrid.h"
#include "widgets/TGridTableView.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {
// What the list asks of its workspace; nothing is shown.
class TQuietHost : public IWorkspace, public INotices, public IUserDialogs
{
public:
    // Every dialog answers with a refusal (Cancel, empty, nullopt or -1) and every notice is
    // dropped except errors, which go to stderr, so the list never waits for a user.
    void OpenTile(const QString&) override {}
    bool AddSelectedOrlanCADFile(const QString&, const QString&) override { return true; }
    void SetSelectedFilesOpener(std::function<void(const QStringList&)>) override {}
    int TaskCheckInterval() const override { return 1; }
    void SetTaskCheckInterval(int) override {}
    // Keeps the last link that was set, so the list reads back what it stored.
    const TCurrentLink& CurrentLink() const override { return FLink; }
    void SetCurrentLink(const TCurrentLink& link) override { FLink = link; }
    QString TileCaption(const QString& key) const override { return key; }
    void RefreshUserAvatar() override {}
    void Info(const QString&) override {}
    void Warning(const QString&) override {}
    void Error(const QString& text) override { std::fprintf(stderr, "error: %s\n", qPrintable(text)); }
    void error(QWidget*, const QString& text) override { Error(text); }
    void information(QWidget*, const QString&) override {}
    void warning(QWidget*, const QString&) override {}
    QMessageBox::StandardButton question(QWidget*, const QString&, QMessageBox::StandardButtons) override
    {
        return QMessageBox::Cancel;
    }
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QStringList openFileNames(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString existingDirectory(QWidget*, const QString&, const QString&) override { return {}; }
    std::optional<QString> textInput(QWidget*, const QString&, const QString&, const QString&) override
    {
        return std::nullopt;
    }
    int chooseOne(QWidget*, const QString&, const QStringList&, const QString&) override { return -1; }
    std::optional<QColor> chooseColor(QWidget*, const QColor&) override { return std::nullopt; }
    void showWaitWindow() override {}
    void closeWaitWindow() override {}

private:
    TCurrentLink FLink;
};

// Reads the VmRSS line of the Linux process status, in kB. For example, "VmRSS:   123456 kB"
// becomes "123456 kB" after the label is trimmed, and 123456 after the split. It returns 0 when
// the file or the line is missing.
qint64 residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return 0;
}

// The unique_ptrs are destroyed in reverse order, List first, and then the context it was built
// on. Context refers to Dm, Config and Host, which are declared before it and outlive it.
struct Bench
{
    QTemporaryDir Install;
    TDMSystem Dm;
    TQuietHost Host;
    std::unique_ptr<TSysConfig> Config;
    std::unique_ptr<TModuleContext> Context;
    std::unique_ptr<TPresetDates> Dates;
    std::unique_ptr<TSimpleFrm_Template> List;
    bool Ok = false;

    // If Prepare fails, the pointers stay null and Ok stays false; every benchmark checks Ok
    // before touching List. The install directory and user dialogs are set before anything reads
    // them. user7 makes the own-data filter match the generated sheets whose maker is user7. The
    // show and processEvents calls lay the window out before the first timed click.
    Bench()
    {
        AppPaths::setInstallDir(Install.path());
        SetUserDialogs(&Host);
        if (!BenchDataSet::Prepare(Dm))
            return;
        Dm.SetUserCode(QStringLiteral("user7"));
        Config = std::make_unique<TSysConfig>(Install.filePath(QStringLiteral("SoftConfig.ini")));
        Context = std::make_unique<TModuleContext>(Dm, *Config, Host, Host, Host);
        Dates = std::make_unique<TPresetDates>([this] { return Dm.ServerNow(); });
        List = std::make_unique<TSimpleFrm_Template>(*Context, *Dates);
        List->Initialize();
        List->resize(1400, 900);
        List->show();
        QApplication::processEvents();
        Ok = true;
    }
    // Paints what the user sees after a query: the first screen of the grid and the total.
    void Paint()
    {
        // repaint paints at once, unlike update, so the timing includes the painting.
        List->MainGrid->tableView()->viewport()->repaint();
        List->lbl_TotalNum->repaint();
    }
    void ShowFilterPage() { List->cxPageControl1->setCurrentWidget(List->TabSheet_Filter); }
    void TickYears(bool all)
    {
        // Years are the top rows of the date tree, and their months are child rows.
        TCheckTreeModel* years = List->TabSheet_Filter->vtDate->checkModel();
        for (int r = 0; r < years->rowCount(); ++r)
            years->setData(years->item(r)->index(), all ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    }
    // Forgets the statement so that the next identical choice runs again.
    void Forget() { List->SetCommandText(TListStatement()); }
};

// One window and one connection are built lazily and shared by every benchmark.
Bench& bench()
{
    static Bench b;
    return b;
}

// The resident memory the list adds with every sheet loaded; first, so that no freed
// memory of another benchmark hides the growth.
void BM_MemoryAllSheets(benchmark::State& state)
{
    Bench& b = bench();
    if (!b.Ok) {
        state.SkipWithError("no benchmark database");
        return;
    }
    // Without Forget, a choice identical to an earlier one might not query again.
    b.Forget();
    b.List->chbx_ShowOwnData->setChecked(false);
    b.ShowFilterPage();
    b.TickYears(true);
    // The baseline is taken after setup, so the growth covers the loaded rows and the grid. The
    // loop waits for every row, not just the first screen.
    const qint64 before = residentKiB();
    for (auto _ : state) {
        b.List->TabSheet_Filter->lbl_Search->click();
        b.Paint();
        if (!b.List->MainDataSet()->WaitUntilLoaded(120000))
            state.SkipWithError("the rows did not arrive");
    }
    state.counters["rows"] = b.List->MainDataSet()->rowCount();
    state.counters["growth_MB"] = double(residentKiB() - before) / 1024.0;
}
BENCHMARK(BM_MemoryAllSheets)->Unit(benchmark::kMillisecond)->Iterations(1);
// Each timed pass is only the click and the first-screen paint, with no wait for all rows; Forget
// runs untimed so every click queries again. The years are unticked at the end, so later
// benchmarks start from no year ticked.
void BM_AllSheetsFirstScreen(benchmark::State& state)
{
    Bench& b = bench();
    if (!b.Ok) {
        state.SkipWithError("no benchmark database");
        return;
    }
    b.List->chbx_ShowOwnData->setChecked(false);
    b.ShowFilterPage();
    b.TickYears(true);
    for (auto _ : state) {
        state.PauseTiming();
        b.Forget();
        state.ResumeTiming();
        b.List->TabSheet_Filter->lbl_Search->click();
        b.Paint();
    }
    state.counters["rows"] = b.List->MainDataSet()->rowCount();
    b.TickYears(false);
}
BENCHMARK(BM_AllSheetsFirstScreen)->Unit(benchmark::kMillisecond)->Iterations(10);

// One untimed click makes the list build its statement, which is read back and then forgotten. The
// loop times only the bare select of the same SQL and values, for comparison with the list.
void BM_AllSheetsPlainSelect(benchmark::State& state)
{
    Bench& b = bench();
    if (!b.Ok) {
        state.SkipWithError("no benchmark database");
        return;
    }
    b.List->chbx_ShowOwnData->setChecked(false);
    b.ShowFilterPage();
    b.TickYears(true);
    b.Forget();
    b.List->TabSheet_Filter->lbl_Search->click();
    const TListStatement statement = b.List->CommandText();
    b.Forget();
    qint64 rows = 0;
    for (auto _ : state) {
        const Result<QList<QSqlRecord>> r = b.Dm.Data().select(statement.sql(), statement.values());
        if (!r) {
            state.SkipWithError(qPrintable(r.message()));
            return;
        }
        rows = r.value().size();
    }
    state.counters["rows"] = double(rows);
    b.TickYears(false);
}
BENCHMARK(BM_AllSheetsPlainSelect)->Unit(benchmark::kMillisecond)->Iterations(3);

// One click in the navigation of user7's sheets that lists, until repainted; the click
// that takes the choice back again runs outside the timing.
void clickBench(benchmark::State& state, bool condition)
{
    Bench& b = bench();
    if (!b.Ok) {
        state.SkipWithError("no benchmark database");
        return;
    }
    TSimpleFrm_Template& list = *b.List;
    // Own data and the third technics-state choice narrow the list to user7's sheets in that
    // state; the choice is unticked after the loop.
    list.chbx_ShowOwnData->setChecked(true);
    list.cxPageControl1->setCurrentWidget(list.TabSheet_Type);
    list.pm_TechnicsState->actions().at(2)->setChecked(true); // "异样"
    TNavigationLabel* label =
        condition ? list.TabSheet_Type->ConditionLabels[0] : list.TabSheet_Type->PresetLabel(TDatePreset::Week);
    // Since the second click restores the choice, every timed click starts from the same state.
    for (auto _ : state) {
        emit label->clicked();
        b.Paint();
        state.PauseTiming();
        emit label->clicked();
        state.ResumeTiming();
    }
    list.pm_TechnicsState->actions().at(2)->setChecked(false);
}

void BM_ClickWeek(benchmark::State& state)
{
    clickBench(state, false);
}
BENCHMARK(BM_ClickWeek)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_ClickConditionLabel(benchmark::State& state)
{
    clickBench(state, true);
}
BENCHMARK(BM_ClickConditionLabel)->Unit(benchmark::kMillisecond)->Iterations(20);

// "查 询(&F)" with one month ticked, alternating between two months.
void BM_SearchOneMonth(benchmark::State& state)
{
    Bench& b = bench();
    if (!b.Ok) {
        state.SkipWithError("no benchmark database");
        return;
    }
    b.List->chbx_ShowOwnData->setChecked(true);
    b.ShowFilterPage();
    TCheckTreeModel* years = b.List->TabSheet_Filter->vtDate->checkModel();
    // The last year row is used. The month index alternates, so iteration 0 ticks month 0,
    // iteration 1 ticks month 1, and iteration 2 ticks month 0 again. Each search therefore
    // differs from the one before.
    QStandardItem* year = years->item(years->rowCount() - 1);
    int month = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int m = 0; m < year->rowCount(); ++m)
            years->setData(year->child(m)->index(), m == month % 2 ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
        ++month;
        state.ResumeTiming();
        b.List->TabSheet_Filter->lbl_Search->click();
        b.Paint();
    }
    state.counters["rows"] = b.List->MainDataSet()->rowCount();
    b.TickYears(false);
}
BENCHMARK(BM_SearchOneMonth)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    // The platform is set before QApplication is built, so the window is made offscreen and needs
    // no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The window is destroyed here, while the QApplication still exists; the static Bench itself
    // is destroyed only after main returns.
    bench().List.reset();
    return 0;
}
