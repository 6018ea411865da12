#pragma once

#include <QCoreApplication>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>
#include <functional>
#include <optional>

// Runs `work` on a pool thread and gives its result. Called on the interface thread, that
// thread keeps painting and running its timers meanwhile, but takes no user input, so a
// command cannot start again while its blob is on the way. Elsewhere `work` runs in place.
template <typename T> T RunOffUiThread(const std::function<T()>& work)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread())
        return work();
    auto result = std::make_shared<std::optional<T>>();
    QFutureWatcher<void> watcher;
    QEventLoop loop;
    QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
    watcher.setFuture(QtConcurrent::run([work, result] { result->emplace(work()); }));
    if (!watcher.isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    watcher.waitForFinished();
    return std::move(**result);
}
