#pragma once

#include "reports/engine/TReportPage.h"

#include <QPointer>
#include <QWidget>

class TReportBand;

// The page canvas of the designer: bands stacked under their captions with
// their objects, drawn to scale. Objects are moved by dragging and resized by
// their corner handle, a band's height by its bottom edge. Each finished drag
// is reported once, so the designer can make it one undo step.
class TDesignerCanvas : public QWidget
{
    Q_OBJECT

public:
    explicit TDesignerCanvas(QWidget* parent = nullptr);

    static constexpr double PixelsPerMm = 3.78;
    static constexpr int CaptionHeight = 18;
    static constexpr double GridMm = 0.5;

    void setPage(TReportPage* page);
    TReportPage* page() const { return FPage; }
    // Re-reads the page after a change of the model.
    void refresh();
    QObject* selectedObject() const { return FSelected; }
    void select(QObject* object);
    // Where a new object goes: the selected band or the selected object's band.
    TReportBand* targetBand() const;
    QSize sizeHint() const override;

signals:
    void selectionChanged(QObject* object);
    // A drag ended: an object got `geometry` (mm, relative to its band), or a
    // band got the height geometry.height().
    void geometryEdited(QObject* object, const QRectF& geometry);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    enum class Drag
    {
        None,
        Move,
        Resize,
        BandHeight
    };

    // Top of a band's area (below its caption) in pixels.
    double bandTop(const TReportBand* band) const;
    QRectF pixelRect(const TReportBand* band, const QRectF& mm) const;
    QRectF objectGeometry(const QObject* object) const;
    QObject* hitTest(const QPointF& pos, Drag* drag) const;
    double pageLeft() const;

    QPointer<TReportPage> FPage;
    QPointer<QObject> FSelected;
    Drag FDrag = Drag::None;
    QPointF FPressPos;
    QRectF FOrigin;
    QRectF FCurrent;
};
