#pragma once

#include <QString>
#include <QStringList>

// Splits a script into statements at semicolons outside quotes and comments. A script
// whose first statement is CREATE PROCEDURE/FUNCTION/TRIGGER is one statement (its body
// holds semicolons). Comment-only pieces are dropped.
namespace SqlScript {

QStringList split(const QString& script);

} // namespace SqlScript
