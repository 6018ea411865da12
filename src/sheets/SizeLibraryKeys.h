#pragma once

#include <QString>
#include <QUuid>

// A key for a new row of the size libraries: a braced upper-case UUID like every key the
// program makes.
inline QString NewSizeLibraryKey()
{
    return QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
}
