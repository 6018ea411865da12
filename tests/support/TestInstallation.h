#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

class TCliConfig;
class TSysConfig;

// A Pelmora installation in a temporary folder, put together for one test and removed
// with it. Options choose what it holds, from the bare folder layout up to a complete
// copy of the staged installation (build/install); config() and cli() take what the
// programs are to read (the keys each module declares; tests/account/LoginSettings.h writes
// the login's). A copy never takes per-installation state along (settings, login history,
// layouts, the version stamp): it starts as a fresh installation does.
//
//   TestInstallation installation({.resourceLibraries = true, .skins = true,
//                                  .languages = {"CH_CN"}, .current = true});
class TestInstallation
{
public:
    enum class Base
    {
        Folders,     // Resource/, Language/, Assistant/Other/, Assistant/Upgrade/Config/
        StagedFiles, // the staged installation without its programs
        Staged,      // the complete staged installation
    };
    struct Options
    {
        Base base = Base::Folders;
        bool resourceLibraries = false; // PelmoraResource.rcc, PelmoraAdvertiseResource.rcc of this build
        bool skins = false;             // MetroBlack.qss, MetroWhite.qss
        bool signUpFiles = false;       // Regions.xml, Distribute.dat
        QStringList languages = {};     // language folders of the checkout, with every file
        bool current = false;           // AppPaths::installDir() is this folder while it lives
    };

    // The bare folder layout.
    TestInstallation();
    explicit TestInstallation(const Options& options);
    // Every language folder of the checkout, for Options::languages.
    static QStringList checkoutLanguages();
    ~TestInstallation();
    TestInstallation(const TestInstallation&) = delete;
    TestInstallation& operator=(const TestInstallation&) = delete;

    // False when something asked for could not be copied; error() says what.
    bool isValid() const { return FError.isEmpty(); }
    const QString& error() const { return FError; }
    QString root() const { return FDir.path(); }
    // root() joined with a relative path written with '/' separators.
    QString path(const QString& relative) const;

    // Resource/SoftConfig.ini of this installation, for the keys the modules declare.
    TSysConfig& config();
    // Assistant/Upgrade/Config/cliConfig.ini, with the installation's suite key.
    TCliConfig cli();

    // cliConfig.ini: the update server of the version check (HTTP) and of TorvaneUp (TCP;
    // 0 keeps the default port).
    bool pointAtUpdateServer(const QString& host, int httpPort, int tcpPort = 0);

private:
    void copyStaged(bool programs);
    void copyFile(const QString& from, const QString& relative);
    void copyLanguage(const QString& language);

    QTemporaryDir FDir;
    QString FError;
    bool FCurrent = false;
    std::unique_ptr<TSysConfig> FConfig;
};
