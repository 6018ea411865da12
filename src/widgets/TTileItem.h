#pragma once

#include <QColor>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>

// Tile sizes in the order the size actions use: 0 small, 1 regular, 2 large, 3 extra large.
enum TTileSize
{
    tsSmall = 0,
    tsRegular = 1,
    tsLarge = 2,
    tsExtraLarge = 3
};

// One tile: its component name (the key of layouts and settings), texts,
// two-colour gradient, picture and the detail page it opens.
struct TTileItem
{
    QString Name;
    QString Caption;
    QString SecondText;
    int Group = 0;
    TTileSize Size = tsRegular;
    QColor ColorFrom = QColor(0x1E, 0x88, 0xE5);
    QColor ColorTo = QColor(0x15, 0x65, 0xC0);
    QPixmap Picture;
    bool Checkable = true;
    bool Checked = false;
    bool Visible = true;
    int Tag = 0;
    QString DetailCaption;
    QPointer<QWidget> Detail;
};
