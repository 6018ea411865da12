#pragma once

#include <QString>

// Patterns for LIKE built from user text: '%', '_' and the escape character '\' of the
// text match only themselves. Bind the result as a value; never splice it into SQL.
namespace SqlLike {

QString escape(const QString& text);
QString contains(const QString& text);
QString startsWith(const QString& text);

} // namespace SqlLike
