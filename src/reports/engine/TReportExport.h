#pragma once

#include "base/Result.h"

#include <QStringList>

struct TPreparedReport;

// Writes a finished report to files.
namespace TReportExport {

// One PDF; text stays text (selectable, searchable) and the fonts used,
// CJK ones included, are embedded.
Status toPdf(const TPreparedReport& report, const QString& path);

// One JPEG per page: a single page goes to `path`, more pages to
// "<name>_1.jpg", "<name>_2.jpg", ... beside it. Gives the files written.
Result<QStringList> toJpeg(const TPreparedReport& report, const QString& path, int dpi = 150, int quality = 90);

// A workbook with one sheet: one row per band instance, its text objects as
// cells ordered by their left edge; single-expression numbers stay numbers.
Status toXlsx(const TPreparedReport& report, const QString& path);

// Chooses the export by the file's extension (.pdf, .jpg/.jpeg, .xlsx).
Result<QStringList> toFile(const TPreparedReport& report, const QString& path);

} // namespace TReportExport
