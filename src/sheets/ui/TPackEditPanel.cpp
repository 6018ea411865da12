/*
 * Edits one packing row. SetRow fills the serial spin box, kind combo and description from the
 * row's iSerialNo, cKind and cRemark1 and shows a stored thumbnail, and WriteTo copies the widgets
 * back into a row. The picture is kept apart in FPicture: SetRow resets it to no change,
 * AddPicture stores a chosen picture, ClearPicture stores an empty one, and PendingPicture hands
 * the result to the caller along with the row.
 */
#include "sheets/ui/TPackEditPanel.h"

#include "pictures/PictureImaging.h"
#include "sheets/ui/OtherTabsPictures.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TPackEditPanel::TPackEditPanel(TModuleContext& context, QWidget* parent) : QWidget(parent), FContext(context)
{
    setObjectName(QStringLiteral("pnl_PackEdit"));
    edt_SerialNo = new QSpinBox(this);
    edt_SerialNo->setObjectName(QStringLiteral("edt_SerialNo"));
    // QSpinBox clamps values to this range, so a stored serial outside 0 to 99999 is clamped on
    // SetRow, and a missing one shows as 0.
    edt_SerialNo->setRange(0, 99999);
    cb_Kind = new QComboBox(this);
    cb_Kind->setObjectName(QStringLiteral("cb_Kind"));
    // Editable, so a kind outside Kinds() can be typed; WriteTo trims it.
    cb_Kind->setEditable(true);
    cb_Kind->addItems(Kinds());
    mmo_Desc = new QPlainTextEdit(this);
    mmo_Desc->setObjectName(QStringLiteral("mmo_Desc"));
    img_Pack = new QLabel(this);
    img_Pack->setObjectName(QStringLiteral("img_Pack"));
    // The four pixels beyond the thumbnail size leave room for the styled frame around the
    // picture.
    img_Pack->setFixedSize(PictureImaging::ThumbnailSize + 4, PictureImaging::ThumbnailSize + 4);
    img_Pack->setAlignment(Qt::AlignCenter);
    img_Pack->setFrameShape(QFrame::StyledPanel);
    btn_AddPicture = new QPushButton(QStringLiteral("添加图片"), this);
    btn_AddPicture->setObjectName(QStringLiteral("btn_AddPicture"));
    btn_ClearPicture = new QPushButton(QStringLiteral("清除图片"), this);
    btn_ClearPicture->setObjectName(QStringLiteral("btn_ClearPicture"));
    connect(btn_AddPicture, &QPushButton::clicked, this, &TPackEditPanel::AddPicture);
    connect(btn_ClearPicture, &QPushButton::clicked, this, &TPackEditPanel::ClearPicture);

    auto* fields = new QFormLayout;
    const auto label = [this](const char* name, const QString& caption) {
        auto* l = new QLabel(caption, this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    fields->addRow(label("lbl_SerialNo", QStringLiteral("序号")), edt_SerialNo);
    fields->addRow(label("lbl_Kind", QStringLiteral("类型")), cb_Kind);
    fields->addRow(label("lbl_Desc", QStringLiteral("描述")), mmo_Desc);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(img_Pack);
    buttons->addWidget(btn_AddPicture);
    buttons->addWidget(btn_ClearPicture);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(fields, 1);
    layout->addLayout(buttons);
}

const QStringList& TPackEditPanel::Kinds()
{
    static const QStringList kinds = {QStringLiteral("包装要求"), QStringLiteral("装箱要求"),
                                      QStringLiteral("大烫要求")};
    return kinds;
}

void TPackEditPanel::SetRow(const TSubTableRow& row, const QByteArray& thumbnail)
{
    // Drops any picture change left from an earlier row, so PendingPicture stays nullopt until
    // AddPicture or ClearPicture runs.
    FPicture.reset();
    edt_SerialNo->setValue(row.value(QStringLiteral("iSerialNo")).toInt());
    cb_Kind->setCurrentText(row.value(QStringLiteral("cKind")).toString());
    mmo_Desc->setPlainText(row.value(QStringLiteral("cRemark1")).toString());
    showThumbnail(thumbnail);
}

void TPackEditPanel::WriteTo(TSubTableRow& row) const
{
    row.insert(QStringLiteral("iSerialNo"), edt_SerialNo->value());
    row.insert(QStringLiteral("cKind"), cb_Kind->currentText().trimmed());
    row.insert(QStringLiteral("cRemark1"), mmo_Desc->toPlainText());
}

void TPackEditPanel::AddPicture()
{
    const std::optional<TChosenPicture> chosen = ChoosePictureFile(FContext, this, btn_AddPicture->text());
    // A cancelled choice leaves the pending change as it was.
    if (!chosen)
        return;
    FPicture = chosen->Picture;
    showThumbnail(chosen->Picture.Thumbnail);
}

void TPackEditPanel::ClearPicture()
{
    // An engaged but empty picture, unlike nullopt, asks for the stored picture to be removed.
    FPicture = TRowPicture{};
    showThumbnail({});
}

void TPackEditPanel::showThumbnail(const QByteArray& thumbnail)
{
    QPixmap pixmap;
    // Empty or undecodable data clears the label. A picture that fits the contents rect is shown
    // as is; a larger one is scaled down keeping its aspect ratio, so 200x100 in a 100x100 area
    // becomes 100x50.
    if (!thumbnail.isEmpty() && pixmap.loadFromData(thumbnail))
        img_Pack->setPixmap(
            pixmap.size().boundedTo(img_Pack->contentsRect().size()) == pixmap.size()
                ? pixmap
                : pixmap.scaled(img_Pack->contentsRect().size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else
        img_Pack->clear();
}
