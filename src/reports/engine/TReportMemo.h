/*
 * Declares the text object of a band: its text with bracketed expressions, font, colours,
 * alignment, frame, stretch and display format. Each of these is a Q_PROPERTY, so templates and
 * the designer read and write them by name. The setters keep the font size above zero and the
 * frame width non-negative; all other values are stored as given.
 */
#pragma once

#include "reports/engine/TReportObject.h"

#include <QFont>

// A text object. Its text mixes literal text with expressions in square
// brackets, e.g. "Style: [frxDB_Templete."cStyleNo"]".
class TReportMemo : public TReportObject
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
    Q_PROPERTY(QString fontName READ fontName WRITE setFontName)
    Q_PROPERTY(double fontSize READ fontSize WRITE setFontSize)
    Q_PROPERTY(bool bold READ bold WRITE setBold)
    Q_PROPERTY(bool italic READ italic WRITE setItalic)
    Q_PROPERTY(bool underline READ underline WRITE setUnderline)
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor)
    Q_PROPERTY(QColor fillColor READ fillColor WRITE setFillColor)
    Q_PROPERTY(HAlign hAlign READ hAlign WRITE setHAlign)
    Q_PROPERTY(VAlign vAlign READ vAlign WRITE setVAlign)
    Q_PROPERTY(bool wordWrap READ wordWrap WRITE setWordWrap)
    Q_PROPERTY(Frame frame READ frame WRITE setFrame)
    Q_PROPERTY(double frameWidth READ frameWidth WRITE setFrameWidth)
    Q_PROPERTY(QColor frameColor READ frameColor WRITE setFrameColor)
    Q_PROPERTY(Stretch stretch READ stretch WRITE setStretch)
    Q_PROPERTY(QString format READ format WRITE setFormat)

public:
    enum class HAlign
    {
        Left,
        Center,
        Right,
        Justify
    };
    Q_ENUM(HAlign)
    enum class VAlign
    {
        Top,
        Center,
        Bottom
    };
    Q_ENUM(VAlign)
    enum FrameSide
    {
        // Sides combine as bits: AllSides is 1|2|4|8 = 15, and a frame on the left and bottom
        // sides is 1|8 = 9.
        NoFrame = 0,
        LeftSide = 1,
        TopSide = 2,
        RightSide = 4,
        BottomSide = 8,
        AllSides = 15
    };
    // Frame is the QFlags type over FrameSide. Q_FLAG lets the property system carry it as
    // combined bits.
    Q_DECLARE_FLAGS(Frame, FrameSide)
    Q_FLAG(Frame)
    // None: fixed height; Text: grows to fit its text; Band: as tall as its
    // band instance (so the cells of a table row line up).
    enum class Stretch
    {
        None,
        Text,
        Band
    };
    Q_ENUM(Stretch)

    static constexpr const char* DefaultFont = "WenQuanYi Micro Hei";

    explicit TReportMemo(QObject* parent = nullptr);
    QString typeName() const override { return QStringLiteral("Memo"); }

    QString text() const { return FText; }
    void setText(const QString& text) { FText = text; }

    QString fontName() const { return FFontName; }
    void setFontName(const QString& v) { FFontName = v; }
    double fontSize() const { return FFontSize; }
    // Zero or negative sizes fall back to the 9-point default, so setFontSize(-1) stores 9.
    void setFontSize(double v) { FFontSize = v > 0 ? v : 9; }
    bool bold() const { return FBold; }
    void setBold(bool v) { FBold = v; }
    bool italic() const { return FItalic; }
    void setItalic(bool v) { FItalic = v; }
    bool underline() const { return FUnderline; }
    void setUnderline(bool v) { FUnderline = v; }
    // The font as a whole; a point size, family and style are all it keeps.
    QFont font() const;
    void setFont(const QFont& font);

    QColor textColor() const { return FTextColor; }
    void setTextColor(const QColor& v) { FTextColor = v; }
    QColor fillColor() const { return FFillColor; }
    void setFillColor(const QColor& v) { FFillColor = v; }
    HAlign hAlign() const { return FHAlign; }
    void setHAlign(HAlign v) { FHAlign = v; }
    VAlign vAlign() const { return FVAlign; }
    void setVAlign(VAlign v) { FVAlign = v; }
    bool wordWrap() const { return FWordWrap; }
    void setWordWrap(bool v) { FWordWrap = v; }
    Frame frame() const { return FFrame; }
    void setFrame(Frame v) { FFrame = v; }
    double frameWidth() const { return FFrameWidth; }
    // Negative widths are clamped to 0.
    void setFrameWidth(double v) { FFrameWidth = qMax(0.0, v); }
    QColor frameColor() const { return FFrameColor; }
    void setFrameColor(const QColor& v) { FFrameColor = v; }
    Stretch stretch() const { return FStretch; }
    void setStretch(Stretch v) { FStretch = v; }
    // Display format of the expressions' values: a number pattern such as
    // "0.00" or "#,##0.00", or a date pattern such as "yyyy-MM-dd".
    QString format() const { return FFormat; }
    void setFormat(const QString& v) { FFormat = v; }

private:
    QString FText;
    // The default family name is converted as Latin-1.
    QString FFontName = QString::fromLatin1(DefaultFont);
    double FFontSize = 9;
    bool FBold = false;
    bool FItalic = false;
    bool FUnderline = false;
    QColor FTextColor = Qt::black;
    // The fill is transparent by default.
    QColor FFillColor = Qt::transparent;
    HAlign FHAlign = HAlign::Left;
    VAlign FVAlign = VAlign::Top;
    // Word wrap is on by default.
    bool FWordWrap = true;
    Frame FFrame = NoFrame;
    double FFrameWidth = 0.2;
    QColor FFrameColor = Qt::black;
    // By default the memo keeps its designed height.
    Stretch FStretch = Stretch::None;
    QString FFormat;
};

// Lets FrameSide values be combined with |, as in LeftSide | BottomSide, to give a Frame.
Q_DECLARE_OPERATORS_FOR_FLAGS(TReportMemo::Frame)
