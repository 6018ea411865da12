#pragma once

#include "base/Result.h"

#include <QList>
#include <QString>

// One account of the service. Rights are bit sets: the function rights are a
// signed 64-bit value, the module rights a 32-bit one.
struct TAccount
{
    QString code;
    QString name;
    qint64 userRights = 0;
    qint64 moduleRights = 0;
    QString company;
    int regionId = 0;
    QString industry;
    QString guider;
    QString createdAt; // ISO UTC
};

// Registration details of a new account, as the sign-up page sends them.
struct TRegistration
{
    QString code;
    QString password;
    QString name;
    QString company;
    int regionId = 0;
    QString industry;
    QString guider;
    qint64 userRights = 0;
    qint64 moduleRights = 0;
};

enum TAccountStoreError
{
    aseStorage = 1, // the SQLite file could not be opened, read or written
    aseNoSuchAccount,
    aseAlreadyExists,
    aseHashFailed,
    aseBadInput,
};

// The accounts of the service in their own SQLite file (created on first use,
// mode 0600). Only Argon2id hashes of passwords are stored.
class TAccountStore
{
public:
    explicit TAccountStore(const QString& fileName);
    ~TAccountStore();
    TAccountStore(const TAccountStore&) = delete;
    TAccountStore& operator=(const TAccountStore&) = delete;

    Status open();

    Status add(const TRegistration& registration);
    Result<TAccount> find(const QString& code) const;
    enum class Check
    {
        Ok,
        NoSuchAccount,
        InvalidPassword,
        StorageError,
    };
    Check checkPassword(const QString& code, const QString& password) const;
    Status setPassword(const QString& code, const QString& password);
    Status setRights(const QString& code, qint64 userRights, qint64 moduleRights);
    Status remove(const QString& code);
    Result<QList<TAccount>> list() const;
    Result<int> count() const;

private:
    Status exec(const QString& sql);
    QString FFileName;
    QString FConnection;
};
