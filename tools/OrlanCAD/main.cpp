// The Orlan pattern CAD (and, built with ORLAN_MARKER, the marker program) stand-in:
// claims its parameter text from Pelmora's hand-over, works on the store as the
// handed-over user and takes next commands on its channel while it runs. --script
// drives it headless ("edit:text;save;quit").
#include "TOrlanProgram.h"
#include "TTextToolWindow.h"
#include "TToolOptions.h"
#include "TToolScript.h"
#include "config/SysConfig.h"
#include "files/ProgramKeys.h"
#include "platform/LocalFrame.h"
#include "platform/TProgramChannel.h"

#include <QApplication>
#include <cstdio>

namespace {
int fail(const QString& message)
{
    std::fprintf(stderr, "Orlan: %s\n", qPrintable(message));
    return 2;
}

TOrlanRole role()
{
#ifdef ORLAN_MARKER
    return TOrlanRole::Marker();
#else
    return TOrlanRole::PatternCad();
#endif
}
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const Result<TToolOptions> options = TToolOptions::Parse(QApplication::arguments().mid(1));
    if (!options)
        return fail(options.message());
    const Result<QString> text = options->ClaimText();
    if (!text)
        return fail(text.message());

    TTextToolWindow window;
    window.setWindowTitle(role().Channel);
    TOrlanProgram program(role(), window, ProgramKeys::ReadCadHandOverKey(TSysConfig::instance()));
    if (Status s = program.Run(text.value()); !s)
        return fail(s.message());
    window.show();

    TProgramChannel channel(role().Channel, [&program] { return program.Title(); });
    if (Status s = channel.Listen(); !s)
        std::fprintf(stderr, "Orlan: %s\n", qPrintable(s.message()));
    QObject::connect(&channel, &TProgramChannel::commandReceived, &program, [&program, &window](const QByteArray& payload) {
        if (Status s = program.Run(TLocalFrame::PayloadText(payload)); !s)
            std::fprintf(stderr, "Orlan: %s\n", qPrintable(s.message()));
        window.raise();
        window.activateWindow();
    });
    TToolScript script(options->Script, [&window](const QString& step, const QString& argument) {
        return window.RunStep(step, argument);
    });
    script.Start();
    return QApplication::exec();
}
