#pragma once

#include <QTimer>
#include <QWidget>

// A ring of dots whose bright spot turns, to show that work is going on.
class BusyIndicator : public QWidget
{
public:
    explicit BusyIndicator(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {36, 36}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTimer FTimer;
    int FStep = 0;
};
