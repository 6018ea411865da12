/*
 * Provides the step edit panel. Show loads a row into the number spin box and the description memo
 * and draws its thumbnail. Step returns that row with the typed values laid over it. The picture
 * commands only record a pending TStepPictureChange in FChange, which the host saves. SetEditable
 * gates input and both picture actions, and AddPicture and RemovePicture check FEditable again.
 * AskPicture and Report are static helpers that hosts call without a panel.
 */
#include "sheets/ui/TWorkupStepPanel.h"

#include "db/DbErrors.h"
#include "lang/Texts.h"
#include "modulekit/INotices.h"
#include "modulekit/TModuleContext.h"
#include "pictures/PictureImaging.h"
#include "widgets/IUserDialogs.h"

#include <QAction>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
QLabel* Label(QWidget* parent, const char* name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}
} // namespace

TWorkupStepPanel::TWorkupStepPanel(TModuleContext& context, bool pictureButtons, QWidget* parent)
    : QWidget(parent), FContext(context)
{
    setObjectName(QStringLiteral("pnl_Edit"));
    lbl_SerialNo = Label(this, "lbl_SerialNo", QStringLiteral("序号"));
    edt_SerialNo = new QSpinBox(this);
    edt_SerialNo->setObjectName(QStringLiteral("edt_SerialNo"));
    // Numbers can be neither negative nor above 999999; QSpinBox clamps a stored value outside
    // that range when it is shown.
    edt_SerialNo->setRange(0, 999999);
    lbl_Content = Label(this, "lbl_Content", QStringLiteral("描述"));
    mmo_Content = new QPlainTextEdit(this);
    mmo_Content->setObjectName(QStringLiteral("mmo_Content"));
    lbl_Picture = Label(this, "lbl_Picture", QStringLiteral("图片:"));
    img_Picture = Label(this, "img_Picture", QString());
    // The label is four pixels larger than a thumbnail in each direction, with the picture
    // centered inside its frame.
    img_Picture->setFixedSize(PictureImaging::ThumbnailSize + 4, PictureImaging::ThumbnailSize + 4);
    img_Picture->setAlignment(Qt::AlignCenter);
    img_Picture->setFrameShape(QFrame::StyledPanel);

    N_AddPicture = new QAction(QStringLiteral("添加"), this);
    N_AddPicture->setObjectName(QStringLiteral("N_AddPicture"));
    N_DeletePicture = new QAction(QStringLiteral("删除"), this);
    N_DeletePicture->setObjectName(QStringLiteral("N_DeletePicture"));
    connect(N_AddPicture, &QAction::triggered, this, &TWorkupStepPanel::AddPicture);
    connect(N_DeletePicture, &QAction::triggered, this, &TWorkupStepPanel::RemovePicture);

    auto* picture = new QVBoxLayout;
    picture->addWidget(lbl_Picture);
    picture->addWidget(img_Picture);
    // The buttons and the menu use the same actions, so SetEditable's enabling covers both forms.
    if (pictureButtons) {
        auto* buttons = new QHBoxLayout;
        for (QAction* action : {N_AddPicture, N_DeletePicture}) {
            auto* button = new QToolButton(this);
            button->setDefaultAction(action);
            buttons->addWidget(button);
        }
        picture->addLayout(buttons);
    } else {
        auto* menu = new QMenu(this);
        menu->setObjectName(QStringLiteral("pm_Picture"));
        menu->addActions({N_AddPicture, N_DeletePicture});
        img_Picture->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(img_Picture, &QWidget::customContextMenuRequested, this,
                [this, menu](const QPoint& pos) { menu->popup(img_Picture->mapToGlobal(pos)); });
    }
    picture->addStretch(1);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(lbl_SerialNo, 0, 0);
    layout->addWidget(edt_SerialNo, 0, 1, Qt::AlignLeft);
    layout->addWidget(lbl_Content, 1, 0, Qt::AlignTop);
    layout->addWidget(mmo_Content, 1, 1);
    layout->addLayout(picture, 0, 2, 2, 1);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(1, 1);
    // Starts read-only; hosts turn editing on only while a step is in edit.
    SetEditable(false);
}

std::optional<TStepPictureChange> TWorkupStepPanel::AskPicture(TModuleContext& context, QWidget* parent,
                                                               const QString& caption)
{
    const QString path = context.Dialogs().openFileName(parent, caption, QString(),
                                                        Txt(TTextId::JpegPictures) + QStringLiteral(" (*.jpg *.jpeg)"));
    // An empty path means the user cancelled, and nothing is reported.
    if (path.isEmpty())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        context.Notices().Warning(file.errorString());
        return std::nullopt;
    }
    TStepPictureChange change;
    change.Kind = TStepPictureChange::TKind::Replace;
    change.Picture = file.readAll();
    // Read now: the file may be gone or changed by the time the step is saved.
    const Result<QByteArray> thumbnail = PictureImaging::MakeThumbnail(change.Picture);
    // The bytes must both load as a picture and yield a thumbnail; either failure gives the single
    // unknown-format warning. The file filter by itself does not enforce JPEG content.
    if (!PictureImaging::Load(change.Picture) || !thumbnail) {
        context.Notices().Warning(Txt(TTextId::UnknownFileFormat));
        return std::nullopt;
    }
    change.Thumbnail = thumbnail.value();
    return change;
}

bool TWorkupStepPanel::Report(TModuleContext& context, const Status& status)
{
    if (status)
        return true;
    // NotFound means the record disappeared after it was read, so it becomes a warning rather than
    // an error.
    if (status.is(TDbError::NotFound))
        context.Notices().Warning(Txt(TTextId::RecordVanished));
    else
        context.Notices().Error(status.message());
    return false;
}

void TWorkupStepPanel::Show(const TSubTableRow& step, const QByteArray& thumbnail)
{
    FStep = step;
    // Resetting FChange means a picture chosen for one step never carries over to the next step
    // shown.
    FChange = {};
    edt_SerialNo->setValue(step.value(QStringLiteral("iSerialNo")).toInt());
    mmo_Content->setPlainText(step.value(QStringLiteral("cContent")).toString());
    showThumbnail(thumbnail);
}

void TWorkupStepPanel::Clear()
{
    Show({}, {});
}

void TWorkupStepPanel::SetEditable(bool editable)
{
    FEditable = editable;
    edt_SerialNo->setReadOnly(!editable);
    mmo_Content->setReadOnly(!editable);
    N_AddPicture->setEnabled(editable);
    N_DeletePicture->setEnabled(editable);
}

TSubTableRow TWorkupStepPanel::Step() const
{
    // Starting from the shown row lets its other fields, such as the key, pass through unchanged;
    // only the number and the description are overwritten.
    TSubTableRow step = FStep;
    step.insert(QStringLiteral("iSerialNo"), edt_SerialNo->value());
    step.insert(QStringLiteral("cContent"), mmo_Content->toPlainText());
    return step;
}

bool TWorkupStepPanel::AddPicture()
{
    if (!FEditable)
        return false;
    const std::optional<TStepPictureChange> chosen = AskPicture(FContext, this, N_AddPicture->text());
    if (!chosen)
        return false;
    // Replaces any earlier pending change, so only the last chosen picture is saved.
    FChange = *chosen;
    showThumbnail(FChange.Thumbnail);
    return true;
}

void TWorkupStepPanel::RemovePicture()
{
    if (!FEditable)
        return;
    // With an empty question there is no confirmation; any answer other than Yes keeps the
    // picture.
    if (!FRemoveQuestion.isEmpty() &&
        FContext.Dialogs().question(this, FRemoveQuestion, QMessageBox::Yes | QMessageBox::Cancel) != QMessageBox::Yes)
        return;
    // Clearing first drops the bytes of a picture added earlier in the same edit before the change
    // becomes a removal.
    FChange = {};
    FChange.Kind = TStepPictureChange::TKind::Remove;
    showThumbnail({});
}

void TWorkupStepPanel::showThumbnail(const QByteArray& thumbnail)
{
    QPixmap pixmap;
    // Empty or undecodable data leaves a blank label and makes HasPicture false.
    FHasPicture = !thumbnail.isEmpty() && pixmap.loadFromData(thumbnail);
    img_Picture->setPixmap(FHasPicture ? pixmap.scaled(PictureImaging::ThumbnailSize, PictureImaging::ThumbnailSize,
                                                       Qt::KeepAspectRatio, Qt::SmoothTransformation)
                                       : QPixmap());
}
