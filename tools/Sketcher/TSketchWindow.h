#pragma once

#include "base/Result.h"

#include <QImage>
#include <QMainWindow>
#include <QPoint>
#include <functional>

// The drawing stand-in's window: a picture to draw on with the mouse, "Save" and "Quit".
class TSketchWindow : public QMainWindow
{
    Q_OBJECT
public:
    using TSaver = std::function<Status(const QByteArray& png)>;

    TSketchWindow(const QString& title, const QImage& picture, TSaver saver);
    // Script steps: "edit:<text>" writes the text on the picture, "save", "quit".
    bool RunStep(const QString& step, const QString& argument);
    bool Save();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QImage FPicture;
    TSaver FSaver;
    QPoint FLast;
    int FTextLine = 0;
};
