#pragma once

#include "base/Result.h"
#include "files/ui/TFileTypeFrm.h"

#include <QString>
#include <functional>

class QDialog;
class QWidget;
class TModuleContext;

// Runs a modal dialog; tests answer it instead of entering its event loop.
using TDialogRunner = std::function<int(QDialog& dialog)>;

// Shows "文件类型设置" modally (the start-up check, the asking flow); the form is the
// dialog's only child and is initialised before the dialog runs.
void ExecFileTypeForm(TModuleContext& context, QWidget* parent, const TFileTypeFrmOptions& options,
                      const TDialogRunner& run = {});

// The program assigned to `extension`. When none is assigned or it is gone, the user is
// told ("未指定打开%s文件的程序,无法继续操作") and gets the form for that one type; an
// empty value afterwards means the caller's operation ends silently (the type is not
// enabled for the user, or still no existing program is assigned).
[[nodiscard]] Result<QString> AskFileTypeExePath(TModuleContext& context, QWidget* parent, const QString& extension,
                                                 const TDialogRunner& run = {});
