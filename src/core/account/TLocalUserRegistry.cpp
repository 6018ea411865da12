/*
 * Writes one user's SysUserDef row inside a TransactionGuard. An insert that runs only when the
 * code is absent comes first, then an update that sets the password and both rights in every case.
 */
#include "core/account/TLocalUserRegistry.h"

#include "db/SqlExecutor.h"
#include "db/TransactionGuard.h"

Status TLocalUserRegistry::Register(const SqlExecutor& data, const QString& userCode, const QString& storedPassword,
                                    qint64 userRight, qint64 userTabRight)
{
    TransactionGuard transaction(data);
    // insert … select … from DUAL where not exists keeps a single row per code without a separate
    // lookup. The user code is also stored as the name.
    const Result<int> inserted = data.exec(
        QStringLiteral("insert into SysUserDef (cUserCode, cUserName, cPassword, cBranchCode, bActive, IsGovernor,"
                       " IsEditUserRight, IsSetAudit, bN_Search, bN_Delete, bN_Audit, bN_Output, bN_User,"
                       " bN_Destroyed, bN_EditMaterial, iHelpUserRight, iHelpUserTabRight)"
                       " select ?, ?, ?, ?, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, ?, ? from DUAL"
                       " where not exists (select 1 from SysUserDef where cUserCode = ?)"),
        {userCode, userCode, storedPassword, BranchCode, userRight, userTabRight, userCode});
    // A failing statement returns before commit(), so commit() is never reached.
    if (!inserted)
        return Status::from(inserted);
    // The update also applies to a row that already existed, so a changed password or changed
    // rights take effect on every login.
    const Result<int> updated =
        data.exec(QStringLiteral("update SysUserDef set cPassword = ?, iHelpUserRight = ?, iHelpUserTabRight = ?"
                                 " where cUserCode = ?"),
                  {storedPassword, userRight, userTabRight, userCode});
    if (!updated)
        return Status::from(updated);
    return transaction.commit();
}
