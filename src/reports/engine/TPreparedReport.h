#pragma once

#include "reports/engine/TReportBand.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QVariant>
#include <memory>

// How a text item looks; shared by all items of one memo.
struct TItemStyle
{
    QFont font;
    QColor textColor = Qt::black;
    QColor fillColor = Qt::transparent;
    QColor frameColor = Qt::black;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    bool wordWrap = true;
    int frameSides = 0; // TReportMemo::FrameSide bits
    double frameWidth = 0.2;
};

// One drawn thing on a finished page; geometry in millimetres from the
// sheet's top-left corner.
struct TPreparedItem
{
    enum class Kind
    {
        Text,
        Picture,
        Line
    };
    Kind kind = Kind::Text;
    QString name;
    QRectF rect;
    // The row of a sub-report the item belongs to, from 1 (0: the band's own object).
    int subreportRow = 0;
    // Text
    QString text;
    QVariant value; // the typed value when the memo is a single expression
    std::shared_ptr<const TItemStyle> style;
    // Picture
    QImage image;
    bool keepAspectRatio = true;
    bool center = true;
    // Line
    double lineWidth = 0.3;
    QColor color = Qt::black;
};

// One printed instance of a band.
struct TPreparedBand
{
    QString name;
    TReportBand::BandType type = TReportBand::BandType::MasterData;
    double top = 0;
    double height = 0;
    QList<TPreparedItem> items;
};

struct TPreparedPage
{
    QSizeF size; // millimetres
    QList<TPreparedBand> bands;
};

// A report laid out onto pages, ready for the preview, the printer and the exports.
struct TPreparedReport
{
    QString title;
    QList<TPreparedPage> pages;
};
