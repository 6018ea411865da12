// pelmora-report: renders, previews and designs report templates from the
// command line (batch use and tests).
#include "TReportCommand.h"

#include "reports/engine/TReport.h"
#include "reports/engine/TReportEngine.h"
#include "reports/engine/TReportExport.h"
#include "reports/engine/ui/TReportDesigner.h"
#include "reports/engine/ui/TReportPreview.h"

#include <QApplication>
#include <QSaveFile>
#include <QTextStream>

namespace {

// Prints the message with the program prefix on standard error and returns the code to use as exit
// status, 1 unless given.
int fail(const QString& message, int code = 1)
{
    QTextStream(stderr) << "pelmora-report: " << message << '\n';
    return code;
}

// Lays the report out; a dataset the template needs but nobody gave gets a hint.
Result<TPreparedReport> prepare(const TReport& report)
{
    Result<TPreparedReport> prepared = TReportEngine(report).prepare();
    // Only a missing dataset gets the hint; the code is kept so callers see the same failure.
    if (prepared.code() == TReportEngine::MissingDataset)
        return Result<TPreparedReport>::failure(
            prepared.code(),
            prepared.message() + QStringLiteral(" Give it with --dataset NAME=FILE.csv or --sql NAME=QUERY."));
    return prepared;
}

int render(const TReport& report, const QString& outPath)
{
    Result<TPreparedReport> prepared = prepare(report);
    if (!prepared)
        return fail(prepared.message());
    const Result<QStringList> written = TReportExport::toFile(prepared.value(), outPath);
    if (!written)
        return fail(written.message());
    QTextStream out(stdout);
    // Writes each file name returned by the export, one per line, on standard output.
    for (const QString& file : written.value())
        out << file << '\n';
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Rendering needs no display.
    const bool batch = argc > 1 && qstrcmp(argv[1], "render") == 0;
    // The platform has to be chosen before QApplication is constructed, and an explicit
    // QT_QPA_PLATFORM from the environment is left alone.
    if (batch && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("pelmora-report"));

    Result<TReportCommand> command = TReportCommand::parse(QApplication::arguments());
    if (!command)
        return fail(command.message() + QStringLiteral("\n") + TReportCommand::usage(), 2);
    TReport report;
    const Status loaded = command->loadInto(report);
    if (!loaded)
        return fail(loaded.message());

    if (command->action == u"render")
        return render(report, command->outPath);
    if (command->action == u"preview") {
        Result<TPreparedReport> prepared = prepare(report);
        if (!prepared)
            return fail(prepared.message());
        // The prepared report is moved into the preview, which then runs its own event loop.
        TReportPreview preview(std::move(prepared.value()));
        preview.resize(1100, 900);
        preview.show();
        return QApplication::exec();
    }
    // Reached for the design action, the only one left after parse; the save hook writes back to
    // the template path, captured by reference.
    const QString path = command->templatePath;
    TReportDesigner designer(report);
    designer.setSaveHook([&](const QByteArray& bytes) {
        // Written aside and renamed, so a failed save never leaves half a template.
        QSaveFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
    });
    designer.resize(1400, 900);
    designer.exec();
    // Returns 0 however the designer was closed.
    return 0;
}
