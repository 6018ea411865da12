/*
 * Replaces the user dialogs during tests. It installs itself as the global dialog provider when
 * constructed and clears the slot when destroyed, so it must outlive the code under test. Each
 * message is kept in FMessages as "kind: text". Questions are recorded too and answer FAnswer,
 * which is No by default. File pickers return empty, and the wait window does nothing.
 */
#pragma once

#include "widgets/IUserDialogs.h"

#include <QStringList>

// Records every message instead of showing it; questions answer `FAnswer`.
class FakeDialogs : public IUserDialogs
{
public:
    FakeDialogs() { SetUserDialogs(this); }
    // The destructor sets no provider rather than restoring an earlier one, so nested fakes leave
    // none installed.
    ~FakeDialogs() override { SetUserDialogs(nullptr); }

    void error(QWidget*, const QString& text) override { FMessages << QStringLiteral("error: ") + text; }
    void information(QWidget*, const QString& text) override { FMessages << QStringLiteral("information: ") + text; }
    void warning(QWidget*, const QString& text) override { FMessages << QStringLiteral("warning: ") + text; }
    QMessageBox::StandardButton question(QWidget*, const QString& text, QMessageBox::StandardButtons) override
    {
        FMessages << QStringLiteral("question: ") + text;
        return FAnswer;
    }
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QStringList openFileNames(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString existingDirectory(QWidget*, const QString&, const QString&) override { return {}; }
    void showWaitWindow() override {}
    void closeWaitWindow() override {}

    QStringList FMessages;
    QMessageBox::StandardButton FAnswer = QMessageBox::No;
};
