#pragma once

#include "base/Result.h"

#include <QList>
#include <QString>

class SqlExecutor;

// One unit of the basic-unit list (KmBasicUnit).
struct TBasicUnit
{
    QString MID;
    QString UnitNo;   // cUnitNo: 编号
    QString UnitName; // cUnitName: 名称, unique
    QString UnitMark; // cUnitMark: 符号
};

// What saving a unit came to: written, or refused by a check (nothing written).
enum class TBasicUnitSave
{
    Saved,
    NameEmpty, // "名称不能为空,请输入"
    NameTaken, // "已存在该单位名称,请重新输入"
};

// The basic units. A save checks and writes in one transaction; the uniqueness check is a
// locking read, so two users saving the same name at once cannot both succeed.
class BasicUnitRepository
{
public:
    explicit BasicUnitRepository(const SqlExecutor& executor) : FSql(executor) {}

    // Every unit, ordered by number and name.
    [[nodiscard]] Result<QList<TBasicUnit>> All() const;
    // Inserts (`isNew`) or updates the unit with its trimmed name.
    [[nodiscard]] Result<TBasicUnitSave> Save(const TBasicUnit& unit, bool isNew) const;
    [[nodiscard]] Status Remove(const QString& mid) const;

private:
    const SqlExecutor& FSql;
};
