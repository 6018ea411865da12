#pragma once

#include "base/Result.h"
#include "reports/engine/TCompiledReport.h"

#include <QHash>
#include <QString>

class TReport;
class TReportObject;

// Checks a template against its registered datasets and compiles it for one
// layout run: the bands of every page by role, memo texts, filters, group
// conditions and picture fields, each field bound to a dataset cursor and each
// aggregate to its data band. Hidden bands and objects are skipped and need no
// data.
class TReportCompiler
{
public:
    // Fails at the first fault with a message naming the band or object:
    // a band without a data band to belong to, a dataset or field that is not
    // registered, an aggregate without a data band, a bad expression.
    [[nodiscard]] static Result<TCompiledReport> compile(const TReport& report);

private:
    explicit TReportCompiler(const TReport& report) : FReport(report) {}

    [[nodiscard]] static Result<TPageLayout> structure(const TReportPage& page);
    // The data band an aggregate without a band argument runs over.
    static const TReportBand* defaultTarget(const TPageLayout& layout, const TReportBand* placement);

    int cursorFor(const QString& dataset);
    [[nodiscard]] Status bindExpression(const TExpression& expression, const TPageLayout& layout,
                                        const TReportBand* band, const QString& owner);
    [[nodiscard]] Result<TExpression> compileExpression(const QString& text, const TPageLayout& layout,
                                                        const TReportBand* band, const QString& owner);
    [[nodiscard]] Status compilePage(const TPageLayout& layout);
    [[nodiscard]] Status compileObject(const TReportObject& object, const TPageLayout& layout, const TReportBand* band);

    const TReport& FReport;
    TCompiledReport FCompiled;
    QHash<QString, int> FCursorByName; // lower-case dataset name
};
