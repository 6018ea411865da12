#include "shell/WindowRaiser.h"

#include <QApplication>
#include <QMainWindow>
#include <QWidget>

namespace {
// A window the user works in: not a notice that takes no focus, a floating tool
// panel or a pop-up.
bool isWorkWindow(const QWidget* w)
{
    const Qt::WindowType type = w->windowType();
    return (type == Qt::Window || type == Qt::Dialog) && !w->testAttribute(Qt::WA_ShowWithoutActivating) &&
           (w->isVisible() || w->isMinimized());
}

QWidget* windowToRaise()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* active = QApplication::activeWindow(); active && isWorkWindow(active))
        return active;
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    for (QWidget* w : windows)
        if (qobject_cast<QMainWindow*>(w) && isWorkWindow(w))
            return w;
    for (QWidget* w : windows)
        if (isWorkWindow(w))
            return w;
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
