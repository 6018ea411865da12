#pragma once

#include "base/Result.h"
#include "db/SqlExecutor.h"

#include <QMutex>
#include <QString>

class QThread;
struct TSession;

// The two databases a connection may have as its default.
enum class TDbKind
{
    Data,
    Picture
};

// What a connection needs: the server, the account and the two databases.
struct TConnectionParams
{
    QString Host;
    int Port = 3306;
    QString User;
    QString Password;
    QString DataDB;
    QString PictureDB;

    static TConnectionParams of(const TSession& session);
};

// The QMYSQL connections of one data module. The thread that makes the factory owns the
// two main connections; any other thread asks for its own connection of a kind, which is
// opened once per thread and removed in that thread when it ends. Every connection has
// the same options: connect and read time-outs, found rows counted as affected
// (CLIENT_FOUND_ROWS, so an update writing unchanged values still counts its row) and
// decimals at high precision.
class TConnectionFactory
{
public:
    explicit TConnectionFactory(TConnectionParams params = {});
    // Closes and removes the main connections; destroy the factory in its own thread.
    ~TConnectionFactory();
    TConnectionFactory(const TConnectionFactory&) = delete;
    TConnectionFactory& operator=(const TConnectionFactory&) = delete;

    // New parameters for connections opened from now on.
    void SetParams(TConnectionParams params);
    TConnectionParams Params() const;

    // (Re)opens the main data and picture connections; call it in the owner thread. On
    // failure the driver's message comes back; a connection opened before it stays open.
    [[nodiscard]] Status OpenMain();
    bool IsMainOpen() const;
    const SqlExecutor& Main(TDbKind kind) const { return kind == TDbKind::Data ? FData : FPicture; }

    // The calling thread's connection of `kind`: the main one in the owner thread (failing
    // while it is not open), elsewhere the thread's own, opened on first use.
    [[nodiscard]] Result<SqlExecutor> ForCurrentThread(TDbKind kind) const;

    // Connection time-outs in seconds (connect, read/write).
    static constexpr int ConnectTimeoutSeconds = 10;
    static constexpr int ReadTimeoutSeconds = 600;
    // The QMYSQL options of every connection.
    static QString ConnectOptions();

private:
    [[nodiscard]] Status open(const QString& connectionName, TDbKind kind) const;

    QString FPrefix;
    QThread* FOwner;
    SqlExecutor FData;
    SqlExecutor FPicture;
    mutable QMutex FMutex; // guards FParams, read by worker threads
    TConnectionParams FParams;
};
