#pragma once

#include "widgets/IUserDialogs.h"

#include <cstdio>

// Dialogs for an unattended run (PELMORA_UNATTENDED=1: smoke runs, CI): every
// message is written to a stream (standard error) instead of a modal box,
// questions take the safe answer (No, or Cancel), and file dialogs are
// cancelled. Nothing waits for a person.
class TUnattendedDialogs : public IUserDialogs
{
public:
    explicit TUnattendedDialogs(FILE* out = stderr) : FOut(out) {}

    static bool requested();

    void error(QWidget* parent, const QString& text) override;
    void information(QWidget* parent, const QString& text) override;
    void warning(QWidget* parent, const QString& text) override;
    QMessageBox::StandardButton question(QWidget* parent, const QString& text,
                                         QMessageBox::StandardButtons buttons) override;
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QStringList openFileNames(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString existingDirectory(QWidget*, const QString&, const QString&) override { return {}; }
    std::optional<QString> textInput(QWidget*, const QString&, const QString&, const QString&) override
    {
        return std::nullopt;
    }
    int chooseOne(QWidget*, const QString&, const QStringList&, const QString&) override { return -1; }
    std::optional<QColor> chooseColor(QWidget*, const QColor&) override { return std::nullopt; }
    void showWaitWindow() override {}
    void closeWaitWindow() override {}

private:
    void write(const char* kind, const QString& text);
    FILE* FOut;
};
