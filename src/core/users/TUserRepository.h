#pragma once

#include "base/Result.h"

#include <QByteArray>
#include <QList>
#include <QString>

class TDMSystem;

// A row of the user table as user management and the user picker show it.
struct TUserRow
{
    QString Code;
    QString Name;
    qint64 UserRight = 0;
    qint64 UserTabRight = 0;
};

// Which users the user picker lists: all, or those with one module.
enum class TUserPickerType
{
    All,
    Design,   // "Design": module bit 3
    Plate,    // "Plate": module bit 1
    Template, // "Template": module bit 2
};
TUserPickerType UserPickerTypeOf(const QString& aType);

// The user table SysUserDef, kept in step with the employee table KmEmployee
// and the users' avatars in the picture database. Every multi-statement
// change runs in one transaction on the data connection (the picture table is
// named through the data module, both databases live on one server).
class TUserRepository
{
public:
    enum Error
    {
        EmptyCode = 1,
        DuplicateCode = 2,
        NoSuchUser = 3,
    };

    explicit TUserRepository(const TDMSystem& dm);

    Result<QList<TUserRow>> Users(TUserPickerType type = TUserPickerType::All) const;
    // How many rows carry the code.
    Result<int> CountCode(const QString& code) const;

    // A new user with every flag of a local user, bN_User set, the given
    // stored password, an employee row and the anonymous avatar (when given).
    Status AddUser(const TUserRow& user, const QString& storedPassword, const QString& maker,
                   const QByteArray& anonymousPicture) const;
    // Renames a user (the code stays) in the user and the employee table.
    Status RenameUser(const QString& code, const QString& name) const;
    // Removes the employee row, the avatar and the user row.
    Status DeleteUser(const QString& code) const;
    Status SetPassword(const QString& code, const QString& storedPassword) const;
    Status SetRights(const QString& code, qint64 userRight, qint64 userTabRight) const;

    // The user's avatar (the first picture row whose LID is the code); empty when none.
    Result<QByteArray> Avatar(const QString& code) const;
    // Replaces the user's picture rows by one row holding `png`.
    Status ReplaceAvatar(const QString& code, const QByteArray& png, const QString& maker) const;
    Status DeleteAvatar(const QString& code) const;

private:
    const TDMSystem& FDM;
};
