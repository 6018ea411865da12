/*
 * Turns the pelmora-report command line into a TReportCommand and loads a report from it. parse
 * checks the arguments in one pass and returns failure code 2 for any usage error; loadInto then
 * registers CSV datasets first, opens one database connection only when any --sql dataset is
 * given, registers the query datasets on it, and loads the template last. Each failing step
 * returns its own code: 2 for a malformed assignment, 3 for a CSV file, 4 for the connection and 5
 * for a query.
 */
#include "TReportCommand.h"

#include "db/SqlExecutor.h"
#include "reports/engine/TCsvDataset.h"
#include "reports/engine/TMemoryDataset.h"
#include "reports/engine/TReport.h"
#include "reports/engine/TSqlDataset.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>

namespace {

// Splits "NAME=VALUE"; false when either side is empty.
bool splitAssignment(const QString& text, QString& name, QString& value)
{
    // eq <= 0 rejects both a missing '=' (-1) and a leading one, and the second test an empty
    // value; e.g. "orders=a.csv" gives eq 6, name "orders" and value "a.csv".
    const qsizetype eq = text.indexOf(u'=');
    if (eq <= 0 || eq == text.size() - 1)
        return false;
    name = text.left(eq).trimmed();
    // Only the name is trimmed; the value is kept as written, spaces included.
    value = text.mid(eq + 1);
    return !name.isEmpty();
}

// The password never travels on the command line, where every user could read
// it: it comes from a file or from the environment.
Result<QString> readPassword(const QString& passwordFile)
{
    if (passwordFile.isEmpty())
        return qEnvironmentVariable("PELMORA_DB_PASSWORD");
    QFile file(passwordFile);
    if (!file.open(QIODevice::ReadOnly))
        return Result<QString>::failure(2, QStringLiteral("cannot read the password file %1").arg(passwordFile));
    // Only the first line of the file counts, trimmed, so a trailing newline or extra lines are
    // ignored.
    return QString::fromUtf8(file.readAll()).section(u'\n', 0, 0).trimmed();
}

} // namespace

QString TReportCommand::usage()
{
    return QStringLiteral(
        "usage: pelmora-report render TEMPLATE [--dataset NAME=FILE.csv]... [--sql NAME=QUERY]...\n"
        "                             --out FILE.pdf|FILE.xlsx|FILE.jpg\n"
        "       pelmora-report preview TEMPLATE [datasets]\n"
        "       pelmora-report design TEMPLATE [datasets]\n"
        "database options for --sql: --host HOST --port PORT --socket PATH --user USER --database NAME\n"
        "                            --password-file FILE (else $PELMORA_DB_PASSWORD)\n");
}

Result<TReportCommand> TReportCommand::parse(const QStringList& arguments)
{
    using R = Result<TReportCommand>;
    TReportCommand command;
    QStringList positional;
    // Index 0 is the program name and is skipped; every option takes exactly one value, which is
    // the next argument even when it begins with "--".
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        if (!arg.startsWith(QStringLiteral("--"))) {
            positional << arg;
            continue;
        }
        if (i + 1 >= arguments.size())
            return R::failure(2, QStringLiteral("%1 needs a value").arg(arg));
        const QString value = arguments[++i];
        // Dataset options accumulate in order, while a repeated single-value option keeps the last
        // value.
        if (arg == u"--dataset")
            command.csvDatasets << value;
        else if (arg == u"--sql")
            command.sqlDatasets << value;
        else if (arg == u"--out")
            command.outPath = value;
        else if (arg == u"--host")
            command.host = value;
        else if (arg == u"--port") {
            bool ok = false;
            command.port = value.toInt(&ok);
            // Ports outside 1 to 65535 and non-numbers are rejected here, before any connection is
            // tried.
            if (!ok || command.port <= 0 || command.port > 65535)
                return R::failure(2, QStringLiteral("--port: \"%1\" is not a port number").arg(value));
        } else if (arg == u"--socket")
            command.socket = value;
        else if (arg == u"--user")
            command.user = value;
        else if (arg == u"--database")
            command.database = value;
        else if (arg == u"--password-file")
            command.passwordFile = value;
        else
            return R::failure(2, QStringLiteral("unknown option %1").arg(arg));
    }
    // Exactly two positional arguments are accepted, the action and the template path.
    if (positional.size() != 2)
        return R::failure(2, QStringLiteral("a command and a template are needed"));
    command.action = positional[0];
    command.templatePath = positional[1];
    if (command.action != u"render" && command.action != u"preview" && command.action != u"design")
        return R::failure(2, QStringLiteral("unknown command %1").arg(command.action));
    if (command.action == u"render" && command.outPath.isEmpty())
        return R::failure(2, QStringLiteral("render needs --out FILE"));
    static const QStringList outputs{QStringLiteral("pdf"), QStringLiteral("xlsx"), QStringLiteral("jpg"),
                                     QStringLiteral("jpeg")};
    // The suffix check is case-insensitive, and .jpeg is accepted as well as the three suffixes
    // named in the message.
    if (command.action == u"render" && !outputs.contains(QFileInfo(command.outPath).suffix().toLower()))
        return R::failure(2, QStringLiteral("--out must name a .pdf, .xlsx or .jpg file"));
    return command;
}

Status TReportCommand::loadInto(TReport& report) const
{
    // A failure returns at once, leaving the datasets registered so far in the report.
    for (const QString& assignment : csvDatasets) {
        QString name, path;
        if (!splitAssignment(assignment, name, path))
            return Status::failure(2, QStringLiteral("--dataset expects NAME=FILE.csv, not \"%1\"").arg(assignment));
        auto dataset = TCsvDataset::load(path);
        if (!dataset)
            return Status::failure(3, QStringLiteral("dataset %1: %2").arg(name, dataset.message()));
        report.datasets().registerDataset(name, dataset.value());
    }
    if (!sqlDatasets.isEmpty()) {
        // The password is read only when a query dataset needs the database.
        const Result<QString> password = readPassword(passwordFile);
        if (!password)
            return Status::from(password);
        // The single named connection is shared by every query dataset below through its
        // connection name.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QStringLiteral("pelmora-report"));
        // The client library takes the socket only for the local host name.
        db.setHostName(socket.isEmpty() ? host : QStringLiteral("localhost"));
        db.setPort(port);
        db.setUserName(user);
        db.setPassword(password.value());
        db.setDatabaseName(database);
        // Connecting gives up after 10 seconds and each read after 300.
        QStringList options{QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=10"),
                            QStringLiteral("MYSQL_OPT_READ_TIMEOUT=300")};
        if (!socket.isEmpty())
            options << QStringLiteral("UNIX_SOCKET=") + socket;
        db.setConnectOptions(options.join(u';'));
        if (!db.open())
            return Status::failure(4, QStringLiteral("cannot connect to the database: %1").arg(db.lastError().text()));
        for (const QString& assignment : sqlDatasets) {
            QString name, sql;
            if (!splitAssignment(assignment, name, sql))
                return Status::failure(2, QStringLiteral("--sql expects NAME=QUERY, not \"%1\"").arg(assignment));
            auto dataset = TSqlDataset::open(SqlExecutor(db.connectionName()), sql);
            if (!dataset)
                return Status::failure(5, QStringLiteral("dataset %1: %2").arg(name, dataset.message()));
            report.datasets().registerDataset(name, dataset.value());
        }
    }
    // Runs only after all datasets are registered, and its status becomes the result.
    return report.loadFromFile(templatePath);
}
