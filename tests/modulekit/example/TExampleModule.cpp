/*
 * Implements the example module's frame and registration. The constructor builds a three-column
 * grid over a model and connects the future watcher; Load runs the query on a worker thread, and
 * the watcher's finished handler, running on the frame's thread, refills the model and emits
 * loaded. Register adds the tile "tci_Price", whose factory builds the frame.
 */
#include "TExampleModule.h"

#include "db/TDMSystem.h"
#include "modulekit/TModuleContext.h"
#include "modulekit/TModuleRegistrar.h"
#include "widgets/TGrid.h"

#include <QStandardItemModel>
#include <QVBoxLayout>
#include <QtConcurrent>

TExampleFrame::TExampleFrame(TModuleContext& context, QWidget* parent) : TModuleFrame(context, parent)
{
    setObjectName(QStringLiteral("ExampleFrame"));
    FModel = new QStandardItemModel(0, 3, this);
    FGrid = new TGrid(this);
    FGrid->setObjectName(QStringLiteral("MainGrid"));
    FGrid->setViewName(QStringLiteral("MainGridDBTableView1"));
    FGrid->setModel(FModel);
    FGrid->setColumns({{QStringLiteral("cCustNo"), QStringLiteral("编号")},
                       {QStringLiteral("cName"), QStringLiteral("名称")},
                       {QStringLiteral("cType"), QStringLiteral("类型")}});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FGrid);
    // The handler runs in the frame's thread, so the model is touched only there and never from
    // the worker.
    connect(&FWatcher, &QFutureWatcherBase::finished, this, [this] {
        const Result<QList<TExampleCustomer>> result = FWatcher.result();
        // Rows are cleared even on failure, leaving an empty grid next to the error.
        FModel->setRowCount(0);
        if (result)
            for (const TExampleCustomer& c : result.value())
                FModel->appendRow({new QStandardItem(c.No), new QStandardItem(c.Name), new QStandardItem(c.Kind)});
        // An empty string signals success.
        emit loaded(result ? QString() : result.message());
    });
    // Runs after the grid exists, so preparation can reach it.
    Prepare();
}

void TExampleFrame::Load(const QStringList& kinds)
{
    // Only the system pointer crosses to the worker, where ContextForCurrentThread gives that
    // thread its own connection.
    const TDMSystem* dm = &Context().DM();
    FWatcher.setFuture(QtConcurrent::run([dm, kinds]() -> Result<QList<TExampleCustomer>> {
        const Result<TDbContext> db = dm->ContextForCurrentThread();
        if (!db)
            return Result<QList<TExampleCustomer>>::failure(db.code(), db.message());
        // No name filter; only the kinds narrow the list.
        return TExampleCustomers::List(db.value(), QString(), kinds);
    }));
}

void TExampleModule::Register(TModuleRegistrar& registrar)
{
    registrar.AddTile(QStringLiteral("tci_Price"),
                      [](TModuleContext& context, QWidget* parent) { return new TExampleFrame(context, parent); });
}
