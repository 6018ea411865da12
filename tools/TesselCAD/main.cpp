// The Tessel bag CAD stand-in: opens the file named after "/QUIT", lets it be edited
// and saves it on disk the way --save-mode says; --script drives it headless.
#include "TDiskSave.h"
#include "TTextToolWindow.h"
#include "TToolOptions.h"
#include "TToolScript.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace {
int fail(const QString& message)
{
    std::fprintf(stderr, "CAD: %s\n", qPrintable(message));
    return 2;
}
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const Result<TToolOptions> options = TToolOptions::Parse(QApplication::arguments().mid(1));
    if (!options)
        return fail(options.message());
    const QStringList& positional = options->Positional;
    const qsizetype quit = positional.indexOf(QStringLiteral("/QUIT"));
    if (quit < 0 || quit + 1 >= positional.size())
        return fail(QStringLiteral("usage: CAD /QUIT <file> [--save-mode mode] [--script steps]"));
    const std::optional<TDiskSave::TMode> mode = TDiskSave::ModeOf(options->SaveMode);
    if (!mode)
        return fail(QStringLiteral("unknown save mode %1").arg(options->SaveMode));
    // Pelmora passes the path in double quotes, as one argument.
    QString path = positional.at(quit + 1);
    if (path.size() >= 2 && path.startsWith(QLatin1Char('"')) && path.endsWith(QLatin1Char('"')))
        path = path.mid(1, path.size() - 2);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot open %1: %2").arg(path, file.errorString()));
    const QByteArray content = file.readAll();
    file.close();

    TTextToolWindow window;
    window.SetDocument(QStringLiteral("Tessel - %1").arg(QFileInfo(path).fileName()), content, false,
                       [path, mode = *mode](const QByteArray& bytes) { return TDiskSave::Save(path, bytes, mode); });
    window.show();
    TToolScript script(options->Script, [&window](const QString& step, const QString& argument) {
        return window.RunStep(step, argument);
    });
    script.Start();
    return QApplication::exec();
}
