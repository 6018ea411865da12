// ScreenGrab: the screenshot tool. Without arguments the user drags a rectangle over a
// still of the screen (Esc or the right button cancels); the picture goes to the clipboard
// and, with --out, to that file, because an X11 clipboard dies with its owner when the
// tool ends. Scripted runs take --region x,y,w,h or --full and need no user.
// Exit codes: 0 picture taken, 1 cancelled, 2 bad arguments, 3 no screen or write failed.
#include "TGrabOverlay.h"

#include <QApplication>
#include <QClipboard>
#include <QCommandLineParser>
#include <QGuiApplication>
#include <QPixmap>
#include <QSaveFile>
#include <QScreen>
#include <QTimer>
#include <cstdio>

namespace {
enum ExitCode
{
    Taken = 0,
    Cancelled = 1,
    BadArguments = 2,
    Failed = 3
};

// Puts the picture on the clipboard and writes it (PNG) to `out` when given.
int Deliver(const QImage& picture, const QString& out)
{
    if (picture.isNull())
        return Failed;
    QGuiApplication::clipboard()->setImage(picture);
    if (out.isEmpty())
        return Taken;
    QSaveFile file(out);
    if (!file.open(QIODevice::WriteOnly) || !picture.save(&file, "PNG") || !file.commit()) {
        std::fprintf(stderr, "ScreenGrab: cannot write %s\n", qPrintable(out));
        return Failed;
    }
    return Taken;
}

bool ParseRegion(const QString& text, QRect& region)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 4)
        return false;
    int v[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        v[i] = parts.at(i).trimmed().toInt(&ok);
        if (!ok)
            return false;
    }
    region = QRect(v[0], v[1], v[2], v[3]);
    return region.width() > 0 && region.height() > 0;
}
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ScreenGrab"));
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption outOption(QStringLiteral("out"), QStringLiteral("Also write the picture (PNG) here."),
                                       QStringLiteral("path"));
    const QCommandLineOption regionOption(QStringLiteral("region"), QStringLiteral("Take x,y,w,h without asking."),
                                          QStringLiteral("x,y,w,h"));
    const QCommandLineOption fullOption(QStringLiteral("full"),
                                        QStringLiteral("Take the whole screen without asking."));
    parser.addOptions({outOption, regionOption, fullOption});
    parser.process(app);
    const QString out = parser.value(outOption);

    QScreen* screen = QGuiApplication::primaryScreen();
    const QImage still = screen ? screen->grabWindow(0).toImage() : QImage();
    if (still.isNull()) {
        std::fprintf(stderr, "ScreenGrab: the screen cannot be read\n");
        return Failed;
    }
    if (parser.isSet(fullOption))
        return Deliver(still, out);
    if (parser.isSet(regionOption)) {
        QRect region;
        if (!ParseRegion(parser.value(regionOption), region))
            return BadArguments;
        region = region.intersected(still.rect());
        return region.isEmpty() ? BadArguments : Deliver(still.copy(region), out);
    }

    TGrabOverlay overlay(still);
    int result = Cancelled;
    QObject::connect(&overlay, &TGrabOverlay::chosen, &app, [&](const QImage& picture) {
        result = Deliver(picture, out);
        overlay.hide();
        // The clipboard is served until the event loop ends; leave it a moment to settle.
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
    });
    QObject::connect(&overlay, &TGrabOverlay::cancelled, &app, [&] {
        result = Cancelled;
        QCoreApplication::quit();
    });
    overlay.setGeometry(screen->geometry());
    overlay.showFullScreen();
    overlay.activateWindow();
    app.exec();
    return result;
}
