#pragma once

#include <QApplication>
#include <QTimer>
#include <functional>

// Runs `act` on the modal dialog of type D once it is shown (from inside its exec()), so
// that a test can drive a dialog the code under test opens and waits for.
template <typename D> void WhenShown(std::function<void(D&)> act)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act] {
        if (auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget()); dialog && dialog->isVisible()) {
            timer->stop();
            timer->deleteLater();
            act(*dialog);
        }
    });
    timer->start();
}
