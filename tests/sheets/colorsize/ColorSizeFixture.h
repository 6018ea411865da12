#pragma once

#include "sheets/ColorSizeMatrix.h"
#include "support/SchemaFixture.h"

#include <QStringList>

// One sheet and what the colour/size tab stores of it, written and read back directly.
class ColorSizeFixture : public SchemaFixture
{
protected:
    static inline const QString Sheet = QStringLiteral("{CS000001-0000-4000-8000-000000000000}");

    void SetUp() override
    {
        SchemaFixture::SetUp();
        // The cases of a suite share its schema when they run in one process.
        for (const char* table : {"KmTemplete", "KmStyleSize", "kmSize", "KmStyleColor", "KmBasicColor"})
            Exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        Exec(QStringLiteral("INSERT INTO KmTemplete (MID, cTempleteNo, cStandardSize) VALUES (?, 'C1', 'M')"), {Sheet});
    }

    // Stores a size list, numbered 1… unless `numbers` says otherwise.
    void StoreSizes(const QStringList& sizes, const QList<int>& numbers = {})
    {
        for (int i = 0; i < sizes.size(); ++i)
            Exec(QStringLiteral("INSERT INTO KmStyleSize (MID, LID, iSerialNo, cSize) VALUES (UUID(), ?, ?, ?)"),
                 {Sheet, numbers.value(i, i + 1), sizes.at(i)});
    }

    // "S:1,M:2,…" of the stored size list.
    QString StoredSizes() const
    {
        return Scalar(
                   QStringLiteral("SELECT GROUP_CONCAT(CONCAT(cSize,':',iSerialNo) ORDER BY iSerialNo SEPARATOR ',') "
                                  "FROM KmStyleSize WHERE LID=?"),
                   {Sheet})
            .toString();
    }

    // Everything the tab writes for the sheet as one text: equal texts mean nothing changed.
    QString Snapshot() const
    {
        const QString quantities =
            Scalar(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('/',iSerialNo,cColorNo,cColor,IFNULL(cCupType,'~'),"
                                  "cSize,fNum) ORDER BY iSerialNo,cSize SEPARATOR ',') FROM kmSize WHERE LID=?"),
                   {Sheet})
                .toString();
        const QString colours = Scalar(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('/',iSerialNo,cColorNo) ORDER BY "
                                                      "iSerialNo SEPARATOR ',') FROM KmStyleColor WHERE LID=?"),
                                       {Sheet})
                                    .toString();
        const QString header = Scalar(QStringLiteral("SELECT CONCAT_WS('/',IFNULL(fNum,'~'),IFNULL(cSize,'~')) "
                                                     "FROM KmTemplete WHERE MID=?"),
                                      {Sheet})
                                   .toString();
        return StoredSizes() + QStringLiteral(" | ") + quantities + QStringLiteral(" | ") + colours +
               QStringLiteral(" | ") + header;
    }

    // Appends a colour "颜色<number>" with its quantities in column order.
    static void AddColour(TColorSizeMatrix& matrix, const QString& number, const QList<int>& quantities,
                          std::optional<QString> cup = std::nullopt)
    {
        TColorSizeRow row;
        row.SerialNo = matrix.NextSerialNo();
        row.ColorNo = number;
        row.Color = QStringLiteral("颜色") + number;
        row.ColorEn = QStringLiteral("Colour ") + number;
        row.ColType = 0x102030;
        row.Cup = std::move(cup);
        row.Quantities = quantities;
        matrix.AppendRow(row);
    }
};
