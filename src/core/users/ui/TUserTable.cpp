/*
 * Builds the read-only two-column user list and refills it. Create sets the fixed captions and
 * whole-row single selection. Fill clears the table, writes one row per user and reports the row
 * where a given code ended up.
 */
#include "core/users/ui/TUserTable.h"

#include <QHeaderView>
#include <QTableWidget>

QTableWidget* TUserTable::Create(QWidget* parent, const QString& objectName)
{
    auto* table = new QTableWidget(0, 2, parent);
    table->setObjectName(objectName);
    table->setHorizontalHeaderLabels({QStringLiteral("用户帐号"), QStringLiteral("用户名")});
    table->horizontalHeader()->setStretchLastSection(true);
    table->verticalHeader()->hide();
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return table;
}

int TUserTable::Fill(QTableWidget* table, const QList<TUserRow>& users, const QString& code)
{
    table->setRowCount(0);
    int found = -1;
    for (const TUserRow& u : users) {
        const int row = table->rowCount();
        table->insertRow(row);
        table->setItem(row, 0, new QTableWidgetItem(u.Code));
        table->setItem(row, 1, new QTableWidgetItem(u.Name));
        // When `code` occurs more than once, the last matching row wins, and an empty code matches
        // users whose Code is empty.
        if (u.Code == code)
            found = row;
    }
    return found;
}
