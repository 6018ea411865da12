#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class TSysConfig;

// Answer of the account service's Echo request.
struct TServiceEcho
{
    bool Ok = false;
    int RegNum = 0;
};

// The steps of the start-up that other modules provide. An unset step behaves
// as its module's failure: no echo means the service cannot be reached, no main
// window means there is nothing to run, no language folder means the language
// files are not generated.
struct TStartupSteps
{
    // Single-instance record and the updater's program name.
    QString InstanceKey = QStringLiteral("{BCD7BED5-2A9C-499B-A79D-C067A68DD752}");
    QString UpdaterName = QStringLiteral("TorvaneUp.exe");

    // Whether the account service answers: its Echo on the given port (10 s read time-out).
    std::function<TServiceEcho(int httpPort)> ServiceEcho;
    // The data module and the main window, given RegNum of the echo. False
    // when the application must end without its loop (an update was started).
    std::function<bool(int regNum)> CreateMainWindow;
    // After the loop: the language folder to generate into; empty when
    // the user did not ask for language files.
    std::function<QString()> LanguageGenerationFolder;
    std::function<void(const QString& folder)> GenerateLanguageFiles;
};

// The main program's start-up sequence and its end: updater-running check,
// single-instance check, account-service check, data modules and main window,
// message loop, then the language-file pass. Refusals are warnings through
// the user dialogs and end with exit code 0.
class TStartup
{
public:
    TStartup(TStartupSteps steps, TSysConfig& config);
    // `arguments` as QCoreApplication::arguments(); returns the exit code.
    int Run(const QStringList& arguments);

    // Whether the update client started the program ("\None" as the first argument).
    static bool StartedByUpdater(const QStringList& arguments);

private:
    bool updaterBlocksStart(const QStringList& arguments) const;
    void generateLanguageFiles();

    TStartupSteps FSteps;
    TSysConfig& FConfig;
};
