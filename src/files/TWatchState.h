#pragma once

#include "base/Result.h"
#include "files/TFileState.h"

#include <QHash>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

// What capture needs to tell Pelmora's own writes from a user's saves.
//
// Exclusions: a hand-out (or a dialog) holds a folder while it writes into it; the folder
// is excluded while any holder holds it, so one hand-out's end never lifts another's. A
// holder is released at once or by a timer (no waiting loop).
//
// Hand-outs: for every copy handed to a program, the stored file's key and the copy's
// state right after it was written. They survive a restart in a small private file, so
// that a save made before the restart is still told from the hand-out's own write.
class TWatchState : public QObject
{
    Q_OBJECT
public:
    using THolder = quint64;
    static constexpr int ReleaseDelayMs = 3000;

    struct THandOut
    {
        QString FileMid;
        TFileState State;
    };

    // Hand-outs are kept in `stateFile` (written atomically, mode 0600); an empty name
    // keeps them in memory only. A missing or unreadable file starts empty.
    explicit TWatchState(QString stateFile = QString(), QObject* parent = nullptr);

    // The state file of `userCode` in this installation; empty for a code that could
    // name a path outside its folder.
    static QString StateFileFor(const QString& userCode);

    // ---- exclusions ----------------------------------------------------------------
    // Excludes `folder` (and what lies below it) until the holder is released.
    THolder Hold(const QString& folder);
    void Release(THolder holder);
    // Releases the holder after `ms` milliseconds, from the event loop.
    void ReleaseAfter(THolder holder, int ms = ReleaseDelayMs);
    // True when `path` is a held folder or lies inside one.
    bool IsExcluded(const QString& path) const;
    // The held folders, each once.
    QStringList ExcludedFolders() const;

    // ---- hand-outs -------------------------------------------------------------------
    // Records (or replaces) the hand-out of `path` and saves the hand-outs.
    [[nodiscard]] Status RecordHandOut(const QString& path, const QString& fileMid, const TFileState& state);
    // Capture stored the copy's current content: its state becomes the known one.
    [[nodiscard]] Status UpdateKnownState(const QString& path, const TFileState& state);
    [[nodiscard]] Status Forget(const QString& path);
    std::optional<THandOut> HandOutOf(const QString& path) const;
    // The file MID handed out as `path`; empty when none.
    QString FileMidOf(const QString& path) const;
    // True when `path` exists and is exactly as last handed out or captured.
    bool IsKnownState(const QString& path) const;

signals:
    void ExclusionsChanged();

private:
    static QString normalized(const QString& path);
    void load();
    [[nodiscard]] Status save() const;

    QString FStateFile;
    THolder FNextHolder = 1;
    QHash<THolder, QString> FHeld;
    QMap<QString, THandOut> FHandOuts;
};
