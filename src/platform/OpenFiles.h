#pragma once

#include <QString>

// Whether a process of the current user, other than this one, holds the file open: its
// open descriptors under /proc are compared with the file after resolving links. Processes
// of other users cannot be seen and do not count.
bool IsFileOpenElsewhere(const QString& path);
