/*
 * Turns TDrawingFields into the twelve-field line and back. Build writes field 0 as DrawingMid and
 * fields 1 to 9 as the encrypted database, address, users, passwords, table, column and role. It
 * ends with OwnerMid and the closing word. Parse reads the same positions and rebuilds the login
 * through SetServerAddress.
 */
#include "files/TDrawingFields.h"

#include "base/TextCipher.h"

namespace {
constexpr int Selector = 2;
constexpr int FieldCount = 12;
const QString LastWord = QStringLiteral("smart");
} // namespace

QString TDrawingFields::Build(const QString& word) const
{
    QStringList fields{DrawingMid};
    for (const QString& value : {Login.Database, Login.ServerAddress(), Login.DBUser, Login.DBPassword, Login.UserCode,
                                 Login.UserPassword, Table, Column, Role})
        fields << EncryptText(value, word, Selector);
    fields << OwnerMid << LastWord;
    return fields.join(QLatin1Char(' '));
}

Result<TDrawingFields> TDrawingFields::Parse(const QString& text, const QString& word)
{
    const QStringList fields = text.split(QLatin1Char(' '));
    // Splitting on single spaces means a field holding a space changes the count and fails here.
    if (fields.size() != FieldCount || fields.last() != LastWord)
        return Result<TDrawingFields>::failure(1, QStringLiteral("The drawing fields are not complete."));
    QStringList plain;
    for (int i = 1; i <= 9; ++i) {
        Result<QString> value = DecryptField(fields.at(i), word, Selector);
        if (!value)
            return Result<TDrawingFields>::failure(2, QStringLiteral("Field %1 does not decrypt.").arg(i + 1));
        plain << value.value();
    }
    TDrawingFields parsed;
    parsed.DrawingMid = fields.at(0);
    parsed.Login.Database = plain.at(0);
    // An address SetServerAddress rejects fails the whole parse.
    if (!parsed.Login.SetServerAddress(plain.at(1)))
        return Result<TDrawingFields>::failure(2, QStringLiteral("The server address is not valid."));
    parsed.Login.DBUser = plain.at(2);
    parsed.Login.DBPassword = plain.at(3);
    parsed.Login.UserCode = plain.at(4);
    parsed.Login.UserPassword = plain.at(5);
    parsed.Table = plain.at(6);
    parsed.Column = plain.at(7);
    parsed.Role = plain.at(8);
    parsed.OwnerMid = fields.at(10);
    return parsed;
}

bool TDrawingFields::TargetsStorePicture() const
{
    // Both names compare case-insensitively, so "nad_file" with "IIMAGE" also qualifies.
    return Table.compare(QLatin1String("NAD_File"), Qt::CaseInsensitive) == 0 &&
           Column.compare(QLatin1String("iImage"), Qt::CaseInsensitive) == 0;
}
