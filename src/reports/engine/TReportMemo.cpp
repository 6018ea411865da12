/*
 * Converts between the memo's separate font fields and a QFont. setFont goes through setFontSize,
 * so a non-positive point size becomes 9.
 */
#include "reports/engine/TReportMemo.h"

TReportMemo::TReportMemo(QObject* parent) : TReportObject(parent) {}

QFont TReportMemo::font() const
{
    QFont f(FFontName);
    f.setPointSizeF(FFontSize);
    f.setBold(FBold);
    f.setItalic(FItalic);
    f.setUnderline(FUnderline);
    return f;
}

void TReportMemo::setFont(const QFont& font)
{
    FFontName = font.family();
    setFontSize(font.pointSizeF());
    FBold = font.bold();
    FItalic = font.italic();
    FUnderline = font.underline();
}
