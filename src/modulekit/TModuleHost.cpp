/*
 * Gathers the workspace's modules and checks each one's registrations before taking it. Add lets
 * the module register into a fresh registrar and rejects it on any unknown or repeated tile,
 * settings page, reference dialog or service key. Only when every check passes does it merge the
 * entries and keep the module, so a rejected module leaves nothing behind. Lookups compare keys
 * case-insensitively. Lifecycle calls reach the modules in the order they were added, and Shutdown
 * reaches them in reverse, only once.
 */
#include "modulekit/TModuleHost.h"

#include "modulekit/TModule.h"

namespace {
// Returns the first entry whose key matches regardless of case, or null when none matches.
template <typename Entry> const Entry* findKey(const QList<Entry>& entries, const QString& key)
{
    for (const Entry& e : entries)
        if (e.Key.compare(key, Qt::CaseInsensitive) == 0)
            return &e;
    return nullptr;
}

// Checks one kind of key: known to the workspace, and not registered before.
template <typename Entry>
Status checkKeys(const QString& module, const QString& kind, const QList<Entry>& added, const QStringList& known,
                 const QList<Entry>& taken)
{
    // An unknown key fails with code 1 and an already-registered key with code 2; the first bad
    // entry ends the check.
    for (const Entry& e : added) {
        if (!known.contains(e.Key, Qt::CaseInsensitive))
            return Status::failure(
                1, QStringLiteral("module \"%1\" registers the unknown %2 \"%3\"").arg(module, kind, e.Key));
        if (findKey(taken, e.Key))
            return Status::failure(
                2, QStringLiteral("module \"%1\" registers the %2 \"%3\" a second time").arg(module, kind, e.Key));
    }
    return {};
}
} // namespace

TModuleHost::TModuleHost(TModuleKeys keys) : FKeys(std::move(keys)) {}

TModuleHost::~TModuleHost()
{
    // Because of the FShutDown guard, an explicit Shutdown followed by destruction still shuts the
    // modules down only once.
    Shutdown();
}

Status TModuleHost::Add(std::unique_ptr<TModule> module)
{
    TModuleRegistrar registrar;
    module->Register(registrar);
    const QString name = module->Name();
    // All three checks run before the loop, and the first failure is returned in the order tile,
    // settings page, reference dialog.
    for (const Status& s :
         {checkKeys(name, QStringLiteral("tile"), registrar.Tiles(), FKeys.Tiles, FTiles),
          checkKeys(name, QStringLiteral("settings page"), registrar.SettingsPages(), FKeys.SettingsPages, FPages),
          checkKeys(name, QStringLiteral("reference dialog"), registrar.ReferenceDialogs(), FKeys.ReferenceDialogs,
                    FDialogs)})
        if (!s)
            return s;
    for (const QString& key : registrar.Services().Keys())
        if (FServices.Has(key))
            return Status::failure(
                2, QStringLiteral("module \"%1\" provides the service \"%2\" a second time").arg(name, key));
    // Nothing is merged until every key check has passed.
    FServices.Merge(registrar.Services());
    FTiles += registrar.Tiles();
    FPages += registrar.SettingsPages();
    FDialogs += registrar.ReferenceDialogs();
    FModules.push_back(std::move(module));
    return {};
}

const TTileEntry* TModuleHost::Tile(const QString& key) const
{
    return findKey(FTiles, key);
}

const TSettingsPageEntry* TModuleHost::SettingsPage(const QString& key) const
{
    return findKey(FPages, key);
}

const TReferenceDialogEntry* TModuleHost::ReferenceDialog(const QString& key) const
{
    return findKey(FDialogs, key);
}

QStringList TModuleHost::TileKeys() const
{
    QStringList keys;
    for (const TTileEntry& e : FTiles)
        keys << e.Key;
    return keys;
}

void TModuleHost::AfterLogin(TModuleContext& context)
{
    for (const auto& m : FModules)
        m->AfterLogin(context);
}

bool TModuleHost::CanQuit(TModuleContext& context, QWidget* parent)
{
    // The first module that refuses stops the loop, and later modules are not asked.
    for (const auto& m : FModules)
        if (!m->CanQuit(context, parent))
            return false;
    return true;
}

void TModuleHost::Tick(TModuleContext& context)
{
    for (const auto& m : FModules)
        m->Tick(context);
}

void TModuleHost::Shutdown()
{
    if (FShutDown)
        return;
    FShutDown = true;
    // Reverse order: a module may rely on one listed before it.
    for (auto it = FModules.rbegin(); it != FModules.rend(); ++it)
        (*it)->Shutdown();
}

void TModuleHost::GenerateLanguageFiles(TModuleContext& context)
{
    for (const auto& m : FModules)
        m->GenerateLanguageFiles(context);
}
