#pragma once

#include <QObject>

class QTimer;
class TTileControl;
struct TRights;

// How the workspace tiles look: their designed set, captions from the main
// window's language file, pictures, the user's names, colours and sizes from
// TileManage.ini, greyed tiles the rights do not open, and the advertisement.
class TTileLook : public QObject
{
    Q_OBJECT
public:
    TTileLook(TTileControl& tiles, QObject* parent = nullptr);

    // The tiles of the workspace in their designed order.
    void BuildTiles();
    void ApplyTexts();
    void LoadPictures();
    void ApplyTileManage();
    void ApplyRights(const TRights& rights);
    // Cycles the advertisement pictures (and the sample tile's) every two seconds.
    void StartAdvertisement();

private:
    TTileControl& FTiles;
    QTimer* FAdvertTimer = nullptr;
};
