#pragma once

#include "modulekit/TModuleFrame.h"

class QPlainTextEdit;

// The note of a process-sheet exception: "时间: <server time>", "操作人: <user>" and
// "备注:" on three lines, the user writing below.
class TExceptionNoteFrm : public TModuleDialog
{
    Q_OBJECT
public:
    TExceptionNoteFrm(TModuleContext& context, const QString& caption, const QString& serverTime,
                      QWidget* parent = nullptr);

    QString Note() const;
    QPlainTextEdit* mm_Note = nullptr;
};
