/*
 * Wraps one plain text editor whose document is held as UTF-8: SetDocument loads the bytes and the
 * saver, Save hands the editor's text back to that saver as UTF-8, and RunStep maps script steps
 * to appending, saving and quitting. A read-only document drops the saver, so both Save and the
 * edit step refuse to change it.
 */
#include "TTextToolWindow.h"

#include <QApplication>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <cstdio>

TTextToolWindow::TTextToolWindow(QWidget* parent) : QMainWindow(parent), FEditor(new QPlainTextEdit(this))
{
    setCentralWidget(FEditor);
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&Save"), QKeySequence::Save, this, &TTextToolWindow::Save);
    file->addAction(QStringLiteral("&Quit"), QKeySequence::Quit, this, &QWidget::close);
    resize(720, 480);
}

void TTextToolWindow::SetDocument(const QString& title, const QByteArray& content, bool readOnly, TSaver saver)
{
    setWindowTitle(title);
    FEditor->setPlainText(QString::fromUtf8(content));
    FEditor->setReadOnly(readOnly);
    // Dropping the saver for read-only documents is what makes Save report read-only, even when a
    // saver was passed.
    FSaver = readOnly ? TSaver() : std::move(saver);
}

QByteArray TTextToolWindow::Content() const
{
    return FEditor->toPlainText().toUtf8();
}

void TTextToolWindow::AppendLine(const QString& text)
{
    FEditor->appendPlainText(text);
}

bool TTextToolWindow::Save()
{
    if (!FSaver) {
        statusBar()->showMessage(QStringLiteral("This document is read-only."));
        return false;
    }
    // A failure message stays in the status bar with no timeout and also goes to stderr; success
    // shows Saved. for three seconds.
    const Status saved = FSaver(Content());
    if (!saved) {
        statusBar()->showMessage(saved.message());
        std::fprintf(stderr, "%s\n", qPrintable(saved.message()));
        return false;
    }
    statusBar()->showMessage(QStringLiteral("Saved."), 3000);
    return true;
}

bool TTextToolWindow::RunStep(const QString& step, const QString& argument)
{
    if (step == QLatin1String("edit")) {
        // Returning false here makes a running script end the program with exit code 1.
        if (FEditor->isReadOnly())
            return false;
        AppendLine(argument);
        return true;
    }
    if (step == QLatin1String("save"))
        return Save();
    if (step == QLatin1String("quit")) {
        // Ends the event loop with code 0 rather than closing the window.
        QApplication::exit(0);
        return true;
    }
    return false;
}
