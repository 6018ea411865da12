#pragma once

#include <QMainWindow>

class QListWidget;
class QStackedWidget;
class TGrid;
class TTileControl;

// Every shared widget on its own page, with demo data; the toolbar switches
// between the black and the white theme.
class TGalleryWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit TGalleryWindow(bool blackTheme);
    void showPage(int index);
    void applyTheme(bool black);
    void showDemoNotices();
    void openPopup();

private:
    QWidget* tilePage();
    QWidget* gridPage();
    QWidget* sizeChartPage();
    QWidget* cardPage();
    QWidget* treePage();
    QWidget* noticePage();
    QListWidget* FNavigation = nullptr;
    QStackedWidget* FPages = nullptr;
    TTileControl* FTiles = nullptr;
    class TPopupEdit* FPopupGrid = nullptr;
    bool FBlack = true;
};
