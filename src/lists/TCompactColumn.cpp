/*
 * Stores each row as a code: Set reuses the code of a value already indexed by its typed text, or
 * appends the value and gives it a new code.
 */
#include "lists/TCompactColumn.h"

void TCompactColumn::Resize(qsizetype rows)
{
    // Every row starts at code 0 (null); Set indexes FCodes unchecked, so rows must be below the
    // size given here.
    FCodes.assign(size_t(rows), 0);
}

void TCompactColumn::Clear()
{
    FCodes.clear();
    FCodes.shrink_to_fit();
    FValues.clear();
    FValues.shrink_to_fit();
    FIndex.clear();
}

void TCompactColumn::Set(qsizetype row, const QVariant& value)
{
    if (value.isNull()) {
        FCodes[size_t(row)] = 0;
        return;
    }
    // The type joins the text, so that 1 and "1" stay apart in a column that holds both.
    const QString key = value.typeId() == QMetaType::QString
                            ? value.toString()
                            : QString::number(value.typeId()) + QLatin1Char(':') + value.toString();
    const auto found = FIndex.constFind(key);
    if (found != FIndex.cend()) {
        FCodes[size_t(row)] = found.value();
        return;
    }
    FValues.push_back(value);
    // A code is one past the value's slot, so the first distinct value gets code 1 and Get reads
    // FValues[0].
    const quint32 code = quint32(FValues.size());
    FIndex.insert(key, code);
    FCodes[size_t(row)] = code;
}
