#pragma once

#include <QStringList>

class QTableWidget;

// Column captions of a plain table widget from the form's language file
// (section ConTrol, one key per column); the preparation hook leaves them alone.
namespace TTableHeaders {
void Apply(QTableWidget* table, const QString& className, const QStringList& keys);
}
