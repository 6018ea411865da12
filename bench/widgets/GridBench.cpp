// Grid speed with 100,000 rows: a keystroke in the filter row or the find
// panel (goal < 100 ms) and one scrolled frame of the table (goal < 16 ms).
#include "widgets/TGrid.h"
#include "widgets/TGridFilterModel.h"
#include "widgets/TGridTableView.h"
#include "widgets/TRowTableModel.h"

#include <QApplication>
#include <QDateTime>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <benchmark/benchmark.h>

namespace {
constexpr int kRows = 100000;

// Eight columns and 100,000 rows. k = r*7919 mod 99991 scatters the values, so neighbouring rows
// differ. Row 1, for example, has k = 7919: the last name in the list with suffix 940, category
// 11, season 3 and amount 2919.5.
TRowTableModel* makeModel(QObject* parent)
{
    auto* model = new TRowTableModel({"款号", "款式名称", "品类", "季节", "金额", "下单日期", "状态", "备注"}, parent);
    const char* names[] = {"羊毛大衣", "牛仔夹克", "真丝衬衫", "针织开衫", "休闲西裤", "羽绒服", "托特包", "斜挎包"};
    const char* states[] = {"已审核", "制版中", "待确认", "已退回"};
    std::vector<QVariantList> rows;
    rows.reserve(kRows);
    const QDateTime start(QDate(2026, 1, 1), QTime(8, 0));
    for (int r = 0; r < kRows; ++r) {
        const int k = (r * 7919) % 99991;
        rows.push_back({QStringLiteral("PL26-%1").arg(r, 6, 10, QLatin1Char('0')),
                        QString::fromUtf8(names[k % 8]) + QStringLiteral(" 款%1").arg(k % 997),
                        QStringLiteral("品类%1").arg(k % 12), QStringLiteral("季%1").arg(k % 4), double(k % 5000) + 0.5,
                        start.addSecs(qint64(k) * 600), QString::fromUtf8(states[k % 4]),
                        QStringLiteral("备注 remark %1").arg(k)});
    }
    model->setRows(std::move(rows));
    return model;
}

struct Fixture
{
    Fixture()
    {
        // The model is parented to the grid, so the grid deletes it.
        grid.setModel(makeModel(&grid));
        grid.setColumns({{"cStyleNo", "款号"},
                         {"cStyleName", "款式名称"},
                         {"cStyleType", "品类"},
                         {"cSeason", "季节"},
                         {"dAmount", "金额", TColumnKind::Number},
                         {"tOrderDate", "下单日期", TColumnKind::Date, 140},
                         {"cState", "状态"},
                         {"cRemark", "备注", TColumnKind::Text, 200}});
        grid.setFilterRowVisible(true);
        grid.setFindPanelVisible(true);
        // Showing the grid at 1400×900 and processing events once gives the view real geometry
        // before any benchmark filters, scrolls or paints.
        grid.resize(1400, 900);
        grid.show();
        QApplication::processEvents();
    }
    TGrid grid;
};

// Built on the first call and shared by all four benchmarks. Each one restores the filter, find
// text, sort or scroll position at its end, so the next starts from the plain grid.
Fixture& fixture()
{
    static Fixture f;
    return f;
}

// Typing "款1", then "款12": every keystroke re-filters all rows.
void BM_FilterRowKeystroke(benchmark::State& state)
{
    TGrid& grid = fixture().grid;
    // Column 1 is the style-name column. Cycling through four texts means every iteration changes
    // the filter, and the texts are passed unchanged with the leading %.
    const QString texts[] = {"%款1", "%款12", "%款123", "%款12"};
    int i = 0;
    for (auto _ : state) {
        grid.setFilterText(1, texts[i++ % 4]);
        // Reading the row count makes each iteration use the filtered result.
        benchmark::DoNotOptimize(grid.filterModel()->rowCount());
    }
    grid.clearFilter();
}
BENCHMARK(BM_FilterRowKeystroke)->Unit(benchmark::kMillisecond);

// The find panel searches every visible column.
void BM_FindPanelKeystroke(benchmark::State& state)
{
    TGrid& grid = fixture().grid;
    const QString texts[] = {"remark 4", "remark 42", "remark 421", "remark 42"};
    int i = 0;
    for (auto _ : state) {
        // Sets the find text on the filter model directly rather than through the panel's input
        // field.
        grid.filterModel()->setFindText(texts[i++ % 4]);
        benchmark::DoNotOptimize(grid.filterModel()->rowCount());
    }
    grid.filterModel()->setFindText({});
}
BENCHMARK(BM_FindPanelKeystroke)->Unit(benchmark::kMillisecond);

// Sorting 100,000 rows by a text column (a header click).
void BM_SortByText(benchmark::State& state)
{
    TGrid& grid = fixture().grid;
    int i = 0;
    for (auto _ : state)
        grid.tableView()->sortByColumn(1, i++ % 2 ? Qt::AscendingOrder : Qt::DescendingOrder);
    // Sorting by column -1 is the reset used before the next benchmark.
    grid.filterModel()->sort(-1);
}
BENCHMARK(BM_SortByText)->Unit(benchmark::kMillisecond);

// One frame while scrolling: move a page down and paint the visible rows.
void BM_ScrollFrame(benchmark::State& state)
{
    TGrid& grid = fixture().grid;
    QWidget* viewport = grid.tableView()->viewport();
    // Paints into an offscreen image of the viewport's size, so each frame is drawn without going
    // to a screen.
    QImage frame(viewport->size(), QImage::Format_ARGB32_Premultiplied);
    QScrollBar* bar = grid.tableView()->verticalScrollBar();
    int position = 0;
    for (auto _ : state) {
        // Moves one page per frame and wraps around at the maximum. The max(1, …) keeps the modulo
        // from dividing by zero when all rows fit in the view.
        position = (position + bar->pageStep()) % std::max(1, bar->maximum());
        bar->setValue(position);
        QPainter painter(&frame);
        viewport->render(&painter);
    }
    bar->setValue(0);
}
BENCHMARK(BM_ScrollFrame)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    // An explicit QT_QPA_PLATFORM is kept; otherwise the offscreen platform lets the widgets run
    // without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
