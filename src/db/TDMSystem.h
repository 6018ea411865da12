#pragma once

#include "base/Result.h"
#include "db/SqlExecutor.h"
#include "db/TConnectionFactory.h"
#include "db/TDbContext.h"
#include "db/TSession.h"
#include "db/TUserRole.h"

#include <QDateTime>
#include <QString>
#include <functional>

// The data module of the main program: the session (who is logged in, with which
// rights, against which databases), the two main database connections and the
// connections of worker threads, ad-hoc statements, the server's clock and the SQL
// dialect helpers. One instance lives for the whole process; its session is filled by
// the login. Used from the thread that made it, except ContextForCurrentThread().
class TDMSystem
{
public:
    TDMSystem() = default;
    TDMSystem(const TDMSystem&) = delete;
    TDMSystem& operator=(const TDMSystem&) = delete;

    // ---- session -------------------------------------------------------------------
    const TSession& Session() const { return FSession; }

    bool IsManager() const { return FSession.IsManager; }
    void SetIsManager(bool value) { FSession.IsManager = value; }
    const QString& LanguageFilePath() const { return FSession.LanguageFilePath; }
    void SetLanguageFilePath(const QString& value) { FSession.LanguageFilePath = value; }
    const QString& UserName() const { return FSession.UserName; }
    void SetUserName(const QString& value) { FSession.UserName = value; }
    const QString& UserCode() const { return FSession.UserCode; }
    void SetUserCode(const QString& value) { FSession.UserCode = value; }
    // The login password, in memory only; never logged or shown.
    const QString& Password() const { return FSession.Password; }
    void SetPassword(const QString& value) { FSession.Password = value; }
    const QString& DBName() const { return FSession.DBName; }
    void SetDBName(const QString& value) { FSession.DBName = value; }
    // Name of the picture database; a setting so that tests can use their own.
    const QString& PictureDBName() const { return FSession.PictureDBName; }
    void SetPictureDBName(const QString& value) { FSession.PictureDBName = value; }
    const QString& DBUser() const { return FSession.DBUser; }
    void SetDBUser(const QString& value) { FSession.DBUser = value; }
    const QString& DBPassword() const { return FSession.DBPassword; }
    void SetDBPassword(const QString& value) { FSession.DBPassword = value; }
    const QString& SvrIPAddress() const { return FSession.SvrIPAddress; }
    void SetSvrIPAddress(const QString& value) { FSession.SvrIPAddress = value; }
    int SvrPort() const { return FSession.SvrPort; }
    void SetSvrPort(int value) { FSession.SvrPort = value; }
    const QString& SoftwareVersion() const { return FSession.SoftwareVersion; }
    void SetSoftwareVersion(const QString& value) { FSession.SoftwareVersion = value; }
    const QString& ServiceQQ() const { return FSession.ServiceQQ; }
    void SetServiceQQ(const QString& value) { FSession.ServiceQQ = value; }
    const QString& ServiceInfo() const { return FSession.ServiceInfo; }
    void SetServiceInfo(const QString& value) { FSession.ServiceInfo = value; }
    qint64 UserRight() const { return FSession.UserRight; }
    void SetUserRight(qint64 value) { FSession.UserRight = value; }
    qint64 UserTabRight() const { return FSession.UserTabRight; }
    void SetUserTabRight(qint64 value) { FSession.UserTabRight = value; }
    TUserRole UserRole() const { return FSession.UserRole; }
    bool WriteLanguage() const { return FSession.WriteLanguage; }
    void SetWriteLanguage(bool value) { FSession.WriteLanguage = value; }
    bool PasteEnableSewingProject() const { return FSession.PasteEnableSewingProject; }
    void SetPasteEnableSewingProject(bool value) { FSession.PasteEnableSewingProject = value; }
    bool PasteEnableWorkupGuide() const { return FSession.PasteEnableWorkupGuide; }
    void SetPasteEnableWorkupGuide(bool value) { FSession.PasteEnableWorkupGuide = value; }

    // Stores the role and hands it to the role writer (the configuration store keeps it
    // under AutoInfo/UserRole); without a writer only the session changes.
    void SetUserRole(TUserRole role);
    void SetUserRoleWriter(std::function<void(TUserRole)> writer) { FUserRoleWriter = std::move(writer); }
    // Sets the role read at start-up without writing it back.
    void LoadUserRole(TUserRole role) { FSession.UserRole = role; }

    // ---- connections -----------------------------------------------------------------
    // The two connection strings in their familiar form, for display and logs; the
    // password is masked.
    QString ConnectionString_Data() const;
    QString ConnectionString_Picture() const;

    // Opens the data and the picture connection from the session; worker threads connect
    // with the same session from then on. On failure the driver's message comes back; a
    // connection opened before the failure stays open.
    [[nodiscard]] Status InitializeConnection();
    bool IsConnected() const;

    const SqlExecutor& Data() const { return FConnections.Main(TDbKind::Data); }
    const SqlExecutor& Picture() const { return FConnections.Main(TDbKind::Picture); }
    const TConnectionFactory& Connections() const { return FConnections; }

    // The database context of the main connections and the session's user.
    TDbContext Context() const;
    // The database context of the calling thread: a worker thread gets connections of its
    // own (opened on first use, removed when the thread ends); the module's own thread
    // gets Context().
    [[nodiscard]] Result<TDbContext> ContextForCurrentThread() const;

    // Runs a statement that returns no rows on the data connection; affected rows.
    [[nodiscard]] Result<int> ExecSql(const QString& statement, const QVariantList& values = {}) const;

    // The server's current time, formatted "yyyy-MM-dd hh:mm:ss.zzz".
    [[nodiscard]] Result<QString> GetServerNow() const;
    // The server's current wall-clock time (in the server's own zone) as a value; it carries
    // Qt::UTC as its time zone so that no client zone or daylight-saving rule can shift it.
    [[nodiscard]] Result<QDateTime> ServerNow() const;

    // ---- SQL dialect helpers ----------------------------------------------------------
    static QString SqlNewId() { return QStringLiteral("UUID()"); }
    static QString SqlNow() { return QStringLiteral("now()"); }
    static QString SqlIfNull() { return QStringLiteral("IFNULL"); }
    static QString SqlSchemaInfix() { return QString(); }
    // A table of the picture database named from the data connection, e.g.
    // "VUDEVOZAZOZ.KmPicture"; the table must be one of the picture tables.
    QString PictureTable(const QString& table) const;

    // Connection time-outs in seconds (connect, read/write).
    static constexpr int ConnectTimeoutSeconds = TConnectionFactory::ConnectTimeoutSeconds;
    static constexpr int ReadTimeoutSeconds = TConnectionFactory::ReadTimeoutSeconds;

private:
    QString connectionString(const QString& database) const;

    TSession FSession;
    std::function<void(TUserRole)> FUserRoleWriter;
    TConnectionFactory FConnections;
};
