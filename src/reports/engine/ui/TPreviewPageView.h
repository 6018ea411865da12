#pragma once

#include <QHash>
#include <QImage>
#include <QWidget>

struct TPreparedReport;

// The pages of a finished report one below the other, drawn at a zoom factor;
// pages are rendered when they come into view and kept until the zoom changes.
class TPreviewPageView : public QWidget
{
    Q_OBJECT

public:
    explicit TPreviewPageView(const TPreparedReport& report, QWidget* parent = nullptr);

    void setZoom(double zoom);
    double zoom() const { return FZoom; }
    // Top of a page (from 0) in widget coordinates.
    int pageTop(int page) const;
    // The page (from 0) shown at a widget y coordinate.
    int pageAt(int y) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect pageRect(int page) const;
    QImage renderPage(int page);
    void relayout();

    const TPreparedReport& FReport;
    double FZoom = 1;
    QList<QRect> FPageRects;
    QHash<int, QImage> FCache;
};
