#include "shell/WindowRaiser.h"

#include <QApplication>
#include <QWidget>

namespace {
QWidget* windowToRaise()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    for (QWidget* w : windows) {
        if (w->isVisible() || w->isMinimized())
            return w;
    }
    return nullptr;
}
} // namespace

void RaiseActiveWindow()
{
    QWidget* window = windowToRaise();
    if (!window)
        return;
    // A modal dialog's owner comes back from the task bar with it.
    if (QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : nullptr) {
        if (owner->isMinimized())
            owner->showNormal();
    }
    if (window->isMinimized())
        window->showNormal();
    window->raise();
    window->activateWindow();
}
