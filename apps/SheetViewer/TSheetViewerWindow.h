#pragma once

#include "db/SqlExecutor.h"

#include <QWidget>
#include <optional>

class QFormLayout;
class QLabel;

// The sheet viewer's window: the fields and sizes of one process sheet. Its title is
// fixed, for Pelmora finds the running viewer by it.
class TSheetViewerWindow : public QWidget
{
    Q_OBJECT
public:
    // `data` is the connection to read from; none when it could not be opened (`problem`).
    TSheetViewerWindow(std::optional<SqlExecutor> data, const QString& problem);
    // The window title Pelmora looks for, whatever the language.
    static QString Title();
    void ShowSheet(const QString& sheetMid);

private:
    std::optional<SqlExecutor> FData;
    QList<QLabel*> FValues;
    QLabel* FSizes;
    QLabel* FMessage;
};
