/*
 * Creates uniquely named databases on the test server and tracks them for cleanup. Connections are
 * registered with Qt under names built from the tag and the database, so asking again reuses the
 * same connection. The destructor drops every database it created over the admin connection, then
 * closes and removes every registered connection.
 */
#include "support/TestDatabase.h"
#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

TestDatabase::TestDatabase(const QString& tag) : FTag(tag.toLower())
{
    // Makes the tag fit database and connection names; for example "My Suite" becomes "my_suite".
    FTag.replace(QRegularExpression(QStringLiteral("[^a-z0-9_]")), QStringLiteral("_"));
}

TestDatabase::~TestDatabase()
{
    {
        // Kept in its own scope so the admin handle is released before removeDatabase runs.
        QSqlDatabase admin = connection();
        for (const QString& db : std::as_const(FDatabases))
            QSqlQuery(admin).exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(db));
    }
    for (const QString& name : std::as_const(FConnections)) {
        // Passing false fetches the connection without opening it again.
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
}

void TestDatabase::configure(QSqlDatabase& db)
{
    const TestEnvironment::DbServer s = TestEnvironment::dbServer();
    // Prefers the socket whenever its file exists, as host "localhost" with UNIX_SOCKET; otherwise
    // it uses TCP host and port.
    if (QFileInfo::exists(s.socket)) {
        db.setHostName(QStringLiteral("localhost"));
        db.setConnectOptions(QStringLiteral("UNIX_SOCKET=%1").arg(s.socket));
    } else {
        db.setHostName(s.host);
        db.setPort(s.port);
    }
    db.setUserName(s.user);
    db.setPassword(s.password);
}

bool TestDatabase::serverAvailable()
{
    // A throwaway connection name; the inner scope releases the handle before it is removed.
    const QString name = QStringLiteral("pelmora_probe");
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
        configure(db);
        ok = db.open();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

QString TestDatabase::createDatabase(const QString& suffix)
{
    // For example, tag "abc", pid 4242, random 17 and first call give "pt_abc_4242_17_1", and
    // suffix "Main" adds "_main". The counter keeps names distinct within one object.
    QString name = QStringLiteral("pt_%1_%2_%3_%4")
                       .arg(FTag)
                       .arg(QCoreApplication::applicationPid())
                       .arg(QRandomGenerator::global()->bounded(100000))
                       .arg(++FCounter);
    if (!suffix.isEmpty())
        name += QLatin1Char('_') + suffix.toLower();
    // On failure the test is marked failed, but the name is still recorded and returned.
    exec(QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4").arg(name));
    FDatabases << name;
    return name;
}

QSqlDatabase TestDatabase::connection(const QString& database)
{
    // An empty database maps to "test_<tag>_admin", with no default schema.
    const QString name = QStringLiteral("test_%1_%2").arg(FTag, database.isEmpty() ? QStringLiteral("admin") : database);
    if (QSqlDatabase::contains(name))
        return QSqlDatabase::database(name);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
    configure(db);
    if (!database.isEmpty())
        db.setDatabaseName(database);
    // A connection that fails to open is still registered and returned, and the test is marked
    // failed.
    if (!db.open())
        ADD_FAILURE() << "cannot connect to the test database server: " << db.lastError().text().toStdString();
    FConnections << name;
    return db;
}

void TestDatabase::exec(const QString& sql)
{
    // Runs on the admin connection, so statements must name their database.
    QSqlQuery q(connection());
    if (!q.exec(sql))
        ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
}
