/*
 * An edit panel for one picture slot, with name, kind and description fields and a framed
 * thumbnail whose right-click menu adds or removes the picture. SetRow loads a slot's values and
 * clears any pending picture, and WriteTo writes the edited values back into a row. AddPicture and
 * DeletePicture record the picture change in FPicture for the caller to read with
 * PendingPicture(), and both refresh the thumbnail. The PicKinds table drives both the kind combo
 * and KindCaption, so a kind missing from the combo can still be shown and kept.
 */
#include "sheets/ui/TTemplatePicEditPanel.h"

#include "lang/Texts.h"
#include "pictures/PictureImaging.h"
#include "sheets/TemplatePicRepository.h"
#include "sheets/ui/OtherTabsPictures.h"
#include "sheets/ui/OtherTabsTexts.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>

namespace {
// Code is what is stored in cPicCode and used as the combo's item data; Offered decides whether
// the kind appears in the combo.
struct TPicKind
{
    const char* Code; // stored: never translated
    const TFormText* Caption;
    bool Offered; // "Product" is shown but never chosen here
};

const TPicKind PicKinds[] = {
    {"Face", &TemplatePicsTexts::KindFace, true}, {"Back", &TemplatePicsTexts::KindBack, true},
    {"Foil", &TemplatePicsTexts::KindFoil, true}, {"Other", &TemplatePicsTexts::KindOther, true},
    {"Mark", &TemplatePicsTexts::KindMark, true}, {"Product", &TemplatePicsTexts::KindProduct, false},
};
} // namespace

TTemplatePicEditPanel::TTemplatePicEditPanel(TModuleContext& context, QWidget* parent)
    : QWidget(parent), FContext(context)
{
    setObjectName(QStringLiteral("pnl_PicEdit"));
    edt_PicName = new QLineEdit(this);
    edt_PicName->setObjectName(QStringLiteral("edt_PicName"));
    edt_PicName->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid red; }")); // required
    edt_PicName->setMaxLength(100);
    cb_PicCode = new QComboBox(this);
    cb_PicCode->setObjectName(QStringLiteral("cb_PicCode"));
    // Only offered kinds become items, so "Product" has no item and findData returns -1 for it.
    for (const TPicKind& kind : PicKinds)
        if (kind.Offered)
            cb_PicCode->addItem(FormText(*kind.Caption), QString::fromLatin1(kind.Code));
    edt_PicDesc = new QLineEdit(this);
    edt_PicDesc->setObjectName(QStringLiteral("edt_PicDesc"));
    edt_PicDesc->setMaxLength(200);
    img_Picture = new QLabel(this);
    img_Picture->setObjectName(QStringLiteral("img_Picture"));
    // The label is a few pixels larger than a thumbnail to leave room for the frame; showThumbnail
    // scales to the remaining contents area.
    img_Picture->setFixedSize(PictureImaging::ThumbnailSize + 4, PictureImaging::ThumbnailSize + 4);
    img_Picture->setAlignment(Qt::AlignCenter);
    img_Picture->setFrameShape(QFrame::StyledPanel);
    pm_Picture = new QMenu(this);
    pm_Picture->setObjectName(QStringLiteral("pm_Picture"));
    N_AddPicture = pm_Picture->addAction(QStringLiteral("添加(&A)..."));
    N_AddPicture->setObjectName(QStringLiteral("N_AddPicture"));
    N_DeletePicture = pm_Picture->addAction(QStringLiteral("删除(&D)"));
    N_DeletePicture->setObjectName(QStringLiteral("N_DeletePicture"));
    connect(N_AddPicture, &QAction::triggered, this, &TTemplatePicEditPanel::AddPicture);
    connect(N_DeletePicture, &QAction::triggered, this, &TTemplatePicEditPanel::DeletePicture);
    // A right-click pops pm_Picture at the click point, mapped from label to screen coordinates.
    img_Picture->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(img_Picture, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { pm_Picture->popup(img_Picture->mapToGlobal(pos)); });

    const auto label = [this](const char* name, const QString& caption) {
        auto* l = new QLabel(caption, this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    auto* fields = new QFormLayout;
    fields->addRow(label("lbl_PicName", QStringLiteral("图片名称")), edt_PicName);
    fields->addRow(label("lbl_PicCode", QStringLiteral("图片类型")), cb_PicCode);
    fields->addRow(label("lbl_PicDesc", QStringLiteral("图片说明")), edt_PicDesc);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(fields, 1);
    layout->addWidget(img_Picture);
}

// Searches every kind, offered or not: "Product" gets its own caption, while an unknown or empty
// code falls back to the "Other" caption.
QString TTemplatePicEditPanel::KindCaption(const QString& code)
{
    for (const TPicKind& kind : PicKinds)
        if (code == QLatin1String(kind.Code))
            return FormText(*kind.Caption);
    return FormText(TemplatePicsTexts::KindOther);
}

void TTemplatePicEditPanel::SetRow(const TSubTableRow& row, const QByteArray& thumbnail)
{
    // Reset first so a picture picked for the previous slot isn't saved with this one.
    FPicture.reset();
    FCode = row.value(QStringLiteral("cPicCode")).toString();
    edt_PicName->setText(row.value(QStringLiteral("cPicName")).toString());
    // A stored kind with no combo item (e.g. "Product") gives index -1, leaving the combo blank;
    // FCode keeps the real value for WriteTo.
    cb_PicCode->setCurrentIndex(cb_PicCode->findData(FCode));
    edt_PicDesc->setText(row.value(QStringLiteral("cFrom")).toString());
    showThumbnail(thumbnail);
}

void TTemplatePicEditPanel::WriteTo(TSubTableRow& row) const
{
    row.insert(QStringLiteral("cPicName"), edt_PicName->text().trimmed());
    // With no selection the stored kind is written back unchanged, so editing a "Product" slot
    // doesn't turn it into another kind.
    row.insert(QStringLiteral("cPicCode"),
               cb_PicCode->currentIndex() >= 0 ? cb_PicCode->currentData().toString() : FCode);
    row.insert(QStringLiteral("cFrom"), edt_PicDesc->text());
}

void TTemplatePicEditPanel::AddPicture()
{
    const std::optional<TChosenPicture> chosen = ChoosePictureFile(FContext, this, N_AddPicture->text());
    // Cancelling the file choice keeps any earlier pending change.
    if (!chosen)
        return;
    FPicture = chosen->Picture;
    showThumbnail(chosen->Picture.Thumbnail);
    // The file name is used only when the name is empty after trimming, so a typed name is never
    // overwritten.
    if (edt_PicName->text().trimmed().isEmpty())
        edt_PicName->setText(TemplatePicRepository::NameFromFile(chosen->Path));
}

void TTemplatePicEditPanel::DeletePicture()
{
    // An empty picture rather than nothing, so the caller can tell removal apart from no change.
    FPicture = TRowPicture{};
    showThumbnail({});
}

void TTemplatePicEditPanel::showThumbnail(const QByteArray& thumbnail)
{
    QPixmap pixmap;
    // Empty or undecodable data clears the label. A pixmap that already fits is shown as it is,
    // and a larger one is scaled down with its aspect kept. For example, a 50×300 image in a
    // 100×100 area is bounded to 50×100, which differs from its size, so it is scaled to about
    // 17×100.
    if (!thumbnail.isEmpty() && pixmap.loadFromData(thumbnail))
        img_Picture->setPixmap(
            pixmap.size().boundedTo(img_Picture->contentsRect().size()) == pixmap.size()
                ? pixmap
                : pixmap.scaled(img_Picture->contentsRect().size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else
        img_Picture->clear();
}
