/*
 * Puts the main window into the system tray with a context menu. The menu texts come from the main
 * window's language file, with built-in fallbacks. Exit emits exitRequested, and a click or
 * double-click on the icon restores, raises and activates the window.
 */
#include "shell/TTrayIcon.h"

#include "lang/TLanguageFile.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenu>

// If the window has no icon of its own, the application's icon is used.
TTrayIcon::TTrayIcon(QMainWindow& window, const QString& toolTip)
    : QSystemTrayIcon(window.windowIcon().isNull() ? QApplication::windowIcon() : window.windowIcon(), &window)
{
    setObjectName(QStringLiteral("TrayIcon"));
    setToolTip(toolTip);
    auto* menu = new QMenu(&window);
    menu->setObjectName(QStringLiteral("pm_Tray"));
    TLanguageFile file(QStringLiteral("TMainFrm"));
    // The helper looks up each key in the ConTrol section and falls back to the built-in text
    // given with it.
    const auto text = [&](const char* key, const char* builtIn) {
        return file.text(QStringLiteral("ConTrol"), QString::fromLatin1(key), QString::fromUtf8(builtIn));
    };
    QAction* show = menu->addAction(text("N_Show", "显示"));
    show->setObjectName(QStringLiteral("N_Show"));
    // The show and settings actions are created with their object names but start hidden.
    show->setVisible(false);
    QAction* setup = menu->addAction(text("N_Setup", "系统设置"));
    setup->setObjectName(QStringLiteral("N_Setup"));
    setup->setVisible(false);
    menu->addSeparator();
    QAction* exit = menu->addAction(text("N_Exit", "退出(&X)"));
    exit->setObjectName(QStringLiteral("N_Exit"));
    // The icon only emits the signal on exit. Whatever connects to exitRequested decides what
    // happens next.
    connect(exit, &QAction::triggered, this, &TTrayIcon::exitRequested);
    setContextMenu(menu);
    // A click on the icon brings the minimised window back.
    connect(this, &QSystemTrayIcon::activated, &window, [&window](QSystemTrayIcon::ActivationReason reason) {
        // Context-menu and middle-click activations are ignored, so the right-click menu never
        // restores the window.
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick) {
            window.showNormal();
            window.raise();
            window.activateWindow();
        }
    });
}
