#pragma once

#include "TExampleCustomers.h"
#include "modulekit/TModule.h"
#include "modulekit/TModuleFrame.h"

#include <QFutureWatcher>

class QStandardItemModel;
class TGrid;

// What the example module was asked to do, for the test to read.
struct TExampleLog
{
    int AfterLogin = 0;
    int Shutdown = 0;
};

// The ui half of the example module: a frame with one grid whose rows are read
// on a worker thread through that thread's own connection.
class TExampleFrame : public TModuleFrame
{
    Q_OBJECT
public:
    TExampleFrame(TModuleContext& context, QWidget* parent = nullptr);

    TGrid* Grid() const { return FGrid; }
    // Reads the customers of the given kinds on a worker; loaded() follows.
    void Load(const QStringList& kinds);

signals:
    void loaded(const QString& error);

private:
    TGrid* FGrid;
    QStandardItemModel* FModel;
    QFutureWatcher<Result<QList<TExampleCustomer>>> FWatcher;
};

// A module with one tile ("我的报价", whose own module does not exist yet).
class TExampleModule : public TModule
{
public:
    explicit TExampleModule(TExampleLog& log) : FLog(log) {}
    QString Name() const override { return QStringLiteral("example"); }
    void Register(TModuleRegistrar& registrar) override;
    void AfterLogin(TModuleContext&) override { ++FLog.AfterLogin; }
    void Shutdown() override { ++FLog.Shutdown; }

private:
    TExampleLog& FLog;
};
