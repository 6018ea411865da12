#pragma once

#include <QByteArray>
#include <QString>

// A picture and layout library: a binary Qt resource file under Resource/
// whose entries are read by name as byte streams. A missing library or name
// yields empty bytes, never an error; callers then keep their designed
// picture or leave the control empty.
class TResourceLibrary
{
public:
    // Loads the library for the lifetime of this object.
    explicit TResourceLibrary(const QString& rccFile);
    ~TResourceLibrary();
    TResourceLibrary(const TResourceLibrary&) = delete;
    TResourceLibrary& operator=(const TResourceLibrary&) = delete;

    static QString mainLibraryPath();      // Resource/PelmoraResource.rcc
    static QString advertiseLibraryPath(); // Resource/PelmoraAdvertiseResource.rcc
    // "Layout_O_<role word>" for the roles 0 (Default) to 6 (Servicer); Default otherwise.
    static QString roleLayoutName(int role);

    bool isLoaded() const { return FLoaded; }
    QByteArray read(const QString& name) const;
    // Writes one entry to a file (replacing it atomically, folders created);
    // false when the entry is missing or the file cannot be written.
    bool saveTo(const QString& name, const QString& fileName) const;

    // Loads the library, reads one entry and frees the library again.
    static QByteArray readFrom(const QString& rccFile, const QString& name);

private:
    QString FFile;
    QString FRoot;
    bool FLoaded = false;
};
