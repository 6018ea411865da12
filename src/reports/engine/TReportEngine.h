#pragma once

#include "base/Result.h"
#include "reports/engine/TPreparedReport.h"

#include <QDateTime>
#include <functional>

class TReport;

// Lays a report template out onto pages with the data of its registered
// datasets. Every dataset, field and expression a visible band uses is
// checked first; a missing one fails the run with a message naming it.
class TReportEngine
{
public:
    // Codes of the failures that name what the template needs.
    static constexpr int MissingDataset = 40;
    static constexpr int MissingField = 41;
    static constexpr int BadAggregate = 42;

    explicit TReportEngine(const TReport& report);

    // The clock for DATE, TIME and NOW (tests fix it).
    void setClock(std::function<QDateTime()> clock) { FClock = std::move(clock); }

    Result<TPreparedReport> prepare();

private:
    const TReport& FReport;
    std::function<QDateTime()> FClock;
};
