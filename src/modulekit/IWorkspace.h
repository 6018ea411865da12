#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// The record a new file takes over when it is made outside a sheet's editor:
// the process sheet and style the user last worked on.
struct TCurrentLink
{
    QString CurLinkedTemplateMID;
    QString StyleCode;
    QString StyleNo;
    QString StyleA;
    QString StyleB;
    QString FileSort;
    QString Brand;
};

// What a module may ask of the workspace that hosts it.
class IWorkspace
{
public:
    virtual ~IWorkspace() = default;

    // Opens the tile's page as if the user clicked it (rights are checked).
    virtual void OpenTile(const QString& key) = 0;
    // Adds a pattern file to the selected-files panel; false ("当前文件已选") when
    // it is there already, which ends the caller's operation.
    virtual bool AddSelectedOrlanCADFile(const QString& mid, const QString& fileName) = 0;
    // What the selected-files panel's "open with marker" does with the chosen keys.
    virtual void SetSelectedFilesOpener(std::function<void(const QStringList& mids)> opener) = 0;
    virtual int TaskCheckInterval() const = 0;
    virtual void SetTaskCheckInterval(int minutes) = 0;
    virtual const TCurrentLink& CurrentLink() const = 0;
    virtual void SetCurrentLink(const TCurrentLink& link) = 0;
    // The caption a tile shows now (users may rename tiles).
    virtual QString TileCaption(const QString& key) const = 0;
    // Draws the session user's avatar again on the current-user tile.
    virtual void RefreshUserAvatar() = 0;
};
