/*
 * Supplies a test suite with its three databases, either from a pool of numbered slots on the
 * server or as new databases of its own. The constructor picks the path: Fresh creates and
 * installs three databases, and Pooled walks the slots, locks the first free one with a
 * server-side named lock, and resets it. If resetting fails, the slot is rebuilt; if every slot is
 * busy, the schema is created fresh instead. The lock lives on a per-process connection named in
 * FLockConnection, and the destructor closes that connection. Failures are never thrown: their
 * message goes to FError, which isValid() reports.
 */
#include "support/TestSchema.h"

#include "db/SqlExecutor.h"
#include "db/TDMSystem.h"
#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {
// At most this many slots per scripts digest are tried before takeFromPool gives up and creates a
// schema of its own.
constexpr int PoolSlots = 24;
// Every pool database name starts with this; dropStalePools matches it with LIKE and strips it to
// read the digest and the slot.
const QString PoolPrefix = QStringLiteral("pt_pool_");
} // namespace

TestSchema::TestSchema(const QString& tag, Kind kind) : FServer(tag)
{
    if (kind == Fresh)
        createFresh();
    else
        takeFromPool();
}

TestSchema::~TestSchema()
{
    // Only a pooled schema that won a lock has this set. Closing the connection ends its server
    // session, which releases the named locks held there, so another process can take the slot.
    if (!FLockConnection.isEmpty()) {
        QSqlDatabase::database(FLockConnection, false).close();
        QSqlDatabase::removeDatabase(FLockConnection);
    }
}

void TestSchema::createFresh()
{
    // Each name comes from the server object's createDatabase with the given suffix. If installing
    // fails, the message is stored and isValid() turns false.
    FNames.Data = FServer.createDatabase(QStringLiteral("smart"));
    FNames.Picture = FServer.createDatabase(QStringLiteral("pic"));
    FNames.Web = FServer.createDatabase(QStringLiteral("web"));
    SchemaInstaller installer(adminConnectionName(), FNames);
    if (Status s = installer.Install(); !s)
        FError = s.message();
}

bool TestSchema::lockSlot(const QString& lockName)
{
    // The lock lives on its own connection so that it is held exactly as long as this
    // object (or the process) lives.
    const QString connection = QStringLiteral("test_schema_lock_%1").arg(QCoreApplication::applicationPid());
    // A second TestSchema in the same process reuses the connection already registered under this
    // name.
    if (!QSqlDatabase::contains(connection)) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), connection);
        TestDatabase::configure(db);
        if (!db.open())
            return false;
    }
    QSqlQuery q(QSqlDatabase::database(connection));
    // A timeout of 0 makes GET_LOCK answer at once: 1 when the lock was free, and anything else
    // when another session holds it. A busy slot is therefore skipped, not waited for.
    q.prepare(QStringLiteral("SELECT GET_LOCK(?, 0)"));
    q.addBindValue(lockName);
    if (!q.exec() || !q.next() || q.value(0).toInt() != 1)
        return false;
    // This is set only on success, so the destructor and dropStalePools see a connection that
    // really holds a lock.
    FLockConnection = connection;
    return true;
}

void TestSchema::takeFromPool()
{
    // With digest D and slot 3, the base is pt_pool_D_3 and the databases are pt_pool_D_3_smart,
    // _pic and _web. Changing the scripts changes D, and so gives a separate set of slots.
    const QString digest = SchemaInstaller::ScriptsDigest().left(12);
    for (int slot = 0; slot < PoolSlots; ++slot) {
        const QString base = PoolPrefix + digest + QLatin1Char('_') + QString::number(slot);
        if (!lockSlot(base))
            continue;
        // The database names are derived from the lock name, so one lock guards exactly these
        // three databases.
        FNames.Data = base + QStringLiteral("_smart");
        FNames.Picture = base + QStringLiteral("_pic");
        FNames.Web = base + QStringLiteral("_web");
        // On a failed reset, the slot's databases are dropped and installed from scratch. A second
        // failure is stored in FError, and the slot stays locked.
        if (Status s = resetSlot(); !s) {
            // A slot left unusable (a test changed its schema) is built again.
            for (const QString& db : {FNames.Data, FNames.Picture, FNames.Web})
                FServer.exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(db));
            SchemaInstaller installer(adminConnectionName(), FNames);
            if (Status again = installer.Install(); !again)
                FError = again.message();
        }
        // Only the process holding slot 0 cleans up stale pools, so at most one process per digest
        // does it at a time.
        if (slot == 0)
            dropStalePools(digest);
        return;
    }
    // Every slot busy: fall back to a schema of our own.
    createFresh();
}

Status TestSchema::resetSlot()
{
    SchemaInstaller installer(adminConnectionName(), FNames);
    // Creates the slot on first use, and repairs dropped procedures otherwise.
    if (Status s = installer.Install(); !s)
        return s;
    SqlExecutor sql(adminConnectionName());
    // Schema names are compared in lower case. The two named tables keep their rows, and every
    // other base table, views excluded, is emptied.
    Result<QList<QSqlRecord>> tables = sql.select(
        QStringLiteral("SELECT TABLE_SCHEMA, TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA IN (?, ?, ?) "
                       "AND TABLE_NAME NOT IN ('schemaversion', 'schemaobject') AND TABLE_TYPE = 'BASE TABLE'"),
        {FNames.Data.toLower(), FNames.Picture.toLower(), FNames.Web.toLower()});
    if (!tables)
        return Status::from(tables);
    // The first DELETE that fails stops the reset and its status is returned.
    for (const QSqlRecord& t : tables.value()) {
        Result<int> emptied =
            sql.exec(QStringLiteral("DELETE FROM `%1`.`%2`").arg(t.value(0).toString(), t.value(1).toString()));
        if (!emptied)
            return Status::from(emptied);
    }
    // Seeds are reloaded after emptying, so every taker of a slot starts with the same rows.
    return installer.ReloadSeeds();
}

void TestSchema::dropStalePools(const QString& digest)
{
    // Pools of older scripts are dropped once nobody holds them.
    SqlExecutor sql(adminConnectionName());
    // The underscores are escaped because "_" in LIKE matches any single character.
    Result<QList<QSqlRecord>> schemas = sql.select(
        QStringLiteral("SELECT SCHEMA_NAME FROM information_schema.SCHEMATA WHERE SCHEMA_NAME LIKE 'pt\\_pool\\_%'"));
    if (!schemas)
        return;
    for (const QSqlRecord& r : schemas.value()) {
        const QString name = r.value(0).toString();
        // The remainder splits as digest, slot, suffix: "D_3_smart" gives {D, 3, smart}. Names
        // with fewer parts, or of the current digest, are skipped.
        const QStringList parts = name.mid(PoolPrefix.size()).split(QLatin1Char('_'));
        if (parts.size() < 3 || parts.at(0) == digest)
            continue;
        // Holding the slot's lock while dropping keeps a process of those scripts from
        // taking the slot in between.
        const QString lockName = PoolPrefix + parts.at(0) + QLatin1Char('_') + parts.at(1);
        // This is the connection that already holds this process's own slot lock, which
        // takeFromPool set before calling here.
        SqlExecutor locks(FLockConnection);
        Result<QVariant> taken = locks.scalar(QStringLiteral("SELECT GET_LOCK(?, 0)"), {lockName});
        if (!taken || taken.value().toInt() != 1)
            continue;
        // Best effort: a pool that cannot be dropped now is tried again by the next run.
        static_cast<void>(sql.exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(name)));
        // The lock is released right away. Each of a stale slot's three databases passes through
        // the loop separately, taking and releasing the lock each time.
        static_cast<void>(locks.scalar(QStringLiteral("SELECT RELEASE_LOCK(?)"), {lockName}));
    }
}

QString TestSchema::adminConnectionName()
{
    return FServer.connection().connectionName();
}

QSqlDatabase TestSchema::dataConnection()
{
    // The same server connection, but with the main database as its default.
    return FServer.connection(FNames.Data);
}

void TestSchema::applyTo(TDMSystem& dm) const
{
    // The data module gets the client user and password, not the administrator's, together with
    // this schema's main and picture names.
    const TestEnvironment::DbServer s = TestEnvironment::dbServer();
    dm.SetSvrIPAddress(s.host);
    dm.SetSvrPort(s.port);
    dm.SetDBUser(s.clientUser);
    dm.SetDBPassword(s.clientPassword);
    dm.SetDBName(FNames.Data);
    dm.SetPictureDBName(FNames.Picture);
}
