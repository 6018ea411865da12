#pragma once

#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;
class QLockFile;

// One running instance per program name and user. The first instance holds a
// lock file and listens on a local socket, both named after `key` and the user
// id in the user's runtime folder; a later instance asks it to come forward
// and learns that it must end. The lock makes two starts in the same instant
// leave exactly one primary.
class TSingleInstance : public QObject
{
    Q_OBJECT
public:
    explicit TSingleInstance(const QString& key, QObject* parent = nullptr);
    ~TSingleInstance() override;

    // True when this process is (now) the primary instance. Otherwise the
    // primary has been asked to come forward and the caller should end.
    // When the lock folder or socket cannot be used at all the check passes.
    bool tryRegister();

    QString socketPath() const { return FBasePath + QStringLiteral(".sock"); }

signals:
    // A later instance asked the primary to restore and raise its window.
    void activationRequested();

private:
    bool notifyPrimary() const;
    void acceptConnections();

    QString FBasePath;
    std::unique_ptr<QLockFile> FLock;
    QLocalServer* FServer = nullptr;
};
