#pragma once

#include "base/Result.h"
#include "db/SqlExecutor.h"
#include "db/TUserRole.h"

#include <QDateTime>
#include <QString>
#include <functional>

// The data module of the main program: the session (who is logged in, with which
// rights, against which databases), the two database connections, ad-hoc statements,
// the server's clock and the SQL dialect helpers. One instance lives for the whole
// process; its session is filled by the login. Used from the main thread only.
class TDMSystem
{
public:
    TDMSystem();
    ~TDMSystem();
    TDMSystem(const TDMSystem&) = delete;
    TDMSystem& operator=(const TDMSystem&) = delete;

    // ---- session -------------------------------------------------------------------
    bool IsManager() const { return FIsManager; }
    void SetIsManager(bool value) { FIsManager = value; }
    const QString& LanguageFilePath() const { return FLanguageFilePath; }
    void SetLanguageFilePath(const QString& value) { FLanguageFilePath = value; }
    const QString& UserName() const { return FUserName; }
    void SetUserName(const QString& value) { FUserName = value; }
    const QString& UserCode() const { return FUserCode; }
    void SetUserCode(const QString& value) { FUserCode = value; }
    // The login password, in memory only; never logged or shown.
    const QString& Password() const { return FPassword; }
    void SetPassword(const QString& value) { FPassword = value; }
    const QString& DBName() const { return FDBName; }
    void SetDBName(const QString& value) { FDBName = value; }
    // Name of the picture database; a setting so that tests can use their own.
    const QString& PictureDBName() const { return FPictureDBName; }
    void SetPictureDBName(const QString& value) { FPictureDBName = value; }
    const QString& DBUser() const { return FDBUser; }
    void SetDBUser(const QString& value) { FDBUser = value; }
    const QString& DBPassword() const { return FDBPassWord; }
    void SetDBPassword(const QString& value) { FDBPassWord = value; }
    const QString& SvrIPAddress() const { return FSvrIPAddress; }
    void SetSvrIPAddress(const QString& value) { FSvrIPAddress = value; }
    int SvrPort() const { return FSvrPort; }
    void SetSvrPort(int value) { FSvrPort = value; }
    const QString& SoftwareVersion() const { return FSoftwareVersion; }
    void SetSoftwareVersion(const QString& value) { FSoftwareVersion = value; }
    const QString& ServiceQQ() const { return FServiceQQ; }
    void SetServiceQQ(const QString& value) { FServiceQQ = value; }
    const QString& ServiceInfo() const { return FServiceInfo; }
    void SetServiceInfo(const QString& value) { FServiceInfo = value; }
    qint64 UserRight() const { return FUserRight; }
    void SetUserRight(qint64 value) { FUserRight = value; }
    qint64 UserTabRight() const { return FUserTabRight; }
    void SetUserTabRight(qint64 value) { FUserTabRight = value; }
    TUserRole UserRole() const { return FUserRole; }
    bool WriteLanguage() const { return bWriteLanguage; }
    void SetWriteLanguage(bool value) { bWriteLanguage = value; }
    bool PasteEnableSewingProject() const { return FPasteEnable_SewingProject; }
    void SetPasteEnableSewingProject(bool value) { FPasteEnable_SewingProject = value; }
    bool PasteEnableWorkupGuide() const { return FPasteEnable_WorkupGuide; }
    void SetPasteEnableWorkupGuide(bool value) { FPasteEnable_WorkupGuide = value; }

    // Stores the role and hands it to the role writer (the configuration store keeps it
    // under AutoInfo/UserRole); without a writer only the session changes.
    void SetUserRole(TUserRole role);
    void SetUserRoleWriter(std::function<void(TUserRole)> writer) { FUserRoleWriter = std::move(writer); }
    // Sets the role read at start-up without writing it back.
    void LoadUserRole(TUserRole role) { FUserRole = role; }

    // ---- connections -----------------------------------------------------------------
    // The two connection strings in their familiar form, for display and logs; the
    // password is masked.
    QString ConnectionString_Data() const;
    QString ConnectionString_Picture() const;

    // Opens the data and the picture connection from the session. On failure the
    // driver's message comes back; a connection opened before the failure stays open.
    Status InitializeConnection();
    bool IsConnected() const;

    const SqlExecutor& Data() const { return FData; }
    const SqlExecutor& Picture() const { return FPicture; }

    // Runs a statement that returns no rows on the data connection; affected rows.
    Result<int> ExecSql(const QString& statement, const QVariantList& values = {}) const;

    // The server's current time, formatted "yyyy-MM-dd hh:mm:ss.zzz".
    Result<QString> GetServerNow() const;
    // The server's current wall-clock time (in the server's own zone) as a value; it carries
    // Qt::UTC as its time zone so that no client zone or daylight-saving rule can shift it.
    Result<QDateTime> ServerNow() const;

    // ---- SQL dialect helpers ----------------------------------------------------------
    static QString SqlNewId() { return QStringLiteral("UUID()"); }
    static QString SqlNow() { return QStringLiteral("now()"); }
    static QString SqlIfNull() { return QStringLiteral("IFNULL"); }
    static QString SqlSchemaInfix() { return QString(); }
    // A table of the picture database named from the data connection, e.g.
    // "VUDEVOZAZOZ.KmPicture"; the table must be one of the picture tables.
    QString PictureTable(const QString& table) const;

    // Connection time-outs in seconds (connect, read/write).
    static constexpr int ConnectTimeoutSeconds = 10;
    static constexpr int ReadTimeoutSeconds = 600;

private:
    QString connectionString(const QString& database) const;
    Status open(const QString& connectionName, const QString& database);

    bool FIsManager = false;
    QString FLanguageFilePath;
    QString FUserName;
    QString FUserCode;
    QString FPassword;
    QString FDBName = QStringLiteral("smart");
    QString FPictureDBName = QStringLiteral("VUDEVOZAZOZ");
    QString FDBUser;
    QString FDBPassWord;
    QString FSvrIPAddress;
    QString FSoftwareVersion;
    QString FServiceQQ;
    QString FServiceInfo;
    qint64 FUserRight = 0;
    int FSvrPort = 3306;
    qint64 FUserTabRight = 0;
    TUserRole FUserRole = TUserRole::urNone;
    bool bWriteLanguage = false;
    bool FPasteEnable_SewingProject = false;
    bool FPasteEnable_WorkupGuide = false;
    std::function<void(TUserRole)> FUserRoleWriter;
    SqlExecutor FData;
    SqlExecutor FPicture;
};
