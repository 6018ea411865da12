#include "platform/SingleInstance.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>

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

// Child half of the race test: registers, reports, and as primary stays until released.
TEST(SingleInstanceChild, registers_when_asked)
{
    const QString key = qEnvironmentVariable("PELMORA_SI_CHILD_KEY");
    if (key.isEmpty())
        GTEST_SKIP() << "run by simultaneous_starts_leave_one_primary";
    TSingleInstance instance(key);
    const bool primary = instance.tryRegister();
    printf("%s\n", primary ? "PRIMARY" : "SECONDARY");
    fflush(stdout);
    if (!primary)
        return;
    const QString release = qEnvironmentVariable("PELMORA_SI_CHILD_RELEASE");
    QDeadlineTimer deadline(30000);
    while (!QFile::exists(release) && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

TEST(SingleInstance, simultaneous_starts_leave_one_primary)
{
    QTemporaryDir dir;
    const QString release = dir.filePath(QStringLiteral("release"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PELMORA_SI_CHILD_KEY"), uniqueKey());
    env.insert(QStringLiteral("PELMORA_SI_CHILD_RELEASE"), release);
    constexpr int Count = 4;
    QList<QProcess*> children;
    for (int i = 0; i < Count; ++i) {
        auto* child = new QProcess;
        child->setProcessEnvironment(env);
        child->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=SingleInstanceChild.*")});
        children << child;
    }
    // Every secondary ends on its own; the primary waits for the release file.
    int primaries = 0;
    int secondaries = 0;
    QDeadlineTimer deadline(60000);
    while (secondaries < Count - 1 && !deadline.hasExpired()) {
        secondaries = 0;
        for (QProcess* child : children) {
            if (child->state() == QProcess::NotRunning)
                ++secondaries;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    QFile(release).open(QIODevice::WriteOnly);
    for (QProcess* child : children) {
        EXPECT_TRUE(child->state() == QProcess::NotRunning || child->waitForFinished(30000));
        const QByteArray out = child->readAllStandardOutput();
        primaries += out.contains("PRIMARY") ? 1 : 0;
        delete child;
    }
    EXPECT_EQ(secondaries, Count - 1);
    EXPECT_EQ(primaries, 1);
}
