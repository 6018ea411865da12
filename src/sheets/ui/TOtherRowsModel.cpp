/*
 * Filters edit-role input before the base model stores it: iSerialNo keeps a whole number as an
 * int, or a null value for empty text, and f1 to f15 keep trimmed text that the C locale reads as
 * a number. Refused input returns false and stores nothing.
 */
#include "sheets/ui/TOtherRowsModel.h"

#include <QLocale>
#include <QRegularExpression>

bool TOtherRowsModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return TSubTableModel::setData(index, value, role);
    const QString field = Fields().at(index.column());
    const QString text = value.toString().trimmed();
    if (field.compare(QLatin1String("iSerialNo"), Qt::CaseInsensitive) == 0) {
        bool ok = false;
        const int number = text.toInt(&ok);
        return (ok || text.isEmpty()) && TSubTableModel::setData(index, ok ? QVariant(number) : QVariant(), role);
    }
    // Matches f1 to f15 only: f10 matches the second branch, while f0 and f16 match neither.
    static const QRegularExpression sizeField(QStringLiteral("^f([1-9]|1[0-5])$"));
    if (sizeField.match(field).hasMatch()) {
        bool ok = text.isEmpty();
        if (!ok)
            QLocale::c().toDouble(text, &ok);
        return ok && TSubTableModel::setData(index, text, role);
    }
    return TSubTableModel::setData(index, value, role);
}
