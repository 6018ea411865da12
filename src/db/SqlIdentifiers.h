#pragma once

#include "base/Result.h"

#include <QString>
#include <QStringList>

// Table and column names that vary at run time come from the fixed list here, never
// from user text. Lookups ignore letter case (the server treats table names so) and
// return the canonical spelling.
namespace SqlIdentifiers {

// Letters, digits and underscores only (column names such as "1" included).
bool isPlainIdentifier(const QString& name);

// The tables of the main database, the picture database and the portal database.
const QStringList& dataTables();
const QStringList& pictureTables();
const QStringList& webTables();

// The canonical name of a known table of the main database, or a failure.
[[nodiscard]] Result<QString> dataTable(const QString& name);

// A picture table qualified with the picture database's name ("VUDEVOZAZOZ.KmPicture"),
// for statements on the data connection; empty unless `table` is a picture table.
QString pictureTable(const QString& pictureDatabase, const QString& table);

// `name` in back-quotes after checking it is a plain identifier.
[[nodiscard]] Result<QString> quoted(const QString& name);

} // namespace SqlIdentifiers
