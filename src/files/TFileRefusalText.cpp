/*
 * Turns a failed Status whose code is a TFileRefusal into the message the user sees. Some refusals
 * take text from the shared table (Txt) and others from the file-store form texts (FormText). A
 * success gives an empty string.
 */
#include "files/TFileRefusalText.h"

#include "base/Result.h"
#include "db/FileRefusal.h"
#include "files/FileStoreTexts.h"
#include "lang/Texts.h"

QString FileRefusalText(const Status& status, TFileCommand command)
{
    if (status.ok())
        return {};
    // The code is cast without a range check. A code that matches no case falls through to the
    // empty result at the end.
    switch (static_cast<TFileRefusal>(status.code())) {
    case TFileRefusal::Vanished:
        return Txt(TTextId::RecordVanished);
    case TFileRefusal::Audited:
        // An audit lock on a deletion uses the shared record text. Every other command gets the
        // file-store text.
        return command == TFileCommand::Delete ? Txt(TTextId::RecordAudited) : FormText(FileStoreTexts::FileAudited);
    case TFileRefusal::Stale:
        return FormText(FileStoreTexts::Stale);
    case TFileRefusal::EmptyContent:
        return FormText(FileStoreTexts::EmptyContent);
    case TFileRefusal::BadName:
        // For BadName the status message holds the rejected name, which fills the text's %s.
        return FormText(FileStoreTexts::BadName).replace(QLatin1String("%s"), status.message());
    case TFileRefusal::OthersRecord:
        // The %s placeholder is blanked, because this refusal carries no owner name.
        return Txt(TTextId::OthersRecord).replace(QLatin1String("%s"), QString());
    case TFileRefusal::GradingFromPattern:
        return FormText(FileStoreTexts::GradingFromPattern);
    case TFileRefusal::NoProgressVersion:
        return FormText(FileStoreTexts::NoProgressVersion);
    case TFileRefusal::HasBackup:
        return Txt(TTextId::HasBackupAlready);
    case TFileRefusal::SameAsCurrent:
        return FormText(FileStoreTexts::SameAsCurrent);
    case TFileRefusal::GradingBackup:
        return FormText(FileStoreTexts::GradingBackup);
    case TFileRefusal::NameTaken:
        return FormText(FileStoreTexts::NameTaken);
    }
    return {};
}
