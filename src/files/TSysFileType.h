#pragma once

#include "base/Result.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

class SqlExecutor;

// One entry of the file-type list, "<ext>=<CATEGORY>;<caption>;<small>;<large>".
struct TFileTypeEntry
{
    QString Extension;  // ".prj"
    QString Category;   // upper case, "PATTERN"
    QString Caption;    // "打版文件"
    int SmallIndex = -1; // in SmallImages() (16 px); -1 without icon
    int LargeIndex = -1; // in LargeImages() (24 px); -1 without icon

    QString Text() const;
    static std::optional<TFileTypeEntry> Parse(const QString& text);
};

// An item of an image combo box: value, caption and image index.
struct TFileTypeItem
{
    QString Value;
    QString Caption;
    int ImageIndex = -1;
};

// The record list's "new marker file from this file" item: hidden when the source
// extension has no companion.
struct TLayoutMenuItem
{
    bool Visible = false;
    QString Hint;     // the target extension (".pla")
    QString Caption;  // "以此文件新建pla排料文件"
    int ImageIndex = -1; // small image of the target's entry
};

// The file types the session user works with: built once after login from the types
// the user enabled, then only read. Menus, combo boxes and list icons take captions and
// images from here; enabling or disabling types shows after the next login.
class TSysFileType : public QObject
{
    Q_OBJECT
public:
    // The process's list (empty until built).
    static TSysFileType& Shared();

    // Fills the list from the types `userCode` enabled, ordered by category and name,
    // and writes each icon into `pictureFolder` (<ext>.jpg, <ext>.bmp, <ext>-16.bmp,
    // <ext>-24.bmp; the folder is made private). An extension that is not a plain
    // file name gets no icon files. Replaces what an earlier build held.
    [[nodiscard]] Status Build(const SqlExecutor& data, const QString& userCode, const QString& pictureFolder);
    // The picture folder of the installation, TempFolder/Pic.
    static QString DefaultPictureFolder();
    bool IsBuilt() const { return FBuilt; }

    const QStringList& FileTypeLst() const { return FFileTypeLst; }
    QList<TFileTypeEntry> Entries() const;
    std::optional<TFileTypeEntry> EntryOf(const QString& extension) const; // no case
    bool Contains(const QString& extension) const { return EntryOf(extension).has_value(); }
    const QList<QImage>& SmallImages() const { return FSmallImages; }
    const QList<QImage>& LargeImages() const { return FLargeImages; }
    // The icon files of an entry with an icon; empty without one.
    QString GlyphFile(const QString& extension) const; // the full-size .bmp
    QString PictureFolder() const { return FPicPath; }

    // Every entry, in list order, with its large image.
    QList<TFileTypeItem> FillFileTypeItems() const;
    // The entries whose category is one of `categories` (upper-case codes joined by ";").
    QList<TFileTypeItem> FillFileTypeItemsOf(const QString& categories) const;
    TLayoutMenuItem SetupLayoutFileMenuItem(const QString& sourceExtension) const;

signals:
    // A user enabled or disabled a type in the database: the watchers follow now,
    // the list itself at the next login.
    void FileTypesChanged();

private:
    void clear();
    void writeIconFiles(const QString& extension, const QImage& icon, const QByteArray& jpeg) const;

    QStringList FFileTypeLst;
    QString FPicPath;
    QList<QImage> FSmallImages;
    QList<QImage> FLargeImages;
    bool FBuilt = false;
};
