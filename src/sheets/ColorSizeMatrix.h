#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

struct TBasicColor;

// One colour of a sheet's order matrix: its colour, its cup type and a quantity per size.
struct TColorSizeRow
{
    QString MID; // the working row's key; the stored rows get keys of their own
    int SerialNo = 0;
    QString ColorNo;
    QString Color;
    QString ColorEn;
    std::optional<int> ColType; // iColType, the display colour as 0x00BBGGRR; none stays none
    std::optional<QString> Cup; // cCupType; none (NULL) is a cup type of its own
    QList<int> Quantities;      // one per size of the matrix, in column order

    qint64 Sum() const;
};

// How a change of the matrix's sizes came out.
enum class TSizeChange
{
    Changed,
    Unchanged, // nothing new was picked
    TooMany,   // more sizes than the matrix takes; nothing changed
};

// The colour × size quantities of a sheet as the colour/size tab edits them: the sizes are
// the columns (column n is size n), the colours the rows in the order of their numbers.
// Every row holds exactly one quantity per size.
class TColorSizeMatrix
{
public:
    static constexpr int MaxColumns = 50; // the grid's quantity columns; sizes past them stay, unseen
    static constexpr int MaxSizes = 20;   // sizes the tab sets up

    TColorSizeMatrix() = default;
    explicit TColorSizeMatrix(QStringList sizes) : FSizes(std::move(sizes)) {}

    const QStringList& Sizes() const { return FSizes; }
    const QList<TColorSizeRow>& Rows() const { return FRows; }
    int RowCount() const { return int(FRows.size()); }
    const TColorSizeRow& Row(int row) const { return FRows.at(row); }
    TColorSizeRow& Row(int row) { return FRows[row]; }

    // The number a new row gets: after the highest one, so that no two rows share one.
    int NextSerialNo() const;
    // Appends `row` with its quantities fitted to the sizes; its index.
    int AppendRow(TColorSizeRow row);
    // A new empty row (new key, next number, no colour); its index.
    int AppendEmptyRow();
    // Appends the basic colours as rows, each with the next number and no quantities.
    void AppendColors(const QList<TBasicColor>& colors);
    void RemoveRow(int row);
    void ClearRows() { FRows.clear(); }
    // Gives the row the colour's number, name and display colour; its English name stays.
    void SetColor(int row, const TBasicColor& color);

    // Appends the picked sizes not yet among the sizes ("添加尺码"): the existing columns keep
    // their sizes and quantities; more than MaxSizes in all changes nothing.
    TSizeChange AddSizes(const QStringList& picked);
    // Makes the picked sizes the sizes ("重置尺码"), numbered from 1; a size kept keeps its
    // quantities, a new one starts at 0. More than MaxSizes changes nothing.
    TSizeChange ResetSizes(const QStringList& picked);

    // The colour numbers in use, for the pickers that offer only the others.
    QStringList ColorNos() const;
    // The sum over all colours.
    qint64 Total() const;
    // What "保存" refuses ("颜色或尺码为空"): no colour or no size, or a row without a colour.
    // `allowEmpty` accepts a matrix without colours (after its last colour was deleted).
    bool IsIncomplete(bool allowEmpty) const;
    // The first row without a colour name, -1 when none.
    int FirstRowWithoutColor() const;

private:
    QStringList FSizes;
    QList<TColorSizeRow> FRows;
};
