#pragma once

#include <QWidget>

class QTimer;

// A small always-on-top busy window with a turning ring and "请稍候...".
// It paints itself once when shown, so it also shows during blocking work.
class TWaitWindow : public QWidget
{
    Q_OBJECT
public:
    explicit TWaitWindow(QWidget* parent = nullptr);
    // Shows it centred on the active screen and paints it at once.
    void popUp();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTimer* FTimer = nullptr;
    int FAngle = 0;
};
