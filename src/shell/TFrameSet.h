#pragma once

#include <QFrame>

class QStackedWidget;
class QToolButton;
class TMainFrm;

// The settings frame behind "系统设置": four tiles switch between the role
// choice, the file-type settings, the system parameters and the
// reference-data dialogs. The middle two pages and the dialogs are what the
// modules registered; a missing one says it is not available yet.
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
    // The page widget (0 role choice, 1 file types, 2 system parameters, 3 basic data).
    QWidget* Page(int page) const;

private:
    QWidget* buildRolePage();
    QWidget* buildBasicDataPage();
    QWidget* modulePage(const QString& key, const QString& caption);
    void colourRoleTiles(int chosen);
    void openBasicData(QToolButton* tile);

    TMainFrm& FMain;
    QStackedWidget* pc_Main;
    QList<QToolButton*> FPageTiles;
    QList<QToolButton*> FRoleTiles;
};
