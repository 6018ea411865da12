#include "files/ui/TRemarkFrm.h"

#include "files/ui/FileHistoryTexts.h"
#include "lang/Texts.h"
#include "modulekit/INotices.h"
#include "modulekit/TModuleContext.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Builds the remark editor. A multi-line remark sits on the left; on the right, a hot-word field
// sits above the list of recent remarks, in a 3:2 width split. Typing in the hot-word field hides
// recent remarks that do not match it, and double-clicking one copies it into both the remark and
// the hot-word field. OK goes through Confirm, which refuses a blank remark, while Cancel rejects
// directly.
TRemarkFrm::TRemarkFrm(TModuleContext& context, QWidget* parent) : TModuleDialog(context, parent)
{
    setObjectName(QStringLiteral("RemarkFrm"));
    setWindowTitle(QStringLiteral("编辑备注"));
    mm_Remark = new QPlainTextEdit(this);
    mm_Remark->setObjectName(QStringLiteral("mm_Remark"));
    auto* lbl_HotWord = new QLabel(QStringLiteral("热词索引"), this);
    lbl_HotWord->setObjectName(QStringLiteral("lbl_HotWord"));
    te_HotWord = new QLineEdit(this);
    te_HotWord->setObjectName(QStringLiteral("te_HotWord"));
    lb_Recent = new QListWidget(this);
    lb_Recent->setObjectName(QStringLiteral("lb_Recent"));
    auto* btn_OK = new QPushButton(QStringLiteral("确  定(&O)"), this);
    btn_OK->setObjectName(QStringLiteral("btn_OK"));
    auto* btn_Cancel = new QPushButton(QStringLiteral("取  消(&C)"), this);
    btn_Cancel->setObjectName(QStringLiteral("btn_Cancel"));

    auto* words = new QVBoxLayout;
    auto* hot = new QHBoxLayout;
    hot->addWidget(lbl_HotWord);
    hot->addWidget(te_HotWord, 1);
    words->addLayout(hot);
    words->addWidget(lb_Recent, 1);
    auto* body = new QHBoxLayout;
    body->addWidget(mm_Remark, 3);
    body->addLayout(words, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btn_OK);
    buttons->addWidget(btn_Cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
    resize(350, 185);

    connect(btn_OK, &QPushButton::clicked, this, &TRemarkFrm::Confirm);
    connect(btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    // textEdited fires only on user typing, so the setText on double-click below does not refilter
    // the list.
    connect(te_HotWord, &QLineEdit::textEdited, this, &TRemarkFrm::filter);
    connect(lb_Recent, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        mm_Remark->setPlainText(item->text());
        // After a pick, the hot-word field shows the picked remark, but the list keeps its earlier
        // filter.
        te_HotWord->setText(item->text());
    });
    Prepare();
}

void TRemarkFrm::SetText(const QString& text)
{
    mm_Remark->setPlainText(text);
}

void TRemarkFrm::SetRecent(const QStringList& remarks)
{
    // Clearing first makes each call replace the list rather than add to it. The new items all
    // start visible even when the hot-word field already holds text.
    lb_Recent->clear();
    lb_Recent->addItems(remarks);
}

QString TRemarkFrm::Text() const
{
    return mm_Remark->toPlainText();
}

void TRemarkFrm::Confirm()
{
    // A remark of only spaces or line breaks counts as empty; a remark that is accepted is still
    // returned untrimmed by Text().
    if (Text().trimmed().isEmpty()) {
        Context().Notices().Warning(FormText(FileHistoryTexts::RemarkRequired));
        mm_Remark->setFocus();
        return;
    }
    accept();
}

void TRemarkFrm::filter(const QString& word)
{
    for (int i = 0; i < lb_Recent->count(); ++i)
        lb_Recent->item(i)->setHidden(!word.isEmpty() && !lb_Recent->item(i)->text().contains(word, Qt::CaseInsensitive));
}
