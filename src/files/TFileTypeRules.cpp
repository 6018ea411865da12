/*
 * Maps category codes and extensions to captions, storage kinds and marker companion extensions,
 * without using the database. The caption functions upper-case the incoming code, so "pattern",
 * "Pattern" and "PATTERN" all match.
 */
#include "files/TFileTypeRules.h"

#include "files/FileTypeTexts.h"
#include "lang/Texts.h"

#include <QHash>

QString TFileTypeRules::CategoryCaption(const QString& category)
{
    const QString code = category.toUpper();
    if (code == Pattern.toUpper())
        return Txt(TTextId::CategoryPattern);
    if (code == Layout.toUpper())
        return Txt(TTextId::CategoryLayout);
    // PLT is already all upper case, so it is compared without toUpper.
    if (code == PLT)
        return Txt(TTextId::CategoryPLT);
    if (code == Graph.toUpper())
        return Txt(TTextId::CategoryGraph);
    if (code == Grading.toUpper())
        return Txt(TTextId::CategoryGrading);
    if (code == Design.toUpper())
        return Txt(TTextId::CategoryDesign);
    if (code == Sample.toUpper())
        return FormText(FileTypeTexts::CategorySample);
    return {};
}

QString TFileTypeRules::CategoryCaptionOfFileCategory(const QString& category)
{
    const QString code = category.toUpper();
    // Design and Sample get a caption from CategoryCaption but none here. Every other code falls
    // through to it.
    if (code == Design.toUpper() || code == Sample.toUpper())
        return {};
    return CategoryCaption(category);
}

QString TFileTypeRules::FileKind(const QString& extension, const QString& registeredCategory)
{
    const QString ext = extension.toLower();
    // The extension is checked first, so a ".VSF" file registered as PLT is still BagCAD.
    if (ext == QLatin1String(".vsf") || ext == QLatin1String(".vsm"))
        return KindBagCAD;
    // The category is compared exactly here: a registry code of "plt" gives Outer, not Mark.
    if (registeredCategory == PLT)
        return KindMark;
    return KindOuter;
}

QString TFileTypeRules::LayoutCompanionExt(const QString& extension)
{
    static const QHash<QString, QString> companions = {
        {QStringLiteral(".prj"), QStringLiteral(".pla")}, {QStringLiteral(".enc"), QStringLiteral(".men")},
        {QStringLiteral(".ptn"), QStringLiteral(".mkr")}, {QStringLiteral(".pai"), QStringLiteral(".mrk")},
        {QStringLiteral(".plt"), QStringLiteral(".mrk")}, {QStringLiteral(".mdl"), QStringLiteral(".mark")},
        {QStringLiteral(".sps"), QStringLiteral(".sff")}, {QStringLiteral(".spd"), QStringLiteral(".sff")},
        {QStringLiteral(".pie"), QStringLiteral(".sff")},
    };
    // The lookup is lower-cased, so ".PTN" gives ".mkr". An unlisted extension gives the empty
    // string QHash::value returns for a missing key.
    return companions.value(extension.toLower());
}
