#pragma once

#include "modulekit/TModuleFrame.h"
#include "pictures/TPictureViewerSource.h"

#include <QImage>
#include <QList>

class QLabel;
class QListWidget;
class QPushButton;
class QScrollArea;
class QWidget;

// How many pictures the viewer shows: none loaded yet, one (no strip), several (a strip of
// thumbnails to pick from).
enum class TViewType
{
    vtNone,
    vtSingle,
    vtMulti
};

// The picture viewer ("图片查看器", maximised): the pictures of the request, shown from
// memory. A double-click with the left button zooms in by 20 %, with the right button out
// by 20 % (not below 0 %). The optional tool bar's "批 注" takes a screenshot as an
// annotation of the picture shown.
class TPictureViewerFrm : public TModuleDialog
{
    Q_OBJECT
public:
    TPictureViewerFrm(TModuleContext& context, TPictureViewerRequest request, bool toolbar, QWidget* parent = nullptr);

    // Reads the pictures and shows the first; false (told to the user) when they cannot be read.
    bool Load();

    TViewType ViewType() const { return FViewType; }
    int PictureCount() const { return FPictures.size(); }
    int CurrentIndex() const { return FCurrent; }
    int Zoom() const { return FZoom; }
    // The picture shown, at 100 %; null when it is in a format the viewer does not read.
    const QImage& ShownImage() const { return FImage; }
    QListWidget* Strip() const { return lv_Strip; }
    QLabel* PictureLabel() const { return img_Picture; }
    // The area around the picture (it takes the double-clicks too).
    QWidget* PictureArea() const;
    QPushButton* CommentButton() const { return btn_Comment; }

    void ShowPicture(int index);
    void ZoomBy(int percent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void UpdatePixmap();
    void Comment();

    TPictureViewerRequest FRequest;
    QList<TViewerPicture> FPictures;
    TViewType FViewType = TViewType::vtNone;
    int FCurrent = -1;
    int FZoom = 100;
    QImage FImage;

    QWidget* pnl_Tool = nullptr;
    QPushButton* btn_Comment = nullptr;
    QListWidget* lv_Strip = nullptr;
    QScrollArea* sb_Picture = nullptr;
    QLabel* img_Picture = nullptr;
};
