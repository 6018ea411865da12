#pragma once

#include <QString>
#include <QUuid>

// The key of a new row: a braced upper-case UUID like every key the program makes.
inline QString NewRowKey()
{
    return QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
}
