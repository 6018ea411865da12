#pragma once

#include <QString>

// One line per event on standard error, with a UTC time; safe from any thread.
namespace ServerLog {
void write(const QString& line);
}
