#pragma once

#include <QString>

// The figures of the updater window: package size, transfer rate, progress.
namespace TransferFormat {

// "%.2f KB" up to 1 MiB, "%.2f MB" up to 1 GiB, "%.2f GB" above.
QString sizeText(qint64 bytes);
// "%.3f B/S" up to 1023, "%.3f KB/S" up to 1 MiB - 1, "%.3f MB/S" above.
QString rateText(double bytesPerSecond);
// Received of total in percent, 0..100; 0 when the total is unknown (0 or less).
int percent(qint64 received, qint64 total);

} // namespace TransferFormat
