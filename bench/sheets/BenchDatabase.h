#pragma once

#include "db/schema/SchemaInstaller.h"

#include <QString>

// Opens `connection` on the private server (socket and user from the test environment), installs
// the benchmark's own schemas and makes the data schema current; false after telling why.
bool OpenBenchDatabase(const QString& connection, const SchemaNames& names);
