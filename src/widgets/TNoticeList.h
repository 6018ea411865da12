#pragma once

#include <QList>
#include <QMutex>
#include <QPointer>

class TMsnForm;

// Every open notice of the process, guarded by its own lock because notices
// close while others are created.
class TNoticeList
{
public:
    static TNoticeList& instance();
    void add(TMsnForm* notice);
    void remove(TMsnForm* notice);
    QList<TMsnForm*> notices() const;
    int count() const;
    // Destroys every open notice (end of the program).
    void clear();

private:
    mutable QMutex FLock;
    QList<TMsnForm*> FNotices;
};
