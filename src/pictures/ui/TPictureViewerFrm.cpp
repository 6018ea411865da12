/*
 * A maximised modal dialog that shows a request's pictures from memory. Load reads them through
 * TPictureViewerSource and, when there are two or more, fills a strip of thumbnails whose row
 * changes drive ShowPicture. ShowPicture decodes the chosen picture into FImage and resets the
 * zoom to 100. UpdatePixmap rescales FImage into the label inside the scroll area after every
 * change, and the event filter turns double-clicks on the label or the empty area into zoom steps.
 * Comment passes the shown picture's key to the screenshot tool.
 */
#include "pictures/ui/TPictureViewerFrm.h"

#include "db/TDMSystem.h"
#include "modulekit/TModuleContext.h"
#include "pictures/PictureImaging.h"
#include "pictures/ui/PictureCommands.h"
#include "pictures/ui/TScreenshotTool.h"
#include "widgets/IUserDialogs.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
// Zoom steps are added, not multiplied: 100 → 120 → 140, and back down the same way.
constexpr int ZoomStep = 20;
constexpr int StripTile = 96;
} // namespace

TPictureViewerFrm::TPictureViewerFrm(TModuleContext& context, TPictureViewerRequest request, bool toolbar,
                                     QWidget* parent)
    : TModuleDialog(context, parent), FRequest(std::move(request))
{
    setWindowTitle(QStringLiteral("图片查看器"));
    pnl_Tool = new QWidget(this);
    pnl_Tool->setObjectName(QStringLiteral("pnl_Tool"));
    btn_Comment = new QPushButton(QStringLiteral("批 注"), pnl_Tool);
    btn_Comment->setObjectName(QStringLiteral("btn_Comment"));
    auto* tools = new QHBoxLayout(pnl_Tool);
    tools->setContentsMargins(4, 4, 4, 4);
    tools->addWidget(btn_Comment);
    tools->addStretch();
    pnl_Tool->setVisible(toolbar);

    lv_Strip = new QListWidget(this);
    lv_Strip->setObjectName(QStringLiteral("lv_Strip"));
    lv_Strip->setViewMode(QListView::IconMode);
    lv_Strip->setFlow(QListView::LeftToRight);
    lv_Strip->setWrapping(false);
    lv_Strip->setMovement(QListView::Static);
    lv_Strip->setIconSize(QSize(StripTile, StripTile));
    // 48 pixels of room for the 9-point names under each 96-pixel tile.
    lv_Strip->setFixedHeight(StripTile + 48);
    QFont names = lv_Strip->font();
    names.setPointSize(9);
    lv_Strip->setFont(names);
    lv_Strip->hide();

    img_Picture = new QLabel(this);
    img_Picture->setObjectName(QStringLiteral("img_Picture"));
    img_Picture->setAlignment(Qt::AlignCenter);
    img_Picture->installEventFilter(this);
    sb_Picture = new QScrollArea(this);
    sb_Picture->setObjectName(QStringLiteral("sb_Picture"));
    sb_Picture->setAlignment(Qt::AlignCenter);
    sb_Picture->setWidget(img_Picture);
    // Not resizable, so the label keeps the pixmap's size and the scroll area scrolls instead of
    // stretching it.
    sb_Picture->setWidgetResizable(false);
    // The empty area takes the double-clicks too: a picture zoomed to 0 % can come back.
    sb_Picture->viewport()->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pnl_Tool);
    layout->addWidget(sb_Picture, 1);
    layout->addWidget(lv_Strip);
    setWindowState(windowState() | Qt::WindowMaximized);

    // Strip rows match FPictures indices because items are added in list order.
    connect(lv_Strip, &QListWidget::currentRowChanged, this, &TPictureViewerFrm::ShowPicture);
    connect(btn_Comment, &QPushButton::clicked, this, &TPictureViewerFrm::Comment);
    Prepare();
}

QWidget* TPictureViewerFrm::PictureArea() const
{
    return sb_Picture->viewport();
}

bool TPictureViewerFrm::Load()
{
    const Result<QList<TViewerPicture>> pictures = TPictureViewerSource(Context().DM().Context()).Load(FRequest);
    if (!pictures) {
        Context().Dialogs().error(this, PictureCommands::FailureText(pictures.code(), pictures.message()));
        return false;
    }
    FPictures = pictures.value();
    // Zero or one picture is shown without a strip; an empty list still returns true and shows
    // nothing.
    FViewType = FPictures.size() < 2 ? TViewType::vtSingle : TViewType::vtMulti;
    lv_Strip->setVisible(FViewType == TViewType::vtMulti);
    if (FViewType == TViewType::vtMulti) {
        // Signals are blocked while the strip fills, so adding items and selecting row 0 do not
        // decode pictures; the single ShowPicture below does that once.
        const QSignalBlocker quiet(lv_Strip);
        for (const TViewerPicture& picture : FPictures) {
            QPixmap thumbnail;
            thumbnail.loadFromData(picture.Thumbnail);
            // Each tile shows its thumbnail stretched to the tile.
            auto* item = new QListWidgetItem(
                QIcon(thumbnail.isNull()
                          ? QPixmap()
                          : thumbnail.scaled(StripTile, StripTile, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)),
                picture.Name, lv_Strip);
            item->setToolTip(picture.Name);
        }
        lv_Strip->setCurrentRow(0);
    }
    ShowPicture(FPictures.isEmpty() ? -1 : 0);
    return true;
}

void TPictureViewerFrm::ShowPicture(int index)
{
    FCurrent = index;
    // Every switch starts again at 100 % from a freshly decoded image.
    FZoom = 100;
    FImage = QImage();
    if (index >= 0 && index < FPictures.size()) {
        // A picture in a format no reader understands is not shown.
        const Result<QImage> image = PictureImaging::Load(FPictures.at(index).Picture);
        if (image)
            FImage = image.value();
    }
    UpdatePixmap();
}

void TPictureViewerFrm::ZoomBy(int percent)
{
    // Clamped at 0: five right double-clicks take 100 down to 0, further ones stay at 0, and one
    // left double-click gives 20.
    FZoom = qMax(0, FZoom + percent);
    UpdatePixmap();
}

void TPictureViewerFrm::UpdatePixmap()
{
    if (FImage.isNull()) {
        img_Picture->clear();
        img_Picture->resize(0, 0);
        return;
    }
    // Always scaled from the unscaled FImage, so repeated zooming does not lose quality; 800×600
    // at 120 % gives 960×720. At 0 % the size is empty, so the pixmap is null and the label
    // shrinks to 0×0.
    const QSize size = FImage.size() * (FZoom / 100.0);
    const QPixmap pixmap =
        size.isEmpty() ? QPixmap()
                       : QPixmap::fromImage(FImage.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    img_Picture->setPixmap(pixmap);
    img_Picture->resize(pixmap.size());
}

bool TPictureViewerFrm::eventFilter(QObject* watched, QEvent* event)
{
    // Every double-click on these two widgets is consumed, including those with other buttons,
    // which change nothing.
    if ((watched == img_Picture || watched == sb_Picture->viewport()) && event->type() == QEvent::MouseButtonDblClick) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton)
            ZoomBy(ZoomStep);
        else if (mouse->button() == Qt::RightButton)
            ZoomBy(-ZoomStep);
        return true;
    }
    return TModuleDialog::eventFilter(watched, event);
}

void TPictureViewerFrm::Comment()
{
    if (FCurrent < 0 || FCurrent >= FPictures.size())
        return;
    // The viewer is not minimised for the screenshot; the tool is parented to it and deletes
    // itself.
    TScreenshotTool::TakeScreenshot(Context(), this, FPictures.at(FCurrent).Mid, TScreenshotKind::Annotation, false);
}
