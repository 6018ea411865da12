/*
 * Loads sample templates with their CSV datasets and reads exported PDFs back with the pdftotext
 * and pdfinfo command-line tools. pdfWords turns the bounding-box XML into words with page numbers
 * and millimetre positions. pdfText and findWord only search that list, so a test runs the tool
 * once per PDF and queries the result many times.
 */
#include "ReportTestSupport.h"

#include "reports/engine/TCsvDataset.h"
#include "reports/engine/TMemoryDataset.h"
#include "reports/engine/TReport.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QProcess>
#include <QXmlStreamReader>

namespace ReportTestSupport {

QString samplesDir()
{
    return TestEnvironment::sourceDir() + QStringLiteral("/resources/reports");
}

bool loadSample(TReport& report, const QString& name)
{
    const QDir dir(samplesDir());
    // Files are named "<name>.<dataset>.csv", and section(u'.', 1, 1) takes the middle part as the
    // dataset name. The datasets are registered before the template loads, and any CSV that fails
    // to load returns false before the template is read.
    for (const QString& file : dir.entryList({name + QStringLiteral(".*.csv")})) {
        auto dataset = TCsvDataset::load(dir.filePath(file));
        if (!dataset)
            return false;
        report.datasets().registerDataset(file.section(u'.', 1, 1), dataset.value());
    }
    return report.loadFromFile(dir.filePath(name + QStringLiteral(".fr3"))).ok();
}

QList<PdfWord> pdfWords(const QString& pdfPath)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdfPath, QStringLiteral("-")});
    // On timeout no words are returned, so every later findWord gives page 0.
    if (!process.waitForFinished(60000))
        return {};
    QXmlStreamReader reader(process.readAllStandardOutput());
    QList<PdfWord> words;
    int page = 0;
    // A PDF point is 1/72 inch; for example, 72 pt × 25.4 / 72 = 25.4 mm.
    constexpr double mmPerPoint = 25.4 / 72;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (reader.name() == u"page") {
            // Pages are numbered from 1 in the order of their page elements, and each word takes
            // the number of the latest page.
            ++page;
        } else if (reader.name() == u"word") {
            PdfWord word;
            word.page = page;
            word.x = reader.attributes().value(QStringLiteral("xMin")).toDouble() * mmPerPoint;
            word.y = reader.attributes().value(QStringLiteral("yMin")).toDouble() * mmPerPoint;
            // readElementText reads up to the word's end element, so the loop continues after it.
            word.text = reader.readElementText();
            words << word;
        }
    }
    return words;
}

int pdfPageCount(const QString& pdfPath)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {pdfPath});
    process.waitForFinished(60000);
    // Finds the "Pages:" line of pdfinfo's output and returns -1 when there is none.
    for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split(u'\n')) {
        if (line.startsWith(QStringLiteral("Pages:")))
            return line.mid(6).trimmed().toInt();
    }
    return -1;
}

QString pdfText(const QList<PdfWord>& words, int page)
{
    QStringList parts;
    for (const PdfWord& word : words) {
        if (word.page == page)
            parts << word.text;
    }
    return parts.join(u' ');
}

PdfWord findWord(const QList<PdfWord>& words, const QString& text, int page)
{
    for (const PdfWord& word : words) {
        // A page of 0 matches words on any page.
        if (word.text == text && (page == 0 || word.page == page))
            return word;
    }
    return {};
}

} // namespace ReportTestSupport
