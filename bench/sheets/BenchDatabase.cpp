/*
 * Opens a named MySQL connection through a local socket, installs the benchmark's schemas and
 * makes the data schema current. At the first failure it prints the reason and returns false.
 */
#include "BenchDatabase.h"

#include "db/SqlExecutor.h"
#include "db/TConnectionFactory.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <cstdio>

namespace {
// An unset variable and an empty one both give the fallback.
QString env(const char* name, const QString& fallback)
{
    const QString v = qEnvironmentVariable(name);
    return v.isEmpty() ? fallback : v;
}
} // namespace

bool OpenBenchDatabase(const QString& connection, const SchemaNames& names)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), connection);
    db.setHostName(QStringLiteral("localhost"));
    // The socket path is appended to the standard connect options; without PELMORA_DB_SOCKET, the
    // server socket under the source tree is used.
    db.setConnectOptions(TConnectionFactory::ConnectOptions() + QStringLiteral(";UNIX_SOCKET=") +
                         env("PELMORA_DB_SOCKET", QStringLiteral(PELMORA_SOURCE_DIR "/var/db/mysqld.sock")));
    db.setUserName(env("PELMORA_DB_USER", QStringLiteral("root")));
    db.setPassword(qEnvironmentVariable("PELMORA_DB_PASSWORD"));
    // HighPrecision returns numeric columns as strings, so decimal values are not rounded through
    // floating point.
    db.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!db.open()) {
        std::fprintf(stderr, "cannot connect: %s\n", qPrintable(db.lastError().text()));
        return false;
    }
    SchemaInstaller installer(connection, names);
    if (const Status s = installer.Install(); !s) {
        std::fprintf(stderr, "install: %s\n", qPrintable(s.message()));
        return false;
    }
    // After this statement, unqualified table names on this connection resolve in the data schema.
    return SqlExecutor(connection).exec(QStringLiteral("USE `%1`").arg(names.Data)).ok();
}
