#pragma once

#include "modulekit/TModuleFrame.h"

class QLineEdit;
class QListWidget;
class QPlainTextEdit;

// "编辑备注": a remark with the user's recent remarks to pick from. The caller fills the
// text and the recent list and reads Text() after OK; OK needs a text.
class TRemarkFrm : public TModuleDialog
{
    Q_OBJECT
public:
    explicit TRemarkFrm(TModuleContext& context, QWidget* parent = nullptr);

    void SetText(const QString& text);
    // Newest first; the hot-word field filters them.
    void SetRecent(const QStringList& remarks);
    QString Text() const;

    // Accepts when there is a text; otherwise says so and stays open.
    void Confirm();

    QPlainTextEdit* mm_Remark = nullptr;
    QLineEdit* te_HotWord = nullptr;
    QListWidget* lb_Recent = nullptr;

private:
    void filter(const QString& word);
};
