/*
 * Compiles the template and, on failure, passes on the compiler's code and message. Otherwise it
 * wires the band layout and the paginator to each other and paginates the report under its title.
 */
#include "reports/engine/TReportEngine.h"

#include "reports/engine/TBandLayout.h"
#include "reports/engine/TReport.h"
#include "reports/engine/TReportCompiler.h"
#include "reports/engine/TReportPaginator.h"

TReportEngine::TReportEngine(const TReport& report)
    : FReport(report), FClock([] { return QDateTime::currentDateTime(); })
{
}

Result<TPreparedReport> TReportEngine::prepare()
{
    Result<TCompiledReport> compiled = TReportCompiler::compile(FReport);
    if (!compiled)
        return Result<TPreparedReport>::failure(compiled.code(), compiled.message());
    TBandLayout bands(compiled.value(), FClock());
    TReportPaginator pages(compiled.value(), bands);
    // The layout only gets its paginator here, because the paginator is constructed with the
    // layout.
    bands.setPaginator(pages);
    return pages.run(FReport.title());
}
