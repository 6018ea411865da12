#pragma once

#include "widgets/IUserDialogs.h"

#include <QList>
#include <QStringList>

// Answers the user dialogs from a script and records what was shown, so that tests never
// open a modal dialog; installed for its lifetime (pelmora_testsupport_widgets).
class ScriptedDialogs : public IUserDialogs
{
public:
    ScriptedDialogs() { SetUserDialogs(this); }
    ~ScriptedDialogs() override { SetUserDialogs(nullptr); }
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    // The answers to the next questions, in turn; then every question gets DefaultAnswer.
    QList<QMessageBox::StandardButton> Answers;
    QMessageBox::StandardButton DefaultAnswer = QMessageBox::Cancel;
    // The choices of the next file and folder dialogs, in turn; then they are cancelled.
    QStringList FileNames;
    // The answers to the next text prompts, in turn (nullopt: cancelled); then cancelled.
    QList<std::optional<QString>> Texts;
    // The answers to the next choices, in turn (-1: cancelled); then cancelled.
    QList<int> Choices;
    // The answers to the next colour dialogs, in turn (nullopt: cancelled); then cancelled.
    QList<std::optional<QColor>> Colors;
    QStringList Shown; // "error: text", "question: text", "prompt: caption", "choice: caption", ...
    int WaitDepth = 0;
    int WaitShown = 0;

    // The texts of the questions asked, in order.
    QStringList Questions() const
    {
        const QString prefix = QStringLiteral("question: ");
        QStringList texts;
        for (const QString& shown : Shown)
            if (shown.startsWith(prefix))
                texts << shown.mid(prefix.size());
        return texts;
    }

    void error(QWidget*, const QString& text) override { Shown << QStringLiteral("error: ") + text; }
    void information(QWidget*, const QString& text) override { Shown << QStringLiteral("information: ") + text; }
    void warning(QWidget*, const QString& text) override { Shown << QStringLiteral("warning: ") + text; }
    QMessageBox::StandardButton question(QWidget*, const QString& text, QMessageBox::StandardButtons) override
    {
        Shown << QStringLiteral("question: ") + text;
        return Answers.isEmpty() ? DefaultAnswer : Answers.takeFirst();
    }
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override { return nextFileName(); }
    QStringList openFileNames(QWidget*, const QString&, const QString&, const QString&) override
    {
        const QString name = nextFileName();
        return name.isEmpty() ? QStringList() : QStringList{name};
    }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override { return nextFileName(); }
    QString existingDirectory(QWidget*, const QString&, const QString&) override { return nextFileName(); }
    std::optional<QString> textInput(QWidget*, const QString& caption, const QString&, const QString&) override
    {
        Shown << QStringLiteral("prompt: ") + caption;
        return Texts.isEmpty() ? std::nullopt : Texts.takeFirst();
    }
    int chooseOne(QWidget*, const QString& caption, const QStringList&, const QString&) override
    {
        Shown << QStringLiteral("choice: ") + caption;
        return Choices.isEmpty() ? -1 : Choices.takeFirst();
    }
    std::optional<QColor> chooseColor(QWidget*, const QColor& initial) override
    {
        Shown << QStringLiteral("color: ") + initial.name();
        return Colors.isEmpty() ? std::nullopt : Colors.takeFirst();
    }
    void showWaitWindow() override
    {
        ++WaitDepth;
        ++WaitShown;
    }
    void closeWaitWindow() override { --WaitDepth; }

private:
    QString nextFileName() { return FileNames.isEmpty() ? QString() : FileNames.takeFirst(); }
};
