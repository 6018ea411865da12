#pragma once

#include "sheets/ui/OtherTabsPictures.h"
#include "sheets/ui/TTemplateInfoFrm.h"

#include <QHash>
#include <memory>

class TGrid;
class TSubTableModel;
class TTemplatePicEditPanel;

// The named pictures of a process sheet ("样板图片"): one card per picture slot with its
// kind, name, note and thumbnail. While a slot is added or edited the cards are disabled
// and an edit panel takes the name, kind, note and picture; a double click on a card opens
// the picture viewer on all the sheet's pictures, starting at that one.
class TTemplateInfoFrm_TemplatePics : public TTemplateInfoFrm
{
    Q_OBJECT
public:
    explicit TTemplateInfoFrm_TemplatePics(TModuleContext& context, QWidget* parent = nullptr);

    void LoadData() override;
    void SetBrowseState(bool browse) override;
    void CloseDataSet() override;

    TGrid* Grid() const { return grd_Pics; }
    TSubTableModel* Model() const { return FModel; }
    TTemplatePicEditPanel* EditPanel() const { return pnl_Edit; }
    int CurrentRow() const;
    void SetCurrentRow(int row);

    void SetPictureViewer(TPictureViewer viewer) { FViewer = std::move(viewer); }
    // The viewer on the slots' pictures, the current slot's first.
    void ViewPictures();

protected:
    void OnNew() override;
    void OnEdit() override;
    void OnDelete() override;
    void OnSave() override;
    void OnCancel() override;

private:
    bool mayChange();
    void reloadAt(const QString& mid);

    std::shared_ptr<const QHash<QString, QByteArray>> FThumbnails;
    TPictureViewer FViewer;
    TSubTableModel* FModel = nullptr;
    TGrid* grd_Pics = nullptr;
    TTemplatePicEditPanel* pnl_Edit = nullptr;
};
