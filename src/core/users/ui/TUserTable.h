#pragma once

#include "core/users/TUserRepository.h"

#include <QList>
#include <QString>

class QTableWidget;
class QWidget;

// The list of users (account code, name) of the user picker and the user management:
// whole rows, one at a time, read-only.
namespace TUserTable {
QTableWidget* Create(QWidget* parent, const QString& objectName);
// Shows `users` in their order; returns the row of `code`, or -1 when it is not among them.
int Fill(QTableWidget* table, const QList<TUserRow>& users, const QString& code);
} // namespace TUserTable
