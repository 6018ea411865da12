#pragma once

#include "reports/engine/TReportObject.h"

// A straight line from the top-left corner of its geometry to the bottom-right
// one; a zero height gives a horizontal line, a zero width a vertical one.
class TReportLine : public TReportObject
{
    Q_OBJECT
    Q_PROPERTY(double lineWidth READ lineWidth WRITE setLineWidth)
    Q_PROPERTY(QColor color READ color WRITE setColor)

public:
    explicit TReportLine(QObject* parent = nullptr);
    QString typeName() const override { return QStringLiteral("Line"); }

    double lineWidth() const { return FLineWidth; }
    void setLineWidth(double v) { FLineWidth = qMax(0.0, v); }
    QColor color() const { return FColor; }
    void setColor(const QColor& v) { FColor = v; }

private:
    double FLineWidth = 0.3;
    QColor FColor = Qt::black;
};
