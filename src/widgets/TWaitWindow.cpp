/*
 * Draws a small busy box whose arc turns on a timer; popUp centres, shows and paints it at once.
 */
#include "widgets/TWaitWindow.h"

#include "lang/Texts.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTimer>

TWaitWindow::TWaitWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus)
{
    setObjectName(QStringLiteral("WaitWindow"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(220, 76);
    FTimer = new QTimer(this);
    FTimer->setInterval(40);
    connect(FTimer, &QTimer::timeout, this, [this] {
        // Every 40 ms the arc turns 12 degrees: 25 steps a second, or one full turn in 1.2
        // seconds.
        FAngle = (FAngle + 12) % 360;
        update();
    });
}

void TWaitWindow::popUp()
{
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    raise();
    FTimer->start();
    // repaint paints immediately instead of queueing, so the box is drawn even if the caller then
    // blocks the event loop.
    repaint();
}

void TWaitWindow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.setPen(QPen(QColor(0, 0, 0, 60), 1));
    p.setBrush(QColor(0x2B, 0x2B, 0x2B, 235));
    p.drawRoundedRect(box, 10, 10);
    const QRectF ring(22, 22, 32, 32);
    p.setPen(QPen(QColor(255, 255, 255, 50), 4));
    p.drawEllipse(ring);
    p.setPen(QPen(QColor(0x4F, 0xC3, 0xF7), 4, Qt::SolidLine, Qt::RoundCap));
    // Qt arc angles are in sixteenths of a degree and grow counter-clockwise, so the negated angle
    // turns the 100-degree arc clockwise.
    p.drawArc(ring, -FAngle * 16, 100 * 16);
    QFont f = font();
    f.setPixelSize(15);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(70, 0, width() - 80, height()), Qt::AlignVCenter | Qt::AlignLeft, Txt(TTextId::PleaseWait));
}
