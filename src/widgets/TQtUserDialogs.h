/*
 * Declares the Qt-backed implementation of IUserDialogs through which message boxes, file, folder
 * and program pickers, text, choice and colour prompts, and the wait window are reached.
 */
#pragma once

#include "widgets/IUserDialogs.h"

#include <QPointer>

class TWaitWindow;

// The real dialogs: Qt message boxes with the text table's captions, Qt file
// dialogs, and the in-process wait window.
class TQtUserDialogs : public IUserDialogs
{
public:
    // Deletes the wait window, which is created without a parent and so has no other owner.
    ~TQtUserDialogs() override;
    void error(QWidget* parent, const QString& text) override;
    void information(QWidget* parent, const QString& text) override;
    void warning(QWidget* parent, const QString& text) override;
    QMessageBox::StandardButton question(QWidget* parent, const QString& text,
                                         QMessageBox::StandardButtons buttons) override;
    QString openFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter) override;
    QStringList openFileNames(QWidget* parent, const QString& caption, const QString& dir,
                              const QString& filter) override;
    QString saveFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter) override;
    QString existingDirectory(QWidget* parent, const QString& caption, const QString& dir) override;
    QString programFileName(QWidget* parent, const QString& caption, const QString& dir,
                            const QString& filterName) override;
    std::optional<QString> textInput(QWidget* parent, const QString& caption, const QString& prompt,
                                     const QString& text) override;
    int chooseOne(QWidget* parent, const QString& caption, const QStringList& options,
                  const QString& noChoiceWarning) override;
    std::optional<QColor> chooseColor(QWidget* parent, const QColor& initial) override;
    void showWaitWindow() override;
    void closeWaitWindow() override;

private:
    // Guarded pointer: it reads null once the wait window has been destroyed, so the destructor
    // and closeWaitWindow do not reach a deleted widget.
    QPointer<TWaitWindow> FWaitWindow;
    // showWaitWindow calls not yet matched by closeWaitWindow; the window is shown when this goes
    // from 0 to 1 and hidden when it returns to 0.
    int FWaitDepth = 0;
};
