#pragma once

#include <QWidget>
#include <vector>

class TTileControl;

// The painted tile page of a TTileControl: computes where each tile goes,
// paints it, and turns mouse input into clicks, checks and drags.
class TTileCanvas : public QWidget
{
    Q_OBJECT
public:
    explicit TTileCanvas(TTileControl* control);

    static constexpr int Unit = 73; // a small tile; a regular one is 2 × 2 units plus the gap
    static constexpr int Gap = 4;
    static constexpr int Indent = 64; // left and right of the groups
    static constexpr int GroupGap = 56;
    static constexpr int TitleHeight = 76;

    void relayout();
    QRect rectOf(int index) const;
    int itemAt(const QPoint& pos) const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void paintTile(QPainter& p, int index, const QRect& rect, bool hot) const;
    int dropTarget(const QPoint& pos, int* group) const;
    TTileControl* FControl;
    std::vector<QRect> FRects;
    std::vector<QRect> FGroupRects;
    int FHot = -1;
    int FPressed = -1;
    QPoint FPressPos;
    bool FDragging = false;
    QPoint FDragPos;
    int FContentWidth = 0;
};
