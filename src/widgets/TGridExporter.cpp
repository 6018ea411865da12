/*
 * Writes a model's rows to a one-sheet .xlsx workbook with libxlsxwriter. An optional merged band
 * row comes first, then a bold caption row, then one sheet row per model row. Sheet columns follow
 * the list order, each reading the model column named by its Column field. Cells are typed by
 * column kind and value: booleans for check columns, formatted numbers, dates or date-times, and
 * strings otherwise. Failure is reported only when creating or closing the workbook.
 */
#include "widgets/TGridExporter.h"

#include <QAbstractItemModel>
#include <QDateTime>
#include <QFile>
#include <xlsxwriter.h>

namespace {
lxw_datetime toLxw(const QDateTime& dt)
{
    // Milliseconds become a fraction of the seconds; 12 s 500 ms gives 12.5.
    return {dt.date().year(), dt.date().month(),  dt.date().day(),
            dt.time().hour(), dt.time().minute(), dt.time().second() + dt.time().msec() / 1000.0};
}

QString bandCaption(const QList<TGridBand>& bands, int tag)
{
    // Returns the first band with the tag, or an empty caption when none has it.
    for (const TGridBand& b : bands)
        if (b.Tag == tag)
            return b.Caption;
    return {};
}
} // namespace

Status TGridExporter::exportToXlsx(const QAbstractItemModel& model, const QList<TExportColumn>& columns,
                                   const QList<TGridBand>& bands, const QString& path)
{
    // Encodes the path in the file system's 8-bit encoding for the C library.
    const QByteArray file = QFile::encodeName(path);
    lxw_workbook* workbook = workbook_new(file.constData());
    if (!workbook)
        return Status::failure(1, QStringLiteral("Cannot create %1").arg(path));
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
    lxw_format* header = workbook_add_format(workbook);
    format_set_bold(header);
    format_set_bg_color(header, 0xE8EEF5);
    format_set_border(header, LXW_BORDER_THIN);
    format_set_align(header, LXW_ALIGN_CENTER);
    format_set_align(header, LXW_ALIGN_VERTICAL_CENTER);
    lxw_format* dateFormat = workbook_add_format(workbook);
    format_set_num_format(dateFormat, "yyyy-mm-dd");
    lxw_format* dateTimeFormat = workbook_add_format(workbook);
    format_set_num_format(dateTimeFormat, "yyyy-mm-dd hh:mm");
    // Seven slots cover 0 to 6 decimals. Formats are created on first use and reused; 3 decimals
    // gives "0.000", and out-of-range counts clamp, so 9 uses "0.000000".
    std::vector<lxw_format*> numberFormats(7, nullptr);
    auto numberFormat = [&](int decimals) {
        decimals = std::clamp(decimals, 0, 6);
        if (!numberFormats[decimals]) {
            numberFormats[decimals] = workbook_add_format(workbook);
            const QByteArray pattern = decimals == 0 ? QByteArray("0") : "0." + QByteArray(decimals, '0');
            format_set_num_format(numberFormats[decimals], pattern.constData());
        }
        return numberFormats[decimals];
    };

    lxw_row_t row = 0;
    const bool banded =
        std::any_of(columns.begin(), columns.end(), [](const TExportColumn& c) { return c.BandTag >= 0; });
    // The band row is written only when a column carries a tag and bands are given.
    if (banded && !bands.isEmpty()) {
        // Neighbouring columns under the same band share one merged caption cell.
        qsizetype start = 0;
        while (start < columns.size()) {
            qsizetype end = start;
            // Groups runs of adjacent equal tags, including runs of untagged -1 columns. Tags
            // 1,1,-1,2 give a merge over columns 0–1 and single cells at 2 and 3.
            while (end + 1 < columns.size() && columns[end + 1].BandTag == columns[start].BandTag)
                ++end;
            const QByteArray caption = bandCaption(bands, columns[start].BandTag).toUtf8();
            if (end > start)
                worksheet_merge_range(sheet, 0, lxw_col_t(start), 0, lxw_col_t(end), caption.constData(), header);
            else
                worksheet_write_string(sheet, 0, lxw_col_t(start), caption.constData(), header);
            start = end + 1;
        }
        ++row;
    }
    for (qsizetype c = 0; c < columns.size(); ++c) {
        worksheet_write_string(sheet, row, lxw_col_t(c), columns[c].Caption.toUtf8().constData(), header);
        // Width is 2.2 per caption character, at least 10; an 8-character caption gives 17.6.
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), std::max<double>(10, columns[c].Caption.size() * 2.2),
                             nullptr);
    }
    ++row;
    // Freezes the header rows so they stay in view when scrolling.
    worksheet_freeze_panes(sheet, row, 0);

    for (int r = 0; r < model.rowCount(); ++r, ++row) {
        for (qsizetype c = 0; c < columns.size(); ++c) {
            const TExportColumn& column = columns[c];
            const QModelIndex index = model.index(r, column.Column);
            const lxw_col_t col = lxw_col_t(c);
            // Check cells are always written, even when the model value is null.
            if (column.Kind == TColumnKind::Check) {
                QVariant state = index.data(Qt::CheckStateRole);
                const bool checked = state.isValid() ? state.toInt() == Qt::Checked : index.data().toBool();
                worksheet_write_boolean(sheet, row, col, checked, nullptr);
                continue;
            }
            const QVariant value = index.data(Qt::DisplayRole);
            // Null or invalid values leave the cell blank.
            if (value.isNull() || !value.isValid())
                continue;
            if (column.Kind == TColumnKind::Number) {
                bool ok = false;
                const double number = value.toDouble(&ok);
                // A value that is not numeric falls through to the date and string checks.
                if (ok) {
                    worksheet_write_number(sheet, row, col, number, numberFormat(column.Decimals));
                    continue;
                }
            }
            if (value.metaType().id() == QMetaType::QDateTime || value.metaType().id() == QMetaType::QDate) {
                // A QDate becomes midnight. Any midnight value, including a QDateTime at exactly
                // 00:00, gets the date-only format.
                const QDateTime dt =
                    value.metaType().id() == QMetaType::QDate ? value.toDate().startOfDay() : value.toDateTime();
                lxw_datetime when = toLxw(dt);
                worksheet_write_datetime(sheet, row, col, &when,
                                         dt.time() == QTime(0, 0) ? dateFormat : dateTimeFormat);
                continue;
            }
            worksheet_write_string(sheet, row, col, value.toString().toUtf8().constData(), nullptr);
        }
    }
    // Closing writes the file and frees the workbook; its error is returned with the library's
    // message.
    const lxw_error error = workbook_close(workbook);
    if (error != LXW_NO_ERROR)
        return Status::failure(int(error), QString::fromUtf8(lxw_strerror(error)));
    return {};
}
