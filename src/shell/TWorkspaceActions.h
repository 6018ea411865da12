#pragma once

#include <QObject>

class TMainFrm;
class TTileControl;

// The workspace's action bar: tile manager, language files, layout, tile
// sizes, themes, role layouts, "关闭所选" and "重新登录", wired to the main window.
class TWorkspaceActions : public QObject
{
    Q_OBJECT
public:
    TWorkspaceActions(TMainFrm& main, TTileControl& tiles, bool blackTheme);

    // Captions from the main window's language file.
    void ApplyTexts();
    // Pictures from the resource library, light for the black theme.
    void LoadPictures(bool blackTheme);
    // The size and close items show only while tiles are checked.
    void UpdateVisibility();
    // One theme item shows: the one for the other theme.
    void ShowThemeItem(bool black);

private:
    void build(bool blackTheme);
    void connectHandlers();

    TMainFrm& FMain;
    TTileControl& FTiles;
};
