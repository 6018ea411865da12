/*
 * Supplies the Qt implementation of the user-dialog interface and a process-wide way to reach
 * whichever implementation is active. UserDialogs() returns one installed with SetUserDialogs, or
 * else a built-in TQtUserDialogs; ShowSaveFailure goes through the same lookup. Most methods wrap
 * Qt's static message, file, input and colour dialogs and report a cancel as nullopt, -1 or an
 * empty string. The wait window is created on first use and shown or hidden under a nesting count.
 */
#include "widgets/TQtUserDialogs.h"

#include "lang/Texts.h"
#include "widgets/TChoiceFrm.h"
#include "widgets/TWaitWindow.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QInputDialog>
#include <QSortFilterProxyModel>

namespace {
// Folders to walk through and files with the executable bit; nothing else is offered.
class TProgramFilter : public QSortFilterProxyModel
{
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    // Rows of a source model that is not a QFileSystemModel all pass; otherwise only directories,
    // so the user can navigate, and executable files remain.
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (!files)
            return true;
        const QFileInfo info = files->fileInfo(files->index(row, 0, parent));
        return info.isDir() || info.isExecutable();
    }
};

// A function-local static holds the installed implementation; null selects the built-in Qt
// dialogs.
IUserDialogs*& installedDialogs()
{
    static IUserDialogs* dialogs = nullptr;
    return dialogs;
}
} // namespace

IUserDialogs& UserDialogs()
{
    static TQtUserDialogs qtDialogs;
    IUserDialogs* installed = installedDialogs();
    // Passing null to SetUserDialogs brings back the built-in instance, which lives until program
    // exit.
    return installed ? *installed : static_cast<IUserDialogs&>(qtDialogs);
}

void ShowSaveFailure(QWidget* parent, const QString& what)
{
    // Every "%s" in the translated message is replaced by what.
    UserDialogs().error(parent, Txt(TTextId::FileSaveFailed).replace(QLatin1String("%s"), what));
}

void SetUserDialogs(IUserDialogs* dialogs)
{
    installedDialogs() = dialogs;
}

TQtUserDialogs::~TQtUserDialogs()
{
    delete FWaitWindow.data();
}

void TQtUserDialogs::error(QWidget* parent, const QString& text)
{
    QMessageBox::critical(parent, Txt(TTextId::CaptionError), text, QMessageBox::Ok);
}

void TQtUserDialogs::information(QWidget* parent, const QString& text)
{
    QMessageBox::information(parent, Txt(TTextId::CaptionInformation), text, QMessageBox::Ok);
}

void TQtUserDialogs::warning(QWidget* parent, const QString& text)
{
    QMessageBox::warning(parent, Txt(TTextId::CaptionWarning), text, QMessageBox::Ok);
}

QMessageBox::StandardButton TQtUserDialogs::question(QWidget* parent, const QString& text,
                                                     QMessageBox::StandardButtons buttons)
{
    return QMessageBox::question(parent, Txt(TTextId::CaptionInformation), text, buttons);
}

QString TQtUserDialogs::openFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QStringList TQtUserDialogs::openFileNames(QWidget* parent, const QString& caption, const QString& dir,
                                          const QString& filter)
{
    return QFileDialog::getOpenFileNames(parent, caption, dir, filter);
}

QString TQtUserDialogs::saveFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter)
{
    return QFileDialog::getSaveFileName(parent, caption, dir, filter);
}

QString TQtUserDialogs::existingDirectory(QWidget* parent, const QString& caption, const QString& dir)
{
    return QFileDialog::getExistingDirectory(parent, caption, dir);
}

std::optional<QString> TQtUserDialogs::textInput(QWidget* parent, const QString& caption, const QString& prompt,
                                                 const QString& text)
{
    bool ok = false;
    const QString typed = QInputDialog::getText(parent, caption, prompt, QLineEdit::Normal, text, &ok);
    // A cancelled dialog gives nullopt, so an accepted empty string stays distinct from a cancel.
    if (!ok)
        return std::nullopt;
    return typed;
}

int TQtUserDialogs::chooseOne(QWidget* parent, const QString& caption, const QStringList& options,
                              const QString& noChoiceWarning)
{
    TChoiceFrm dialog(caption, options, noChoiceWarning, parent);
    // -1 when the dialog is rejected; otherwise the index TChoiceFrm reports.
    return dialog.exec() == QDialog::Accepted ? dialog.choice() : -1;
}

std::optional<QColor> TQtUserDialogs::chooseColor(QWidget* parent, const QColor& initial)
{
    const QColor chosen = QColorDialog::getColor(initial, parent);
    // QColorDialog returns an invalid colour on cancel, which becomes nullopt.
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}

QString TQtUserDialogs::programFileName(QWidget* parent, const QString& caption, const QString& dir,
                                        const QString& filterName)
{
    // The "(*)" pattern matches every name; the proxy model narrows the list to folders and
    // programs.
    QFileDialog dialog(parent, caption, dir, filterName + QStringLiteral(" (*)"));
    dialog.setOption(QFileDialog::DontUseNativeDialog); // the filter needs Qt's own dialog
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setProxyModel(new TProgramFilter(&dialog));
    // A rejected dialog or an empty selection yields an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

void TQtUserDialogs::showWaitWindow()
{
    // Only the outermost call shows the window; e.g. show, show, close leaves it up at depth 1,
    // and the second close hides it.
    if (FWaitDepth++ > 0)
        return;
    if (!FWaitWindow)
        FWaitWindow = new TWaitWindow;
    FWaitWindow->popUp();
}

void TQtUserDialogs::closeWaitWindow()
{
    // A close with no matching show is ignored at depth 0, so the count never goes negative.
    if (FWaitDepth == 0 || --FWaitDepth > 0)
        return;
    if (FWaitWindow)
        FWaitWindow->hide();
}
