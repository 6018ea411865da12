#pragma once

#include "base/Result.h"

#include <QByteArray>

class TReport;

// The template file format: XML with the root element "PelmoraReport" and a
// format version, pages, bands and objects as elements whose attributes are
// the objects' properties (see docs/reports.md).
namespace TTemplateSerializer {

inline constexpr const char* RootElement = "PelmoraReport";

// Replaces the report's pages with those of the template; on failure the
// report is left as it was.
Status read(const QByteArray& bytes, TReport& report);
QByteArray write(const TReport& report);

} // namespace TTemplateSerializer
