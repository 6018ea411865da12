/*
 * Starts the widget gallery from the command line: picks the theme and the first page, shows the
 * window, and can open demo notices or the drop-down grid after short delays. Any theme value but
 * white gives the black theme, and a page value that is not a number selects page 0.
 */
#include "TGalleryWindow.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>

// WidgetGallery [--page N] [--theme black|white] [--notices] [--popup]
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOptions({{"page", "Page to show first.", "index", "0"},
                       {"theme", "black or white.", "theme", "black"},
                       {"notices", "Show demo notices."},
                       {"popup", "Open the drop-down grid (tree page)."}});
    parser.process(app);
    TGalleryWindow window(parser.value("theme") != QLatin1String("white"));
    window.resize(1560, 940);
    window.showPage(parser.value("page").toInt());
    window.show();
    if (parser.isSet("notices"))
        QTimer::singleShot(200, &window, &TGalleryWindow::showDemoNotices);
    if (parser.isSet("popup"))
        QTimer::singleShot(300, &window, &TGalleryWindow::openPopup);
    return app.exec();
}
