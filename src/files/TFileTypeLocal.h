#pragma once

#include <QString>

class TSysConfig;

// This workstation's side of the file types: the program per extension, the ET working
// folders and the watcher exclusions that go with them (Resource/SoftConfig.ini).
class TFileTypeLocal
{
public:
    enum class TFolder
    {
        Download, // AutoInfo/FileLoadDir, the ET marker download folder
        Output,   // Output/OutputPath, the ET print-output folder
    };
    enum class TChange
    {
        Stored,
        SameAsOther, // the download and the output folder may not be one folder
        NotSaved,
    };

    explicit TFileTypeLocal(TSysConfig& config) : FConfig(config) {}

    QString ExePath(const QString& extension) const;
    // The assigned program when it still is an executable file; empty otherwise.
    QString UsableExePath(const QString& extension) const;
    static bool IsProgram(const QString& path);
    // Assigns `program` and keeps the watchers out of its folder (files a program writes
    // beside itself are not the user's). False when the settings could not be written.
    bool AssignProgram(const QString& extension, const QString& program);
    // Removes the assignment; the program's folder leaves the exclusion list unless
    // another assigned program lives there.
    bool CancelProgram(const QString& extension);
    // A type the user enabled: ".vsf" keeps the watchers out of the Tessel scratch folder.
    bool TypeEnabled(const QString& extension);
    static QString TesselTempFolder();

    QString Folder(TFolder which) const;
    // Stores a working folder (the old one leaves the exclusion list, the new one joins it);
    // refused when it is the other folder, compared without case.
    TChange SetFolder(TFolder which, const QString& folder);

    // The exclusion list with `folder` (as a folder path ending in "/") once.
    bool AddExclusion(const QString& folder);
    bool RemoveExclusion(const QString& folder);
    static QString AsFolder(const QString& path);

private:
    TSysConfig& FConfig;
};
