/*
 * Implements the updater's questions and error boxes as modal message boxes titled with the
 * application's display name; only a Yes answer counts as yes.
 */
#include "updater/ui/TUpdaterDialogs.h"

#include <QApplication>
#include <QMessageBox>

bool TMessageBoxDialogs::askYesNo(QWidget* parent, const QString& text)
{
    return QMessageBox::question(parent, QApplication::applicationDisplayName(), text,
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void TMessageBoxDialogs::showError(QWidget* parent, const QString& text)
{
    QMessageBox::critical(parent, QApplication::applicationDisplayName(), text);
}
