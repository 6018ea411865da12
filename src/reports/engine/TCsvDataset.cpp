/*
 * Turns CSV bytes into a TMemoryDataset. parse drops a UTF-8 byte-order mark, and splitRecords
 * cuts the text into records of fields. The first record becomes the column names and every later
 * record becomes a row of text values. load reads a file and hands its bytes to parse, puts the
 * path in front of any error message, and sets the dataset's base directory to the file's absolute
 * folder.
 */
#include "reports/engine/TCsvDataset.h"

#include "reports/engine/TMemoryDataset.h"
#include "reports/engine/TReportError.h"

#include <QFile>
#include <QFileInfo>

namespace {

using DatasetResult = Result<std::shared_ptr<TMemoryDataset>>;

// Splits CSV text into records of fields; false when a quote is left open.
bool splitRecords(const QString& text, QList<QStringList>& records)
{
    QStringList record;
    QString field;
    bool quoted = false;
    bool fieldStarted = false;
    // Inside quotes everything up to the closing quote goes into the field, commas and line breaks
    // included, and a doubled quote adds a single quote character.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == u'"') {
                if (i + 1 < text.size() && text.at(i + 1) == u'"') {
                    field += u'"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
            continue;
        }
        // A quote opens quoting only while the field is still empty, so in ab"c it is an ordinary
        // character. Text after a closing quote, as in "ab"c, is appended to the same field.
        if (c == u'"' && field.isEmpty()) {
            quoted = true;
            fieldStarted = true;
        } else if (c == u',') {
            record << field;
            field.clear();
            // fieldStarted marks that the line holds a record even when every field is empty.
            fieldStarted = true;
        } else if (c == u'\n' || c == u'\r') {
            // A CR followed by LF counts as one line break.
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            // A line that started no field is skipped, so blank lines give no record. A line
            // holding only a comma gives a record of two empty fields.
            if (fieldStarted || !field.isEmpty() || !record.isEmpty()) {
                record << field;
                records << record;
            }
            record.clear();
            field.clear();
            fieldStarted = false;
        } else {
            field += c;
            fieldStarted = true;
        }
    }
    if (quoted)
        return false;
    // The last record does not need to end with a line break.
    if (fieldStarted || !field.isEmpty() || !record.isEmpty()) {
        record << field;
        records << record;
    }
    return true;
}

} // namespace

namespace TCsvDataset {

DatasetResult parse(const QByteArray& bytes)
{
    QByteArray data = bytes;
    if (data.startsWith("\xEF\xBB\xBF"))
        data.remove(0, 3);
    QList<QStringList> records;
    if (!splitRecords(QString::fromUtf8(data), records))
        return DatasetResult::failure(int(TReportError::BadCsv), QStringLiteral("a quoted value is not closed"));
    if (records.isEmpty())
        return DatasetResult::failure(int(TReportError::BadCsv), QStringLiteral("the header row is missing"));
    // Only the header names are trimmed; values stay as written. appendRow pads rows shorter than
    // the header and cuts longer ones.
    QStringList header = records.takeFirst();
    for (QString& name : header)
        name = name.trimmed();
    auto dataset = std::make_shared<TMemoryDataset>(header);
    for (const QStringList& record : records) {
        QVariantList row;
        row.reserve(record.size());
        for (const QString& value : record)
            row << value;
        dataset->appendRow(std::move(row));
    }
    return dataset;
}

DatasetResult load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return DatasetResult::failure(int(TReportError::CannotRead),
                                      QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
    DatasetResult result = parse(file.readAll());
    if (!result)
        return DatasetResult::failure(result.code(), QStringLiteral("%1: %2").arg(path, result.message()));
    result.value()->setBaseDirectory(QFileInfo(path).absolutePath());
    return result;
}

} // namespace TCsvDataset
