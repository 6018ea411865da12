#pragma once

#include <QString>

// The capture watcher's exclusions: a folder held by a writer is not captured while it is
// held. Holds are counted per holder, so one writer's release never lifts another's. The
// files module provides it as a service.
class IFolderExclusions
{
public:
    static constexpr const char* ServiceKey = "FolderExclusions";
    virtual ~IFolderExclusions() = default;
    virtual void Hold(const QString& folder, const QString& holder) = 0;
    virtual void Release(const QString& folder, const QString& holder) = 0;
};

// Holds a folder for the lifetime of the guard; without exclusions it does nothing.
class TFolderExclusionGuard
{
public:
    TFolderExclusionGuard(IFolderExclusions* exclusions, QString folder, QString holder)
        : FExclusions(exclusions), FFolder(std::move(folder)), FHolder(std::move(holder))
    {
        if (FExclusions)
            FExclusions->Hold(FFolder, FHolder);
    }
    ~TFolderExclusionGuard()
    {
        if (FExclusions)
            FExclusions->Release(FFolder, FHolder);
    }
    TFolderExclusionGuard(const TFolderExclusionGuard&) = delete;
    TFolderExclusionGuard& operator=(const TFolderExclusionGuard&) = delete;

private:
    IFolderExclusions* FExclusions;
    QString FFolder;
    QString FHolder;
};
