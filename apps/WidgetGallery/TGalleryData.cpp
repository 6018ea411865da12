/*
 * Makes demonstration data for the widget gallery: a style list and a size chart as TRowTableModel
 * objects, tile colours, JPEG garment swatches and line-drawn glyphs. Rows come from fixed
 * formulas rather than randomness, so each run shows the same data. swatch and glyph both borrow
 * tileColor. swatch picks its colours from the number after the first dash of its key, as in the
 * pic- keys that the style list puts in its last column.
 */
#include "TGalleryData.h"

#include "widgets/TRowTableModel.h"

#include <QBuffer>
#include <QDate>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace {
const char* const kNames[] = {"羊毛大衣", "牛仔夹克", "真丝衬衫", "针织开衫", "休闲西裤",
                              "羽绒服",   "托特包",   "斜挎包",   "连衣裙",   "风衣"};
const char* const kCategories[] = {"外套", "上衣", "裤装", "箱包", "裙装"};
const char* const kSeasons[] = {"春", "夏", "秋", "冬"};
const char* const kStates[] = {"已审核", "制版中", "待确认", "已退回"};
} // namespace

TRowTableModel* TGalleryData::styleList(int rows, QObject* parent)
{
    auto* model = new TRowTableModel({QStringLiteral("款号"), QStringLiteral("款式名称"), QStringLiteral("品类"),
                                      QStringLiteral("季节"), QStringLiteral("金额"), QStringLiteral("下单日期"),
                                      QStringLiteral("状态"), QStringLiteral("审核"), QStringLiteral("款图")},
                                     parent);
    model->setCheckColumns({Audited});
    std::vector<QVariantList> data;
    data.reserve(rows);
    const QDate start(2026, 1, 5);
    for (int r = 0; r < rows; ++r) {
        const int k = (r * 7919) % 9973;
        // Row 1 (k 7919) gives PL26-10001, name 9 with suffix B, category 4, season 3, price
        // 4018.19, start plus 119 days at 17:59, state 3, not audited, and pic-39.
        data.push_back({QStringLiteral("PL26-%1").arg(10000 + r),
                        QString::fromUtf8(kNames[k % 10]) + QStringLiteral(" %1").arg(char('A' + r % 26)),
                        QString::fromUtf8(kCategories[k % 5]), QString::fromUtf8(kSeasons[(k / 5) % 4]),
                        double((k % 4000) + 99) + (k % 100) / 100.0,
                        QDateTime(start.addDays(k % 300), QTime((k % 10) + 8, k % 60)),
                        QString::fromUtf8(kStates[k % 4]), k % 3 == 0, QStringLiteral("pic-%1").arg(k % 40)});
    }
    model->setRows(std::move(data));
    return model;
}

TRowTableModel* TGalleryData::sizeChart(int sizes, int measures, QObject* parent)
{
    QStringList captions = {QStringLiteral("部位")};
    // Each size gets `measures` columns: the finished value, its tolerance, then numbered measured
    // values. With 2 sizes and 3 measures there are 1 + 6 = 7 columns.
    for (int s = 0; s < sizes; ++s)
        for (int m = 0; m < measures; ++m)
            captions << (m == 0   ? QStringLiteral("成品")
                         : m == 1 ? QStringLiteral("公差")
                                  : QStringLiteral("实测%1").arg(m - 1));
    auto* model = new TRowTableModel(captions, parent);
    const char* parts[] = {"衣长", "胸围", "腰围", "下摆",   "肩宽",   "袖长",
                           "袖口", "领围", "袖肥", "前胸宽", "后背宽", "门襟长"};
    std::vector<QVariantList> rows;
    // There are twelve body parts, one row each. Tolerance cells are 0.5, 1.0 or 1.5 by part.
    // Other cells grow by 4 per part, 2 per size and 0.1 per measure, so part 1, size 2, measure 2
    // holds 60 + 4 + 4 + 0.2 = 68.2.
    for (int p = 0; p < 12; ++p) {
        QVariantList row = {QString::fromUtf8(parts[p])};
        for (int s = 0; s < sizes; ++s)
            for (int m = 0; m < measures; ++m)
                row << (m == 1 ? QVariant(0.5 + p % 3 * 0.5) : QVariant(60.0 + p * 4 + s * 2 + m * 0.1));
        rows.push_back(row);
    }
    model->setRows(std::move(rows));
    return model;
}

QColor TGalleryData::tileColor(int index)
{
    static const QColor colors[] = {QColor(0x1E, 0x88, 0xE5), QColor(0x00, 0x96, 0x88), QColor(0x8E, 0x24, 0xAA),
                                    QColor(0xF4, 0x51, 0x1E), QColor(0x43, 0xA0, 0x47), QColor(0x39, 0x49, 0xAB),
                                    QColor(0xD8, 0x1B, 0x60), QColor(0x00, 0x83, 0x8F), QColor(0x6D, 0x4C, 0x41)};
    // Indexes wrap every nine, so tile 10 shares tile 1's colour.
    return colors[index % 9];
}

QByteArray TGalleryData::swatch(const QString& key)
{
    // The number after the first dash picks the colours. For pic-5, colour 5 lightened fills the
    // top-left, colour 8 fills the bottom-right and colour 5 darkened fills the garment. A key
    // without a number gives 0.
    const int n = key.section('-', 1).toInt();
    QImage image(160, 200, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 160, 200);
    g.setColorAt(0, tileColor(n).lighter(170));
    g.setColorAt(1, tileColor(n + 3).lighter(130));
    p.fillRect(image.rect(), g);
    // A simple garment outline.
    QPainterPath shirt;
    // The path runs from the left collar down the sleeve, the left side and the hem, up the right
    // side and sleeve, then curves back through the neckline.
    shirt.moveTo(55, 40);
    shirt.lineTo(30, 60);
    shirt.lineTo(42, 85);
    shirt.lineTo(52, 78);
    shirt.lineTo(52, 165);
    shirt.lineTo(108, 165);
    shirt.lineTo(108, 78);
    shirt.lineTo(118, 85);
    shirt.lineTo(130, 60);
    shirt.lineTo(105, 40);
    shirt.quadTo(80, 58, 55, 40);
    p.setPen(QPen(QColor(255, 255, 255, 220), 3));
    p.setBrush(tileColor(n).darker(110));
    p.drawPath(shirt);
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 85);
    return bytes;
}

QPixmap TGalleryData::glyph(int kind, int side, const QColor& color)
{
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Pen width scales with the side, so a 32-pixel glyph gets a 2-pixel pen, and the drawing box
    // leaves a 15 percent margin on each side.
    p.setPen(QPen(color, side / 16.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    const QRectF r(side * 0.15, side * 0.15, side * 0.7, side * 0.7);
    // kind wraps every eight, so kind 8 draws the user glyph again; the default case draws the
    // bag.
    switch (kind % 8) {
    case 0: // user
        p.drawEllipse(QRectF(r.center().x() - r.width() / 5, r.top(), r.width() * 0.4, r.width() * 0.4));
        // Qt measures the arc in sixteenths of a degree, so 0 to 180 degrees gives the upper
        // half-ellipse of the shoulders below the head.
        p.drawArc(QRectF(r.left() + r.width() * 0.1, r.center().y(), r.width() * 0.8, r.height() * 0.9), 0, 180 * 16);
        break;
    case 1: // document
        p.drawRoundedRect(r.adjusted(r.width() * 0.15, 0, -r.width() * 0.15, 0), 3, 3);
        for (int i = 1; i <= 3; ++i)
            p.drawLine(QPointF(r.left() + r.width() * 0.3, r.top() + r.height() * i / 4.5),
                       QPointF(r.right() - r.width() * 0.3, r.top() + r.height() * i / 4.5));
        break;
    case 2: // grid
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j)
                p.drawRoundedRect(QRectF(r.left() + i * r.width() / 2 + 2, r.top() + j * r.height() / 2 + 2,
                                         r.width() / 2 - 4, r.height() / 2 - 4),
                                  2, 2);
        break;
    case 3: // chart
        p.drawLine(r.bottomLeft(), r.bottomRight());
        // Three bars at 20, 50 and 80 percent across rise to 35, 60 and 85 percent of the height.
        for (int i = 0; i < 3; ++i)
            p.drawLine(QPointF(r.left() + r.width() * (0.2 + i * 0.3), r.bottom()),
                       QPointF(r.left() + r.width() * (0.2 + i * 0.3), r.bottom() - r.height() * (0.35 + i * 0.25)));
        break;
    case 4: // gear
        p.drawEllipse(r.center(), r.width() * 0.18, r.width() * 0.18);
        p.drawEllipse(r.center(), r.width() * 0.4, r.width() * 0.4);
        break;
    case 5: // scissors / pattern
        p.drawEllipse(QRectF(r.left(), r.bottom() - r.height() * 0.3, r.width() * 0.3, r.height() * 0.3));
        p.drawEllipse(
            QRectF(r.right() - r.width() * 0.3, r.bottom() - r.height() * 0.3, r.width() * 0.3, r.height() * 0.3));
        p.drawLine(QPointF(r.left() + r.width() * 0.25, r.bottom() - r.height() * 0.28),
                   QPointF(r.right() - r.width() * 0.2, r.top()));
        p.drawLine(QPointF(r.right() - r.width() * 0.25, r.bottom() - r.height() * 0.28),
                   QPointF(r.left() + r.width() * 0.2, r.top()));
        break;
    case 6: // globe
        p.drawEllipse(r);
        p.drawEllipse(QRectF(r.center().x() - r.width() / 5, r.top(), r.width() * 0.4, r.height()));
        p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
        break;
    default: // bag
        p.drawRoundedRect(QRectF(r.left(), r.top() + r.height() * 0.3, r.width(), r.height() * 0.7), 4, 4);
        p.drawArc(QRectF(r.left() + r.width() * 0.25, r.top(), r.width() * 0.5, r.height() * 0.6), 0, 180 * 16);
        break;
    }
    return pixmap;
}
