#pragma once

#include "db/SqlExecutor.h"

#include <QDateTime>
#include <QString>
#include <functional>

// Everything a repository needs to reach the databases: the connections of the calling
// thread, the picture database's name, the user who writes, and a clock. A value, cheap
// to copy: repositories keep their own copy.
struct TDbContext
{
    // A context whose clock is the server's (read on `data`).
    TDbContext(SqlExecutor data, SqlExecutor picture, QString pictureDBName, QString userCode);

    // A table of the picture database named for use on the data connection, e.g.
    // "VUDEVOZAZOZ.KmPicture"; empty unless `table` is one of the picture tables.
    QString PictureTable(const QString& table) const;

    SqlExecutor Data;
    SqlExecutor Picture;
    QString PictureDBName;
    QString UserCode;
    // The time to stamp records with; an invalid value when the server cannot be asked.
    // Tests put a fixed clock here.
    std::function<QDateTime()> Now;
};
