/*
 * Stands in for the application's user dialogs during tests. The constructor installs this
 * instance globally and the destructor removes it, so it must outlive anything that may show a
 * dialog. Error, information and warning texts go into Messages, and questions are recorded and
 * answered from the Answers queue in order. File and folder choosers return the preset FileToOpen
 * and FolderToChoose.
 */
#pragma once

#include "widgets/IUserDialogs.h"
#include "widgets/TMsnForm.h"

#include <QApplication>
#include <QList>
#include <QStringList>

// Answers questions from a script and remembers every text it was shown.
class ScriptedDialogs : public IUserDialogs
{
public:
    ScriptedDialogs() { SetUserDialogs(this); }
    ~ScriptedDialogs() override { SetUserDialogs(nullptr); }

    QList<QMessageBox::StandardButton> Answers;
    QStringList Questions;
    QStringList Messages;
    QString FileToOpen;
    QString FolderToChoose;

    void error(QWidget*, const QString& text) override { Messages << text; }
    void information(QWidget*, const QString& text) override { Messages << text; }
    void warning(QWidget*, const QString& text) override { Messages << text; }
    QMessageBox::StandardButton question(QWidget*, const QString& text, QMessageBox::StandardButtons) override
    {
        Questions << text;
        // An unscripted question gets Cancel rather than a confirming answer.
        return Answers.isEmpty() ? QMessageBox::Cancel : Answers.takeFirst();
    }
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override { return FileToOpen; }
    QStringList openFileNames(QWidget*, const QString&, const QString&, const QString&) override
    {
        // Returns one entry even when FileToOpen is empty.
        return {FileToOpen};
    }
    // Save dialogs are always answered with an empty name.
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString existingDirectory(QWidget*, const QString&, const QString&) override { return FolderToChoose; }
    void showWaitWindow() override {}
    void closeWaitWindow() override {}
};

// The texts of the notices on screen (newest last); closes them.
inline QStringList TakeNotices()
{
    QStringList texts;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* notice = qobject_cast<TMsnForm*>(w)) {
            // The seen property marks a notice as taken, so each text is returned only once. Empty
            // messages are marked but not returned.
            if (!notice->message().isEmpty() && !notice->property("seen").toBool())
                texts << notice->message();
            notice->setProperty("seen", true);
        }
    return texts;
}
