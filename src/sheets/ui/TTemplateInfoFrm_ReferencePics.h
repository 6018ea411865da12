#pragma once

#include "sheets/ui/TTemplateInfoFrm.h"

#include <functional>
#include <memory>

class TGrid;
class TSubTableModel;
class TThumbnailSource;
struct TPictureViewerRequest;

// "参考图": the pictures the design stage left for a style, read only, as cards of type,
// memo and thumbnail. Its key (TemplateMID) is a style number, not a sheet key; the
// toolbar stays hidden. A double-click shows the card's one picture.
class TTemplateInfoFrm_ReferencePics : public TTemplateInfoFrm
{
    Q_OBJECT
public:
    explicit TTemplateInfoFrm_ReferencePics(TModuleContext& context, QWidget* parent = nullptr);
    ~TTemplateInfoFrm_ReferencePics() override;

    // The gallery of the style with this number (the pattern list passes a file's
    // cStyleNo), read afresh; an empty number closes it.
    void ShowStyle(const QString& styleNo);
    // The gallery of a process sheet's style (its cCompStyleNo); an empty key closes it.
    void ShowSheet(const QString& sheetMid);

    void LoadData() override;
    void CloseDataSet() override;

    // Shows the picture of card `row` (a row of the model) in the picture viewer.
    void ShowCardPicture(int row);
    // How the picture viewer is opened (the modal viewer by default).
    using TViewer = std::function<void(const TPictureViewerRequest& request)>;
    void SetViewer(TViewer viewer) { FViewer = std::move(viewer); }

    TGrid* grd_Pics = nullptr;

private:
    TSubTableModel* FModel = nullptr;
    std::shared_ptr<TThumbnailSource> FThumbnails;
    TViewer FViewer;
};
