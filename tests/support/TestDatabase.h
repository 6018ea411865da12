#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// Uniquely named databases on the private MariaDB server for one test suite.
// Every database it creates is dropped when it goes out of scope, and every
// connection it opened is removed.
class TestDatabase
{
public:
    explicit TestDatabase(const QString& tag);
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    // A new empty database "pt_<tag>_<pid>_<n>_<suffix>"; returns its name.
    QString createDatabase(const QString& suffix = QString());

    // An open connection whose default schema is `database` (none when empty).
    // The same name returns the same connection.
    QSqlDatabase connection(const QString& database = QString());

    // Runs one statement on the admin connection; fails the test on error.
    void exec(const QString& sql);

    // Adds the server's address and the admin account to a fresh connection.
    static void configure(QSqlDatabase& db);
    static bool serverAvailable();

private:
    QString FTag;
    QStringList FDatabases;
    QStringList FConnections;
    int FCounter = 0;
};
