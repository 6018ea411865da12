/*
 * Turns a prepared report into PDF, JPEG or XLSX files. PDF and JPEG draw each page through
 * TPagePainter, at a scale given in device units per millimetre. XLSX does not draw: it writes the
 * text items of every band instance as spreadsheet rows. toFile picks one of the three by
 * extension and returns the paths written. Failures carry TReportError codes and a localized
 * message naming the file.
 */
#include "reports/engine/TReportExport.h"

#include "lang/Texts.h"
#include "reports/engine/ReportTexts.h"
#include "reports/engine/TPagePainter.h"
#include "reports/engine/TPreparedReport.h"
#include "reports/engine/TReportError.h"

#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <xlsxwriter.h>

namespace {

// The layout is always portrait and uses the prepared page's own size, so a landscape page keeps
// its swapped dimensions. There are no margins because item positions already include the page
// margins.
QPageLayout layoutOf(const TPreparedPage& page)
{
    return QPageLayout(QPageSize(page.size, QPageSize::Millimeter), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

// Reports a libxlsxwriter error as CannotWrite, with the library's own description of the error.
Status xlsxFailure(lxw_error error, const QString& path)
{
    return Status::failure(int(TReportError::CannotWrite),
                           FormText(ReportTexts::CannotWriteBecause).arg(path, QString::fromUtf8(lxw_strerror(error))));
}

} // namespace

namespace TReportExport {

Status toPdf(const TPreparedReport& report, const QString& path)
{
    // An empty report fails before any file is opened.
    if (report.pages.isEmpty())
        return Status::failure(int(TReportError::NoPages), FormText(ReportTexts::NoPages));
    QPdfWriter writer(path);
    // At 600 dpi the painter scale is 600 / 25.4 ≈ 23.6 device units per millimetre.
    constexpr int Dpi = 600;
    writer.setResolution(Dpi);
    writer.setTitle(report.title);
    writer.setCreator(QStringLiteral("Pelmora"));
    // The first page's layout is set before begin(). Each later page sets its own layout just
    // before newPage().
    writer.setPageLayout(layoutOf(report.pages.first()));
    QPainter painter;
    if (!painter.begin(&writer))
        return Status::failure(int(TReportError::CannotWrite), FormText(ReportTexts::CannotWrite).arg(path));
    for (qsizetype i = 0; i < report.pages.size(); ++i) {
        if (i > 0) {
            writer.setPageLayout(layoutOf(report.pages[i]));
            writer.newPage();
        }
        TPagePainter::paint(painter, report.pages[i], Dpi / 25.4);
    }
    // end() finishes the file, so its failure is reported as a write failure.
    if (!painter.end())
        return Status::failure(int(TReportError::CannotWrite), FormText(ReportTexts::CannotWrite).arg(path));
    return {};
}

Result<QStringList> toJpeg(const TPreparedReport& report, const QString& path, int dpi, int quality)
{
    if (report.pages.isEmpty())
        return Result<QStringList>::failure(int(TReportError::NoPages), FormText(ReportTexts::NoPages));
    const QFileInfo info(path);
    // At the default 150 dpi, dpm ≈ 5.906 pixels per mm, so a 210 × 297 mm page becomes a 1240 ×
    // 1754 pixel image.
    const double dpm = dpi / 25.4;
    QStringList written;
    for (qsizetype i = 0; i < report.pages.size(); ++i) {
        const TPreparedPage& page = report.pages[i];
        QImage image(qRound(page.size.width() * dpm), qRound(page.size.height() * dpm), QImage::Format_RGB32);
        // The image records dpm × 1000 dots per metre, which keeps the chosen dpi in the file.
        image.setDotsPerMeterX(qRound(dpm * 1000));
        image.setDotsPerMeterY(qRound(dpm * 1000));
        // The image is filled white before painting, because a new QImage is uninitialized and
        // JPEG has no transparency.
        image.fill(Qt::white);
        QPainter painter(&image);
        TPagePainter::paint(painter, page, dpm);
        painter.end();
        // For example, "out.jpg" with three pages gives out_1.jpg, out_2.jpg and out_3.jpg in the
        // same folder. A single page uses the path unchanged.
        const QString file =
            report.pages.size() == 1
                ? path
                : info.dir().filePath(
                      QStringLiteral("%1_%2.%3").arg(info.completeBaseName()).arg(i + 1).arg(info.suffix()));
        // Stops at the first file that cannot be saved; files saved before it stay on disk.
        if (!image.save(file, "JPEG", quality))
            return Result<QStringList>::failure(int(TReportError::CannotWrite), FormText(ReportTexts::CannotWrite).arg(file));
        written << file;
    }
    return written;
}

Status toXlsx(const TPreparedReport& report, const QString& path)
{
    // There is no empty-report check here, so a report without pages gives a workbook with one
    // empty sheet.
    lxw_workbook* workbook = workbook_new(path.toUtf8().constData());
    if (!workbook)
        return Status::failure(int(TReportError::CannotWrite), FormText(ReportTexts::CannotWrite).arg(path));
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
    lxw_format* bold = workbook_add_format(workbook);
    format_set_bold(bold);
    lxw_format* wrap = workbook_add_format(workbook);
    format_set_text_wrap(wrap);
    lxw_error error = LXW_NO_ERROR;
    QList<int> widths;
    lxw_row_t row = 0;
    for (const TPreparedPage& page : report.pages) {
        for (const TPreparedBand& band : page.bands) {
            // A band with a sub-report gives a row per sub-report row, the band's own cells in the first.
            int lines = 1;
            // For example, items with subreportRow 0, 1, 2 and 3 give three sheet rows. The first
            // of them holds the band's own cells together with sub-report row 1.
            for (const TPreparedItem& item : band.items)
                lines = qMax(lines, item.subreportRow);
            for (int line = 1; line <= lines; ++line) {
                QList<const TPreparedItem*> cells;
                for (const TPreparedItem& item : band.items) {
                    if (item.kind == TPreparedItem::Kind::Text &&
                        (item.subreportRow == line || (line == 1 && item.subreportRow == 0)))
                        cells << &item;
                }
                // A line without text items takes no sheet row.
                if (cells.isEmpty())
                    continue;
                // Left edges within 0.01 mm of each other count as equal, so the stable sort keeps
                // such items in their band order.
                std::stable_sort(cells.begin(), cells.end(), [](const TPreparedItem* a, const TPreparedItem* b) {
                    return a->rect.left() < b->rect.left() - 0.01;
                });
                // After a failed write the remaining cells are skipped, but the workbook is still
                // closed below.
                for (qsizetype column = 0; column < cells.size() && error == LXW_NO_ERROR; ++column) {
                    const TPreparedItem& item = *cells[column];
                    // Bold takes precedence over wrapping. A null format means the library's
                    // default cell format.
                    lxw_format* format = item.style && item.style->font.bold() ? bold
                                         : item.text.contains(u'\n')           ? wrap
                                                                               : nullptr;
                    if (item.value.isValid())
                        error = worksheet_write_number(sheet, row, lxw_col_t(column), item.value.toDouble(), format);
                    else
                        error = worksheet_write_string(sheet, row, lxw_col_t(column), item.text.toUtf8().constData(),
                                                       format);
                    // Column widths follow the data rows, not titles spanning the page.
                    if (band.type == TReportBand::BandType::MasterData ||
                        band.type == TReportBand::BandType::DetailData) {
                        if (widths.size() <= column)
                            widths.resize(column + 1);
                        // Column width in characters is roughly the item width in mm divided by
                        // 2.2, so 44 mm gives 20. The widest data cell in each column wins.
                        widths[column] = qMax(widths[column], int(item.rect.width() / 2.2));
                    }
                }
                ++row;
            }
        }
    }
    for (qsizetype column = 0; column < widths.size(); ++column)
        worksheet_set_column(sheet, lxw_col_t(column), lxw_col_t(column), qBound(6, widths[column], 80), nullptr);
    // The workbook is closed even after a write error. The write error is reported in preference
    // to the close error.
    const lxw_error closed = workbook_close(workbook);
    if (error != LXW_NO_ERROR)
        return xlsxFailure(error, path);
    if (closed != LXW_NO_ERROR)
        return xlsxFailure(closed, path);
    return {};
}

Result<QStringList> toFile(const TPreparedReport& report, const QString& path)
{
    // The extension is compared without case, so "Report.PDF" exports as PDF.
    const QString suffix = QFileInfo(path).suffix().toLower();
    // JPEG export uses the default 150 dpi and quality 90.
    if (suffix == u"jpg" || suffix == u"jpeg")
        return toJpeg(report, path);
    Status status;
    if (suffix == u"pdf")
        status = toPdf(report, path);
    else if (suffix == u"xlsx")
        status = toXlsx(report, path);
    else
        return Result<QStringList>::failure(int(TReportError::UnknownExportType), FormText(ReportTexts::ExportType).arg(QFileInfo(path).fileName()));
    // PDF and XLSX each write a single file, so on success the list holds only `path`.
    if (!status)
        return Result<QStringList>::failure(status.code(), status.message());
    return QStringList{path};
}

} // namespace TReportExport
