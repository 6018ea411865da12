/*
 * Installs itself as the user-dialog handler in its constructor and removes itself in its
 * destructor, so it only answers while the instance lives. Tests fill Answers and FileNames before
 * running the code under test, then read Shown and the wait counters.
 */
#pragma once

#include "widgets/IUserDialogs.h"

#include <QQueue>
#include <QStringList>

// Answers the user dialogs from a script and records what was asked, so that
// widget tests never open a modal dialog.
class TScriptedDialogs : public IUserDialogs
{
public:
    TScriptedDialogs() { SetUserDialogs(this); }
    ~TScriptedDialogs() override { SetUserDialogs(nullptr); }

    // Dequeued one per question, in order; once the queue is empty, every question gets Cancel.
    QQueue<QMessageBox::StandardButton> Answers;
    // Shared by all four file pickers in call order; an empty queue yields an empty string, which
    // openFileNames turns into an empty list.
    QQueue<QString> FileNames;
    QStringList Shown; // "error: text", "question: text", ...
    // Goes up on show and down on close, so 0 means every wait window was closed; WaitShown counts
    // shows only.
    int WaitDepth = 0;
    int WaitShown = 0;

    void error(QWidget*, const QString& text) override { Shown << "error: " + text; }
    void information(QWidget*, const QString& text) override { Shown << "information: " + text; }
    void warning(QWidget*, const QString& text) override { Shown << "warning: " + text; }
    QMessageBox::StandardButton question(QWidget*, const QString& text, QMessageBox::StandardButtons) override
    {
        Shown << "question: " + text;
        return Answers.isEmpty() ? QMessageBox::Cancel : Answers.dequeue();
    }
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override { return next(); }
    QStringList openFileNames(QWidget*, const QString&, const QString&, const QString&) override
    {
        const QString n = next();
        return n.isEmpty() ? QStringList() : QStringList{n};
    }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override { return next(); }
    QString existingDirectory(QWidget*, const QString&, const QString&) override { return next(); }
    void showWaitWindow() override
    {
        ++WaitDepth;
        ++WaitShown;
    }
    void closeWaitWindow() override { --WaitDepth; }

private:
    QString next() { return FileNames.isEmpty() ? QString() : FileNames.dequeue(); }
};
