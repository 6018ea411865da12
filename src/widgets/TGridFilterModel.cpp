/*
 * A sort/filter proxy that hides source rows failing the filter-row conditions or the find words,
 * and sorts text columns by their shown, case-folded text. setColumnFilter and setColumnKind store
 * raw text and kind per column, and rebuild compiles each non-empty text into a TCondition before
 * re-filtering. filterAcceptsRow tests every condition in column order, then requires each find
 * word to occur in at least one find column. Shown texts of top-level rows are cached per column
 * by cachedText for find and text sorting. setSourceModel ties that cache to the source's change
 * signals.
 */
#include "widgets/TGridFilterModel.h"

#include <QDateTime>

namespace {
// op is int(TOp), so 1 to 6 are Equal through GreaterEqual in enum order; Like (0) and Invalid (7)
// fall to default and match nothing.
template <typename T> bool compare(const T& a, const T& b, int op)
{
    switch (op) {
    case 1:
        return a == b;
    case 2:
        return a != b;
    case 3:
        return a < b;
    case 4:
        return a <= b;
    case 5:
        return a > b;
    case 6:
        return a >= b;
    default:
        return false;
    }
}

QDate parseDate(const QString& text)
{
    // Formats are tried in this order and the first valid parse wins; the ISO date-time fallback
    // gives an invalid QDate when it also fails, which compile turns into an Invalid condition.
    for (const char* format : {"yyyy-MM-dd", "yyyy/M/d", "yyyy.M.d", "yyyyMMdd", "yyyy-M-d"}) {
        const QDate d = QDate::fromString(text, QLatin1String(format));
        if (d.isValid())
            return d;
    }
    return QDateTime::fromString(text, Qt::ISODate).date();
}

QDate toDate(const QVariant& value)
{
    if (value.metaType().id() == QMetaType::QDate)
        return value.toDate();
    if (value.metaType().id() == QMetaType::QDateTime)
        return value.toDateTime().date();
    // left(10) keeps only the date part of a longer text, such as the "yyyy-MM-dd hh:mm" that
    // displayText produces, so the time of day is ignored.
    return parseDate(value.toString().left(10));
}

std::optional<bool> parseFlag(const QString& text)
{
    static const QStringList yes = {"1", "true", "yes", "y", QStringLiteral("是"), QStringLiteral("√")};
    static const QStringList no = {"0", "false", "no", "n", QStringLiteral("否"), QStringLiteral("×")};
    // Matching ignores case, so "YES" and "True" count; any other text gives nullopt, which
    // compile turns into an Invalid condition.
    if (yes.contains(text, Qt::CaseInsensitive))
        return true;
    if (no.contains(text, Qt::CaseInsensitive))
        return false;
    return std::nullopt;
}
} // namespace

TGridFilterModel::TGridFilterModel(QObject* parent) : QSortFilterProxyModel(parent)
{
    setSortCaseSensitivity(Qt::CaseInsensitive);
    setSortLocaleAware(false);
}

QString TGridFilterModel::displayText(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        // A midnight time shows as the date alone, so filtering and finding over date-only values
        // see no "00:00".
        return dt.time() == QTime(0, 0) ? dt.date().toString(QStringLiteral("yyyy-MM-dd"))
                                        : dt.toString(QStringLiteral("yyyy-MM-dd hh:mm"));
    }
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    default:
        return value.toString();
    }
}

void TGridFilterModel::setSourceModel(QAbstractItemModel* model)
{
    // The old model's connections are dropped so it can no longer clear the cache once replaced.
    for (const QMetaObject::Connection& c : std::as_const(FSourceConnections))
        disconnect(c);
    FSourceConnections.clear();
    // Cached texts belong to the previous model and would be wrong for the new one.
    dropCache();
    // Connected before the proxy's own handlers, so that a changed cell is
    // filtered with its new text.
    if (model) {
        FSourceConnections = {connect(model, &QAbstractItemModel::dataChanged, this, &TGridFilterModel::dropCache),
                              connect(model, &QAbstractItemModel::rowsInserted, this, &TGridFilterModel::dropCache),
                              connect(model, &QAbstractItemModel::rowsRemoved, this, &TGridFilterModel::dropCache),
                              connect(model, &QAbstractItemModel::rowsMoved, this, &TGridFilterModel::dropCache),
                              connect(model, &QAbstractItemModel::modelReset, this, &TGridFilterModel::dropCache),
                              connect(model, &QAbstractItemModel::layoutChanged, this, &TGridFilterModel::dropCache)};
    }
    QSortFilterProxyModel::setSourceModel(model);
}

void TGridFilterModel::dropCache()
{
    FTextCache.clear();
}

const QString& TGridFilterModel::cachedText(int sourceRow, int column) const
{
    // The outer vector grows to cover the requested column; an empty inner vector means that
    // column is not built yet.
    if (column >= int(FTextCache.size()))
        FTextCache.resize(column + 1);
    std::vector<QString>& texts = FTextCache[column];
    if (texts.empty()) {
        const QAbstractItemModel* model = sourceModel();
        // Only top-level rows are counted, so the cache serves rows with no parent; callers bypass
        // it for child rows.
        const int rows = model->rowCount();
        texts.resize(rows);
        for (int r = 0; r < rows; ++r)
            texts[r] = displayText(model->index(r, column).data(Qt::DisplayRole)).toCaseFolded();
    }
    static const QString none;
    // A row past the cached range gets a reference to a static empty string, which stays valid
    // after return.
    return sourceRow < int(texts.size()) ? texts[sourceRow] : none;
}

bool TGridFilterModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const TColumnKind kind = columnKind(left.column());
    // Non-text kinds and child rows use the base comparison on raw data, so numbers and dates keep
    // their natural order.
    if (kind != TColumnKind::Text || left.parent().isValid())
        return QSortFilterProxyModel::lessThan(left, right);
    return cachedText(left.row(), left.column()) < cachedText(right.row(), right.column());
}

void TGridFilterModel::ensureColumn(int column)
{
    // FKinds and FTexts grow together, so any column index that has passed through here is valid
    // in both.
    if (column >= int(FKinds.size()))
        FKinds.resize(column + 1, TColumnKind::Text);
    while (FTexts.size() <= column)
        FTexts << QString();
}

void TGridFilterModel::setColumnKind(int column, TColumnKind kind)
{
    if (column < 0)
        return;
    ensureColumn(column);
    FKinds[column] = kind;
    // The column's filter text is recompiled because it reads differently under the new kind: ">5"
    // is a LIKE pattern in a Text column but a Greater test in a Number column.
    rebuild();
}

TColumnKind TGridFilterModel::columnKind(int column) const
{
    return column >= 0 && column < int(FKinds.size()) ? FKinds[column] : TColumnKind::Text;
}

void TGridFilterModel::setColumnFilter(int column, const QString& text)
{
    if (column < 0)
        return;
    ensureColumn(column);
    // An unchanged text skips recompiling and re-filtering.
    if (FTexts[column] == text)
        return;
    FTexts[column] = text;
    rebuild();
}

QString TGridFilterModel::columnFilter(int column) const
{
    return column >= 0 && column < FTexts.size() ? FTexts.at(column) : QString();
}

void TGridFilterModel::clearColumnFilters()
{
    if (!hasColumnFilters())
        return;
    for (QString& t : FTexts)
        t.clear();
    rebuild();
}

bool TGridFilterModel::hasColumnFilters() const
{
    // Counts compiled conditions, so columns whose filter text is empty do not count.
    return !FConditions.empty();
}

void TGridFilterModel::setFindText(const QString& text)
{
    if (text == FFindText)
        return;
    FFindText = text;
    // Whitespace is collapsed and case folded before splitting: "  Foo   bar " gives the words
    // "foo" and "bar".
    FFindWords = text.simplified().toCaseFolded().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    refilter();
}

void TGridFilterModel::setFindColumns(const QList<int>& columns)
{
    FFindColumns = columns;
    // The searched columns only matter while there are words, so there is nothing to re-filter
    // otherwise.
    if (!FFindWords.isEmpty())
        refilter();
}

TGridFilterModel::TCondition TGridFilterModel::compile(int column, const QString& text, TColumnKind kind)
{
    TCondition c;
    c.Column = column;
    c.Text = text;
    c.Kind = kind;
    // Text and Picture filters keep the untrimmed text as a LIKE pattern; no comparison operator
    // is read from them.
    if (kind == TColumnKind::Text || kind == TColumnKind::Picture) {
        c.Op = TOp::Like;
        c.Pattern = TLikePattern(text);
        return c;
    }
    QString rest = text.trimmed();
    c.Op = TOp::Equal;
    // Two-character operators come first so that "<=5" is not read as "<" followed by "=5"; text
    // with no operator means Equal.
    static const std::pair<const char*, TOp> ops[] = {{"<>", TOp::NotEqual},     {"<=", TOp::LessEqual},
                                                      {">=", TOp::GreaterEqual}, {"<", TOp::Less},
                                                      {">", TOp::Greater},       {"=", TOp::Equal}};
    for (const auto& [symbol, op] : ops) {
        if (rest.startsWith(QLatin1String(symbol))) {
            c.Op = op;
            // ">= 10" in a Number column gives GreaterEqual with rest "10", so Number becomes 10.
            rest = rest.mid(qstrlen(symbol)).trimmed();
            break;
        }
    }
    bool ok = false;
    if (kind == TColumnKind::Number || kind == TColumnKind::Color) {
        c.Number = rest.toDouble(&ok);
    } else if (kind == TColumnKind::Date) {
        c.Date = parseDate(rest);
        ok = c.Date.isValid();
    } else {
        const auto flag = parseFlag(rest);
        ok = flag.has_value();
        c.Flag = flag.value_or(false);
    }
    if (!ok)
        c.Op = TOp::Invalid; // unreadable text matches nothing rather than everything
    return c;
}

void TGridFilterModel::refilter()
{
    // invalidate() rebuilds the mapping in one layout change; invalidating only
    // the filter would signal every removed and inserted run of rows, which
    // costs a view over 100,000 rows seconds per keystroke.
    invalidate();
}

void TGridFilterModel::rebuild()
{
    // Conditions are rebuilt from scratch in column order, so filterAcceptsRow tests leftmost
    // columns first.
    FConditions.clear();
    for (int column = 0; column < FTexts.size(); ++column)
        if (!FTexts.at(column).isEmpty())
            FConditions.push_back(compile(column, FTexts.at(column), columnKind(column)));
    refilter();
}

bool TGridFilterModel::accepts(const TCondition& c, const QVariant& value) const
{
    const int op = int(c.Op);
    switch (c.Kind) {
    case TColumnKind::Text:
    case TColumnKind::Picture: {
        // A variant holding a QString is matched directly; other types go through toString.
        if (value.metaType().id() == QMetaType::QString) {
            const QString& s = *static_cast<const QString*>(value.constData());
            return c.Pattern.matches(s);
        }
        return c.Pattern.matches(value.toString());
    }
    case TColumnKind::Number:
    case TColumnKind::Color: {
        if (c.Op == TOp::Invalid || value.isNull())
            return false;
        bool ok = false;
        const double v = value.toDouble(&ok);
        return ok && compare(v, c.Number, op);
    }
    case TColumnKind::Date: {
        if (c.Op == TOp::Invalid)
            return false;
        const QDate d = toDate(value);
        return d.isValid() && compare(d, c.Date, op);
    }
    case TColumnKind::Check: {
        if (c.Op == TOp::Invalid)
            return false;
        // An Int equal to Qt::Checked counts as true; any other value goes through toBool, so
        // Qt::PartiallyChecked (1) is true and Qt::Unchecked (0) false.
        const bool v = value.metaType().id() == QMetaType::Int && value.toInt() == Qt::Checked ? true : value.toBool();
        return compare(v, c.Flag, op);
    }
    }
    // Reached only for kinds the switch does not name; such conditions never reject a row.
    return true;
}

bool TGridFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const QAbstractItemModel* model = sourceModel();
    for (const TCondition& c : FConditions) {
        // Check conditions read the check state; a cell without one falls back to its display
        // value below.
        const int role = c.Kind == TColumnKind::Check ? Qt::CheckStateRole : Qt::DisplayRole;
        QVariant value = model->index(sourceRow, c.Column, sourceParent).data(role);
        if (c.Kind == TColumnKind::Check && !value.isValid())
            value = model->index(sourceRow, c.Column, sourceParent).data(Qt::DisplayRole);
        if (!accepts(c, value))
            return false;
    }
    if (FFindWords.isEmpty())
        return true;
    // Every word must be found in some column of FFindColumns, so with words set and no find
    // columns every row is rejected.
    for (const QString& word : FFindWords) {
        bool found = false;
        for (int column : FFindColumns) {
            // Child rows read fresh display text with case ignored; top-level rows use the cached
            // text, already folded like the words, so a plain contains is enough.
            found = sourceParent.isValid() ? displayText(model->index(sourceRow, column, sourceParent).data())
                                                 .contains(word, Qt::CaseInsensitive)
                                           : cachedText(sourceRow, column).contains(word); // both folded
            if (found)
                break;
        }
        if (!found)
            return false;
    }
    return true;
}
