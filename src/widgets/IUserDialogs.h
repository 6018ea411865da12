#pragma once

#include <QColor>
#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

// Every modal exchange with the user (message boxes, questions, file
// dialogs) and the wait window go through this interface, so that tests
// can answer them without a modal loop.
class IUserDialogs
{
public:
    virtual ~IUserDialogs() = default;

    virtual void error(QWidget* parent, const QString& text) = 0;
    virtual void information(QWidget* parent, const QString& text) = 0;
    virtual void warning(QWidget* parent, const QString& text) = 0;
    // One of `buttons` (e.g. Yes|No, Yes|Cancel); the answer given.
    virtual QMessageBox::StandardButton question(QWidget* parent, const QString& text,
                                                 QMessageBox::StandardButtons buttons) = 0;
    // Empty when the user cancels. `filter` as for QFileDialog ("Excel文件 (*.xlsx)").
    virtual QString openFileName(QWidget* parent, const QString& caption, const QString& dir,
                                 const QString& filter) = 0;
    virtual QStringList openFileNames(QWidget* parent, const QString& caption, const QString& dir,
                                      const QString& filter) = 0;
    virtual QString saveFileName(QWidget* parent, const QString& caption, const QString& dir,
                                 const QString& filter) = 0;
    virtual QString existingDirectory(QWidget* parent, const QString& caption, const QString& dir) = 0;
    // A program to start: only files with the executable bit are offered; `filterName`
    // names them ("执行程序"). Empty when the user cancels.
    virtual QString programFileName(QWidget* parent, const QString& caption, const QString& dir,
                                    const QString& filterName)
    {
        return openFileName(parent, caption, dir, filterName + QStringLiteral(" (*)"));
    }

    // A one-line text prompt (`text` preset); nullopt when the user cancels.
    virtual std::optional<QString> textInput(QWidget* parent, const QString& caption, const QString& prompt,
                                             const QString& text = {}) = 0;
    // One of `options` as radio buttons, none preset; the index chosen, -1 when the user
    // cancels. OK without a choice shows `noChoiceWarning` and keeps asking.
    virtual int chooseOne(QWidget* parent, const QString& caption, const QStringList& options,
                          const QString& noChoiceWarning) = 0;
    // The system colour dialog on `initial`; nullopt when the user cancels.
    virtual std::optional<QColor> chooseColor(QWidget* parent, const QColor& initial) = 0;

    // The busy window around long work; calls may nest, the window closes with the last close.
    virtual void showWaitWindow() = 0;
    virtual void closeWaitWindow() = 0;
};

// The process's dialogs: the Qt implementation unless a test installed its own.
IUserDialogs& UserDialogs();
// Installs `dialogs` (not owned); nullptr returns to the Qt implementation.
void SetUserDialogs(IUserDialogs* dialogs);

// The error box for a file or setting that did not take ("文件保存失败: <what>"):
// `what` names the file, or the reason when there is no file to name.
void ShowSaveFailure(QWidget* parent, const QString& what);

// Shows the wait window for the lifetime of the guard, also when the work fails.
class TWaitGuard
{
public:
    TWaitGuard() { UserDialogs().showWaitWindow(); }
    ~TWaitGuard() { UserDialogs().closeWaitWindow(); }
    TWaitGuard(const TWaitGuard&) = delete;
    TWaitGuard& operator=(const TWaitGuard&) = delete;
};
