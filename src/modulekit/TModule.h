#pragma once

#include <QString>

class QWidget;
class TModuleContext;
class TModuleRegistrar;

// A working module of the workspace: one folder with a logic library and a ui/
// library, listed explicitly by the program (static libraries would drop
// self-registering objects). The host calls, in this order: Register once at
// start-up, AfterLogin after every successful login, Tick on the workspace's
// periodic timer, CanQuit before the workspace closes, Shutdown once at the end.
class TModule
{
public:
    virtual ~TModule() = default;

    // A short name for messages and logs ("example", "lists", …).
    virtual QString Name() const = 0;
    // Declares the module's tiles, settings pages and reference dialogs.
    virtual void Register(TModuleRegistrar& registrar) = 0;
    // The session is filled and both connections are open: start timers and watchers.
    virtual void AfterLogin(TModuleContext& context) { (void)context; }
    // False keeps the workspace open (unsaved edits the user wants to keep).
    virtual bool CanQuit(TModuleContext& context, QWidget* parent)
    {
        (void)context;
        (void)parent;
        return true;
    }
    virtual void Tick(TModuleContext& context) { (void)context; }
    // Stops what AfterLogin started; called once, before the frames are destroyed.
    virtual void Shutdown() {}
    // Creates each of the module's forms once, so that the language pass writes their texts.
    virtual void GenerateLanguageFiles(TModuleContext& context) { (void)context; }
};
