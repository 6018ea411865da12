#pragma once

#include <QByteArray>
#include <QReadWriteLock>
#include <QString>

class TDMSystem;

// Where the thumbnails of a list come from: KmPicture of the picture database, NAD_File, the
// design elements of DesignBOM or the steps of the work-up guides.
enum class TThumbnailTable
{
    Picture,
    File,
    DesignElement,
    WorkupStep
};

// Reads thumbnails (iMinPicture) by key for the grid's thumbnail cache, on whatever pool
// thread asks, each through that thread's own connection. The list detaches it before
// the data module may go; a read after that, or of a missing key, gives nothing.
class TThumbnailSource
{
public:
    explicit TThumbnailSource(const TDMSystem* dm) : FDM(dm) {}

    QByteArray Read(TThumbnailTable table, const QString& mid) const;
    // Waits for a read in progress; later reads give nothing.
    void Detach();

private:
    mutable QReadWriteLock FLock;
    const TDMSystem* FDM;
};
