#pragma once

#include <QFrame>

class QStackedWidget;
class QToolButton;
class TMainFrm;
class TSysParamFrm;

// The settings frame behind "系统设置": four tiles switch between the role
// choice, the file-type settings, the system parameters and the
// reference-data dialogs.
class TFrameSet : public QFrame
{
    Q_OBJECT
public:
    TFrameSet(TMainFrm& main, QWidget* parent = nullptr);

    void ShowPage(int page);
    int CurrentPage() const;
    // A role tile's click: session role, notice, layout, colouring.
    void ChooseRole(int role);
    QToolButton* RoleTile(int role) const { return FRoleTiles.value(role); }
    TSysParamFrm* SysParamFrm() const { return FSysParam; }

private:
    QWidget* buildRolePage();
    QWidget* buildBasicDataPage();
    void colourRoleTiles(int chosen);
    void openBasicData(QToolButton* tile);

    TMainFrm& FMain;
    QStackedWidget* pc_Main;
    QList<QToolButton*> FPageTiles;
    QList<QToolButton*> FRoleTiles;
    TSysParamFrm* FSysParam = nullptr;
};
