#pragma once

#include "base/Result.h"

#include <QMainWindow>
#include <functional>

class QPlainTextEdit;

// The window of a text-editing stand-in: one editor, "Save" (Ctrl+S) and "Quit". The
// program says how to save; a failed save is shown in the status bar and on stderr.
class TTextToolWindow : public QMainWindow
{
    Q_OBJECT
public:
    using TSaver = std::function<Status(const QByteArray& content)>;

    explicit TTextToolWindow(QWidget* parent = nullptr);

    void SetDocument(const QString& title, const QByteArray& content, bool readOnly, TSaver saver);
    QByteArray Content() const;
    // The script's "edit:<text>": appends a line.
    void AppendLine(const QString& text);
    bool Save();
    // Handles the script steps edit, save and quit.
    bool RunStep(const QString& step, const QString& argument);

private:
    QPlainTextEdit* FEditor;
    TSaver FSaver;
};
