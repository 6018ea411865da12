// pelmora-dbsetup: creates or upgrades the main, picture and portal databases, loads the
// stored procedures and seed data, optionally the demo data, and sets up the account the
// clients use.

#include "db/DbErrorMessage.h"
#include "db/schema/SchemaInstaller.h"
#include "lang/TLanguage.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <cstdio>

namespace {
// Flushed after every line so progress shows up straight away when the output goes to a pipe or
// log.
void say(const QString& line)
{
    std::fprintf(stdout, "pelmora-dbsetup: %s\n", qPrintable(line));
    std::fflush(stdout);
}

// Errors go to standard error. Returns 1 so the caller can keep it as the exit code.
int fail(const QString& line)
{
    std::fprintf(stderr, "pelmora-dbsetup: %s\n", qPrintable(line));
    return 1;
}

// Turns a failed connection into advice. An unreachable or dropped server reports the server's
// text, or the driver's when that is empty. A refused account points at the credentials. Anything
// else falls back to the generic error text.
QString connectFailure(const QSqlError& error, const QString& where, const QString& user)
{
    switch (DbErrorMessage::code(error)) {
    case DbErrorMessage::CannotConnectSocket:
    case DbErrorMessage::CannotConnectHost:
    case DbErrorMessage::ServerGone:
    case DbErrorMessage::ConnectionLost:
        return QStringLiteral("cannot reach the database server at %1 (%2); is it running? (./pelmora db start)")
            .arg(where, error.databaseText().isEmpty() ? error.driverText() : error.databaseText());
    case DbErrorMessage::AccessDenied:
    case DbErrorMessage::AccessDeniedNoPassword:
        return QStringLiteral("the server at %1 refused the account '%2': check --user and --password")
            .arg(where, user);
    default:
        return QStringLiteral("cannot connect to %1: %2").arg(where, DbErrorMessage::text(error));
    }
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("pelmora-dbsetup"));
    // An administrator's tool speaks English where the installation has it.
    const QString english = QCoreApplication::applicationDirPath() + QStringLiteral("/Language/EN_US/");
    // The language path changes only when the EN_US folder sits beside the executable; otherwise
    // the default language stays.
    if (QFileInfo(english).isDir())
        TLanguage::instance().setFilePath(english);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Creates or upgrades the Pelmora databases."));
    parser.addHelpOption();
    const QCommandLineOption host(QStringLiteral("host"), QStringLiteral("Server address."), QStringLiteral("host"),
                                  QStringLiteral("127.0.0.1"));
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Server port."), QStringLiteral("port"),
                                  QStringLiteral("3306"));
    const QCommandLineOption socket(QStringLiteral("socket"),
                                    QStringLiteral("Local socket (instead of host and port)."), QStringLiteral("path"));
    const QCommandLineOption user(QStringLiteral("user"), QStringLiteral("Administrator account."),
                                  QStringLiteral("name"), QStringLiteral("root"));
    const QCommandLineOption password(
        QStringLiteral("password"),
        QStringLiteral("Administrator password (or set PELMORA_DB_PASSWORD, which keeps it off the command line)."),
        QStringLiteral("password"));
    const QCommandLineOption dataDb(QStringLiteral("data-db"), QStringLiteral("Main database name."),
                                    QStringLiteral("name"), QStringLiteral("smart"));
    const QCommandLineOption pictureDb(QStringLiteral("picture-db"), QStringLiteral("Picture database name."),
                                       QStringLiteral("name"), QStringLiteral("VUDEVOZAZOZ"));
    const QCommandLineOption webDb(QStringLiteral("web-db"), QStringLiteral("Web portal database name."),
                                   QStringLiteral("name"), QStringLiteral("PelmoraWeb"));
    const QCommandLineOption demo(QStringLiteral("demo"), QStringLiteral("Also load the demo data set."));
    const QCommandLineOption clientUser(QStringLiteral("client-user"),
                                        QStringLiteral("Create or update the account the clients use."),
                                        QStringLiteral("name"));
    const QCommandLineOption clientPassword(
        QStringLiteral("client-password"),
        QStringLiteral("Password of the client account (or set PELMORA_CLIENT_PASSWORD)."), QStringLiteral("password"));
    const QCommandLineOption clientHost(QStringLiteral("client-host"),
                                        QStringLiteral("Hosts the client account may connect from (default %)."),
                                        QStringLiteral("pattern"), QStringLiteral("%"));
    parser.addOptions(
        {host, port, socket, user, password, dataDb, pictureDb, webDb, demo, clientUser, clientPassword, clientHost});
    // process() handles --help, and exits on unknown options, before any connection is attempted.
    parser.process(app);

    QElapsedTimer timer;
    timer.start();
    // This one name is used both to add the connection and to remove it at the end.
    const QString connectionName = QStringLiteral("dbsetup");
    int rc = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), connectionName);
        QString where;
        // Ten seconds to connect and 600 seconds per read, so long installation steps are not cut
        // off.
        QString options = QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=10;MYSQL_OPT_READ_TIMEOUT=600");
        // With --socket, the host is localhost and the socket path goes into the options;
        // otherwise host and port are used. `where` names the target in error messages either way.
        if (parser.isSet(socket)) {
            db.setHostName(QStringLiteral("localhost"));
            options += QStringLiteral(";UNIX_SOCKET=") + parser.value(socket);
            where = parser.value(socket);
        } else {
            db.setHostName(parser.value(host));
            db.setPort(parser.value(port).toInt());
            where = parser.value(host) + QLatin1Char(':') + parser.value(port);
        }
        db.setConnectOptions(options);
        db.setUserName(parser.value(user));
        // The option takes precedence over the environment variable; with neither, the password is
        // empty.
        db.setPassword(parser.isSet(password) ? parser.value(password) : qEnvironmentVariable("PELMORA_DB_PASSWORD"));
        if (!db.open()) {
            rc = fail(connectFailure(db.lastError(), where, parser.value(user)));
        } else {
            SchemaNames names;
            names.Data = parser.value(dataDb);
            names.Picture = parser.value(pictureDb);
            names.Web = parser.value(webDb);
            SchemaInstaller installer(connectionName, names);
            installer.SetProgress(say);
            Status s = installer.Install();
            // Each later step runs only if every step before it succeeded, so s ends up holding
            // the first failure.
            if (s && parser.isSet(demo))
                s = installer.LoadDemo();
            if (s && parser.isSet(clientUser)) {
                // The client password comes from the option, otherwise from
                // PELMORA_CLIENT_PASSWORD. The host pattern defaults to %.
                const QString pw = parser.isSet(clientPassword) ? parser.value(clientPassword)
                                                                : qEnvironmentVariable("PELMORA_CLIENT_PASSWORD");
                s = installer.SetClientAccount(parser.value(clientUser), pw, parser.value(clientHost));
            }
            if (!s)
                rc = fail(s.message());
            else
                say(QStringLiteral("databases %1, %2 and %3 are up to date (%4 ms)")
                        .arg(names.Data, names.Picture, names.Web)
                        .arg(timer.elapsed()));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
    return rc;
}
