#pragma once

#include <QColor>
#include <QHash>
#include <QString>

// What a grid column shows and how its filter-row cell compares.
enum class TColumnKind
{
    Text,
    Number,
    Date,
    Check,
    Picture,
    Color // a swatch of the cell's Qt::DecorationRole colour; filtered by its value as a number
};

enum class TSummaryKind
{
    None,
    Sum,
    Count,
    Average,
    Min,
    Max
};

// The description of one grid column; `Name` is its component name, the key
// of its caption in the language file and of its section in saved layouts.
struct TGridColumn
{
    TGridColumn() = default;
    TGridColumn(QString name, QString caption, TColumnKind kind = TColumnKind::Text, int width = 100)
        : Name(std::move(name)), Caption(std::move(caption)), Kind(kind), Width(width)
    {
    }
    TGridColumn& withSummary(TSummaryKind summary, int decimals = 2)
    {
        Summary = summary;
        Decimals = decimals;
        return *this;
    }
    TGridColumn& inBand(int tag)
    {
        BandTag = tag;
        return *this;
    }

    QString Name;
    QString Caption;
    TColumnKind Kind = TColumnKind::Text;
    int Width = 100;
    bool Visible = true;
    int BandTag = -1; // the band it sits under, -1 for none
    TSummaryKind Summary = TSummaryKind::None;
    int Decimals = 2;                   // of number cells and their summary
    QHash<QString, QColor> StateColors; // state cells: background by cell text
    QColor Highlight;                   // background of the cells and the caption; invalid: none
    bool ButtonCell = false;            // an ellipsis button at the cell's right (TGrid::cellButtonClicked)
    bool PopupCell = false;             // edited with a drop-down panel (TGrid::setColumnPopup)
};

// A band of a banded header: a caption over the columns with its tag.
struct TGridBand
{
    int Tag = 0;
    QString Caption;
};
