#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM into a signal on the thread that made this object, so that a
// program asked to end (by the update client, by the session) ends through
// its own close path instead of dying at once. While the object lives, the
// process keeps running on SIGTERM until a slot ends it; afterwards SIGTERM
// has its default effect again. One object per process.
class TTerminationSignal : public QObject
{
    Q_OBJECT
public:
    explicit TTerminationSignal(QObject* parent = nullptr);
    ~TTerminationSignal() override;

signals:
    void requested();

private:
    QSocketNotifier* FNotifier = nullptr;
};
