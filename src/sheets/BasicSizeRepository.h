#pragma once

#include "base/Result.h"

#include <QList>
#include <QString>

class SqlExecutor;

// One size of the basic-size list (KmBasicSize).
struct TBasicSize
{
    QString MID;
    int SerialNo = 0;
    QString Size;    // cSize: 尺码
    QString MixName; // cMixName: 类型
    QString Desc;    // cDesc: 说明
};

// The changes of the basic-size dialog, written together.
struct TBasicSizeBatch
{
    QList<TBasicSize> Inserted;
    QList<TBasicSize> Updated;
    QStringList Removed; // keys

    bool IsEmpty() const { return Inserted.isEmpty() && Updated.isEmpty() && Removed.isEmpty(); }
};

// The basic sizes of the company branch. The shared selection column bSelected is never
// written: picks live in the picking dialog.
class BasicSizeRepository
{
public:
    explicit BasicSizeRepository(const SqlExecutor& executor) : FSql(executor) {}

    // The sizes of the default branch in their order.
    [[nodiscard]] Result<QList<TBasicSize>> All() const;
    // Writes a batch in one transaction: all of it or nothing. A size without a name, or an
    // updated size that someone else removed, refuses the whole batch.
    [[nodiscard]] Status Apply(const TBasicSizeBatch& batch) const;

    // Whether a size name is acceptable (not empty once trimmed).
    static bool IsValidSize(const QString& size);

private:
    const SqlExecutor& FSql;
};
