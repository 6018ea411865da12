/*
 * Checks single-instance registration under a fresh random key per test, so concurrent runs never
 * share an instance. A second registration fails and makes the first instance emit
 * activationRequested. A key becomes free once its holder is destroyed. Concurrent child processes
 * leave exactly one primary.
 */
#include "platform/SingleInstance.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {
QString uniqueKey()
{
    return QStringLiteral("pelmora-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}
} // namespace

TEST(SingleInstance, second_registration_asks_the_first_to_come_forward)
{
    const QString key = uniqueKey();
    TSingleInstance first(key);
    ASSERT_TRUE(first.tryRegister());
    QSignalSpy spy(&first, &TSingleInstance::activationRequested);
    {
        TSingleInstance second(key);
        EXPECT_FALSE(second.tryRegister());
    }
    // The signal may already have arrived while the second instance registered, so the count is
    // checked before waiting.
    EXPECT_TRUE(spy.count() > 0 || spy.wait(5000));
}

TEST(SingleInstance, a_new_instance_takes_over_after_the_first_ended)
{
    const QString key = uniqueKey();
    {
        TSingleInstance first(key);
        ASSERT_TRUE(first.tryRegister());
    }
    TSingleInstance next(key);
    EXPECT_TRUE(next.tryRegister());
}

TEST(SingleInstance, simultaneous_starts_leave_one_primary)
{
    QTemporaryDir dir;
    const QString release = dir.filePath(QStringLiteral("release"));
    const QString key = uniqueKey();
    constexpr int Count = 4;
    std::vector<std::unique_ptr<QProcess>> children;
    for (int i = 0; i < Count; ++i) {
        children.push_back(std::make_unique<QProcess>());
        children.back()->start(QStringLiteral(SINGLE_INSTANCE_CHILD), {key, release});
    }
    // Every secondary ends on its own; the primary waits for the release file.
    int primaries = 0;
    int secondaries = 0;
    QDeadlineTimer deadline(60000);
    // Polls until three of the four children have exited on their own; the one still running is
    // the primary, which stays until the release file appears or the deadline passes.
    while (secondaries < Count - 1 && !deadline.hasExpired()) {
        secondaries = 0;
        for (const auto& child : children) {
            if (child->state() == QProcess::NotRunning)
                ++secondaries;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    // Creating the release file lets the primary end, after which each child's output is searched
    // for PRIMARY.
    QFile(release).open(QIODevice::WriteOnly);
    for (const auto& child : children) {
        EXPECT_TRUE(child->state() == QProcess::NotRunning || child->waitForFinished(30000));
        const QByteArray out = child->readAllStandardOutput();
        primaries += out.contains("PRIMARY") ? 1 : 0;
    }
    EXPECT_EQ(secondaries, Count - 1);
    EXPECT_EQ(primaries, 1);
}
