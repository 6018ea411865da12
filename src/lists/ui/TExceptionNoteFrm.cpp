/*
 * Builds the exception-note dialog: a plain-text editor above OK and Cancel buttons that accept or
 * reject it. The editor is prefilled with three lines, and the user writes beneath them.
 */
#include "lists/ui/TExceptionNoteFrm.h"

#include "db/TDMSystem.h"
#include "lang/Texts.h"
#include "modulekit/TModuleContext.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TExceptionNoteFrm::TExceptionNoteFrm(TModuleContext& context, const QString& caption, const QString& serverTime,
                                     QWidget* parent)
    : TModuleDialog(context, parent)
{
    setObjectName(QStringLiteral("ExceptionNoteFrm"));
    mm_Note = new QPlainTextEdit(this);
    mm_Note->setObjectName(QStringLiteral("mm_Note"));
    auto* btn_OK = new QPushButton(QStringLiteral("确  定(&O)"), this);
    btn_OK->setObjectName(QStringLiteral("btn_OK"));
    auto* btn_Cancel = new QPushButton(QStringLiteral("取  消(&C)"), this);
    btn_Cancel->setObjectName(QStringLiteral("btn_Cancel"));
    connect(btn_OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btn_OK);
    buttons->addWidget(btn_Cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mm_Note);
    layout->addLayout(buttons);
    resize(380, 240);
    Prepare();
    setWindowTitle(caption);
    // Each %s in the looked-up texts is replaced, the first with the server time passed in and the
    // second with the data module's user code. The three parts are joined by newlines, and the
    // third has no placeholder.
    mm_Note->setPlainText(Txt(TTextId::QueryTime).replace(QLatin1String("%s"), serverTime) + QLatin1Char('\n') +
                          Txt(TTextId::NoteOperator).replace(QLatin1String("%s"), context.DM().UserCode()) +
                          QLatin1Char('\n') + Txt(TTextId::NoteLabel));
    // Moving the cursor to the end puts whatever the user types after the prefilled label rather
    // than before it.
    mm_Note->moveCursor(QTextCursor::End);
}

// Returns the whole editor text as the user left it, including the prefilled lines.
QString TExceptionNoteFrm::Note() const
{
    return mm_Note->toPlainText();
}
