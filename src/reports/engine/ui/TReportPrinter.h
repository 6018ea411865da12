#pragma once

struct TPreparedReport;
class QPrinter;

// Sends a finished report to a printer (CUPS on Linux), honouring the page
// range chosen in the print dialog.
namespace TReportPrinter {

bool print(const TPreparedReport& report, QPrinter& printer);

} // namespace TReportPrinter
