#pragma once

#include "db/schema/SchemaInstaller.h"
#include "support/TestDatabase.h"

#include <QString>

class TDMSystem;

// The three databases (main, picture, portal) installed from the migrations, procedures
// and seeds on the private server. Create one per test suite (SetUpTestSuite), not per
// test case (pelmora_testsupport_db).
//
// By default a schema comes from a pool of installed schemas kept on the server per
// digest of the scripts: a process locks a free slot (the lock ends with the process,
// also when it crashes), empties its tables and reloads the seeds, which is far quicker
// than creating some sixty tables. Tests that change the schema itself ask for a Fresh
// one, which is uniquely named and dropped afterwards.
class TestSchema
{
public:
    enum Kind
    {
        Pooled,
        Fresh
    };
    explicit TestSchema(const QString& tag, Kind kind = Pooled);
    ~TestSchema();
    TestSchema(const TestSchema&) = delete;
    TestSchema& operator=(const TestSchema&) = delete;

    bool isValid() const { return FError.isEmpty(); }
    const QString& error() const { return FError; }
    const SchemaNames& names() const { return FNames; }

    // The administrator connection (no default database; statements name their database
    // or run after "USE").
    QString adminConnectionName();
    // An administrator connection whose default database is the main database.
    QSqlDatabase dataConnection();
    TestDatabase& server() { return FServer; }

    // Points a data module's session at this schema on the private server.
    void applyTo(TDMSystem& dm) const;

private:
    void createFresh();
    void takeFromPool();
    bool lockSlot(const QString& lockName);
    Status resetSlot();
    void dropStalePools(const QString& digest);

    TestDatabase FServer;
    SchemaNames FNames;
    QString FError;
    QString FLockConnection;
};
