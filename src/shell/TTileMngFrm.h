#pragma once

#include <QDialog>

class QTableWidget;
class TTileControl;

// "磁贴管理": new captions, colours, pictures and sizes of the workspace tiles,
// saved to Resource/TileManage.ini and Resource/TilePictures/; they apply at
// the next login.
class TTileMngFrm : public QDialog
{
    Q_OBJECT
public:
    enum Column
    {
        colName,
        colCaption,
        colNewCaption,
        colColor,
        colPicture,
        colSize,
        ColumnCount
    };

    TTileMngFrm(TTileControl& tiles, QWidget* parent = nullptr);

    QTableWidget* grid() const { return FGrid; }
    // "保  存(&S)": refused (focus on the second duplicate) when two new captions are equal.
    bool Save();
    // "添 加": copies a PNG over the tile's picture; "删 除" removes it.
    bool AddPicture(int row, const QString& pngFile);
    bool DeletePicture(int row);
    // "恢复默认": after the question, TileManage.ini and every tile picture go.
    bool RestoreDefaults();

private:
    QString pictureFile(int row) const;
    void showPicture(int row);
    void chooseColor(int row);

    TTileControl& FTiles;
    QTableWidget* FGrid;
};
