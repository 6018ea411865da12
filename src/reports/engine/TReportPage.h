#pragma once

#include <QList>
#include <QObject>
#include <QSizeF>

class TReportBand;

// One page design: paper, margins (millimetres) and its bands, top to bottom.
class TReportPage : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double paperWidth READ paperWidth WRITE setPaperWidth)
    Q_PROPERTY(double paperHeight READ paperHeight WRITE setPaperHeight)
    Q_PROPERTY(Orientation orientation READ orientation WRITE setOrientation)
    Q_PROPERTY(double leftMargin READ leftMargin WRITE setLeftMargin)
    Q_PROPERTY(double topMargin READ topMargin WRITE setTopMargin)
    Q_PROPERTY(double rightMargin READ rightMargin WRITE setRightMargin)
    Q_PROPERTY(double bottomMargin READ bottomMargin WRITE setBottomMargin)

public:
    enum class Orientation
    {
        Portrait,
        Landscape
    };
    Q_ENUM(Orientation)

    explicit TReportPage(QObject* parent = nullptr);

    // Paper as given (portrait); size() swaps it for landscape.
    double paperWidth() const { return FPaperWidth; }
    void setPaperWidth(double v) { FPaperWidth = qMax(10.0, v); }
    double paperHeight() const { return FPaperHeight; }
    void setPaperHeight(double v) { FPaperHeight = qMax(10.0, v); }
    Orientation orientation() const { return FOrientation; }
    void setOrientation(Orientation v) { FOrientation = v; }
    double leftMargin() const { return FLeft; }
    void setLeftMargin(double v) { FLeft = qMax(0.0, v); }
    double topMargin() const { return FTop; }
    void setTopMargin(double v) { FTop = qMax(0.0, v); }
    double rightMargin() const { return FRight; }
    void setRightMargin(double v) { FRight = qMax(0.0, v); }
    double bottomMargin() const { return FBottom; }
    void setBottomMargin(double v) { FBottom = qMax(0.0, v); }

    // The sheet as printed, in millimetres.
    QSizeF size() const;
    // Width between the side margins: the width of every band.
    double bandWidth() const { return size().width() - FLeft - FRight; }

    const QList<TReportBand*>& bands() const { return FBands; }
    // Takes ownership; `index` -1 appends.
    void insertBand(TReportBand* band, int index = -1);
    // Removes and deletes the band with its objects.
    void removeBand(TReportBand* band);
    void moveBand(int from, int to);

private:
    double FPaperWidth = 210;
    double FPaperHeight = 297;
    Orientation FOrientation = Orientation::Portrait;
    double FLeft = 10;
    double FTop = 10;
    double FRight = 10;
    double FBottom = 10;
    QList<TReportBand*> FBands;
};
