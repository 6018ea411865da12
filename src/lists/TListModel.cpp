/*
 * Holds a read-only table of list rows whose keys are all read up front and whose values arrive in
 * blocks. Open() reads every key and a first block on the main connection, then startWorker reads
 * the rest in chunks on the worker thread's own connection and posts each TBlock back to the
 * model's thread, where apply stores it in the compact columns and marks its rows loaded.
 * FGeneration ties posted blocks to one Open(): Close() cancels and waits for the worker, then
 * bumps the generation so that blocks still queued are dropped. Unloaded rows show null except in
 * the key column.
 */
#include "lists/TListModel.h"

#include "db/SqlExecutor.h"
#include "db/TDMSystem.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>

// Lookups ignore letter case through lower-cased keys; MID is the default key, and a key name that
// is not among the columns leaves FKeyColumn at -1.
TListModel::TListModel(QStringList columns, QObject* parent)
    : QAbstractTableModel(parent), FColumnNames(std::move(columns)), FColumns(size_t(FColumnNames.size()))
{
    for (int c = 0; c < FColumnNames.size(); ++c)
        FColumnIndex.insert(FColumnNames.at(c).toLower(), c);
    SetKeyColumn(QStringLiteral("MID"));
}

TListModel::~TListModel()
{
    // The worker's lambdas capture this, so it must be stopped and waited for before the model
    // goes.
    Close();
}

int TListModel::ColumnIndex(const QString& name) const
{
    return FColumnIndex.value(name.toLower(), -1);
}

void TListModel::SetKeyColumn(const QString& name)
{
    FKeyColumn = ColumnIndex(name);
}

void TListModel::SetValueTexts(const QString& column, QHash<QString, QString> texts)
{
    const int c = ColumnIndex(column);
    // Texts for a column that is not kept are ignored.
    if (c >= 0)
        FValueTexts.insert(c, std::move(texts));
}

Status TListModel::ReadRows(const SqlExecutor& executor, const TListStatement& statement, const QStringList& keys,
                            int firstRow, const QStringList& columns, const QString& keyColumn, TBlock& block)
{
    // First is set before the empty check, so no keys give a block of Count 0, which apply
    // ignores.
    block = TBlock();
    block.First = firstRow;
    if (keys.isEmpty())
        return {};
    Result<QSqlQuery> query = executor.open(statement.rowsSql(int(keys.size())), statement.rowsValues(keys));
    if (!query)
        return Status::from(query);
    QSqlQuery& q = query.value();
    const QSqlRecord record = q.record();
    std::vector<int> fields; // field of each kept column, -1 when the statement lacks it
    for (const QString& name : columns)
        fields.push_back(record.indexOf(name));
    const int keyField = record.indexOf(keyColumn);
    // Rows are placed by their key, so a statement that does not select it cannot be read.
    if (keyField < 0)
        return Status::failure(1, QStringLiteral("The list statement does not select its key %1.").arg(keyColumn));
    // Maps each key to its model row, so the result may come back in any order. Example: keys a,
    // b, c with firstRow 200 map to rows 200, 201 and 202.
    QHash<QString, int> position;
    position.reserve(keys.size());
    for (int i = 0; i < keys.size(); ++i)
        position.insert(keys.at(i), firstRow + i);
    block.Rows.reserve(size_t(keys.size()));
    block.Values.reserve(keys.size() * columns.size());
    while (q.next()) {
        const int row = position.value(q.value(keyField).toString(), -1);
        if (row < 0)
            continue; // the key changed meanwhile: the row shows again at the next query
        block.Rows.push_back(row);
        for (int field : fields)
            block.Values << (field < 0 || q.isNull(field) ? QVariant() : q.value(field));
    }
    // Count covers every requested key, even one with no row returned, so apply marks it loaded
    // and it shows as an empty row.
    block.Count = int(keys.size());
    return {};
}

Status TListModel::Open(const TDMSystem& dm, const TListStatement& statement)
{
    // Starting from an empty model means any failure below returns with the model empty.
    Close();
    if (!statement.status())
        return statement.status();
    Result<QSqlQuery> keys = dm.Data().open(statement.keysSql(), statement.keysValues());
    if (!keys)
        return Status::from(keys);
    QStringList read;
    while (keys.value().next())
        read << keys.value().value(0).toString();

    // Example: 5000 keys with FFirstRows 200 read rows 0 to 199 here and leave the rest to the
    // worker; with 150 keys all are read here.
    const int first = int(std::min<qsizetype>(FFirstRows, read.size()));
    TBlock block;
    // The first block is read before the reset, so a failure leaves the model as Close() left it.
    if (const Status s =
            ReadRows(dm.Data(), statement, read.mid(0, first), 0, FColumnNames, FColumnNames.value(FKeyColumn), block);
        !s)
        return s;

    beginResetModel();
    FKeys = std::move(read);
    FKeyRows.reserve(FKeys.size());
    // A key listed twice maps to its last row.
    for (int row = 0; row < FKeys.size(); ++row)
        FKeyRows.insert(FKeys.at(row), row);
    FLoaded.assign(size_t(FKeys.size()), false);
    for (TCompactColumn& column : FColumns)
        column.Resize(FKeys.size());
    apply(block);
    endResetModel();

    // When the first block covers every key, no worker starts and loadingFinished comes at once
    // with no error.
    if (first < FKeys.size())
        startWorker(dm, statement, first);
    else
        emit loadingFinished(QString());
    return {};
}

void TListModel::startWorker(const TDMSystem& dm, const TListStatement& statement, int from)
{
    // Each worker gets its own cancel flag; the flag Close() set stays set for the worker it
    // stopped.
    FCancel = std::make_shared<std::atomic_bool>(false);
    FLoadError.clear();
    const quint64 generation = FGeneration;
    // The keys, columns and statement are copied into the lambda, so the worker reads nothing of
    // the model; dm is held by address and must outlive the load, which Close() waits for.
    const QStringList keys = FKeys.mid(from);
    const QStringList columns = FColumnNames;
    const QString keyColumn = FColumnNames.value(FKeyColumn);
    const int chunk = FChunkRows;
    FLoading = QtConcurrent::run(
        [this, dmp = &dm, statement, keys, from, columns, keyColumn, chunk, cancel = FCancel, generation] {
            // Posted to the model's thread and dropped when the model was closed or reopened
            // meanwhile, so a stale worker neither sets FLoadError nor emits.
            const auto finish = [this, generation](const QString& error) {
                QMetaObject::invokeMethod(
                    this,
                    [this, generation, error] {
                        if (generation != FGeneration)
                            return;
                        FLoadError = error;
                        emit loadingFinished(error);
                    },
                    Qt::QueuedConnection);
            };
            // The worker reads on its own connection for this thread; failing to get one ends the
            // load with its message.
            const Result<TDbContext> db = dmp->ContextForCurrentThread();
            if (!db) {
                finish(db.message());
                return;
            }
            // Example: 4800 keys from row 200 in chunks of 2000 fill rows 200 to 2199, 2200 to
            // 4199 and 4200 to 4999. Cancellation is checked between chunks only, and a cancelled
            // worker posts no finish.
            for (int offset = 0; offset < keys.size(); offset += chunk) {
                if (*cancel)
                    return;
                TBlock block;
                if (const Status s = ReadRows(db.value().Data, statement, keys.mid(offset, chunk), from + offset,
                                              columns, keyColumn, block);
                    !s) {
                    finish(s.message());
                    return;
                }
                // apply runs on the model's thread, so the columns and FLoaded are written only
                // there.
                QMetaObject::invokeMethod(
                    this,
                    [this, generation, block = std::move(block)] {
                        if (generation == FGeneration)
                            apply(block);
                    },
                    Qt::QueuedConnection);
            }
            finish(QString());
        });
}

void TListModel::apply(const TBlock& block)
{
    if (block.Count <= 0)
        return;
    const qsizetype width = FColumnNames.size();
    // Row i of the block holds Values[i * width + c] for column c and is stored at model row
    // Rows[i].
    for (size_t i = 0; i < block.Rows.size(); ++i) {
        const int row = block.Rows[i];
        for (qsizetype c = 0; c < width; ++c)
            FColumns[size_t(c)].Set(row, block.Values.at(qsizetype(i) * width + c));
    }
    // The whole span First to First + Count - 1 is marked loaded, including keys whose record was
    // not returned.
    std::fill_n(FLoaded.begin() + block.First, block.Count, true);
    emit dataChanged(index(block.First, 0), index(block.First + block.Count - 1, int(width) - 1));
}

void TListModel::Close()
{
    // The flag is set before waiting, so the worker stops after the chunk it is reading.
    if (FCancel)
        *FCancel = true;
    FLoading.waitForFinished();
    ++FGeneration; // rows already posted by the stopped worker are dropped
    if (FKeys.isEmpty() && FLoaded.empty())
        return;
    beginResetModel();
    FKeys.clear();
    FKeyRows.clear();
    FLoaded.clear();
    for (TCompactColumn& column : FColumns)
        column.Clear();
    endResetModel();
}

bool TListModel::WaitUntilLoaded(int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    // The worker posts its rows to this thread: take them in while waiting.
    while (std::find(FLoaded.begin(), FLoaded.end(), false) != FLoaded.end() && !deadline.hasExpired() &&
           FLoadError.isEmpty()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // Sleeps only while the worker runs, so posts from a finished worker are taken without
        // delay.
        if (FLoading.isRunning())
            QThread::msleep(1);
    }
    // A last pass takes blocks and the finish posted just before the loop ended.
    QCoreApplication::processEvents();
    // False on a read failure, or when the deadline passed with rows still unloaded.
    return FLoadError.isEmpty() && std::find(FLoaded.begin(), FLoaded.end(), false) == FLoaded.end();
}

QString TListModel::KeyAt(int row) const
{
    return row >= 0 && row < FKeys.size() ? FKeys.at(row) : QString();
}

bool TListModel::IsRowLoaded(int row) const
{
    return row >= 0 && size_t(row) < FLoaded.size() && FLoaded[size_t(row)];
}

QVariant TListModel::Value(int row, int column) const
{
    if (column < 0 || column >= FColumnNames.size())
        return {};
    // Keys are known for every row from Open(), so the key shows before the row's values arrive.
    if (column == FKeyColumn)
        return KeyAt(row);
    return IsRowLoaded(row) ? FColumns[size_t(column)].Get(row) : QVariant();
}

int TListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(FKeys.size());
}

int TListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(FColumnNames.size());
}

QVariant TListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const QVariant value = Value(index.row(), index.column());
    // The edit role and unloaded rows bypass the value texts.
    if (role == Qt::EditRole || !IsRowLoaded(index.row()))
        return value;
    const auto texts = FValueTexts.constFind(index.column());
    if (texts == FValueTexts.cend())
        return value;
    // The lookup uses the stored value as text, null as ""; an unmapped value shows as its own
    // text. Example: with texts {"1": "Yes"}, 1 shows Yes and 2 shows 2.
    const QString stored = value.isNull() ? QString() : value.toString();
    return texts->value(stored, stored);
}

QVariant TListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < FColumnNames.size())
        return FColumnNames.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}
