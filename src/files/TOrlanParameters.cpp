/*
 * Builds and parses the Orlan parameter text: six login fields, each encrypted with selector 0
 * under the caller's key, then the command word, then the arguments, all joined by commas. Build
 * writes the fields in the order that Parse reads them back by position. Parse splits the whole
 * text on commas, so every field after the command word becomes one argument. One table maps
 * commands to words in both directions, and the static helpers shape the argument lists of the New
 * and Edit commands.
 */
#include "files/TOrlanParameters.h"

#include "base/TextCipher.h"
#include "files/TProgramLogin.h"

#include <array>

namespace {
constexpr int Selector = 0;
// The number of encrypted login fields before the command word. Build always writes at least eight
// fields, because an empty argument list still adds one empty field, so Parse accepts no fewer
// than LoginFields + 2.
constexpr int LoginFields = 6;

// Both CommandWord and CommandOfWord scan this one table. CommandOfWord compares the words
// case-sensitively, so "edit" does not match "Edit".
const std::array<std::pair<TOrlanCommand, const char*>, 7> Words{{
    {TOrlanCommand::New, "New"},
    {TOrlanCommand::Edit, "Edit"},
    {TOrlanCommand::View, "View"},
    {TOrlanCommand::OpenDrawWithMark, "OpenDrawWithMark"},
    {TOrlanCommand::NewTemplate, "NewTemplate"},
    {TOrlanCommand::EditTemplate, "EditTemplate"},
    {TOrlanCommand::Print, "Print"},
}};
} // namespace

QString TOrlanParameters::CommandWord(TOrlanCommand command)
{
    for (const auto& [value, word] : Words)
        if (value == command)
            return QString::fromLatin1(word);
    return {};
}

std::optional<TOrlanCommand> TOrlanParameters::CommandOfWord(const QString& word)
{
    for (const auto& [value, text] : Words)
        if (word == QLatin1String(text))
            return value;
    return std::nullopt;
}

QStringList TOrlanParameters::NewArguments(const QString& sheetMid, const QStringList& templateMids)
{
    // The sheet always comes first, even when it is empty, so the receiving side finds the
    // templates from the second position on.
    return QStringList{sheetMid} + templateMids;
}

QStringList TOrlanParameters::EditArguments(const QString& fileMid, const QString& fileExt, bool asTemplate,
                                            const QVariant& orlanLabel)
{
    // Example: a ".ENC" file as a template with the stored label "AB" gives "LBL1B", and a ".prj"
    // file with a NULL label gives "LBL0". The extension is compared without regard to case.
    QString label = QStringLiteral("LBL");
    if (fileExt.compare(QLatin1String(".enc"), Qt::CaseInsensitive) == 0)
        label += asTemplate ? QLatin1Char('1') : QLatin1Char('0');
    // A NULL variant and an empty string both count as "no label" and give the trailing "0".
    const QString stored = orlanLabel.isNull() ? QString() : orlanLabel.toString();
    label += stored.isEmpty() ? QStringLiteral("0") : stored.right(1);
    return {fileMid, label};
}

QString TOrlanParameters::Build(const QString& key) const
{
    QStringList fields;
    // The order here is the order Parse reads back: address, database, database user and password,
    // then user code and password.
    for (const QString& value : {Login.ServerAddress(), Login.Database, Login.DBUser, Login.DBPassword,
                                 Login.UserCode, Login.UserPassword})
        fields << EncryptText(value, key, Selector);
    fields << CommandWord(Command);
    // The arguments use the same separator as the fields, so to Parse they are simply the trailing
    // fields.
    fields << Arguments.join(QLatin1Char(','));
    return fields.join(QLatin1Char(','));
}

Result<TOrlanParameters> TOrlanParameters::Parse(const QString& text, const QString& key)
{
    const QStringList fields = text.split(QLatin1Char(','));
    // Example: "a,b,c,d,e,f,New" has seven fields and is refused, even though all six login fields
    // are present.
    if (fields.size() < LoginFields + 2)
        return Result<TOrlanParameters>::failure(1, QStringLiteral("The parameter text has too few fields."));
    QStringList plain;
    for (int i = 0; i < LoginFields; ++i) {
        // DecryptField, not DecryptText, so that an empty login value sent by Build reads back as
        // empty instead of failing.
        Result<QString> value = DecryptField(fields.at(i), key, Selector);
        if (!value)
            return Result<TOrlanParameters>::failure(2, QStringLiteral("Field %1 does not decrypt.").arg(i + 1));
        plain << value.value();
    }
    const std::optional<TOrlanCommand> command = CommandOfWord(fields.at(LoginFields));
    if (!command)
        return Result<TOrlanParameters>::failure(3, QStringLiteral("Unknown command \"%1\".").arg(fields.at(LoginFields)));
    TOrlanParameters parsed;
    // A server address with a bad port is refused with the same code as a field that does not
    // decrypt.
    if (!parsed.Login.SetServerAddress(plain.at(0)))
        return Result<TOrlanParameters>::failure(2, QStringLiteral("The server address is not valid."));
    parsed.Login.Database = plain.at(1);
    parsed.Login.DBUser = plain.at(2);
    parsed.Login.DBPassword = plain.at(3);
    parsed.Login.UserCode = plain.at(4);
    parsed.Login.UserPassword = plain.at(5);
    parsed.Command = *command;
    // Everything from index 7 on. For a text from Build with no arguments, this is a single empty
    // argument.
    parsed.Arguments = fields.mid(LoginFields + 1);
    return parsed;
}
