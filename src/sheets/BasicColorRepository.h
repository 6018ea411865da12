#pragma once

#include "base/Result.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class SqlExecutor;

// One colour of the basic-colour list (KmBasicColor).
struct TBasicColor
{
    QString MID;
    int SerialNo = 0;           // iSerialNo: 序号
    QString ColorNo;            // cColorNo: 色号, unique
    QString Color;              // cColor: 名称(中)
    QString ColorEN;            // cColorEN: 名称(英)
    std::optional<int> ColType; // iColType: 色谱, a Windows colour value 0x00BBGGRR; none when never chosen
};

// What saving a colour came to: written, or refused by a check (nothing written), in the
// order the checks run.
enum class TBasicColorSave
{
    Saved,
    ColorNoEmpty, // "色号不能为空, 请输入"
    ColorNoTaken, // "已存在相同的色号, 请重新输入"
    NameEmpty,    // "名称不能为空,请输入"
};

// The basic colours. The shared pick column bSelected is never written: picks live in the
// picking dialog. A save checks and writes in one transaction, the uniqueness check as a
// locking read.
class BasicColorRepository
{
public:
    explicit BasicColorRepository(const SqlExecutor& executor) : FSql(executor) {}

    // Every colour in its order, but those whose number is among `excludedColorNos` (the
    // colours a sheet already uses).
    [[nodiscard]] Result<QList<TBasicColor>> All(const QStringList& excludedColorNos = {}) const;
    // Inserts (`isNew`) or updates the colour with its trimmed number and name.
    [[nodiscard]] Result<TBasicColorSave> Save(const TBasicColor& color, bool isNew) const;
    [[nodiscard]] Status Remove(const QString& mid) const;

private:
    const SqlExecutor& FSql;
};
