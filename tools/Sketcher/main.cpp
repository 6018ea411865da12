// The drawing program stand-in: claims the twelve drawing fields from Pelmora's
// hand-over, decrypts them with the configuration word and draws on the stored file's
// picture. It writes NAD_File.iImage and nothing else: any other table or column in
// the fields is refused. --script drives it headless ("edit:text;save;quit").
#include "TSketchWindow.h"
#include "TToolDatabase.h"
#include "TToolOptions.h"
#include "TToolScript.h"
#include "config/CoreKeys.h"
#include "config/SysConfig.h"
#include "files/TDrawingFields.h"

#include <QApplication>
#include <QImage>
#include <cstdio>

namespace {
// Exit code for fields naming a target this program will not write, kept apart from the code 2
// that fail uses for every other failure.
constexpr int RefusedExit = 3;

int fail(const QString& message, int code = 2)
{
    std::fprintf(stderr, "PelmoraDraw_S: %s\n", qPrintable(message));
    return code;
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
    // The claimed text is parsed with the configuration word from the system configuration; a
    // parse failure ends the program before any database is opened.
    const Result<TDrawingFields> fields =
        TDrawingFields::Parse(text.value(), CoreKeys::ReadConfigWord(TSysConfig::instance()));
    if (!fields)
        return fail(fields.message());
    // Both refusals come before the database is opened: a target other than NAD_File.iImage, and a
    // drawing whose MID equals TDrawingFields::NewStylePicture.
    if (!fields->TargetsStorePicture())
        return fail(QStringLiteral("refused: only NAD_File.iImage may be written"), RefusedExit);
    if (fields->DrawingMid == TDrawingFields::NewStylePicture)
        return fail(QStringLiteral("refused: new style pictures are not drawn here"), RefusedExit);

    const Result<std::shared_ptr<TToolDatabase>> database = TToolDatabase::Open(fields->Login);
    if (!database)
        return fail(database.message());
    const SqlExecutor data = database.value()->Data();
    const QString mid = fields->DrawingMid;
    const Result<QList<QSqlRecord>> row =
        data.select(QStringLiteral("SELECT cFileName, iImage FROM NAD_File WHERE MID = ?"), {mid});
    if (!row)
        return fail(row.message());
    // An empty result means no row has this MID; the first row's columns are cFileName for the
    // title and iImage for the picture bytes.
    if (row->isEmpty())
        return fail(QStringLiteral("the drawing %1 is not in the store").arg(mid));
    QImage picture = QImage::fromData(row->first().value(1).toByteArray());
    // An empty column or bytes no image reader accepts give a null image, so drawing starts on a
    // white 640 by 480 picture instead.
    if (picture.isNull()) {
        picture = QImage(640, 480, QImage::Format_ARGB32);
        picture.fill(Qt::white);
    }
    TSketchWindow window(QStringLiteral("PelmoraDraw - %1").arg(row->first().value(0).toString()), picture,
                         [data, mid](const QByteArray& png) {
                             // The saver captures the executor and MID by value, updates the row
                             // with that MID and passes 1 as the expected number of affected rows.
                             return data.execExpecting(QStringLiteral("UPDATE NAD_File SET iImage = ? WHERE MID = ?"),
                                                       {png, mid}, 1);
                         });
    window.show();
    // Script steps go to the window's RunStep; Start only queues the first step, so it runs once
    // exec has started the event loop.
    TToolScript script(options->Script, [&window](const QString& step, const QString& argument) {
        return window.RunStep(step, argument);
    });
    script.Start();
    return QApplication::exec();
}
