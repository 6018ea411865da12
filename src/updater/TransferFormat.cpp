/*
 * Formats byte counts, rates and progress for display with fixed thresholds.
 */
#include "updater/TransferFormat.h"

QString TransferFormat::sizeText(qint64 bytes)
{
    const double b = static_cast<double>(bytes);
    // The bounds are inclusive: 1048576 gives "1024.00 KB", and 1048577 gives "1.00 MB".
    if (bytes <= 1048576)
        return QString::asprintf("%.2f KB", b / 1024);
    if (bytes <= 1073741824)
        return QString::asprintf("%.2f MB", b / 1048576);
    return QString::asprintf("%.2f GB", b / 1073741824);
}

QString TransferFormat::rateText(double bytesPerSecond)
{
    if (bytesPerSecond <= 1023)
        return QString::asprintf("%.3f B/S", bytesPerSecond);
    if (bytesPerSecond > 1048575)
        return QString::asprintf("%.3f MB/S", bytesPerSecond / 1048576);
    return QString::asprintf("%.3f KB/S", bytesPerSecond / 1024);
}

int TransferFormat::percent(qint64 received, qint64 total)
{
    if (total <= 0 || received <= 0)
        return 0;
    if (received >= total)
        return 100;
    // Integer division truncates, so 999 of 1000 gives 99, not 100.
    return static_cast<int>(received * 100 / total);
}
