#pragma once

#include "base/Result.h"

#include <QString>
#include <functional>

// Names of the three databases; settable so that tests can install under unique names.
struct SchemaNames
{
    QString Data = QStringLiteral("smart");
    QString Picture = QStringLiteral("VUDEVOZAZOZ");
    QString Web = QStringLiteral("PelmoraWeb");
};

enum class SchemaKind
{
    Data,
    Picture,
    Web
};

// Creates and upgrades the three databases from the numbered migrations compiled into
// the program, loads the stored procedures and the seed data, and optionally the demo
// data set. Works on an open administrator connection without a default database.
// Every step is idempotent: a second run with nothing new changes nothing and is quick.
class SchemaInstaller
{
public:
    SchemaInstaller(QString adminConnectionName, SchemaNames names);

    // Receives one line per step taken ("smart: migration 1 applied", ...).
    void SetProgress(std::function<void(const QString&)> progress) { FProgress = std::move(progress); }

    // Refuses a server that is not MariaDB 10.6 or later or whose lower_case_table_names is not 1.
    Status CheckServer() const;
    // The product and version check of CheckServer on the text of VERSION().
    static Status CheckServerVersion(const QString& version);
    // Creates or upgrades all three databases; refuses to downgrade a newer database.
    Status Install();
    // Adds the demo data set (idempotent: rows already there are kept).
    Status LoadDemo();
    // Runs the seed scripts again although they ran before (after the tables were emptied).
    Status ReloadSeeds();
    // A digest of every compiled-in script: equal digests mean equal schemas.
    static QString ScriptsDigest();
    // Creates or updates the account the clients use, with data rights on the three
    // databases only.
    Status SetClientAccount(const QString& user, const QString& password, const QString& host);

    Result<int> InstalledVersion(SchemaKind kind) const;
    static int LatestVersion(SchemaKind kind);
    QString DatabaseName(SchemaKind kind) const;

private:
    Status installOne(SchemaKind kind);
    Status applyMigrations(SchemaKind kind);
    Status loadProcedures();
    // Once: a script recorded as run is never run again, whatever its text is now (a
    // reference row a company deleted must not come back). Always: every script runs.
    enum class RunRule
    {
        Once,
        Always
    };
    Status runScripts(SchemaKind kind, const QString& folder, const QString& objectPrefix, RunRule rule);
    Status exec(const QString& sql, bool quoteStatement = true) const;
    Status use(SchemaKind kind) const;
    QString substitute(const QString& script) const;
    void report(const QString& line) const;

    QString FConnection;
    SchemaNames FNames;
    std::function<void(const QString&)> FProgress;
};
