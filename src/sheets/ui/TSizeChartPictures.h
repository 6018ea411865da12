#pragma once

#include <QListWidget>
#include <functional>

class QAction;
class QMenu;
class TModuleContext;

// The measurement drawings of the size chart's owner as thumbnails (held in memory).
// With editing allowed, a popup adds ("添加(&N)": one picture replaces the others) and
// deletes ("删除(&D)"); a double click opens the picture viewer on the full image.
class TSizeChartPictures : public QListWidget
{
    Q_OBJECT
public:
    TSizeChartPictures(TModuleContext& context, QWidget* parent = nullptr);

    // Asked before every change; false refuses it (the check tells the user why).
    void SetChangeCheck(std::function<bool()> check) { FChangeCheck = std::move(check); }
    // The popup is offered only for an editable host.
    void SetEditable(bool editable);

    void Load(const QString& key);
    void Close();
    QString Key() const { return FKey; }

    void AddPicture();
    void DeletePicture();
    void ViewCurrent();

    QMenu* PopupMenu() const { return pm_Picture; }

private:
    bool MayChange() const { return !FChangeCheck || FChangeCheck(); }

    TModuleContext& FContext;
    QString FKey;
    QMenu* pm_Picture = nullptr;
    QAction* N_AddPicture = nullptr;
    QAction* N_DeletePicture = nullptr;
    std::function<bool()> FChangeCheck;
};
