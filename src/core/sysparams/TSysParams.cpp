/*
 * Reads and writes system parameters stored as rows of FilePathExt, each picked by its iType kind:
 * numbers and text go in cSize, and on/off switches in the columns b1 to b<SwitchCount>. Reads
 * take the first row of a kind and fall back to defaults when the row is missing, empty or not a
 * number. Writes that may create a row run under a server-wide named lock and inside a
 * transaction. They insert the row only when no row of that kind exists and then update it, so
 * concurrent clients do not add duplicates.
 */
#include "core/sysparams/TSysParams.h"

#include "db/DbErrors.h"
#include "db/SqlExecutor.h"
#include "db/TransactionGuard.h"

#include <QSqlRecord>

namespace {
// Seconds GET_LOCK waits for another client before giving up.
constexpr int LockTimeoutSeconds = 10;

// The parameter row to read and the value used when that row gives no number.
struct NumberKind
{
    int rowKind;
    int fallback;
};

NumberKind numberKind(TSysNumberKind kind)
{
    switch (kind) {
    case TSysNumberKind::AttachmentLimit:
        return {TSysParamRow::AttachmentLimit, 20};
    case TSysNumberKind::Kind8:
        return {TSysParamRow::Kind8, 10};
    case TSysNumberKind::PictureLimit:
        return {TSysParamRow::PictureLimit, 500};
    case TSysNumberKind::TaskInterval:
        return {TSysParamRow::TaskInterval, 1};
    }
    // Reached only for a value outside the enum's listed cases.
    return {TSysParamRow::TaskInterval, 1};
}

// The lock name is global on the server, so every client taking it waits on the others.
const QString LockName = QStringLiteral("pelmora.FilePathExt");
} // namespace

TSysParams::TSysParams(const SqlExecutor& data) : FData(data) {}

// Accepts exactly "b1" to "b<SwitchCount>". "b01" and "b+1" parse to 1 but fail the final
// comparison with "b1", and "b0" fails the range.
bool TSysParams::IsSwitchName(const QString& name)
{
    if (name.size() < 2 || name.at(0) != QLatin1Char('b'))
        return false;
    bool ok = false;
    const int n = name.mid(1).toInt(&ok);
    return ok && n >= 1 && n <= SwitchCount && QStringLiteral("b%1").arg(n) == name;
}

// With fromSwitchRow, reads the named bN column of the Switches row; otherwise it accepts only
// bCheck and reads it from the PictureLimit row. An unknown name, a failed query, no row or NULL
// all give false.
bool TSysParams::GetSysSwitch(const QString& name, bool fromSwitchRow) const
{
    // The column name goes into the statement, so only the known switch columns pass.
    const QString column = name.trimmed();
    const bool known =
        fromSwitchRow ? IsSwitchName(column) : column.compare(QLatin1String("bCheck"), Qt::CaseInsensitive) == 0;
    if (!known)
        return false;
    const int kind = fromSwitchRow ? TSysParamRow::Switches : TSysParamRow::PictureLimit;
    const Result<QVariant> value =
        FData.scalar(QStringLiteral("select %1 from FilePathExt where iType = ? limit 1").arg(column), {kind});
    return value.ok() && !value.value().isNull() && value.value().toInt() != 0;
}

// The value is read as trimmed text; "0", an empty text and a non-number all give the fallback.
// For example, " 12 " gives 12 and "abc" gives the fallback.
int TSysParams::NumberOf(const QVariant& value, int fallback)
{
    bool ok = false;
    const int n = value.toString().trimmed().toInt(&ok);
    return ok && n != 0 ? n : fallback;
}

// Reads cSize of the kind's row; a failed query or an unusable value gives the kind's fallback.
int TSysParams::GetSysNumber(TSysNumberKind kind) const
{
    const NumberKind k = numberKind(kind);
    const Result<QVariant> value =
        FData.scalar(QStringLiteral("select cSize from FilePathExt where iType = ? limit 1"), {k.rowKind});
    return value.ok() ? NumberOf(value.value(), k.fallback) : k.fallback;
}

Status TSysParams::underRowsLock(const std::function<Status()>& work) const
{
    // FilePathExt holds many rows per iType (the file types share kind 0), so no
    // unique key can guard the parameter rows; a named lock serialises their
    // check-and-insert across every client of the server instead. One lock for all
    // kinds: the existence checks of different kinds share the index gaps, and two
    // transactions inserting into one gap at once would deadlock.
    const Result<QVariant> locked =
        FData.scalar(QStringLiteral("select GET_LOCK(?, ?)"), {LockName, LockTimeoutSeconds});
    if (!locked)
        return Status::from(locked);
    // GET_LOCK returns 1 when taken; a timeout (0) or an error (NULL, which reads as 0) reports
    // Busy, and the work does not run.
    if (locked.value().toInt() != 1)
        return Status::failure(TDbError::Busy, QStringLiteral("The settings rows are locked by another client."));
    const Status result = work();
    // The lock goes with the connection if it cannot be released; the write is done either way.
    static_cast<void>(FData.scalar(QStringLiteral("select RELEASE_LOCK(?)"), {LockName}));
    return result;
}

// Builds an insert that adds a row only when no row of the kind exists. Bindings go in the order
// kind, then the extra values, then the kind again for the existence test; SetSysValue(5, "x")
// binds 5, "x", 5.
Status TSysParams::insertIfMissing(int kind, const QString& columns, const QString& values,
                                   const QVariantList& bound) const
{
    QVariantList all = bound;
    all << kind;
    return Status::from(FData.exec(QStringLiteral("insert into FilePathExt (MID, iType%1) select UUID(), ?%2"
                                                  " from DUAL where not exists"
                                                  " (select 1 from FilePathExt where iType = ?)")
                                       .arg(columns, values),
                                   QVariantList{kind} + all));
}

// The insert creates the row with the value when missing; the update then writes the value to
// every row of the kind, so old duplicate rows agree too.
Status TSysParams::SetSysValue(int kind, const QString& text) const
{
    return underRowsLock([&] {
        // The transaction ends before the lock is released, so the next client's check sees the row.
        TransactionGuard transaction(FData);
        if (Status s = insertIfMissing(kind, QStringLiteral(", cSize"), QStringLiteral(", ?"), {text}); !s)
            return s;
        if (Status s = Status::from(
                FData.exec(QStringLiteral("update FilePathExt set cSize = ? where iType = ?"), {text, kind}));
            !s)
            return s;
        return transaction.commit();
    });
}

// Creates the Switches row with b1, b4, b6 and b7 on and b8 off when missing, then turns those
// four back on in an existing row while leaving b8 and the other switches as they are. The
// TabSwitches row is only created, with column defaults.
Status TSysParams::EnsureSettingsRows() const
{
    return underRowsLock([&] {
        TransactionGuard transaction(FData);
        if (Status s = insertIfMissing(TSysParamRow::Switches, QStringLiteral(", b1, b4, b6, b7, b8"),
                                       QStringLiteral(", 1, 1, 1, 1, 0"), {});
            !s)
            return s;
        if (Status s = Status::from(
                FData.exec(QStringLiteral("update FilePathExt set b1 = 1, b4 = 1, b6 = 1, b7 = 1 where iType = ?"),
                           {TSysParamRow::Switches}));
            !s)
            return s;
        if (Status s = insertIfMissing(TSysParamRow::TabSwitches, QString(), QString(), {}); !s)
            return s;
        return transaction.commit();
    });
}

Status TSysParams::SetSwitch(int rowKind, const QString& name, bool value) const
{
    // The name is put into the statement text, so only a valid switch name on one of the two
    // switch rows is accepted.
    if (!IsSwitchName(name) || (rowKind != TSysParamRow::Switches && rowKind != TSysParamRow::TabSwitches))
        return Status::failure(TDbError::BadIdentifier,
                               QStringLiteral("Unknown switch %1 of row %2.").arg(name).arg(rowKind));
    // One column per change, so that two clients ticking different boxes do not undo each other.
    return Status::from(FData.exec(QStringLiteral("update FilePathExt set %1 = ? where iType = ?").arg(name),
                                   {value ? 1 : 0, rowKind}));
}

Result<QList<bool>> TSysParams::Switches(int rowKind) const
{
    QStringList columns;
    for (int i = 1; i <= SwitchCount; ++i)
        columns << QStringLiteral("b%1").arg(i);
    // All switch columns are read in order, so column i of the record is switch b(i+1).
    const Result<QList<QSqlRecord>> rows = FData.select(
        QStringLiteral("select %1 from FilePathExt where iType = ? limit 1").arg(columns.join(QLatin1String(", "))),
        {rowKind});
    if (!rows)
        return Result<QList<bool>>::failure(rows.code(), rows.message());
    // With no row, every switch reads as off.
    QList<bool> values(SwitchCount, false);
    if (!rows.value().isEmpty())
        for (int i = 0; i < SwitchCount; ++i)
            values[i] = rows.value().first().value(i).toInt() != 0;
    return values;
}

Result<TSysParamValues> TSysParams::ReadValues() const
{
    const Result<QList<QSqlRecord>> rows =
        FData.select(QStringLiteral("select iType, cSize from FilePathExt where iType in (1, 2, 5, 6, 9)"));
    if (!rows)
        return Result<TSysParamValues>::failure(rows.code(), rows.message());
    TSysParamValues values;
    // A kind may have several rows from older racing clients; the first one read wins.
    QList<int> seen;
    for (const QSqlRecord& row : rows.value()) {
        const int kind = row.value(0).toInt();
        if (seen.contains(kind))
            continue;
        seen << kind;
        const QVariant text = row.value(1);
        switch (kind) {
        case TSysParamRow::DefaultSizes:
            values.DefaultSizes = SplitSizes(text.toString());
            break;
        case TSysParamRow::BaseSize:
            values.BaseSize = text.toString().trimmed();
            break;
        case TSysParamRow::PictureLimit:
            // The current default is the fallback, so a zero or unusable text keeps the value
            // TSysParamValues starts with.
            values.PictureLimit = NumberOf(text, values.PictureLimit);
            break;
        case TSysParamRow::AttachmentLimit:
            values.AttachmentLimit = NumberOf(text, values.AttachmentLimit);
            break;
        case TSysParamRow::TaskInterval:
            values.TaskInterval = NumberOf(text, values.TaskInterval);
            break;
        default:
            break;
        }
    }
    return values;
}

// Splits on '|', trims each part and drops empty parts; "S| M ||L" gives S, M and L.
QStringList TSysParams::SplitSizes(const QString& text)
{
    QStringList sizes;
    for (const QString& part : text.split(QLatin1Char('|')))
        if (!part.trimmed().isEmpty())
            sizes << part.trimmed();
    return sizes;
}

// Joins without trimming; SplitSizes gives the same list back only for sizes that contain no '|'
// and have no surrounding blanks.
QString TSysParams::JoinSizes(const QStringList& sizes)
{
    return sizes.join(QLatin1Char('|'));
}
