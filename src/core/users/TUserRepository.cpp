/*
 * Reads and writes the local user table together with the matching employee rows and avatar rows.
 * Lookups return Result values and changes return Status. Every change made of several statements
 * opens a TransactionGuard and commits only after its last statement, returning early on the first
 * failure. The picture table name always comes from the data module, and an avatar row is linked
 * to its user by storing the user code in LID.
 */
#include "core/users/TUserRepository.h"

#include "core/users/TUserRights.h"
#include "db/DbConstants.h"
#include "db/TDMSystem.h"
#include "db/TransactionGuard.h"

#include <QSqlRecord>
#include <QUuid>

namespace {
QString newId()
{
    // Makes a new upper-case GUID with braces, used as the MID of employee and picture rows.
    return QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
}

QString pictureName()
{
    return QStringLiteral("头像");
}
} // namespace

// The match ignores case. Any other text, including an empty string, selects All.
TUserPickerType UserPickerTypeOf(const QString& aType)
{
    if (aType.compare(QLatin1String("Design"), Qt::CaseInsensitive) == 0)
        return TUserPickerType::Design;
    if (aType.compare(QLatin1String("Plate"), Qt::CaseInsensitive) == 0)
        return TUserPickerType::Plate;
    if (aType.compare(QLatin1String("Template"), Qt::CaseInsensitive) == 0)
        return TUserPickerType::Template;
    return TUserPickerType::All;
}

TUserRepository::TUserRepository(const TDMSystem& dm) : FDM(dm) {}

Result<QList<TUserRow>> TUserRepository::Users(TUserPickerType type) const
{
    qint64 module = 0;
    // Plate maps to the pattern-files bit and Template to the process-sheets bit; neither maps to
    // the pattern-templates bit.
    switch (type) {
    case TUserPickerType::Design:
        module = mrDesigns;
        break;
    case TUserPickerType::Plate:
        module = mrPatternFiles;
        break;
    case TUserPickerType::Template:
        module = mrProcessSheets;
        break;
    case TUserPickerType::All:
        break;
    }
    // The filter keeps rows that carry the module bit. With module 4 and iHelpUserTabRight 6, 4 &
    // 6 is 4, so the row is kept; with 9 the result is 0 and the row is dropped. The bit is bound
    // twice, once for each placeholder.
    const QString filter = module ? QStringLiteral(" where (? & iHelpUserTabRight) = ?") : QString();
    const QVariantList values = module ? QVariantList{module, module} : QVariantList{};
    // Only the fixed filter text is spliced into the SQL; the module values are bound as
    // parameters.
    const Result<QList<QSqlRecord>> rows = FDM.Data().select(
        QStringLiteral("select cUserCode, cUserName, iHelpUserRight, iHelpUserTabRight from SysUserDef%1"
                       " order by cUserCode")
            .arg(filter),
        values);
    if (!rows)
        return Result<QList<TUserRow>>::failure(rows.code(), rows.message());
    QList<TUserRow> users;
    for (const QSqlRecord& r : rows.value())
        users.append({r.value(0).toString(), r.value(1).toString(), r.value(2).toLongLong(), r.value(3).toLongLong()});
    return users;
}

Result<int> TUserRepository::CountCode(const QString& code) const
{
    const Result<QVariant> n =
        FDM.Data().scalar(QStringLiteral("select count(*) from SysUserDef where cUserCode = ?"), {code.trimmed()});
    if (!n)
        return Result<int>::failure(n.code(), n.message());
    return n.value().toInt();
}

Status TUserRepository::AddUser(const TUserRow& user, const QString& storedPassword, const QString& maker,
                                const QByteArray& anonymousPicture) const
{
    const QString code = user.Code.trimmed();
    if (code.isEmpty())
        return Status::failure(EmptyCode, QStringLiteral("用户帐号不能为空"));
    const SqlExecutor& sql = FDM.Data();
    // Commit happens only at the end, so any early return below leaves the transaction
    // uncommitted.
    TransactionGuard transaction(sql);
    // The primary key refuses a second row with the code, also when two managers add it at once.
    Result<int> r = sql.exec(
        QStringLiteral("insert into SysUserDef (cUserCode, cUserName, cPassword, cBranchCode, bActive, IsGovernor,"
                       " IsEditUserRight, IsSetAudit, bN_Search, bN_Delete, bN_Audit, bN_Output, bN_User,"
                       " bN_Destroyed, bN_EditMaterial, iHelpUserRight, iHelpUserTabRight)"
                       " select ?, ?, ?, ?, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, ?, ? from DUAL"
                       " where not exists (select 1 from SysUserDef where cUserCode = ?)"),
        {code, user.Name, storedPassword, DbConstants::DefaultBranchCode, user.UserRight, user.UserTabRight, code});
    if (!r)
        return Status::from(r);
    // Zero inserted rows means the not-exists test found the code already there. This is reported
    // as DuplicateCode rather than as an SQL error.
    if (r.value() != 1)
        return Status::failure(DuplicateCode, QStringLiteral("已存在此用户帐号,请重新输入"));
    r = sql.exec(QStringLiteral("insert into KmEmployee (MID, cEmployeeCode, cName, cBranchCode, cMaker, tMakeDate)"
                                " values (?, ?, ?, ?, ?, now())"),
                 {newId(), code, user.Name, DbConstants::DefaultBranchCode, maker});
    if (!r)
        return Status::from(r);
    // An empty picture skips the avatar row, and the user then has no picture row.
    if (!anonymousPicture.isEmpty()) {
        r = sql.exec(QStringLiteral("insert into %1 (MID, LID, cPictureName, cMaker, tMakeDate, iPicture)"
                                    " values (?, ?, ?, ?, now(), ?)")
                         .arg(FDM.PictureTable(QStringLiteral("KmPicture"))),
                     {newId(), code, pictureName(), maker, anonymousPicture});
        if (!r)
            return Status::from(r);
    }
    return transaction.commit();
}

Status TUserRepository::RenameUser(const QString& code, const QString& name) const
{
    const SqlExecutor& sql = FDM.Data();
    TransactionGuard transaction(sql);
    Result<int> r = sql.exec(QStringLiteral("update SysUserDef set cUserName = ? where cUserCode = ?"), {name, code});
    if (!r)
        return Status::from(r);
    // The count runs only when no row was updated, so the call fails with NoSuchUser only when the
    // code is absent from the table.
    if (r.value() == 0 && CountCode(code).value() == 0)
        return Status::failure(NoSuchUser, QStringLiteral("暂无可操作的记录"));
    r = sql.exec(QStringLiteral("update KmEmployee set cName = ? where cEmployeeCode = ?"), {name, code});
    if (!r)
        return Status::from(r);
    return transaction.commit();
}

Status TUserRepository::DeleteUser(const QString& code) const
{
    const SqlExecutor& sql = FDM.Data();
    TransactionGuard transaction(sql);
    // Dependent rows are deleted first and the user row last. A code that has no rows in any of
    // the tables still succeeds, because affected counts are not checked.
    for (const QString& statement :
         {QStringLiteral("delete from KmEmployee where cEmployeeCode = ?"),
          QStringLiteral("delete from %1 where LID = ?").arg(FDM.PictureTable(QStringLiteral("KmPicture"))),
          QStringLiteral("delete from SysUserDef where cUserCode = ?")}) {
        const Result<int> r = sql.exec(statement, {code});
        if (!r)
            return Status::from(r);
    }
    return transaction.commit();
}

Status TUserRepository::SetPassword(const QString& code, const QString& storedPassword) const
{
    // Unlike SetRights, this passes an expected row count of 1 to execExpecting.
    return FDM.Data().execExpecting(QStringLiteral("update SysUserDef set cPassword = ? where cUserCode = ?"),
                                    {storedPassword, code}, 1);
}

Status TUserRepository::SetRights(const QString& code, qint64 userRight, qint64 userTabRight) const
{
    return Status::from(FDM.Data().exec(
        QStringLiteral("update SysUserDef set iHelpUserRight = ?, iHelpUserTabRight = ? where cUserCode = ?"),
        {userRight, userTabRight, code}));
}

Result<QByteArray> TUserRepository::Avatar(const QString& code) const
{
    // limit 1 picks a single row when several picture rows share the code.
    const Result<QVariant> picture = FDM.Data().scalar(QStringLiteral("select iPicture from %1 where LID = ? limit 1")
                                                           .arg(FDM.PictureTable(QStringLiteral("KmPicture"))),
                                                       {code});
    if (!picture)
        return Result<QByteArray>::failure(picture.code(), picture.message());
    return picture.value().toByteArray();
}

Status TUserRepository::ReplaceAvatar(const QString& code, const QByteArray& png, const QString& maker) const
{
    const SqlExecutor& sql = FDM.Data();
    const QString table = FDM.PictureTable(QStringLiteral("KmPicture"));
    TransactionGuard transaction(sql);
    // Deleting every row of the code before the insert leaves at most one avatar row for the user
    // once both statements succeed.
    Result<int> r = sql.exec(QStringLiteral("delete from %1 where LID = ?").arg(table), {code});
    if (!r)
        return Status::from(r);
    r = sql.exec(QStringLiteral("insert into %1 (MID, LID, cPictureName, cMaker, tMakeDate, iPicture)"
                                " values (?, ?, ?, ?, now(), ?)")
                     .arg(table),
                 {newId(), code, pictureName(), maker, png});
    if (!r)
        return Status::from(r);
    return transaction.commit();
}

Status TUserRepository::DeleteAvatar(const QString& code) const
{
    // Removes every picture row of the code; having none is not an error.
    return Status::from(FDM.Data().exec(
        QStringLiteral("delete from %1 where LID = ?").arg(FDM.PictureTable(QStringLiteral("KmPicture"))), {code}));
}
