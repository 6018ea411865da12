/*
 * Builds and runs the picture viewer's query from a request that travels as parameter text.
 * FromParameterText and ToParameterText convert between that text and TPictureViewerRequest.
 * Statement checks the table, columns and condition against the fixed ViewerTables list and
 * assembles SQL with every key and condition value bound. Load runs that SQL and orders the rows
 * by the requested keys.
 */
#include "pictures/TPictureViewerSource.h"

#include "pictures/PictureError.h"

#include <QRegularExpression>
#include <QSqlRecord>

namespace {
// The tables the viewer shows pictures of, with the columns it may name.
struct TViewerTable
{
    const char* Name;
    // Only a table with this set has its name resolved through FDb.PictureTable, and a request
    // must give the same flag.
    bool PictureDatabase;
    QStringList Pictures;   // picture and thumbnail columns
    QStringList Names;      // name columns
    QStringList Conditions; // columns of the extra condition
};

const QList<TViewerTable>& ViewerTables()
{
    static const QList<TViewerTable> tables = {
        {"KmPicture", true, {"iPicture", "iMinPicture"}, {"cPictureName", "cMaker"}, {"LID", "cFileType"}},
        {"NAD_File", false, {"iImage", "iMinPicture", "iStyleImage"}, {"cFileName"}, {"LID", "cFileType", "cType"}},
        {"DesignBOM", false, {"iPicture", "iMinPicture"}, {"cDesc", "cMaker", "cType"}, {"LID", "cType"}},
        {"DesignTemplate", false, {"iFile", "iMinPicture"}, {"cFileName"}, {"LID", "cType"}},
        {"WorkupGuide", false, {"iImage", "iMinPicture"}, {"cContent"}, {"LID"}},
    };
    return tables;
}

// The canonical spelling of `name` in `allowed` (the server ignores case); empty when absent.
QString pick(const QStringList& allowed, const QString& name)
{
    // Because the list's own spelling is returned, only names from the list ever reach the SQL
    // text.
    for (const QString& candidate : allowed)
        if (candidate.compare(name, Qt::CaseInsensitive) == 0)
            return candidate;
    return QString();
}

template <typename T> Result<T> notAllowed(const QString& what)
{
    return Result<T>::failure(TPictureError::NotAllowed, what);
}

// "col = 'v' AND col2 = 3 …" as (column, value) pairs on allowed columns.
Result<QList<QPair<QString, QString>>> parseCondition(const QString& more, const QStringList& allowed)
{
    using R = Result<QList<QPair<QString, QString>>>;
    // One term is an optional leading "and", a column name, "=", then either a quoted string with
    // any quotes inside doubled or an integer that may be negative.
    static const QRegularExpression term(
        QStringLiteral(R"(^\s*(?:and\s+)?([A-Za-z_][A-Za-z0-9_]*)\s*=\s*(?:'((?:[^']|'')*)'|(-?[0-9]+))\s*)"),
        QRegularExpression::CaseInsensitiveOption);
    QList<QPair<QString, QString>> terms;
    QString rest = more.trimmed();
    // For example, "LID = 'a''b' and cType = 3" yields (LID, a'b) and then (cType, 3); an empty
    // condition yields no terms.
    while (!rest.isEmpty()) {
        const QRegularExpressionMatch m = term.match(rest);
        // Text that is not a term refuses the whole condition and is quoted in the message; an
        // unlisted column is refused under its own name.
        if (!m.hasMatch())
            return notAllowed<QList<QPair<QString, QString>>>(more);
        const QString column = pick(allowed, m.captured(1));
        if (column.isEmpty())
            return notAllowed<QList<QPair<QString, QString>>>(m.captured(1));
        // An empty integer capture means the quoted branch matched, so doubled quotes are undone;
        // a quoted '' gives an empty value.
        const QString value =
            m.captured(3).isEmpty() ? m.captured(2).replace(QStringLiteral("''"), QStringLiteral("'")) : m.captured(3);
        terms.append({column, value});
        rest = rest.mid(m.capturedLength());
        // The regex consumed the term's trailing blanks, so whatever is left must begin with "and"
        // to be read as the next term.
        if (!rest.isEmpty() && !rest.startsWith(QLatin1String("and"), Qt::CaseInsensitive))
            return notAllowed<QList<QPair<QString, QString>>>(more);
    }
    return R(terms);
}
} // namespace

QString TPictureViewerRequest::ToParameterText() const
{
    // The first arg fills %1 to %4, the next fills %5 with 1 or 0, and the last fills %6 and %7;
    // the condition is wrapped in double quotes.
    return QStringLiteral("Table=%1&PicFld=%2&MinPicFld=%3&PicNameFld=%4&PicDB=%5&MIDs=%6&More=\"%7\"")
        .arg(Table, PicField, MinPicField, NameField)
        .arg(PictureDatabase ? 1 : 0)
        .arg(Mids.join(QLatin1Char(',')), More);
}

TPictureViewerRequest TPictureViewerRequest::FromParameterText(const QString& text)
{
    TPictureViewerRequest request;
    // The condition comes last and may itself hold "&": everything after "More=" is it.
    const qsizetype moreAt = text.indexOf(QLatin1String("More="));
    // Everything before "More=" is split on "&"; a parameter with no "=" gets an empty value, and
    // unknown names are ignored.
    const QString head = moreAt < 0 ? text : text.left(moreAt);
    // Every double quote is removed, including any inside the condition itself.
    if (moreAt >= 0)
        request.More = text.mid(moreAt + 5).remove(QLatin1Char('"'));
    // Keys are split on commas and stripped of single quotes and blanks, and empty ones are
    // dropped, so "'A', 'B',," gives A and B; only PicDB=1 sets the flag.
    for (const QString& pair : head.split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
        const qsizetype eq = pair.indexOf(QLatin1Char('='));
        const QString name = pair.left(eq);
        const QString value = eq < 0 ? QString() : pair.mid(eq + 1);
        if (name == QLatin1String("Table"))
            request.Table = value;
        else if (name == QLatin1String("PicFld"))
            request.PicField = value;
        else if (name == QLatin1String("MinPicFld"))
            request.MinPicField = value;
        else if (name == QLatin1String("PicNameFld"))
            request.NameField = value;
        else if (name == QLatin1String("PicDB"))
            request.PictureDatabase = value == QLatin1String("1");
        else if (name == QLatin1String("MIDs"))
            for (const QString& mid : value.split(QLatin1Char(','), Qt::SkipEmptyParts))
                if (const QString key = QString(mid).remove(QLatin1Char('\'')).trimmed(); !key.isEmpty())
                    request.Mids << key;
    }
    return request;
}

Result<QString> TPictureViewerSource::Statement(const TPictureViewerRequest& request, QVariantList& values) const
{
    const TViewerTable* table = nullptr;
    for (const TViewerTable& candidate : ViewerTables())
        if (request.Table.compare(QLatin1String(candidate.Name), Qt::CaseInsensitive) == 0)
            table = &candidate;
    // An unknown table, or one whose picture-database flag differs from the request's, is refused.
    if (!table || table->PictureDatabase != request.PictureDatabase)
        return notAllowed<QString>(request.Table);
    const QString picture = pick(table->Pictures, request.PicField);
    const QString thumbnail = pick(table->Pictures, request.MinPicField);
    const QString name = pick(table->Names, request.NameField);
    if (picture.isEmpty() || thumbnail.isEmpty() || name.isEmpty())
        return notAllowed<QString>(request.PicField + QLatin1Char(',') + request.MinPicField + QLatin1Char(',') +
                                   request.NameField);
    const Result<QList<QPair<QString, QString>>> condition = parseCondition(request.More, table->Conditions);
    if (!condition)
        return Result<QString>::failure(condition.code(), condition.message());
    const QString tableName =
        table->PictureDatabase ? FDb.PictureTable(QLatin1String(table->Name)) : QString::fromLatin1(table->Name);
    QStringList marks;
    // The values are rebuilt in placeholder order: first one per key for IN, then one per
    // condition term.
    values.clear();
    for (const QString& mid : request.Mids) {
        marks << QStringLiteral("?");
        values << mid;
    }
    // With no keys the list becomes IN (NULL), which matches no row; keys A and B with condition
    // LID = 'x' give "… WHERE MID IN (?,?) AND LID = ?" with values A, B, x.
    QString sql = QStringLiteral("SELECT MID, %1, %2, %3 FROM %4 WHERE MID IN (%5)")
                      .arg(picture, thumbnail, name, tableName,
                           marks.isEmpty() ? QStringLiteral("NULL") : marks.join(QLatin1Char(',')));
    for (const auto& [column, value] : condition.value()) {
        sql += QStringLiteral(" AND %1 = ?").arg(column);
        values << value;
    }
    return sql;
}

Result<QList<TViewerPicture>> TPictureViewerSource::Load(const TPictureViewerRequest& request) const
{
    using R = Result<QList<TViewerPicture>>;
    QVariantList values;
    const Result<QString> sql = Statement(request, values);
    if (!sql)
        return R::failure(sql.code(), sql.message());
    const Result<QList<QSqlRecord>> rows = FDb.Data.select(sql.value(), values);
    if (!rows)
        return R::failure(rows.code(), rows.message());
    // The rows in the order of the keys asked for (the first is shown first).
    QList<TViewerPicture> pictures;
    // Keys that were not found are left out, and a key asked for twice appears twice; matching is
    // exact and case-sensitive.
    for (const QString& mid : request.Mids)
        for (const QSqlRecord& row : rows.value())
            if (row.value(0).toString() == mid)
                pictures.append({mid, row.value(1).toByteArray(), row.value(2).toByteArray(), row.value(3).toString()});
    return pictures;
}
