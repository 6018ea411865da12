/*
 * Shows an ARGB32 copy of the given picture below the menu bar, lets the mouse draw black lines on
 * it and lets script steps write text lines on it. Save encodes the picture as PNG and hands the
 * bytes to the saver given at construction, whose Status decides the status bar message and the
 * return value. Mouse strokes and text both paint into FPicture, and paintEvent only copies it to
 * the screen, so the saved PNG holds what was drawn.
 */
#include "TSketchWindow.h"

#include <QApplication>
#include <QBuffer>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QStatusBar>
#include <cstdio>

TSketchWindow::TSketchWindow(const QString& title, const QImage& picture, TSaver saver)
    : FPicture(picture.convertToFormat(QImage::Format_ARGB32)), FSaver(std::move(saver))
{
    setWindowTitle(title);
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&Save"), QKeySequence::Save, this, &TSketchWindow::Save);
    file->addAction(QStringLiteral("&Quit"), QKeySequence::Quit, this, &QWidget::close);
    // The window is made taller by the menu bar's height so the whole picture fits below the bar,
    // matching the offset used in painting and mouse handling.
    resize(FPicture.size() + QSize(0, menuBar()->sizeHint().height()));
}

bool TSketchWindow::RunStep(const QString& step, const QString& argument)
{
    if (step == QLatin1String("edit")) {
        QPainter painter(&FPicture);
        painter.setPen(Qt::black);
        painter.drawText(QPoint(10, 20 + 16 * FTextLine++), argument);
        update();
        return true;
    }
    if (step == QLatin1String("save"))
        return Save();
    if (step == QLatin1String("quit")) {
        QApplication::exit(0);
        return true;
    }
    return false;
}

bool TSketchWindow::Save()
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    FPicture.save(&buffer, "PNG");
    const Status saved = FSaver(png);
    statusBar()->showMessage(saved ? QStringLiteral("Saved.") : saved.message(), 3000);
    if (!saved)
        std::fprintf(stderr, "PelmoraDraw_S: %s\n", qPrintable(saved.message()));
    return saved.ok();
}

void TSketchWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(QPoint(0, menuBar()->height()), FPicture);
}

void TSketchWindow::mousePressEvent(QMouseEvent* event)
{
    // Mouse positions are shifted up by the menu bar height to get picture coordinates; FLast is
    // where the next stroke segment starts.
    FLast = event->position().toPoint() - QPoint(0, menuBar()->height());
}

void TSketchWindow::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint() - QPoint(0, menuBar()->height());
    QPainter painter(&FPicture);
    painter.setPen(QPen(Qt::black, 2));
    painter.drawLine(FLast, at);
    FLast = at;
    update();
}
