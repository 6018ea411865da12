#pragma once

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

// Root writes through permission bits. A file whose replacement would have to be
// made in /proc cannot be written by anyone, yet it still reads.
inline void makeUnwritable(const QString& path)
{
    QFile::remove(path);
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/version"), path));
}

// Nobody removes or replaces a folder that holds a file.
inline void makeUnremovable(const QString& path)
{
    QFile::remove(path);
    ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/keep")));
}
