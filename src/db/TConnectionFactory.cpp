/*
 * Opens and tracks the QMYSQL connections of one factory. The two main connections are named from
 * a per-factory prefix and held in FData and FPicture; per-thread connections are named from the
 * prefix, the kind and the thread id. Every open goes through open(), which copies the parameters
 * under the mutex, drops any connection of that name and adds a fresh one. Worker-thread names are
 * recorded in thread-local ThreadConnections, whose destructor removes them when the thread ends.
 */
#include "db/TConnectionFactory.h"

#include "db/DbErrorMessage.h"
#include "db/TSession.h"

#include <QAtomicInt>
#include <QSqlDatabase>
#include <QSqlError>
#include <QStringList>
#include <QThread>
#include <QThreadStorage>

namespace {
QString uniquePrefix()
{
    // Several data modules may live in one process (tests); each gets its own names.
    static QAtomicInt counter;
    // fetchAndAddRelaxed returns the value from before the increment, so the first factory's
    // prefix ends in _0 and the next in _1.
    return QStringLiteral("Pelmora_%1").arg(counter.fetchAndAddRelaxed(1));
}

QLatin1String kindName(TDbKind kind)
{
    return kind == TDbKind::Data ? QLatin1String("Data") : QLatin1String("Picture");
}

void removeConnection(const QString& name)
{
    if (!QSqlDatabase::contains(name))
        return;
    // Passing false to database() fetches the handle without opening it, so closing never starts a
    // connection attempt.
    QSqlDatabase::database(name, false).close();
    QSqlDatabase::removeDatabase(name);
}

// The connections a worker thread opened. Qt destroys a thread's storage in that thread
// when it ends (before QThread::wait() returns, and for threads Qt did not start when
// they exit), which is where a connection must be closed and removed.
class ThreadConnections
{
public:
    ~ThreadConnections()
    {
        for (const QString& name : std::as_const(FNames))
            removeConnection(name);
    }
    void add(const QString& name)
    {
        // The same name comes back when a closed connection is reopened, so it is stored only
        // once.
        if (!FNames.contains(name))
            FNames << name;
    }

private:
    QStringList FNames;
};

QThreadStorage<ThreadConnections*>& threadConnections()
{
    static QThreadStorage<ThreadConnections*> storage;
    return storage;
}
} // namespace

TConnectionParams TConnectionParams::of(const TSession& session)
{
    TConnectionParams p;
    p.Host = session.SvrIPAddress;
    p.Port = session.SvrPort;
    p.User = session.DBUser;
    p.Password = session.DBPassword;
    p.DataDB = session.DBName;
    p.PictureDB = session.PictureDBName;
    return p;
}

TConnectionFactory::TConnectionFactory(TConnectionParams params)
    : FPrefix(uniquePrefix()), FOwner(QThread::currentThread()), FData(FPrefix + QStringLiteral("_Data")),
      FPicture(FPrefix + QStringLiteral("_Picture")), FParams(std::move(params))
{
}

TConnectionFactory::~TConnectionFactory()
{
    removeConnection(FData.connectionName());
    removeConnection(FPicture.connectionName());
}

void TConnectionFactory::SetParams(TConnectionParams params)
{
    QMutexLocker lock(&FMutex);
    FParams = std::move(params);
}

TConnectionParams TConnectionFactory::Params() const
{
    QMutexLocker lock(&FMutex);
    return FParams;
}

QString TConnectionFactory::ConnectOptions()
{
    // %2 appears twice, so both read and write get ReadTimeoutSeconds: READ_TIMEOUT=600 and
    // WRITE_TIMEOUT=600, alongside CONNECT_TIMEOUT=10.
    return QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=%1;MYSQL_OPT_READ_TIMEOUT=%2;MYSQL_OPT_WRITE_TIMEOUT=%2;"
                          "CLIENT_FOUND_ROWS=1")
        .arg(ConnectTimeoutSeconds)
        .arg(ReadTimeoutSeconds);
}

Status TConnectionFactory::open(const QString& connectionName, TDbKind kind) const
{
    // The parameters are copied once under the mutex, so a concurrent SetParams cannot mix old and
    // new values within one connection.
    const TConnectionParams params = Params();
    // Dropping the old entry first lets a reopen replace a closed or stale connection under the
    // same name.
    removeConnection(connectionName);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), connectionName);
    db.setHostName(params.Host);
    db.setPort(params.Port);
    db.setDatabaseName(kind == TDbKind::Data ? params.DataDB : params.PictureDB);
    db.setUserName(params.User);
    db.setPassword(params.Password);
    db.setConnectOptions(ConnectOptions());
    db.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!db.open())
        return Status::failure(DbErrorMessage::code(db.lastError()), DbErrorMessage::text(db.lastError()));
    return {};
}

Status TConnectionFactory::OpenMain()
{
    // The picture connection is tried only after the data connection has opened.
    if (Status s = open(FData.connectionName(), TDbKind::Data); !s)
        return s;
    return open(FPicture.connectionName(), TDbKind::Picture);
}

bool TConnectionFactory::IsMainOpen() const
{
    return FData.database().isOpen() && FPicture.database().isOpen();
}

Result<SqlExecutor> TConnectionFactory::ForCurrentThread(TDbKind kind) const
{
    if (QThread::currentThread() == FOwner) {
        const SqlExecutor& main = Main(kind);
        if (!main.database().isOpen())
            return Result<SqlExecutor>::failure(TDbError::NotConnected,
                                                QStringLiteral("The database connection is not open."));
        return main;
    }
    // The name is unique per factory, kind and thread: the prefix, then "_Data_T" or "_Picture_T",
    // then the thread id in hex.
    const QString name = QStringLiteral("%1_%2_T%3")
                             .arg(FPrefix, kindName(kind))
                             .arg(reinterpret_cast<quintptr>(QThread::currentThreadId()), 0, 16);
    if (QSqlDatabase::contains(name) && QSqlDatabase::database(name, false).isOpen())
        return SqlExecutor(name);
    if (!threadConnections().hasLocalData())
        threadConnections().setLocalData(new ThreadConnections);
    // The name is recorded before opening because open() adds the connection even when opening
    // then fails, and that entry must still be removed when the thread ends.
    threadConnections().localData()->add(name);
    if (Status s = open(name, kind); !s)
        return Result<SqlExecutor>::failure(s.code(), s.message());
    return SqlExecutor(name);
}
