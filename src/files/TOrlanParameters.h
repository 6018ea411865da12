#pragma once

#include "base/Result.h"
#include "files/TProgramLogin.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

// The parameter text of the Orlan pattern CAD and marker: six encrypted login fields
// (text cipher, selector 0, under the CAD hand-over key), the command word and the
// command's arguments, all comma-separated.
enum class TOrlanCommand
{
    New,
    Edit,
    View,
    OpenDrawWithMark,
    NewTemplate,
    EditTemplate,
    Print,
};

struct TOrlanParameters
{
    TProgramLogin Login;
    TOrlanCommand Command = TOrlanCommand::View;
    QStringList Arguments;

    static QString CommandWord(TOrlanCommand command);
    static std::optional<TOrlanCommand> CommandOfWord(const QString& word);

    // "New": the owning sheet (may be empty), then the chosen templates.
    static QStringList NewArguments(const QString& sheetMid, const QStringList& templateMids);
    // "Edit": the file and its label "LBL" + ("1" as template / "0", ".enc" only) + the
    // last character of cOrlanLabel ("0" when NULL or empty).
    static QStringList EditArguments(const QString& fileMid, const QString& fileExt, bool asTemplate,
                                     const QVariant& orlanLabel);

    QString Build(const QString& key) const;
    // Fails for a text of too few fields, a field that does not decrypt or an unknown
    // command word.
    [[nodiscard]] static Result<TOrlanParameters> Parse(const QString& text, const QString& key);
};
