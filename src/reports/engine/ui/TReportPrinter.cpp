/*
 * Prints a prepared report page by page on a QPrinter, honouring a page range chosen in the print
 * dialog. Each sheet gets a page layout of its page's own millimetre size with no margins before
 * it is painted.
 */
#include "reports/engine/ui/TReportPrinter.h"

#include "reports/engine/TPagePainter.h"
#include "reports/engine/TPreparedReport.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

namespace TReportPrinter {

bool print(const TPreparedReport& report, QPrinter& printer)
{
    if (report.pages.isEmpty())
        return false;
    int first = 1;
    int last = int(report.pages.size());
    // Only a page range with a positive start counts. A missing or zero end runs to the last page,
    // and an end past the report is cut to it: from 2 to 0 in a 6-page report prints 2 to 6.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = qMax(1, printer.fromPage());
        last = qMin(last, printer.toPage() > 0 ? printer.toPage() : last);
    }
    // The layout already holds the margins: print on the whole sheet.
    printer.setFullPage(true);
    const auto layoutOf = [](const TPreparedPage& page) {
        return QPageLayout(QPageSize(page.size, QPageSize::Millimeter), QPageLayout::Portrait, QMarginsF(),
                           QPageLayout::Millimeter);
    };
    // The first sheet's layout must be set before begin(); later sheets set theirs before
    // newPage(), so each sheet starts at its page's size.
    printer.setPageLayout(layoutOf(report.pages[first - 1]));
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    for (int number = first; number <= last; ++number) {
        const TPreparedPage& page = report.pages[number - 1];
        if (number > first) {
            printer.setPageLayout(layoutOf(page));
            if (!printer.newPage())
                return false;
        }
        // The printer's resolution divided by 25.4 gives device pixels per millimetre for the page
        // painter.
        TPagePainter::paint(painter, page, printer.resolution() / 25.4);
    }
    return painter.end();
}

} // namespace TReportPrinter
