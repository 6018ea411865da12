#pragma once

#include <QList>
#include <QString>

class TReport;

// Helpers shared by the report tests.
namespace ReportTestSupport {

// The folder of the sample templates in the checkout.
QString samplesDir();
// Loads a sample template with all of its sample datasets ("<name>.<dataset>.csv").
bool loadSample(TReport& report, const QString& name);

// A word of a PDF page as pdftotext -bbox reports it, in millimetres.
struct PdfWord
{
    int page = 0; // from 1
    double x = 0;
    double y = 0;
    QString text;
};
QList<PdfWord> pdfWords(const QString& pdfPath);
int pdfPageCount(const QString& pdfPath);
// Words of one page joined by spaces, in reading order.
QString pdfText(const QList<PdfWord>& words, int page);
// The first word equal to `text` (optionally on `page`); page 0 when none.
PdfWord findWord(const QList<PdfWord>& words, const QString& text, int page = 0);

} // namespace ReportTestSupport
