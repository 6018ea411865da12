#pragma once

#include "base/Result.h"

#include <QByteArray>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;
class TModuleContext;

// Pattern templates chosen in the template library: the sub-tables to copy
// ("template key=kinds") and the keys of the templates.
struct TTemplateChoice
{
    QStringList SubTableInfo;
    QStringList TemplateMids;
};

// What the new-record dialogs use of modules made elsewhere. A module that provides an
// operation sets its entry when it registers; an empty entry is a module not there yet:
// the dialogs then say so ("该模块尚未提供") and change nothing, except that season and
// brand are picked from a plain list of their classification and sizes are typed
// ("S|M|L").
struct TNewRecordSeams
{
    // The classification dialog on the root named `rootName`; with `toolBar` the user may
    // also edit the entries. The chosen name; nothing when cancelled.
    std::function<std::optional<QString>(TModuleContext& context, QWidget* parent, const QString& rootName,
                                         bool toolBar)>
        PickClassification;
    // The basic-size dialog with `current` ticked; the ticked sizes in list order.
    std::function<std::optional<QStringList>(TModuleContext& context, QWidget* parent, const QStringList& current)>
        PickSizes;
    // Asks for a JPEG and stores it as the style picture of the sheet `sheetKey` (which may
    // not exist yet), replacing an earlier one; the thumbnail to show.
    std::function<Result<QByteArray>(TModuleContext& context, QWidget* parent, const QString& sheetKey)>
        UploadSheetStylePicture;
    // Deletes the style picture stored for `sheetKey` and tells the user.
    std::function<Status(TModuleContext& context, QWidget* parent, const QString& sheetKey)> DeleteSheetStylePicture;
    // The pattern-template library in selection mode; nothing when cancelled.
    std::function<std::optional<TTemplateChoice>(TModuleContext& context, QWidget* parent)> SelectCADTemplates;
    // The process sheet's header dialog, opened by key.
    std::function<void(TModuleContext& context, QWidget* parent, const QString& sheetKey)> OpenProcessSheet;
};

// The program's seams; modules set their entries in TModule::Register (they live as long
// as the process).
TNewRecordSeams& NewRecordSeams();
