#pragma once

#include "base/Result.h"
#include "reports/engine/TPreparedReport.h"
#include "reports/engine/TReportError.h"

#include <QDateTime>
#include <functional>

class TReport;

// Lays a report template out onto pages with the data of its registered
// datasets. Every dataset, field and expression a visible band uses is
// checked first; a missing one fails the run with a message naming it.
// The work is done by TReportCompiler (checks and compiled expressions),
// TBandLayout (band instances, data bands, groups, sub-reports) and
// TReportPaginator (pages, page breaks, page numbers, totals).
class TReportEngine
{
public:
    // Codes of the failures that name what the template needs (see TReportError).
    static constexpr int MissingDataset = int(TReportError::MissingDataset);
    static constexpr int MissingField = int(TReportError::MissingField);
    static constexpr int BadAggregate = int(TReportError::BadAggregate);

    explicit TReportEngine(const TReport& report);

    // The clock for DATE, TIME and NOW (tests fix it).
    void setClock(std::function<QDateTime()> clock) { FClock = std::move(clock); }

    Result<TPreparedReport> prepare();

private:
    const TReport& FReport;
    std::function<QDateTime()> FClock;
};
