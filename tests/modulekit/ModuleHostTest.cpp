/*
 * Tests TModuleHost: modules are checked against a fixed set of keys, quit requests and shutdowns
 * are passed to modules in a set order, and services are shared through a module context.
 * TRecordingModule appends each CanQuit and Shutdown call to a list the test owns, so the tests
 * can compare exact call order. TGreeterModule registers one service, which shows that a service
 * interface can be provided only once. keys() supplies the three key lists every host here is
 * built with.
 */
#include "ModuleTestContext.h"
#include "modulekit/TModule.h"
#include "modulekit/TModuleHost.h"
#include "modulekit/TModuleRegistrar.h"

#include <gtest/gtest.h>

namespace {
// Records what the host asks of it.
class TRecordingModule : public TModule
{
public:
    // log must outlive the module, since every call appends to it through the pointer.
    TRecordingModule(QString name, QStringList tiles, QStringList* log, bool canQuit = true)
        : FName(std::move(name)), FTiles(std::move(tiles)), FLog(log), FCanQuit(canQuit)
    {
    }
    QString Name() const override { return FName; }
    void Register(TModuleRegistrar& registrar) override
    {
        // Each tile gets a factory returning nullptr; only the key matters to the host here.
        for (const QString& tile : FTiles)
            registrar.AddTile(tile, [](TModuleContext&, QWidget*) { return nullptr; });
        // The dialog key is the name plus "Dialog", so modules "a" and "b" match "aDialog" and
        // "bDialog" in keys().
        registrar.AddReferenceDialog(FName + "Dialog", [](TModuleContext&, QWidget*) {});
    }
    bool CanQuit(TModuleContext&, QWidget*) override
    {
        *FLog << FName + ".CanQuit";
        return FCanQuit;
    }
    void Shutdown() override { *FLog << FName + ".Shutdown"; }

private:
    QString FName;
    QStringList FTiles;
    QStringList* FLog;
    bool FCanQuit;
};

TModuleKeys keys()
{
    return {{"tci_CAD", "tci_Template", "tci_Summary"}, {"TSysParamFrm"}, {"aDialog", "bDialog"}};
}
} // namespace

TEST(ModuleHost, keys_are_found_without_case_and_unknown_or_taken_keys_are_refused)
{
    QStringList log;
    TModuleHost host(keys());
    // "TCI_cad" matches "tci_CAD" because keys are compared without case.
    ASSERT_TRUE(host.Add(std::make_unique<TRecordingModule>("a", QStringList{"TCI_cad"}, &log)));
    EXPECT_NE(host.Tile("tci_CAD"), nullptr);
    EXPECT_NE(host.ReferenceDialog("ADIALOG"), nullptr);
    // A known key that no module registered yields nullptr.
    EXPECT_EQ(host.Tile("tci_Template"), nullptr);

    const Status misspelt = host.Add(std::make_unique<TRecordingModule>("b", QStringList{"tci_Templat"}, &log));
    EXPECT_FALSE(misspelt);
    EXPECT_TRUE(misspelt.message().contains("tci_Templat"));
    // All of the module's keys are checked before any is registered, so its valid dialog key is
    // not added either.
    EXPECT_EQ(host.ReferenceDialog("bDialog"), nullptr) << "a refused module registers nothing";

    // "tci_cad" is already held by module "a", so a second module cannot take it.
    EXPECT_FALSE(host.Add(std::make_unique<TRecordingModule>("b", QStringList{"tci_cad"}, &log)));
    EXPECT_EQ(host.Modules().size(), 1u);
}

TEST(ModuleHost, the_first_module_that_refuses_keeps_the_workspace_and_shutdown_runs_once_in_reverse)
{
    QStringList log;
    {
        TModuleHost host(keys());
        ASSERT_TRUE(host.Add(std::make_unique<TRecordingModule>("a", QStringList{"tci_CAD"}, &log, false)));
        ASSERT_TRUE(host.Add(std::make_unique<TRecordingModule>("b", QStringList{"tci_Summary"}, &log)));
        ModuleTestContext context;
        // Module "a" refuses first, and the log shows "b" was never asked.
        EXPECT_FALSE(host.CanQuit(context.Context, nullptr));
        host.Shutdown();
        // The second call adds nothing: each module shuts down once, "b" before "a", and
        // destroying the host adds nothing either.
        host.Shutdown();
    }
    EXPECT_EQ(log, QStringList({"a.CanQuit", "b.Shutdown", "a.Shutdown"}));
}

namespace {
class ITestGreeter
{
public:
    // The key the registry files this interface under; the duplicate error names it.
    static constexpr const char* ServiceKey = "TestGreeter";
    virtual ~ITestGreeter() = default;
    virtual QString Greet() const = 0;
};

class TGreeterModule : public TModule
{
public:
    explicit TGreeterModule(QString name) : FName(std::move(name)) {}
    QString Name() const override { return FName; }
    void Register(TModuleRegistrar& registrar) override
    {
        struct TGreeter : ITestGreeter
        {
            QString Greet() const override { return QStringLiteral("hello"); }
        };
        // Shared ownership passes to the registrar, which keeps the service alive for later
        // lookups.
        registrar.AddService<ITestGreeter>(std::make_shared<TGreeter>());
    }

private:
    QString FName;
};
} // namespace

TEST(ModuleHost, a_service_is_provided_once_and_found_through_the_context)
{
    TModuleHost host(keys());
    ModuleTestContext test;
    // A context with no services set finds nothing.
    EXPECT_EQ(test.Context.Services().Find<ITestGreeter>(), nullptr) << "nothing before the host is set";
    ASSERT_TRUE(host.Add(std::make_unique<TGreeterModule>("first")));
    const Status twice = host.Add(std::make_unique<TGreeterModule>("second"));
    EXPECT_FALSE(twice);
    EXPECT_TRUE(twice.message().contains("TestGreeter"));
    // From here, lookups through the context reach the host's registry.
    test.Context.SetServices(&host.Services());
    ASSERT_NE(test.Context.Services().Find<ITestGreeter>(), nullptr);
    EXPECT_EQ(test.Context.Services().Find<ITestGreeter>()->Greet(), QStringLiteral("hello"));
}
