/*
 * Tells the program's own writes apart from user saves by keeping two kinds of state, both keyed
 * by paths that `normalized` makes absolute and clean. Folder exclusions are counted per holder:
 * each `Hold` gets a new id, and a folder stays excluded until every holder on it is released.
 * `ExclusionsChanged` is emitted whenever that set changes. Hand-outs map a path to a file MID and
 * a `TFileState`; `load` reads them once from the constructor, and each method that changes them
 * calls `save` to write the whole map back as compact JSON.
 */
#include "files/TWatchState.h"

#include "base/AppPaths.h"
#include "base/UserCode.h"
#include "files/TLocalNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

namespace {
// Written by `save`; `load` ignores a file whose format differs, so the hand-outs start empty.
constexpr int StateFormat = 1;
} // namespace

TWatchState::TWatchState(QString stateFile, QObject* parent) : QObject(parent), FStateFile(std::move(stateFile))
{
    // A missing, unreadable or malformed file returns early from `load`, leaving the hand-outs
    // empty.
    load();
}

QString TWatchState::StateFileFor(const QString& userCode)
{
    // An empty result is passed to the constructor as "memory only", because `load` and `save`
    // both return early on an empty name.
    if (!IsValidUserCode(userCode))
        return QString();
    return AppPaths::path(InstallPath::HandOutState) + QLatin1Char('/') + userCode + QStringLiteral(".json");
}

QString TWatchState::normalized(const QString& path)
{
    // Relative paths resolve against the current directory and `..` is folded, so "/w/a/../b" and
    // "/w/b" are the same key.
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

TWatchState::THolder TWatchState::Hold(const QString& folder)
{
    // Ids start at 1 and only grow. Two holds on one folder get two ids, so releasing one still
    // leaves the folder excluded.
    const THolder holder = FNextHolder++;
    FHeld.insert(holder, normalized(folder));
    emit ExclusionsChanged();
    return holder;
}

void TWatchState::Release(THolder holder)
{
    // An unknown or already released holder removes nothing and emits no signal.
    if (FHeld.remove(holder) > 0)
        emit ExclusionsChanged();
}

void TWatchState::ReleaseAfter(THolder holder, int ms)
{
    // `this` is the timer's context, so the release is dropped if this object is destroyed first.
    QTimer::singleShot(ms, this, [this, holder] { Release(holder); });
}

bool TWatchState::IsExcluded(const QString& path) const
{
    const QString target = normalized(path);
    for (const QString& folder : FHeld) {
        if (target == folder)
            return true;
        // The slash stops sibling prefixes from matching: with "/w/a" held, "/w/a/x" is excluded
        // but "/w/ab" is not.
        const QString prefix = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
        if (target.startsWith(prefix))
            return true;
    }
    return false;
}

QStringList TWatchState::ExcludedFolders() const
{
    // The hash values repeat when several holders hold one folder. Sorting gives a stable order
    // and `removeDuplicates` keeps each folder once.
    QStringList folders = FHeld.values();
    folders.sort();
    folders.removeDuplicates();
    return folders;
}

Status TWatchState::RecordHandOut(const QString& path, const QString& fileMid, const TFileState& state)
{
    // Replaces any earlier entry for the same normalized path. The in-memory change stays even
    // when `save` fails.
    FHandOuts.insert(normalized(path), THandOut{fileMid, state});
    return save();
}

Status TWatchState::UpdateKnownState(const QString& path, const TFileState& state)
{
    const auto it = FHandOuts.find(normalized(path));
    // Error code 1. The file is not written.
    if (it == FHandOuts.end())
        return Status::failure(1, QStringLiteral("%1 was not handed out").arg(path));
    it->State = state;
    return save();
}

Status TWatchState::Forget(const QString& path)
{
    // Forgetting a path that was never handed out succeeds without writing the file.
    if (FHandOuts.remove(normalized(path)) == 0)
        return {};
    return save();
}

std::optional<TWatchState::THandOut> TWatchState::HandOutOf(const QString& path) const
{
    const auto it = FHandOuts.constFind(normalized(path));
    if (it == FHandOuts.constEnd())
        return std::nullopt;
    return *it;
}

QString TWatchState::FileMidOf(const QString& path) const
{
    const std::optional<THandOut> handOut = HandOutOf(path);
    return handOut ? handOut->FileMid : QString();
}

bool TWatchState::IsKnownState(const QString& path) const
{
    const std::optional<THandOut> handOut = HandOutOf(path);
    // A file that no longer exists yields no state, so the result is false.
    const std::optional<TFileState> now = TFileState::Of(path);
    return handOut && now && *now == handOut->State;
}

void TWatchState::load()
{
    if (FStateFile.isEmpty())
        return;
    QFile file(FStateFile);
    if (!file.open(QIODevice::ReadOnly))
        return;
    // Invalid JSON gives an empty object, whose format reads as 0 and fails the check below.
    const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
    if (root.value(QStringLiteral("format")).toInt() != StateFormat)
        return;
    for (const QJsonValue& value : root.value(QStringLiteral("handOuts")).toArray()) {
        const QJsonObject entry = value.toObject();
        const QString path = entry.value(QStringLiteral("path")).toString();
        // Entries without a path are skipped. Stored paths were already normalized by `save`, so
        // they are inserted as they are.
        if (path.isEmpty())
            continue;
        THandOut handOut;
        handOut.FileMid = entry.value(QStringLiteral("mid")).toString();
        // Nanosecond times exceed a double's exact range: kept as text.
        handOut.State.MTimeNs = entry.value(QStringLiteral("mtimeNs")).toString().toLongLong();
        // Text that does not parse becomes 0, as for the time above.
        handOut.State.Size = entry.value(QStringLiteral("size")).toString().toLongLong();
        FHandOuts.insert(path, handOut);
    }
}

Status TWatchState::save() const
{
    if (FStateFile.isEmpty())
        return {};
    QJsonArray handOuts;
    for (auto it = FHandOuts.cbegin(); it != FHandOuts.cend(); ++it)
        handOuts.append(QJsonObject{{QStringLiteral("path"), it.key()},
                                    {QStringLiteral("mid"), it->FileMid},
                                    {QStringLiteral("mtimeNs"), QString::number(it->State.MTimeNs)},
                                    {QStringLiteral("size"), QString::number(it->State.Size)}});
    const QJsonObject root{{QStringLiteral("format"), StateFormat}, {QStringLiteral("handOuts"), handOuts}};
    // The folder is ensured on every save, so a folder removed during the run is recreated before
    // writing.
    if (Status s = TLocalNames::EnsurePrivateFolder(QFileInfo(FStateFile).absolutePath()); !s)
        return s;
    return TLocalNames::WritePrivateFile(FStateFile, QJsonDocument(root).toJson(QJsonDocument::Compact));
}
