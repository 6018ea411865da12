// The stand-alone busy window: a small frameless always-on-top panel with a
// turning indicator, centred on the screen. It has no way to close itself;
// the program that started it ends it (CloseWaitWindow).
#include "BusyIndicator.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QWidget>
#include <csignal>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // SIGTERM ends the process at once, as a terminated Windows process would.
    std::signal(SIGTERM, SIG_DFL);

    QWidget pane(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
    pane.setAttribute(Qt::WA_ShowWithoutActivating);
    pane.setObjectName(QStringLiteral("BusyPane"));
    pane.setStyleSheet(QStringLiteral("#BusyPane { background: #333333; border: 1px solid #6D6D6D; }"
                                      "QLabel { color: white; font-size: 14px; }"));
    auto* layout = new QHBoxLayout(&pane);
    layout->setContentsMargins(18, 14, 24, 14);
    layout->setSpacing(14);
    layout->addWidget(new BusyIndicator(&pane));
    layout->addWidget(new QLabel(QStringLiteral("正在处理, 请稍候..."), &pane));
    pane.adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        pane.move(screen->availableGeometry().center() - pane.rect().center());
    pane.show();
    return app.exec();
}
