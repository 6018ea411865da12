/*
 * Checks how TDMSystem hands out connections per thread. LookAround runs on a worker, asks for
 * that thread's context, and records the connection names, the server's connection id and both
 * database names. Tests compare what workers see against the main thread. Worker connections are
 * distinct per thread and reused within a thread, and they are gone from QSqlDatabase's list once
 * the thread ends; the module's own thread gets the main connections. A last case covers the
 * context's user code, picture-table naming and server clock.
 */
#include "support/SchemaFixture.h"

#include "db/DbErrors.h"
#include "db/TConnectionFactory.h"
#include "db/TDbContext.h"

#include <QSqlDatabase>
#include <QSqlRecord>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <functional>
#include <latch>
#include <thread>

namespace {
// What a worker saw of its connections.
struct WorkerView
{
    QString dataName;
    QString pictureName;
    // Server-side CONNECTION_ID of the data connection; stays 0 unless every query succeeded and
    // returned a row.
    qint64 connectionId = 0;
    QString dataDatabase;
    QString pictureDatabase;
    QString error;
};

WorkerView LookAround(const TDMSystem& dm)
{
    WorkerView v;
    // Without a connection the message is kept and nothing else is read.
    Result<TDbContext> ctx = dm.ContextForCurrentThread();
    if (!ctx) {
        v.error = ctx.message();
        return v;
    }
    v.dataName = ctx->Data.connectionName();
    v.pictureName = ctx->Picture.connectionName();
    Result<QList<QSqlRecord>> row = ctx->Data.select(QStringLiteral("SELECT CONNECTION_ID(), DATABASE()"));
    Result<QVariant> picture = ctx->Picture.scalar(QStringLiteral("SELECT DATABASE()"));
    // Connections of workers count rows an update finds, like the main ones.
    Status unchanged = ctx->Data.execExpecting(
        QStringLiteral("UPDATE KmBasicUnit SET cUnitName = cUnitName WHERE MID = ?"), {QStringLiteral("found")}, 1);
    // Keeps the first failure among the select, the scalar and the update, checked in that order.
    v.error = !row ? row.message() : !picture ? picture.message() : unchanged.message();
    // An empty result set leaves the id at 0 and the database names empty.
    if (!v.error.isEmpty() || row->isEmpty())
        return v;
    v.connectionId = row->first().value(0).toLongLong();
    v.dataDatabase = row->first().value(1).toString();
    v.pictureDatabase = picture->toString();
    return v;
}

// Runs `work` on a thread of the given kind and returns once that thread has ended.
void RunOnQThread(const std::function<void()>& work)
{
    // QThread::create wraps the callable, and wait blocks until it has returned, so the thread has
    // finished before this returns.
    std::unique_ptr<QThread> thread(QThread::create(work));
    thread->start();
    thread->wait();
}

void RunOnStdThread(const std::function<void()>& work)
{
    // Covers a thread Qt did not start, so the cleanup cannot depend on QThread.
    std::thread(work).join();
}
} // namespace

class ConnectionsTest : public SchemaFixture
{
protected:
    void SetUp() override
    {
        SchemaFixture::SetUp();
        // Seeding is skipped when the base setup failed fatally. REPLACE leaves exactly one
        // 'found' row even if it was already there, which the update in LookAround expects to
        // find.
        if (!HasFatalFailure())
            Exec(QStringLiteral("REPLACE INTO KmBasicUnit (MID, cUnitNo, cUnitName) VALUES ('found', 'f', 'same')"));
    }
};

TEST_F(ConnectionsTest, two_worker_threads_get_distinct_working_connections_and_the_main_thread_the_main_ones)
{
    // The main connection's id, which every worker id has to differ from.
    const qint64 mainId = Scalar(QStringLiteral("SELECT CONNECTION_ID()")).toLongLong();
    WorkerView views[2];
    {
        QThreadPool pool;
        pool.setMaxThreadCount(2);
        // Each worker holds its thread until the other has connected, so they run on two threads.
        std::latch both(2);
        QFuture<void> first = QtConcurrent::run(&pool, [&] {
            views[0] = LookAround(*Dm);
            both.arrive_and_wait();
        });
        QFuture<void> second = QtConcurrent::run(&pool, [&] {
            views[1] = LookAround(*Dm);
            both.arrive_and_wait();
        });
        first.waitForFinished();
        second.waitForFinished();
        for (const WorkerView& v : views) {
            ASSERT_TRUE(v.error.isEmpty()) << v.error.toStdString();
            EXPECT_EQ(v.dataDatabase, Schema->names().Data);
            EXPECT_EQ(v.pictureDatabase, Schema->names().Picture);
            EXPECT_NE(v.connectionId, mainId);
            // While the pool still lives, each worker's data connection is still registered.
            EXPECT_TRUE(QSqlDatabase::connectionNames().contains(v.dataName));
        }
        EXPECT_NE(views[0].dataName, views[1].dataName);
        EXPECT_NE(views[0].connectionId, views[1].connectionId);
    }
    // The pool's threads have ended with the pool, and their connections with them.
    for (const WorkerView& v : views) {
        EXPECT_FALSE(QSqlDatabase::connectionNames().contains(v.dataName));
        EXPECT_FALSE(QSqlDatabase::connectionNames().contains(v.pictureName));
    }

    // The module's own thread works on the main connections.
    Result<TDbContext> own = Dm->ContextForCurrentThread();
    ASSERT_TRUE(own.ok()) << own.message().toStdString();
    EXPECT_EQ(own->Data.connectionName(), Dm->Data().connectionName());
    EXPECT_EQ(own->Picture.connectionName(), Dm->Picture().connectionName());
    // A module that never connected returns NotConnected instead of a context.
    TDMSystem unconnected;
    EXPECT_TRUE(unconnected.ContextForCurrentThread().is(TDbError::NotConnected));
}

TEST_F(ConnectionsTest, a_threads_connections_are_removed_when_it_ends)
{
    // A QThread and a plain std::thread must both drop their connections when they end.
    const std::pair<const char*, void (*)(const std::function<void()>&)> runners[] = {
        {"QThread", &RunOnQThread}, {"thread Qt did not start", &RunOnStdThread}};
    for (const auto& [kind, run] : runners) {
        SCOPED_TRACE(kind);
        WorkerView seen;
        bool openInThread = false;
        run([&] {
            seen = LookAround(*Dm);
            // Asking again in the same thread reuses the connection.
            Result<TDbContext> again = Dm->ContextForCurrentThread();
            // Reuse shows as the same data connection name on the second request, with the picture
            // connection still registered.
            openInThread = again && again->Data.connectionName() == seen.dataName &&
                           QSqlDatabase::connectionNames().contains(seen.pictureName);
        });
        ASSERT_TRUE(seen.error.isEmpty()) << seen.error.toStdString();
        EXPECT_TRUE(openInThread);
        EXPECT_FALSE(QSqlDatabase::connectionNames().contains(seen.dataName));
        EXPECT_FALSE(QSqlDatabase::connectionNames().contains(seen.pictureName));
    }
}

TEST_F(ConnectionsTest, the_context_names_picture_tables_and_reads_the_servers_clock)
{
    // The user code set on the module is carried into a context taken afterwards.
    Dm->SetUserCode(QStringLiteral("u7"));
    TDbContext ctx = Dm->Context();
    EXPECT_EQ(ctx.UserCode, QStringLiteral("u7"));
    // Picture tables are matched regardless of letter case and named in their proper case,
    // qualified by the picture database; names outside that set give an empty string.
    EXPECT_EQ(ctx.PictureTable(QStringLiteral("kmpicture")), Schema->names().Picture + QStringLiteral(".KmPicture"));
    EXPECT_TRUE(ctx.PictureTable(QStringLiteral("KmTemplete")).isEmpty());

    const Result<QDateTime> server = Dm->ServerNow();
    ASSERT_TRUE(server.ok());
    // Context time and server time agree within a minute.
    EXPECT_LT(std::abs(ctx.Now().secsTo(server.value())), 60);
}
