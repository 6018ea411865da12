#pragma once

#include "db/schema/SchemaInstaller.h"
#include "support/TestDatabase.h"

#include <QString>

class TDMSystem;

// The three databases (main, picture, portal) installed from the migrations, procedures
// and seeds under unique names on the private server, dropped again when it goes out of
// scope. Create one per test suite (SetUpTestSuite), not per test case.
// Tests that use it link pelmora_dbschema.
class TestSchema
{
public:
    explicit TestSchema(const QString& tag);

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
    TestDatabase FServer;
    SchemaNames FNames;
    QString FError;
};
