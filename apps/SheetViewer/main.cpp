// The sheet viewer: shows a process sheet beside the CAD. It connects with the database
// login of the installation's SoftConfig.ini, takes the sheet key as its argument (or
// from a hand-over) and each next one on its channel while it runs.
#include "TSheetViewerWindow.h"
#include "TToolOptions.h"
#include "config/CoreKeys.h"
#include "config/SysConfig.h"
#include "base/AppPaths.h"
#include "core/account/AccountKeys.h"
#include "db/TConnectionFactory.h"
#include "db/TSession.h"
#include "lang/TLanguage.h"
#include "platform/LocalFrame.h"
#include "platform/TProgramChannel.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TSysConfig& config = TSysConfig::instance();
    // The language folder is chosen from the configured language before any window text is built.
    TLanguage::instance().setFilePath(
        AppPaths::path(QStringLiteral("Language/") + TLanguage::languageName(CoreKeys::ReadLanguage(config))));
    const Result<TToolOptions> options = TToolOptions::Parse(QApplication::arguments().mid(1));
    if (!options) {
        std::fprintf(stderr, "SheetViewer: %s\n", qPrintable(options.message()));
        return 2;
    }
    QString sheetMid = options->Positional.value(0);
    // A hand-over's text replaces the positional key. Failing to claim it ends with exit code 2,
    // like bad options.
    if (options->HasHandOver()) {
        const Result<QString> text = options->ClaimText();
        if (!text) {
            std::fprintf(stderr, "SheetViewer: %s\n", qPrintable(text.message()));
            return 2;
        }
        sheetMid = text.value();
    }

    const QString host = AccountKeys::ReadIPAddress(config);
    // An empty configured host falls back to the local machine. The database names come from a
    // default TSession.
    TConnectionFactory connections({host.isEmpty() ? QStringLiteral("127.0.0.1") : host,
                                    config.Read(AccountKeys::MySQLSvrPort), AccountKeys::ReadDBUser(config),
                                    AccountKeys::ReadDBPassWord(config), TSession().DBName, TSession().PictureDBName});
    const Status connected = connections.OpenMain();
    // A failed open still shows the window, with no connection and the failure message in place of
    // sheet data.
    TSheetViewerWindow window(connected ? std::optional(connections.Main(TDbKind::Data)) : std::nullopt,
                              connected.message());
    window.show();
    if (!sheetMid.isEmpty())
        window.ShowSheet(sheetMid);

    // The channel is named SheetViewer and is given the fixed window title. A failed Listen is
    // only reported on standard error, and the viewer keeps running.
    TProgramChannel channel(QStringLiteral("SheetViewer"), [] { return TSheetViewerWindow::Title(); });
    if (Status s = channel.Listen(); !s)
        std::fprintf(stderr, "SheetViewer: %s\n", qPrintable(s.message()));
    // Each key received later replaces the shown sheet and brings the window forward.
    QObject::connect(&channel, &TProgramChannel::commandReceived, &window, [&window](const QByteArray& payload) {
        window.ShowSheet(TLocalFrame::PayloadText(payload));
        window.raise();
        window.activateWindow();
    });
    return QApplication::exec();
}
