#include "db/TDMSystem.h"

#include "db/DbErrorMessage.h"
#include "db/SqlIdentifiers.h"

#include <QAtomicInt>
#include <QSqlDatabase>
#include <QSqlError>

namespace {
QString uniqueConnectionName(const char* kind)
{
    // Several modules may exist in one process (tests); each gets its own connections.
    static QAtomicInt counter;
    return QStringLiteral("TDMSystem_%1_%2").arg(QLatin1String(kind)).arg(counter.fetchAndAddRelaxed(1));
}
} // namespace

TDMSystem::TDMSystem() : FData(uniqueConnectionName("Data")), FPicture(uniqueConnectionName("Picture")) {}

TDMSystem::~TDMSystem()
{
    for (const QString& name : {FData.connectionName(), FPicture.connectionName()}) {
        if (!QSqlDatabase::contains(name))
            continue;
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
}

void TDMSystem::SetUserRole(TUserRole role)
{
    FUserRole = role;
    if (FUserRoleWriter)
        FUserRoleWriter(role);
}

QString TDMSystem::connectionString(const QString& database) const
{
    return QStringLiteral("Driver={MySQL ODBC 5.1 Driver};Server=%1;Port=%2;Database=%3;User=%4;Password=%5;Option=3;")
        .arg(FSvrIPAddress)
        .arg(FSvrPort)
        .arg(database, FDBUser, FDBPassWord.isEmpty() ? QString() : QStringLiteral("******"));
}

QString TDMSystem::ConnectionString_Data() const
{
    return connectionString(FDBName);
}

QString TDMSystem::ConnectionString_Picture() const
{
    return connectionString(FPictureDBName);
}

Status TDMSystem::open(const QString& connectionName, const QString& database)
{
    if (QSqlDatabase::contains(connectionName)) {
        QSqlDatabase::database(connectionName, false).close();
        QSqlDatabase::removeDatabase(connectionName);
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), connectionName);
    db.setHostName(FSvrIPAddress);
    db.setPort(FSvrPort);
    db.setDatabaseName(database);
    db.setUserName(FDBUser);
    db.setPassword(FDBPassWord);
    db.setConnectOptions(
        QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=%1;MYSQL_OPT_READ_TIMEOUT=%2;MYSQL_OPT_WRITE_TIMEOUT=%2")
            .arg(ConnectTimeoutSeconds)
            .arg(ReadTimeoutSeconds));
    db.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!db.open())
        return Status::failure(DbErrorMessage::code(db.lastError()), DbErrorMessage::text(db.lastError()));
    return {};
}

Status TDMSystem::InitializeConnection()
{
    if (Status s = open(FData.connectionName(), FDBName); !s)
        return s;
    return open(FPicture.connectionName(), FPictureDBName);
}

bool TDMSystem::IsConnected() const
{
    return FData.database().isOpen() && FPicture.database().isOpen();
}

Result<int> TDMSystem::ExecSql(const QString& statement, const QVariantList& values) const
{
    return FData.exec(statement, values);
}

Result<QDateTime> TDMSystem::ServerNow() const
{
    // Read as text so the client's own time zone can never shift the server's clock.
    Result<QVariant> v =
        FData.scalar(QStringLiteral("select DATE_FORMAT(now(3), '%Y-%m-%d %H:%i:%s.%f') as ServerTime"));
    if (!v)
        return Result<QDateTime>::failure(v.code(), v.message());
    const QString text = v.value().toString().left(23);
    const QDateTime t(QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd")),
                      QTime::fromString(text.mid(11), QStringLiteral("HH:mm:ss.zzz")), Qt::UTC);
    if (!t.isValid())
        return Result<QDateTime>::failure(DbErrorMessage::Refused,
                                          QStringLiteral("The server sent an unreadable time: %1").arg(text));
    return t;
}

Result<QString> TDMSystem::GetServerNow() const
{
    Result<QDateTime> t = ServerNow();
    if (!t)
        return Result<QString>::failure(t.code(), t.message());
    return t.value().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

QString TDMSystem::PictureTable(const QString& table) const
{
    for (const QString& known : SqlIdentifiers::pictureTables()) {
        if (known.compare(table, Qt::CaseInsensitive) == 0)
            return FPictureDBName + SqlSchemaInfix() + QLatin1Char('.') + known;
    }
    return QString();
}
