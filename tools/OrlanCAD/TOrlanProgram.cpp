/*
 * Runs one command of an Orlan tool against the store. Run decrypts the parameter text with the
 * hand-over key, connects as the handed-over login, and replaces the database and store. open then
 * dispatches on the command. A stored file is loaded into the window, or a new document is made
 * there. Each window save calls back into the store through FFile, which holds the file that is
 * open now. Print loads the file read-only and writes it as a PDF to a private temp folder.
 */
#include "TOrlanProgram.h"

#include "TTextToolWindow.h"
#include "TToolDatabase.h"
#include "base/AppPaths.h"
#include "files/TLocalNames.h"

#include <QDateTime>
#include <QFileInfo>
#include <QPdfWriter>
#include <QTextDocument>

TOrlanProgram::TOrlanProgram(TOrlanRole role, TTextToolWindow& window, QString handOverKey, QObject* parent)
    : QObject(parent), FRole(std::move(role)), FWindow(window), FKey(std::move(handOverKey))
{
}

TOrlanProgram::~TOrlanProgram() = default;

QString TOrlanProgram::Title() const
{
    return FWindow.windowTitle();
}

Status TOrlanProgram::Run(const QString& parameterText)
{
    // A parse or connection failure returns before anything is replaced, so the previously opened
    // database, store and file stay in use.
    const Result<TOrlanParameters> parameters = TOrlanParameters::Parse(parameterText, FKey);
    if (!parameters)
        return Status::from(parameters);
    const Result<std::shared_ptr<TToolDatabase>> database = TToolDatabase::Open(parameters->Login);
    if (!database)
        return Status::from(database);
    FStore.reset(); // its context names the connection that the new database replaces
    FDatabase = database.value();
    FStore = std::make_unique<TOrlanStore>(FDatabase->Context());
    return open(parameters.value());
}

Status TOrlanProgram::open(const TOrlanParameters& parameters)
{
    const QStringList& arguments = parameters.Arguments;
    // For every command except OpenDrawWithMark, the first argument is the MID that the command
    // works on.
    const QString first = arguments.value(0);
    switch (parameters.Command) {
    case TOrlanCommand::Edit:
    case TOrlanCommand::EditTemplate:
        return openStored(first, false);
    case TOrlanCommand::View:
        return openStored(first, true);
    case TOrlanCommand::Print:
        // Print shows the file read-only first, so FFile holds its name and content when print()
        // runs.
        if (Status s = openStored(first, true); !s)
            return s;
        return print();
    case TOrlanCommand::New: {
        QStringList lines;
        // Arguments after the first are template MIDs. Each becomes a "template: <mid>" line of
        // the new document.
        for (const QString& templateMid : arguments.mid(1))
            lines << QStringLiteral("template: %1").arg(templateMid);
        const QString number = FStore->SheetNumber(first);
        // The file is named after the sheet number. When the sheet is unknown, or no sheet was
        // given, the name is "Pattern".
        openNew({first, FRole.Extension, QString(), FRole.Category}, number.isEmpty() ? QStringLiteral("Pattern") : number,
                lines);
        return {};
    }
    case TOrlanCommand::NewTemplate:
        // A new template is always a .enc pattern file with file type Template, whichever role the
        // program was built as.
        openNew({first, QStringLiteral(".enc"), QStringLiteral("Template"), QStringLiteral("Pattern")},
                QStringLiteral("Template"), {});
        return {};
    case TOrlanCommand::OpenDrawWithMark: {
        QStringList lines;
        // Each pattern must load. The first failure returns before the window changes, and the
        // document lists the loaded patterns' names.
        for (const QString& patternMid : arguments) {
            const Result<TOrlanFile> pattern = FStore->Load(patternMid);
            if (!pattern)
                return Status::from(pattern);
            lines << QStringLiteral("pattern: %1").arg(pattern->Name);
        }
        openNew({QString(), FRole.Extension, QString(), FRole.Category}, QStringLiteral("Marker"), lines);
        return {};
    }
    }
    // Reached only for a command value that no case handles.
    return Status::failure(1, QStringLiteral("Unknown command"));
}

Status TOrlanProgram::openStored(const QString& fileMid, bool readOnly)
{
    const Result<TOrlanFile> file = FStore->Load(fileMid);
    if (!file)
        return Status::from(file);
    FFile = file.value();
    FWindow.SetDocument(QStringLiteral("%1 - %2").arg(FRole.TitlePrefix, FFile.Name), FFile.Content, readOnly,
                        [this](const QByteArray& content) {
                            // The saved content becomes FFile's content only after the store
                            // accepts it, so a failed save leaves the last stored bytes.
                            const Status saved = FStore->Save(FFile.Mid, content);
                            if (saved)
                                FFile.Content = content;
                            return saved;
                        });
    return {};
}

void TOrlanProgram::openNew(const TOrlanNewFile& newFile, const QString& baseName, const QStringList& lines)
{
    FFile = {QString(), baseName + newFile.Extension, newFile.Extension, {}};
    const QByteArray content =
        (QStringList{QStringLiteral("ORLAN %1 1").arg(newFile.Extension.mid(1).toUpper())} + lines).join(u'\n').toUtf8();
    // The row is made on the first save; later saves keep their history like any file.
    FWindow.SetDocument(QStringLiteral("%1 - %2").arg(FRole.TitlePrefix, FFile.Name), content, false,
                        [this, newFile, baseName](const QByteArray& bytes) {
                            // An empty Mid means no row exists yet. After the first Create fills
                            // FFile, later saves go through Save.
                            if (!FFile.Mid.isEmpty())
                                return FStore->Save(FFile.Mid, bytes);
                            const Result<TOrlanFile> created = FStore->Create(newFile, baseName, bytes);
                            if (!created)
                                return Status::from(created);
                            FFile = created.value();
                            // Create may have chosen another name, such as "Pattern(2).enc", so
                            // the title is set again from the stored name.
                            FWindow.setWindowTitle(QStringLiteral("%1 - %2").arg(FRole.TitlePrefix, FFile.Name));
                            return Status();
                        });
}

Status TOrlanProgram::print()
{
    const QString folder = AppPaths::path(QStringLiteral("TempFolder/Print"));
    if (Status s = TLocalNames::EnsurePrivateFolder(folder); !s)
        return s;
    // The PDF takes the file's name without its last extension. For example, "Pattern(2).enc"
    // becomes "Pattern(2).pdf".
    const Result<QString> path = TLocalNames::PathInFolder(folder, QFileInfo(FFile.Name).completeBaseName() + ".pdf");
    if (!path)
        return Status::from(path);
    QPdfWriter writer(path.value());
    // The content is printed as UTF-8 plain text, one page flow of the document's lines.
    QTextDocument document(QString::fromUtf8(FFile.Content));
    document.print(&writer);
    return {};
}
