#pragma once

#include "base/Result.h"

#include <QString>
#include <QStringList>

// The command line of a stand-in program: its own arguments, then the options every
// stand-in takes:
//   --handover <socket> <token>   claim the secret command text from Pelmora
//   --save-mode <mode>            how a file on disk is saved (TDiskSave)
//   --script "<steps>"            edits to run, e.g. "edit:text;save;quit" (TToolScript)
struct TToolOptions
{
    QStringList Positional;
    QString HandOverSocket;
    QString HandOverToken;
    QString SaveMode = QStringLiteral("in-place");
    QString Script;

    // Fails for an option without its values.
    [[nodiscard]] static Result<TToolOptions> Parse(const QStringList& arguments);
    bool HasHandOver() const { return !HandOverToken.isEmpty(); }
    // The handed-over command text (kind 74 payload, UTF-16LE); a failure when the
    // program was started without a hand-over.
    [[nodiscard]] Result<QString> ClaimText() const;
};
