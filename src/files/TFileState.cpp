/*
 * Samples a path with stat and folds st_mtim into one nanosecond count: 5 s and 7 ns give
 * 5000000007.
 */
#include "files/TFileState.h"

#include <QFile>
#include <sys/stat.h>

std::optional<TFileState> TFileState::Of(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    TFileState state;
    state.MTimeNs = qint64(info.st_mtim.tv_sec) * 1000000000LL + qint64(info.st_mtim.tv_nsec);
    state.Size = qint64(info.st_size);
    return state;
}
