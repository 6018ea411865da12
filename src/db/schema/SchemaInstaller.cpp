/*
 * Creates or upgrades three databases, data, picture and web, over one admin connection. Install
 * checks the server and takes a server-wide named lock. Then, for each database, it creates the
 * database, switches to it and makes two book-keeping tables. It runs the numbered migration
 * scripts not yet recorded in SchemaVersion, loads the data database's procedures whose checksum
 * changed, and runs the seed scripts not yet recorded in SchemaObject. Scripts come from Qt
 * resources under :/db/, have their ${DATA_DB}, ${PICTURE_DB} and ${WEB_DB} placeholders replaced
 * by the configured names, and are split into statements by SqlScript::split.
 */
#include "db/schema/SchemaInstaller.h"

#include "db/DbErrorMessage.h"
#include "db/SqlExecutor.h"
#include "db/SqlIdentifiers.h"
#include "db/schema/SqlScript.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>

namespace {
// The subfolder shared by the migrations, seeds and demo trees; an unknown kind gives an empty
// name.
QString folderOf(SchemaKind kind)
{
    switch (kind) {
    case SchemaKind::Data:
        return QStringLiteral("data");
    case SchemaKind::Picture:
        return QStringLiteral("picture");
    case SchemaKind::Web:
        return QStringLiteral("web");
    }
    return QString();
}

// The scripts of a resource folder, sorted by name (the names start with their number).
QStringList scriptsIn(const QString& folder)
{
    // Sorting is by text, so the numbers must have equal width to run in order: 0002 sorts before
    // 0010, whereas 2 would sort after 10.
    QDir dir(QStringLiteral(":/db/") + folder);
    QStringList names = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    for (QString& n : names)
        n = dir.filePath(n);
    return names;
}

QString readScript(const QString& path)
{
    QFile f(path);
    // An unreadable file yields empty text rather than an error.
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

int numberOf(const QString& path)
{
    // A file name without leading digits gives 0, which applyMigrations skips like an installed
    // version.
    static const QRegularExpression leading(QStringLiteral("^(\\d+)"));
    return leading.match(QFileInfo(path).fileName()).captured(1).toInt();
}

QString checksum(const QString& text)
{
    // Hex SHA-256 of the UTF-8 text, 64 characters, the width of the cChecksum columns.
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
}

// The two book-keeping tables as one text, split into statements before it runs; IF NOT EXISTS
// lets every install run it again.
const QString bookkeeping = QStringLiteral(
    "CREATE TABLE IF NOT EXISTS SchemaVersion (iVersion INT NOT NULL PRIMARY KEY, cName VARCHAR(200), "
    "cChecksum CHAR(64), tApplied DATETIME) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;"
    "CREATE TABLE IF NOT EXISTS SchemaObject (cName VARCHAR(200) NOT NULL PRIMARY KEY, cChecksum CHAR(64), "
    "tApplied DATETIME) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4");
} // namespace

SchemaInstaller::SchemaInstaller(QString adminConnectionName, SchemaNames names)
    : FConnection(std::move(adminConnectionName)), FNames(std::move(names))
{
}

void SchemaInstaller::report(const QString& line) const
{
    if (FProgress)
        FProgress(line);
}

QString SchemaInstaller::DatabaseName(SchemaKind kind) const
{
    switch (kind) {
    case SchemaKind::Data:
        return FNames.Data;
    case SchemaKind::Picture:
        return FNames.Picture;
    case SchemaKind::Web:
        return FNames.Web;
    }
    return QString();
}

int SchemaInstaller::LatestVersion(SchemaKind kind)
{
    const QStringList scripts = scriptsIn(QStringLiteral("migrations/") + folderOf(kind));
    return scripts.isEmpty() ? 0 : numberOf(scripts.last());
}

// Replaces the three placeholders with the configured names, e.g. ${DATA_DB} becomes whatever
// FNames.Data holds, so the same scripts serve renamed databases.
QString SchemaInstaller::substitute(const QString& script) const
{
    QString s = script;
    s.replace(QLatin1String("${DATA_DB}"), FNames.Data);
    s.replace(QLatin1String("${PICTURE_DB}"), FNames.Picture);
    s.replace(QLatin1String("${WEB_DB}"), FNames.Web);
    return s;
}

// Errors carry the server's code; with quoteStatement, the message adds the statement's first 120
// characters with whitespace collapsed.
Status SchemaInstaller::exec(const QString& sql, bool quoteStatement) const
{
    // Scripts and DDL carry no outside values; they run as plain text.
    QSqlQuery q(QSqlDatabase::database(FConnection, false));
    if (!q.exec(sql)) {
        const QString message = DbErrorMessage::text(q.lastError());
        if (!quoteStatement)
            return Status::failure(DbErrorMessage::code(q.lastError()), message);
        return Status::failure(DbErrorMessage::code(q.lastError()),
                               QStringLiteral("%1\n  in: %2").arg(message, sql.simplified().left(120)));
    }
    return {};
}

Status SchemaInstaller::use(SchemaKind kind) const
{
    // Switches the connection's current database, which later unqualified script statements use;
    // the name goes into backquotes as it is, which CheckServer's identifier check allows.
    return exec(QStringLiteral("USE `%1`").arg(DatabaseName(kind)));
}

// Accepts a version text that names MariaDB and starts with a major.minor of at least 10.6. e.g.
// "11.4.2-MariaDB" passes through major > 10, while "10.5.22-MariaDB" and "8.0.36" fail. An empty
// text is reported as of an unknown kind.
Status SchemaInstaller::CheckServerVersion(const QString& version)
{
    // "10.11.6-MariaDB-0+deb12u1": MariaDB from 10.6 on; MySQL and older servers lack what
    // the procedures use (recursive common table expressions, SIGNAL texts, Galera support).
    static const QRegularExpression pattern(QStringLiteral("^(\\d+)\\.(\\d+)"));
    const QRegularExpressionMatch m = pattern.match(version);
    const bool mariaDb = version.contains(QLatin1String("MariaDB"), Qt::CaseInsensitive);
    const int major = m.captured(1).toInt();
    const int minor = m.captured(2).toInt();
    if (mariaDb && m.hasMatch() && (major > 10 || (major == 10 && minor >= 6)))
        return {};
    return Status::failure(TDbError::Refused,
                           QStringLiteral("The database server is %1; Pelmora needs MariaDB 10.6 or later "
                                          "(or a Galera cluster of such servers).")
                               .arg(version.isEmpty() ? QStringLiteral("of an unknown kind") : version));
}

Status SchemaInstaller::CheckServer() const
{
    QSqlQuery q(QSqlDatabase::database(FConnection, false));
    if (!q.exec(QStringLiteral("SELECT @@lower_case_table_names, VERSION()")) || !q.next())
        return Status::failure(DbErrorMessage::code(q.lastError()), DbErrorMessage::text(q.lastError()));
    // The version is checked before the letter-case setting, so an unsupported server is reported
    // as such.
    if (Status supported = CheckServerVersion(q.value(1).toString()); !supported)
        return supported;
    // information_schema lookups elsewhere, such as InstalledVersion and TableColumns, compare
    // lower-cased names, which match only under setting 1.
    if (q.value(0).toInt() != 1)
        return Status::failure(
            TDbError::Refused,
            QStringLiteral("The server runs with lower_case_table_names=%1; the programs name tables "
                           "in any letter case and need 1. Set lower_case_table_names=1 before the "
                           "server's data directory is created.")
                .arg(q.value(0).toInt()));
    // Each database name must pass the plain-identifier test because it is pasted into statements
    // that cannot bind it.
    for (SchemaKind kind : {SchemaKind::Data, SchemaKind::Picture, SchemaKind::Web}) {
        if (!SqlIdentifiers::isPlainIdentifier(DatabaseName(kind)))
            return Status::failure(TDbError::BadIdentifier,
                                   QStringLiteral("Not a usable database name: %1").arg(DatabaseName(kind)));
    }
    return {};
}

Status SchemaInstaller::Install()
{
    if (Status s = CheckServer(); !s)
        return s;
    // Two setups of the same databases at once (two start scripts) take turns.
    SqlExecutor sql(FConnection);
    // The lock is named after the data database in lower case, so setups of other database sets do
    // not wait on it.
    const QString lockName = QStringLiteral("pelmora-dbsetup ") + FNames.Data.toLower();
    // GET_LOCK waits up to 300 seconds and gives 1 when taken; 0 on timeout and NULL on error both
    // read as not 1 here.
    Result<QVariant> locked = sql.scalar(QStringLiteral("SELECT GET_LOCK(?, 300)"), {lockName});
    if (!locked)
        return Status::from(locked);
    if (locked.value().toInt() != 1)
        return Status::failure(
            TDbError::Refused,
            QStringLiteral("Another setup of %1 has been running for five minutes; try again later.").arg(FNames.Data));
    Status result;
    // Picture first: the procedures of the main database refer to it.
    for (SchemaKind kind : {SchemaKind::Picture, SchemaKind::Web, SchemaKind::Data}) {
        // The first failing database stops the loop; its status is kept so that the lock is still
        // released.
        result = installOne(kind);
        if (!result)
            break;
    }
    // The lock ends with the connection if it cannot be released; the outcome is the install's.
    static_cast<void>(sql.scalar(QStringLiteral("SELECT RELEASE_LOCK(?)"), {lockName}));
    return result;
}

Result<int> SchemaInstaller::InstalledVersion(SchemaKind kind) const
{
    // A database without the SchemaVersion table counts as version 0; the table name and schema
    // are compared in lower case, as information_schema holds them.
    SqlExecutor sql(FConnection);
    Result<QVariant> exists = sql.scalar(
        QStringLiteral(
            "SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = ? AND TABLE_NAME = 'schemaversion'"),
        {DatabaseName(kind).toLower()});
    if (!exists)
        return Result<int>::failure(exists.code(), exists.message());
    if (exists.value().toInt() == 0)
        return 0;
    // IFNULL turns an empty table into 0 as well.
    Result<QVariant> v =
        sql.scalar(QStringLiteral("SELECT IFNULL(MAX(iVersion), 0) FROM `%1`.SchemaVersion").arg(DatabaseName(kind)));
    if (!v)
        return Result<int>::failure(v.code(), v.message());
    return v.value().toInt();
}

// Order matters: USE needs the database, and the book-keeping tables must exist before migrations,
// procedures and seeds record themselves in them. Only the data database gets procedures.
Status SchemaInstaller::installOne(SchemaKind kind)
{
    const QString db = DatabaseName(kind);
    if (Status s =
            exec(QStringLiteral("CREATE DATABASE IF NOT EXISTS `%1` CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci")
                     .arg(db));
        !s)
        return s;
    if (Status s = use(kind); !s)
        return s;
    for (const QString& statement : SqlScript::split(bookkeeping)) {
        if (Status s = exec(statement); !s)
            return s;
    }
    if (Status s = applyMigrations(kind); !s)
        return s;
    if (kind == SchemaKind::Data) {
        if (Status s = loadProcedures(); !s)
            return s;
    }
    return runScripts(kind, QStringLiteral("seeds/") + folderOf(kind), QStringLiteral("seed:"), RunRule::Once);
}

Status SchemaInstaller::applyMigrations(SchemaKind kind)
{
    const QString db = DatabaseName(kind);
    Result<int> installed = InstalledVersion(kind);
    if (!installed)
        return Status::from(installed);
    const int latest = LatestVersion(kind);
    // A database newer than the bundled scripts is refused before any statement runs; e.g.
    // installed 7 with latest 5.
    if (installed.value() > latest)
        return Status::failure(TDbError::Refused,
                               QStringLiteral("Database %1 is at version %2, newer than this setup program knows (%3); "
                                              "use the setup program of the newer release. Nothing was changed.")
                                   .arg(db)
                                   .arg(installed.value())
                                   .arg(latest));
    SqlExecutor sql(FConnection);
    for (const QString& path : scriptsIn(QStringLiteral("migrations/") + folderOf(kind))) {
        const int number = numberOf(path);
        // e.g. installed 3 with scripts 1 to 5: only 4 and 5 run, each recorded as soon as its
        // statements succeed, so a failure in 5 leaves 4 recorded.
        if (number <= installed.value())
            continue;
        const QString script = substitute(readScript(path));
        // Table definitions commit on their own on this server; a failure names the
        // statement and leaves the version unrecorded so that the cause can be mended.
        for (const QString& statement : SqlScript::split(script)) {
            if (Status s = exec(statement); !s)
                return Status::failure(
                    s.code(),
                    QStringLiteral("%1: migration %2 failed: %3").arg(db, QFileInfo(path).fileName(), s.message()));
        }
        // The checksum is taken of the text after substitution.
        Result<int> recorded = sql.exec(
            QStringLiteral(
                "INSERT INTO `%1`.SchemaVersion (iVersion, cName, cChecksum, tApplied) VALUES (?, ?, ?, NOW())")
                .arg(db),
            {number, QFileInfo(path).fileName(), checksum(script)});
        if (!recorded)
            return Status::from(recorded);
        report(QStringLiteral("%1: migration %2 applied").arg(db, QFileInfo(path).fileName()));
    }
    return {};
}

Status SchemaInstaller::loadProcedures()
{
    // A procedure is rebuilt when its stored checksum differs or the server no longer lists it. It
    // is dropped first, then created from its script, then recorded with REPLACE, so the row is
    // written whether or not it existed.
    const QString db = FNames.Data;
    SqlExecutor sql(FConnection);
    Result<QList<QSqlRecord>> present = sql.select(
        QStringLiteral("SELECT LOWER(ROUTINE_NAME) FROM information_schema.ROUTINES WHERE ROUTINE_SCHEMA = ?"),
        {db.toLower()});
    if (!present)
        return Status::from(present);
    QStringList existing;
    for (const QSqlRecord& r : present.value())
        existing << r.value(0).toString();

    static const QRegularExpression nameOf(QStringLiteral("CREATE\\s+PROCEDURE\\s+(\\w+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    for (const QString& path : scriptsIn(QStringLiteral("procedures"))) {
        const QString script = substitute(readScript(path));
        // Only the first CREATE PROCEDURE name in a file is read; a file without one stops the
        // load with Refused.
        const QString name = nameOf.match(script).captured(1);
        if (name.isEmpty())
            return Status::failure(TDbError::Refused,
                                   QStringLiteral("%1 holds no CREATE PROCEDURE").arg(QFileInfo(path).fileName()));
        const QString object = QStringLiteral("procedure:") + name;
        const QString sum = checksum(script);
        Result<QVariant> stored =
            sql.scalar(QStringLiteral("SELECT cChecksum FROM `%1`.SchemaObject WHERE cName = ?").arg(db), {object});
        if (!stored)
            return Status::from(stored);
        // The checksum and the server's routine list, compared in lower case, must both match to
        // skip; a procedure dropped by hand is thus created again.
        if (stored.value().toString() == sum && existing.contains(name.toLower()))
            continue;
        if (Status s = exec(QStringLiteral("DROP PROCEDURE IF EXISTS `%1`.`%2`").arg(db, name)); !s)
            return s;
        for (const QString& statement : SqlScript::split(script)) {
            if (Status s = exec(statement); !s)
                return s;
        }
        Result<int> recorded = sql.exec(QStringLiteral("REPLACE INTO `%1`.SchemaObject (cName, cChecksum, tApplied) "
                                                       "VALUES (?, ?, NOW())")
                                            .arg(db),
                                        {object, sum});
        if (!recorded)
            return Status::from(recorded);
        report(QStringLiteral("%1: procedure %2 loaded").arg(db, name));
    }
    return {};
}

// Runs each script of a folder in name order inside its own transaction, recording it in
// SchemaObject under objectPrefix plus file name before COMMIT, so the rows and the record land
// together. RunRule::Once skips a script whose name is recorded, whatever its checksum now; Always
// runs every script again.
Status SchemaInstaller::runScripts(SchemaKind kind, const QString& folder, const QString& objectPrefix,
                                   RunRule rule)
{
    const QString db = DatabaseName(kind);
    if (Status s = use(kind); !s)
        return s;
    SqlExecutor sql(FConnection);
    for (const QString& path : scriptsIn(folder)) {
        const QString script = substitute(readScript(path));
        const QString object = objectPrefix + QFileInfo(path).fileName();
        const QString sum = checksum(script);
        if (rule == RunRule::Once) {
            Result<QVariant> stored =
                sql.scalar(QStringLiteral("SELECT COUNT(*) FROM `%1`.SchemaObject WHERE cName = ?").arg(db), {object});
            if (!stored)
                return Status::from(stored);
            if (stored.value().toInt() > 0)
                continue;
        }
        // Seeds and demo rows are written all or nothing.
        if (Status s = exec(QStringLiteral("START TRANSACTION")); !s)
            return s;
        for (const QString& statement : SqlScript::split(script)) {
            if (Status s = exec(statement); !s) {
                // The rollback's own result is ignored; the failing statement's error is what gets
                // reported.
                exec(QStringLiteral("ROLLBACK"));
                return Status::failure(
                    s.code(), QStringLiteral("%1: %2 failed: %3").arg(db, QFileInfo(path).fileName(), s.message()));
            }
        }
        Result<int> recorded = sql.exec(QStringLiteral("REPLACE INTO `%1`.SchemaObject (cName, cChecksum, tApplied) "
                                                       "VALUES (?, ?, NOW())")
                                            .arg(db),
                                        {object, sum});
        if (!recorded) {
            exec(QStringLiteral("ROLLBACK"));
            return Status::from(recorded);
        }
        if (Status s = exec(QStringLiteral("COMMIT")); !s)
            return s;
        report(QStringLiteral("%1: %2 loaded").arg(db, QFileInfo(path).fileName()));
    }
    return {};
}

// Runs every seed script again, recorded or not, in the order Install uses.
Status SchemaInstaller::ReloadSeeds()
{
    for (SchemaKind kind : {SchemaKind::Picture, SchemaKind::Web, SchemaKind::Data}) {
        if (Status s = runScripts(kind, QStringLiteral("seeds/") + folderOf(kind), QStringLiteral("seed:"), RunRule::Always); !s)
            return s;
    }
    return {};
}

// Hashes each script's resource path and text in a fixed folder order, so editing, adding,
// removing or renaming any bundled script changes the digest; it uses no connection.
QString SchemaInstaller::ScriptsDigest()
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString& folder :
         {QStringLiteral("migrations/data"), QStringLiteral("migrations/picture"), QStringLiteral("migrations/web"),
          QStringLiteral("procedures"), QStringLiteral("seeds/data"), QStringLiteral("seeds/picture"),
          QStringLiteral("seeds/web")}) {
        for (const QString& path : scriptsIn(folder)) {
            hash.addData(path.toUtf8());
            hash.addData(readScript(path).toUtf8());
        }
    }
    return QString::fromLatin1(hash.result().toHex());
}

// Only the picture and data databases get demo scripts; they run again each time, recorded under
// the demo: prefix.
Status SchemaInstaller::LoadDemo()
{
    for (SchemaKind kind : {SchemaKind::Picture, SchemaKind::Data}) {
        if (Status s = runScripts(kind, QStringLiteral("demo/") + folderOf(kind), QStringLiteral("demo:"), RunRule::Always); !s)
            return s;
    }
    return {};
}

Status SchemaInstaller::SetClientAccount(const QString& user, const QString& password, const QString& host)
{
    // Both patterns leave out quotes and backslashes, since user and host go into the statement
    // text unbound.
    static const QRegularExpression plainUser(QStringLiteral("^[A-Za-z0-9_.-]{1,80}$"));
    static const QRegularExpression plainHost(QStringLiteral("^[A-Za-z0-9_.%:-]{1,60}$"));
    if (!plainUser.match(user).hasMatch())
        return Status::failure(
            TDbError::BadIdentifier,
            QStringLiteral("The client account name may hold letters, digits, '.', '_' and '-' only."));
    if (!plainHost.match(host).hasMatch())
        return Status::failure(TDbError::BadIdentifier,
                               QStringLiteral("Not a usable host pattern: %1").arg(host));
    if (password.isEmpty())
        return Status::failure(TDbError::Refused, QStringLiteral("The client account needs a password."));
    // Account statements take no bound values; the password goes through the driver's
    // own string escaping.
    QSqlDatabase db = QSqlDatabase::database(FConnection, false);
    QSqlField field(QStringLiteral("pw"), QMetaType(QMetaType::QString));
    field.setValue(password);
    // formatValue yields the password as a quoted, escaped SQL string literal.
    const QString quotedPassword = db.driver()->formatValue(field);
    const QString account = QStringLiteral("'%1'@'%2'").arg(user, host);
    // These statements hold the password: a failure must not quote them.
    if (Status s =
            exec(QStringLiteral("CREATE USER IF NOT EXISTS %1 IDENTIFIED BY %2").arg(account, quotedPassword), false);
        !s)
        return s;
    // CREATE USER IF NOT EXISTS leaves an existing account's password alone; ALTER USER then sets
    // it, so a rerun changes the password.
    if (Status s = exec(QStringLiteral("ALTER USER %1 IDENTIFIED BY %2").arg(account, quotedPassword), false); !s)
        return s;
    // Grants data rights only, with no table definitions, on each of the three databases.
    for (SchemaKind kind : {SchemaKind::Data, SchemaKind::Picture, SchemaKind::Web}) {
        if (Status s = exec(QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE, EXECUTE, CREATE TEMPORARY TABLES, "
                                           "LOCK TABLES ON `%1`.* TO %2")
                                .arg(DatabaseName(kind), account));
            !s)
            return s;
    }
    report(QStringLiteral("client account %1 has data rights on %2, %3 and %4")
               .arg(account, FNames.Data, FNames.Picture, FNames.Web));
    return {};
}
