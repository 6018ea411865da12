/*
 * Reads the NAD_File columns that an edit decision needs, decides from that row and the acting
 * user whether the edit may go ahead and what to show first, and forms the Orlan Edit argument
 * string. CheckEdit and OrlanEditArguments run no queries of their own and rely on the normalising
 * done in Read.
 */
#include "files/TStoredFileRow.h"

#include "core/users/TUserRights.h"
#include "db/SqlExecutor.h"
#include "files/THandOutTexts.h"
#include "lang/Texts.h"

namespace {
bool sameUser(const QString& a, const QString& b)
{
    // An empty first name never matches, not even another empty one, so a blank maker or modifier
    // never counts as the acting user.
    return !a.isEmpty() && a.compare(b, Qt::CaseInsensitive) == 0;
}

// Puts `values` in place of the "%s" of `text`, in order.
QString fillIn(const QString& text, const QStringList& values)
{
    // Example: "By %s at %s" with the values "x" and "y" gives "By x at y". Extra values are
    // dropped, and any "%s" left unfilled stays in the text.
    QString out;
    qsizetype from = 0;
    for (const QString& value : values) {
        const qsizetype at = text.indexOf(QLatin1String("%s"), from);
        if (at < 0)
            break;
        out += text.mid(from, at - from) + value;
        from = at + 2;
    }
    return out + text.mid(from);
}
} // namespace

Result<std::optional<TStoredFileRow>> TStoredFileRow::Read(const SqlExecutor& data, const QString& mid)
{
    Result<QList<QSqlRecord>> rows = data.select(
        QStringLiteral("SELECT MID, LID, cFileType, cFileType_, cFileExt, cFileName, cAuditMan, cMaker, "
                       "tLastAccessTime, cModifyMan, tModifyDate, bIssuanced, cOrlanLabel FROM NAD_File WHERE MID = ?"),
        {mid});
    if (!rows)
        return Result<std::optional<TStoredFileRow>>::failure(rows.code(), rows.message());
    if (rows.value().isEmpty())
        return std::optional<TStoredFileRow>();
    const QSqlRecord& r = rows.value().first();
    TStoredFileRow row;
    row.Mid = r.value(QStringLiteral("MID")).toString();
    row.OwnerMid = r.value(QStringLiteral("LID")).toString();
    row.Role = r.value(QStringLiteral("cFileType")).toString();
    row.Category = r.value(QStringLiteral("cFileType_")).toString();
    // The extension is lower-cased here, so the ".enc" comparison in OrlanEditArguments matches
    // whatever case is stored.
    row.Extension = r.value(QStringLiteral("cFileExt")).toString().toLower();
    row.FileName = r.value(QStringLiteral("cFileName")).toString();
    row.AuditMan = r.value(QStringLiteral("cAuditMan")).toString();
    row.Maker = r.value(QStringLiteral("cMaker")).toString();
    row.ModifyMan = r.value(QStringLiteral("cModifyMan")).toString();
    row.ModifyDate = r.value(QStringLiteral("tModifyDate")).toDateTime();
    row.Issued = r.value(QStringLiteral("bIssuanced")).toBool();
    row.OrlanLabel = r.value(QStringLiteral("cOrlanLabel")).toString();
    return std::optional<TStoredFileRow>(row);
}

TEditVerdict CheckEdit(const TStoredFileRow& row, const TEditActor& actor)
{
    // Any audit mark refuses the edit before any other check. The "%s" in the text is blanked
    // rather than filled.
    if (!row.AuditMan.isEmpty())
        return {false, Txt(TTextId::RecordLocked).replace(QLatin1String("%s"), QString())};
    // A released style blocks the edit only in design mode.
    if (actor.DesignMode && row.Issued)
        return {false, FormText(HandOutTexts::StyleIssued)};
    const bool own = sameUser(row.Maker, actor.UserCode);
    if (!own) {
        const TFunctionRight right = actor.DesignMode ? TFunctionRight::DesignEdit : TFunctionRight::PatternEdit;
        // The rights object is built from UserRight alone. A permitted edit of another user's file
        // goes ahead with no modified-by note.
        if (!TRights{actor.UserRight, 0, false}.Has(right))
            return {false, Txt(TTextId::OthersRecord)
                               .replace(QLatin1String("%s"),
                                        FormText(actor.DesignMode ? HandOutTexts::DesignDevelopment
                                                                  : HandOutTexts::PatternDevelopment))};
        return {true, QString()};
    }
    // The note appears only when the last modifier is not the maker and is neither the actor's
    // code nor the actor's name, all compared without regard to case. An empty modifier gives no
    // note.
    if (!row.ModifyMan.isEmpty() && !sameUser(row.ModifyMan, row.Maker) && !sameUser(row.ModifyMan, actor.UserCode) &&
        !sameUser(row.ModifyMan, actor.UserName))
        return {true, fillIn(FormText(HandOutTexts::ModifiedBy),
                             {row.ModifyMan, row.ModifyDate.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))})};
    return {true, QString()};
}

QString OrlanEditArguments(const TStoredFileRow& row, bool asTemplate)
{
    QString label = QStringLiteral("LBL");
    if (row.Extension == QLatin1String(".enc"))
        label += asTemplate ? QLatin1Char('1') : QLatin1Char('0');
    // Gives the same label as TOrlanParameters::EditArguments, but joined into one string. Here
    // the ".enc" test is case-sensitive and relies on Read having lower-cased the extension.
    label += row.OrlanLabel.isEmpty() ? QStringLiteral("0") : row.OrlanLabel.right(1);
    return row.Mid + QLatin1Char(',') + label;
}
