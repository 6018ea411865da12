#pragma once

#include <QColor>
#include <QObject>
#include <QRectF>

class TReportBand;

// A printable object placed on a band. Geometry is in millimetres relative to
// the band's top-left corner. Every stored setting is a Q_PROPERTY, so that the
// template file and the designer's property panel handle all objects alike.
class TReportObject : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double left READ left WRITE setLeft)
    Q_PROPERTY(double top READ top WRITE setTop)
    Q_PROPERTY(double width READ width WRITE setWidth)
    Q_PROPERTY(double height READ height WRITE setHeight)
    Q_PROPERTY(bool visible READ isVisible WRITE setVisible)

public:
    // The element name of the object in a template file ("Memo", "Picture", "Line").
    virtual QString typeName() const = 0;

    TReportBand* band() const;

    QRectF geometry() const { return FGeometry; }
    void setGeometry(const QRectF& rect)
    {
        FGeometry = rect;
        geometryChanged();
    }
    double left() const { return FGeometry.left(); }
    double top() const { return FGeometry.top(); }
    double width() const { return FGeometry.width(); }
    double height() const { return FGeometry.height(); }
    void setLeft(double v) { FGeometry.moveLeft(v); }
    void setTop(double v) { FGeometry.moveTop(v); }
    void setWidth(double v)
    {
        FGeometry.setWidth(qMax(0.0, v));
        geometryChanged();
    }
    void setHeight(double v) { FGeometry.setHeight(qMax(0.0, v)); }

    bool isVisible() const { return FVisible; }
    void setVisible(bool visible) { FVisible = visible; }

protected:
    explicit TReportObject(QObject* parent = nullptr);
    // Called after the size may have changed.
    virtual void geometryChanged() {}

private:
    QRectF FGeometry{0, 0, 30, 6};
    bool FVisible = true;
};
