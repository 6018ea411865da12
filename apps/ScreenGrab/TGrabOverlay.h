#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QWidget>

// A full-screen window over a still of the screen on which the user drags the rectangle to
// keep. Releasing the mouse on a rectangle emits chosen(); Esc emits cancelled().
class TGrabOverlay : public QWidget
{
    Q_OBJECT
public:
    explicit TGrabOverlay(QImage screen);

signals:
    void chosen(const QImage& picture);
    void cancelled();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The dragged rectangle on the window.
    QRect Dragged() const;
    // The selection in the still's own pixels.
    QRect Selection() const;

    QImage FScreen;
    QPoint FStart;
    QPoint FEnd;
    bool FDragging = false;
};
