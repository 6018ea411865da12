#pragma once

#include <QByteArray>
#include <QString>

// The stored names of the work-up guide, the same in every language: the kind of its rows,
// the owner key of every user's clipboard and the classification root of its library.
namespace WorkupNames {
inline const QString StepType = QStringLiteral("WorkUp");
inline const QString ClipboardKey = QStringLiteral("83A4CB60-4175-4692-9F50-D1E3B8FAB784");
inline const QString CategoryRoot = QStringLiteral("缝制工艺分类");
// The drawing of a sheet's work-up guide: a NAD_File row of these kinds.
inline const QString DrawingFileType = QStringLiteral("WorkUp");
inline const QString DrawingType = QStringLiteral("Draw");
} // namespace WorkupNames

// What an edit does to a step's picture when it is saved: nothing, a new picture with its
// thumbnail, or no picture any more.
struct TStepPictureChange
{
    enum class TKind
    {
        Keep,
        Replace,
        Remove
    };
    TKind Kind = TKind::Keep;
    QByteArray Picture;
    QByteArray Thumbnail;
};
