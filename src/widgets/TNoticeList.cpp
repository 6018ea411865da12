/*
 * Keeps a process-wide registry of live notices behind one mutex. notices() hands out a copy, so
 * callers can walk it without holding the lock.
 */
#include "widgets/TNoticeList.h"

#include "widgets/TMsnForm.h"

TNoticeList& TNoticeList::instance()
{
    // Created on first use; each later call returns the same list.
    static TNoticeList list;
    return list;
}

void TNoticeList::add(TMsnForm* notice)
{
    QMutexLocker lock(&FLock);
    FNotices.append(notice);
}

void TNoticeList::remove(TMsnForm* notice)
{
    QMutexLocker lock(&FLock);
    FNotices.removeAll(notice);
}

QList<TMsnForm*> TNoticeList::notices() const
{
    QMutexLocker lock(&FLock);
    return FNotices;
}

int TNoticeList::count() const
{
    QMutexLocker lock(&FLock);
    return int(FNotices.size());
}

void TNoticeList::clear()
{
    QList<TMsnForm*> open;
    {
        QMutexLocker lock(&FLock);
        open.swap(FNotices);
    }
    // Deleted outside the lock: each destructor removes itself from the list.
    qDeleteAll(open);
}
