#pragma once

#include "db/OperationLogWriter.h"

#include <QString>

class QWidget;
class TModuleContext;

// A tab's "…异样标记": asks for the note (the hint is the menu caption) and stores it on the
// sheet. Says "暂无可操作的记录" without a sheet and "操作完成" once written; a cancelled
// note changes nothing. False unless a note was written.
bool MarkSheetAnomaly(TModuleContext& context, QWidget* parent, const QString& sheetMid, TExceptionKind kind,
                      const QString& hint);
