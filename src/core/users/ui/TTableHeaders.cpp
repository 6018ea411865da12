/*
 * Sets each column caption of a table widget from the language file's ConTrol section, keyed by
 * that column's entry in `keys`, and keeps the current caption when the file has none.
 */
#include "core/users/ui/TTableHeaders.h"

#include "lang/TLanguageFile.h"

#include <QTableWidget>

void TTableHeaders::Apply(QTableWidget* table, const QString& className, const QStringList& keys)
{
    TLanguageFile file(className);
    // Stops at the shorter of keys and columns, so extra keys or extra columns are ignored.
    for (int column = 0; column < keys.size() && column < table->columnCount(); ++column) {
        QTableWidgetItem* header = table->horizontalHeaderItem(column);
        if (header)
            header->setText(file.text(QStringLiteral("ConTrol"), keys.at(column), header->text()));
    }
}
