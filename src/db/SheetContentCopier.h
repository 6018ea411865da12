#pragma once

#include "base/Result.h"
#include "db/TDbContext.h"

#include <QString>
#include <QStringList>

// What a new process sheet takes over from its style or from chosen pattern templates and
// sheets. Each operation is one transaction that joins the caller's, so a sheet created
// together with its contents is there completely or not at all.
class SheetContentCopier
{
public:
    explicit SheetContentCopier(TDbContext context);

    // Copies the style's materials, sizes, colour/size matrix and size chart to the sheet,
    // makes one work-up guide step of each of the style's detail drawings and gives the
    // sheet the style's base size when it has none. The style is `styleMid`, or when that
    // is empty the first style numbered `styleNo`; without a style nothing is copied.
    [[nodiscard]] Status FillTemplateFromStyle(const QString& styleMid, const QString& sheetMid,
                                               const QString& styleNo) const;

    // Copies chosen sub-tables into the sheet. Each entry reads "source key=kinds", the
    // kinds being the data-kind captions ("颜色尺码", "尺寸表", …) separated by ";"; the
    // source is a pattern template or a sheet. Entries are copied in order, the kinds of
    // one entry in the fixed order of the sheet's tabs, a table once per entry.
    [[nodiscard]] Status CopySubTablesFromTemplates(const QString& sheetMid, const QStringList& entries) const;

private:
    TDbContext FContext;
};
