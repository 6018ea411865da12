#pragma once

#include "base/Result.h"
#include "lists/TCompactColumn.h"
#include "lists/TListStatement.h"

#include <QAbstractTableModel>
#include <QFuture>
#include <QHash>
#include <QStringList>
#include <atomic>
#include <memory>
#include <vector>

class SqlExecutor;
class TDMSystem;

// The read-only rows of a record list for TGrid and TCardView. Open() runs a list
// statement: the keys of every listed record in order and the first rows are read on the
// data module's main connection before it returns, so that the first screen and the total
// are there at once; the other rows follow from a worker thread's own connection in
// chunks (rowsLoaded, loadingFinished). Only the named columns are kept, compactly.
class TListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // `columns`: the result columns kept, in model order (model column i is `columns[i]`);
    // the key column is one of them.
    explicit TListModel(QStringList columns, QObject* parent = nullptr);
    ~TListModel() override;

    const QStringList& Columns() const { return FColumnNames; }
    int ColumnIndex(const QString& name) const; // -1 when not kept; any letter case
    void SetKeyColumn(const QString& name);
    // What a column shows for a stored value (its text; "" for null); the edit role keeps
    // the value itself.
    void SetValueTexts(const QString& column, QHash<QString, QString> texts);
    // Rows read before Open() returns, and rows per chunk read afterwards.
    void SetFirstRows(int rows) { FFirstRows = std::max(rows, 1); }
    void SetChunkRows(int rows) { FChunkRows = std::max(rows, 1); }

    // Runs `statement`. On failure the model is empty and the message comes back.
    [[nodiscard]] Status Open(const TDMSystem& dm, const TListStatement& statement);
    // Empties the model; a worker still reading is stopped first.
    void Close();
    bool IsLoading() const { return FLoading.isRunning(); }
    // Blocks until every row has arrived (tests and benchmarks); false on a read failure.
    bool WaitUntilLoaded(int timeoutMs = 60000);

    int RowOfKey(const QString& key) const { return FKeyRows.value(key, -1); }
    QString KeyAt(int row) const;
    bool IsRowLoaded(int row) const;
    QVariant Value(int row, int column) const;
    QVariant Value(int row, const QString& column) const { return Value(row, ColumnIndex(column)); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The rows of `keys` (model rows First … First + Count - 1) read on `executor`: for
    // each row read its model row and the values of the kept columns (row-major,
    // Columns().size() per row). A key whose record went meanwhile reads as an empty row.
    struct TBlock
    {
        int First = 0;
        int Count = 0;
        std::vector<int> Rows;
        QVariantList Values;
    };
    [[nodiscard]] static Status ReadRows(const SqlExecutor& executor, const TListStatement& statement,
                                         const QStringList& keys, int firstRow, const QStringList& columns,
                                         const QString& keyColumn, TBlock& block);

signals:
    // Every row has arrived, or reading the rest failed (the message; rows read stay).
    void loadingFinished(const QString& error);

private:
    void apply(const TBlock& block);
    void startWorker(const TDMSystem& dm, const TListStatement& statement, int from);

    QStringList FColumnNames;
    QHash<QString, int> FColumnIndex; // lower-case name -> column
    int FKeyColumn = -1;
    QHash<int, QHash<QString, QString>> FValueTexts;
    std::vector<TCompactColumn> FColumns;
    QStringList FKeys;
    QHash<QString, int> FKeyRows;
    std::vector<bool> FLoaded;
    int FFirstRows = 200;
    int FChunkRows = 2000;
    QFuture<void> FLoading;
    std::shared_ptr<std::atomic_bool> FCancel;
    quint64 FGeneration = 0;
    QString FLoadError;
};
