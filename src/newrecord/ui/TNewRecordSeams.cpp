/*
 * Holds the one process-wide set of seams that modules fill in.
 */
#include "newrecord/ui/TNewRecordSeams.h"

TNewRecordSeams& NewRecordSeams()
{
    static TNewRecordSeams seams;
    return seams;
}
