#pragma once

#include <QListView>
#include <functional>

class TThumbnailCache;

// A row of a card: a model column shown as "caption: value". Rows that may be
// customised carry the tags 0, 1, 2, … and are shown by the bit mask.
struct TCardRow
{
    int Column = 0;
    int Tag = 0;
    bool Customizable = true;
};

// The grid's model shown as cards: a picture beside the chosen rows.
class TCardView : public QListView
{
    Q_OBJECT
public:
    using CaptionLookup = std::function<QString(int column)>;

    TCardView(TThumbnailCache* thumbnails, CaptionLookup captions, QWidget* parent = nullptr);

    void setPictureColumn(int column);
    int pictureColumn() const { return FPictureColumn; }
    void setRows(const QList<TCardRow>& rows);
    const QList<TCardRow>& rows() const { return FRows; }
    // Bit n shows the customisable row whose tag is n; tags of 32 and more
    // follow bit 31 (the mask is widened with its sign).
    void setRowVisibility(qint32 mask);
    qint32 rowVisibility() const { return FMask; }
    static bool rowVisible(qint32 mask, int tag);
    // The rows shown under the current mask, in order.
    QList<TCardRow> visibleRows() const;

    QSize cardSize() const;

private:
    TThumbnailCache* FThumbnails;
    CaptionLookup FCaptions;
    QList<TCardRow> FRows;
    int FPictureColumn = -1;
    qint32 FMask = -1;
    friend class TCardDelegate;
};
