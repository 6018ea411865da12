#pragma once

#include <QString>

// The fixed rules of file types that need no database: category captions, the
// storage kind of an extension and the marker file that goes with a pattern file.
namespace TFileTypeRules {
// Category codes of FilePathExt.cFileType (and NAD_File.cFileType_).
inline const QString Pattern = QStringLiteral("Pattern");
inline const QString Layout = QStringLiteral("Layout");
inline const QString PLT = QStringLiteral("PLT");
inline const QString Graph = QStringLiteral("Graph");
inline const QString Grading = QStringLiteral("Grading");
inline const QString Design = QStringLiteral("Design");
inline const QString Sample = QStringLiteral("Sample");

// Storage kinds of NAD_File.cType.
inline const QString KindBagCAD = QStringLiteral("BagCAD");
inline const QString KindMark = QStringLiteral("Mark");
inline const QString KindOuter = QStringLiteral("Outer");

// The caption of any of the seven categories (no case), in the current language;
// empty for another code.
QString CategoryCaption(const QString& category);
// The caption GetFileCategoryCaption gives: only Pattern, Layout, PLT, Graph and
// Grading have one.
QString CategoryCaptionOfFileCategory(const QString& category);
// The storage kind of a file: ".vsf"/".vsm" (no case) are "BagCAD", a category of
// exactly "PLT" is "Mark", anything else (also no category) "Outer".
QString FileKind(const QString& extension, const QString& registeredCategory);
// The marker extension made from a file of `extension` (no case), e.g. ".pla" for
// ".prj"; empty when there is none.
QString LayoutCompanionExt(const QString& extension);
} // namespace TFileTypeRules
