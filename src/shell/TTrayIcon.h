#pragma once

#include <QSystemTrayIcon>

class QMainWindow;

// The notification-area icon of the workspace: a click brings the window back,
// its menu offers "退出(&X)".
class TTrayIcon : public QSystemTrayIcon
{
    Q_OBJECT
public:
    TTrayIcon(QMainWindow& window, const QString& toolTip);

signals:
    void exitRequested();
};
