// Draws the pictures of the resource library and writes the two resource
// collection files (.qrc) that rcc turns into Resource/PelmoraResource.rcc and
// Resource/PelmoraAdvertiseResource.rcc.
//
// usage: PelmoraResourcePainter <output folder> <layouts folder> <files folder>
#include "Glyphs.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainterPath>
#include <QTextStream>
#include <cstdio>

namespace {

// name is the alias written to the .qrc; file is the path on disk.
struct Entry
{
    QString name;
    QString file;
};

// Collects one resource collection. add saves a picture as a PNG in the folder given at
// construction, addFile records an existing file, and writeQrc lists every entry in insertion
// order.
class Catalogue
{
public:
    explicit Catalogue(const QString& folder) : FFolder(folder) {}

    void add(const QString& name, const QImage& image)
    {
        // The PNG is named after the alias, so a repeated name overwrites the same file and adds a
        // second entry with that alias.
        const QString file = FFolder + QLatin1Char('/') + name + QStringLiteral(".png");
        // A failed save is reported and remembered, but the entry is still recorded; main checks
        // failed() before writing any .qrc.
        if (!image.save(file, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            FFailed = true;
        }
        FEntries << Entry{name, file};
    }
    // Nothing is copied; the .qrc refers to the file where it lies.
    void addFile(const QString& name, const QString& file) { FEntries << Entry{name, file}; }
    bool failed() const { return FFailed; }

    // Returns false only when the file cannot be opened for writing.
    bool writeQrc(const QString& qrcFile) const
    {
        QFile out(qrcFile);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Text))
            return false;
        QTextStream s(&out);
        // The prefix "/" makes each entry loadable as ":/" plus its alias, for example ":/Lang",
        // whatever the file on disk is called.
        s << "<RCC>\n  <qresource prefix=\"/\">\n";
        for (const Entry& e : FEntries)
            s << "    <file alias=\"" << e.name << "\">" << QDir(FFolder).absoluteFilePath(e.file) << "</file>\n";
        s << "  </qresource>\n</RCC>\n";
        return true;
    }

private:
    QString FFolder;
    QList<Entry> FEntries;
    // Set by add on any failed save and never cleared.
    bool FFailed = false;
};

QImage canvas(int w, int h)
{
    // A new QImage holds undefined pixels, so it is cleared to transparent before drawing.
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

void glyphPen(QPainter& p, const QColor& color, double width, const QColor& fill = Qt::transparent)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Round caps and joins keep thick strokes from spiking at the glyphs' sharp corners.
    p.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The default fill is transparent, so glyphs come out as outlines unless a fill is passed.
    p.setBrush(fill);
}

// A white symbol on transparent ground, for tiles and action items.
QImage symbol(Glyphs::Draw draw, int size, const QColor& color = Qt::white)
{
    QImage image = canvas(size, size);
    QPainter p(&image);
    // The stroke grows with size but never drops below 1.2 px: 16 gives 1.2 (16 / 18 ≈ 0.89) and
    // 64 gives about 3.56. The fill is the same colour at alpha 40 of 255.
    glyphPen(p, color, qMax(1.2, size / 18.0), QColor(color.red(), color.green(), color.blue(), 40));
    // The 8% margin on each side gives, for size 64, m = 5.12 and a 53.76 square for the glyph.
    const double m = size * 0.08;
    draw(p, QRectF(m, m, size - 2 * m, size - 2 * m));
    return image;
}

// A symbol on a round gradient badge, for the role tiles of the settings page.
QImage badge(Glyphs::Draw draw, int size, const QColor& base)
{
    QImage image = canvas(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, size);
    g.setColorAt(0, base.lighter(130));
    g.setColorAt(1, base.darker(120));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    // The 2 px inset keeps the disk's antialiased edge inside the image.
    p.drawEllipse(QRectF(2, 2, size - 4, size - 4));
    // glyphPen also resets the brush to transparent, so the badge symbol is outline-only; its
    // stroke is 4 px at size 96.
    glyphPen(p, Qt::white, size / 24.0);
    // A 26% margin keeps the symbol inside the disk: at size 96 the glyph square starts at 24.96
    // and is 46.08 wide.
    const double m = size * 0.26;
    draw(p, QRectF(m, m, size - 2 * m, size - 2 * m));
    return image;
}

QImage banner(int w, int h, const QColor& text, const QColor& accent)
{
    QImage image = canvas(w, h);
    QPainter p(&image);
    glyphPen(p, accent, h / 22.0);
    // The ruler fills a 0.7h square with 0.15h margins; for h = 96 that is a 67.2 square at 14.4.
    Glyphs::ruler(p, QRectF(h * 0.15, h * 0.15, h * 0.7, h * 0.7));
    QFont title(QStringLiteral("WenQuanYi Micro Hei"));
    title.setPixelSize(int(h * 0.46));
    title.setBold(true);
    p.setFont(title);
    p.setPen(text);
    // The title starts at 1.05h, just right of the symbol square, which ends at 0.85h; its box
    // ends at 0.66h and it is bottom-aligned, so the subtitle fits below.
    p.drawText(QRectF(h * 1.05, 0, w - h, h * 0.66), Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("Pelmora"));
    QFont sub = title;
    sub.setBold(false);
    // The subtitle size is 0.18h truncated, which is 17 px for h = 96; it switches to the accent
    // colour.
    sub.setPixelSize(int(h * 0.18));
    p.setFont(sub);
    p.setPen(accent);
    p.drawText(QRectF(h * 1.08, h * 0.68, w - h, h * 0.3), Qt::AlignLeft | Qt::AlignTop,
               QStringLiteral("服装箱包产品数据管理"));
    return image;
}

QImage digit(int d)
{
    QImage image = canvas(22, 32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 32);
    g.setColorAt(0, QColor(0x4A, 0x4A, 0x4A));
    g.setColorAt(1, QColor(0x1E, 0x1E, 0x1E));
    p.setPen(QColor(0x6D, 0x6D, 0x6D));
    p.setBrush(g);
    // The 0.5 offsets put the 1 px border on pixel centres so it stays sharp.
    p.drawRoundedRect(QRectF(0.5, 0.5, 21, 31), 3, 3);
    p.setPen(QColor(0x55, 0x55, 0x55));
    p.drawLine(QPointF(1, 16), QPointF(21, 16));
    QFont f(QStringLiteral("DejaVu Sans Mono"));
    f.setPixelSize(24);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    // QString::number accepts any int; the callers pass only 0 to 9.
    p.drawText(QRectF(0, 0, 22, 32), Qt::AlignCenter, QString::number(d));
    return image;
}

QImage avatar(int size)
{
    QImage image = canvas(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // With no pen, the disk and the figure are fill-only.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xB9, 0xB9, 0xB9));
    p.drawEllipse(QRectF(0, 0, size, size));
    // Clipping to the disk cuts the shoulders along its edge. The body's bottom sits at 0.97 of
    // size, where the circle spans only about 0.33 to 0.67 but the body spans 0.24 to 0.76.
    p.setClipPath([&] {
        QPainterPath c;
        c.addEllipse(QRectF(0, 0, size, size));
        return c;
    }());
    p.setBrush(Qt::white);
    Glyphs::person(p, QRectF(size * 0.12, size * 0.16, size * 0.76, size * 0.9));
    return image;
}

QImage placeholder(Glyphs::Draw draw, const QString& text)
{
    const int size = 256;
    // The image is opaque and the fill below covers all of it.
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(QColor(0xF2, 0xF2, 0xF2));
    QPainter p(&image);
    glyphPen(p, QColor(0xB9, 0xB9, 0xB9), 5);
    // The 116 square at x 70 is centred horizontally (70 + 58 = 128); the caption sits below it,
    // from y 176 to 216.
    draw(p, QRectF(70, 44, 116, 116));
    QFont f(QStringLiteral("WenQuanYi Micro Hei"));
    f.setPixelSize(20);
    p.setFont(f);
    p.setPen(QColor(0x99, 0x99, 0x99));
    p.drawText(QRectF(0, 176, size, 40), Qt::AlignCenter, text);
    return image;
}

QImage panel(int w, int h, const QColor& from, const QColor& to, Glyphs::Draw draw, const QString& text)
{
    // The image is opaque, and fillRect covers every pixel, so no separate clear is needed.
    QImage image(w, h, QImage::Format_RGB32);
    QPainter p(&image);
    // The gradient runs diagonally from the top-left corner to the bottom-right corner.
    QLinearGradient g(0, 0, w, h);
    g.setColorAt(0, from);
    g.setColorAt(1, to);
    p.fillRect(image.rect(), g);
    glyphPen(p, QColor(255, 255, 255, 220), h / 28.0, QColor(255, 255, 255, 30));
    // The symbol is a 0.7h square with 0.15h margins at the right end; for 310 × 150 it spans x
    // 182.5 to 287.5.
    draw(p, QRectF(w - h * 0.85, h * 0.15, h * 0.7, h * 0.7));
    // Empty text gives a symbol-only panel.
    if (!text.isEmpty()) {
        QFont f(QStringLiteral("WenQuanYi Micro Hei"));
        f.setPixelSize(int(h * 0.12));
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::white);
        // The text box starts at 0.12h and is w − 0.95h wide, so for 310 × 150 it runs from 18 to
        // 185.5 across the middle 76% of the height; newlines in text start new lines.
        p.drawText(QRectF(h * 0.12, h * 0.12, w - h * 0.95, h * 0.76), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
                   text);
    }
    return image;
}

// One table row: an alias and the symbol drawn for it.
struct Named
{
    const char* name;
    Glyphs::Draw draw;
};

// Each string below becomes an alias in the .qrc, so renaming one changes the resource path.
void paintMainLibrary(Catalogue& c)
{
    // Login panel.
    c.add(QStringLiteral("Lang"), symbol(Glyphs::language, 24));
    c.add(QStringLiteral("Server"), symbol(Glyphs::server, 24));
    c.add(QStringLiteral("RefreshQQ"), symbol(Glyphs::refresh, 24, QColor(0x2A, 0x9F, 0xE0)));
    c.add(QStringLiteral("TitlePic"), banner(420, 96, Qt::white, QColor(0x2A, 0x9F, 0xE0)));
    c.add(QStringLiteral("TitlePicW"), banner(420, 96, QColor(0x33, 0x33, 0x33), QColor(0x1E, 0x7B, 0xC0)));
    // Num_0 to Num_9, each a 22 × 32 tile.
    for (int d = 0; d <= 9; ++d)
        c.add(QStringLiteral("Num_%1").arg(d), digit(d));
    c.add(QStringLiteral("Anonymous"), avatar(96));

    // Tiles of the workspace.
    const Named tiles[] = {
        {"About", Glyphs::people},
        {"UserManagement", Glyphs::people},
        {"Setup", Glyphs::gear},
        {"QQ", Glyphs::chat},
        {"Tutorial", Glyphs::book},
        {"Template", Glyphs::shirt},
        {"CAD", Glyphs::ruler},
        {"CAD4Grids", Glyphs::grid},
        {"Design4Grids", Glyphs::grid},
        {"CADTemplate", Glyphs::layers},
        {"DesignTemplate", Glyphs::palette},
        {"Design", Glyphs::brush},
        {"Reporter", Glyphs::document},
        {"Summary", Glyphs::chart},
        {"WebEngine", Glyphs::monitor},
        {"Material", Glyphs::fabric},
        {"Price", Glyphs::tag},
        {"SewvanaNet", Glyphs::globe},
    };
    // Tiles are 64 px, and several aliases share a symbol, for example About and UserManagement.
    for (const Named& t : tiles)
        c.add(QLatin1String(t.name), symbol(t.draw, 64));

    // Action bar.
    const Named actions[] = {{"Relogin", Glyphs::refresh},
                             {"TileMng", Glyphs::grid},
                             {"LangFile", Glyphs::language},
                             {"CloseSel", Glyphs::closeMark},
                             {"SaveLayout", Glyphs::disk}};
    for (const Named& a : actions)
        c.add(QLatin1String(a.name), symbol(a.draw, 32));

    // Roles: action items and the role tiles of the settings page.
    const struct
    {
        const char* name;
        Glyphs::Draw draw;
        QColor color;
    } roles[] = {
        {"Default", Glyphs::star, QColor(0x60, 0x7D, 0x8B)},
        {"Designer", Glyphs::brush, QColor(0xE9, 0x1E, 0x63)},
        {"Plater", Glyphs::scissors, QColor(0x3F, 0x51, 0xB5)},
        {"Templater", Glyphs::needle, QColor(0x00, 0x96, 0x88)},
        {"Buyer", Glyphs::bag, QColor(0xFF, 0x98, 0x00)},
        {"Manager", Glyphs::briefcase, QColor(0x79, 0x55, 0x48)},
        {"Servicer", Glyphs::people, QColor(0x8B, 0xC3, 0x4A)},
    };
    for (const auto& r : roles) {
        // Each role yields two images: a 32 px symbol under its own name and a 96 px coloured
        // badge under the name plus "_I".
        c.add(QLatin1String(r.name), symbol(r.draw, 32));
        c.add(QLatin1String(r.name) + QStringLiteral("_I"), badge(r.draw, 96, r.color));
    }

    // Reference-data tiles of the settings page, by tag.
    const Glyphs::Draw basics[] = {Glyphs::people, Glyphs::tag,     Glyphs::calendar, Glyphs::ruler,    Glyphs::layers,
                                   Glyphs::ruler,  Glyphs::palette, Glyphs::filter,   Glyphs::document, Glyphs::needle,
                                   Glyphs::chart,  Glyphs::chart,   Glyphs::book};
    // S1 to S13 take basics[tag - 1], so the bound 13 must match the array's length; the same
    // holds for 8 with portal and portalColors below.
    for (int tag = 1; tag <= 13; ++tag)
        c.add(QStringLiteral("S%1").arg(tag), symbol(basics[tag - 1], 48));

    // Record-list navigator icons, named after their hints.
    const QColor nav(0x2A, 0x9F, 0xE0);
    for (const char* name : {"img_Today", "img_ThreeDays", "img_Week", "img_CustomDate", "img_Date"})
        c.add(QLatin1String(name), symbol(Glyphs::calendar, 16, nav));
    // img_A to img_I, nine filter icons.
    for (char letter = 'A'; letter <= 'I'; ++letter)
        c.add(QStringLiteral("img_") + QLatin1Char(letter), symbol(Glyphs::filter, 16, nav));
    // The condition labels of the process-sheet list.
    for (const char* name : {"TemplateFinish", "OrderState", "MatState", "TemplateOrderState"})
        c.add(QLatin1String(name), symbol(Glyphs::filter, 16, nav));

    c.add(QStringLiteral("EmptyStylePic"), placeholder(Glyphs::shirt, QStringLiteral("暂无款式图")));
    c.add(QStringLiteral("EmptyProductPic"), placeholder(Glyphs::picture, QStringLiteral("暂无产品图")));

    // Fixed home tiles of the web portal.
    const Glyphs::Draw portal[] = {Glyphs::globe,  Glyphs::book, Glyphs::ruler, Glyphs::palette,
                                   Glyphs::fabric, Glyphs::chat, Glyphs::shirt, Glyphs::monitor};
    const QColor portalColors[] = {QColor(0x1E, 0x88, 0xE5), QColor(0x43, 0xA0, 0x47), QColor(0xF4, 0x51, 0x1E),
                                   QColor(0x8E, 0x24, 0xAA), QColor(0x00, 0x89, 0x7B), QColor(0xFB, 0x8C, 0x00),
                                   QColor(0xD8, 0x1B, 0x60), QColor(0x54, 0x6E, 0x7A)};
    for (int tag = 1; tag <= 8; ++tag) {
        const QColor col = portalColors[tag - 1];
        // W1 to W8 are 220 × 120 panels shaded from a lighter to a darker version of one colour,
        // with no text.
        c.add(QStringLiteral("W%1").arg(tag), panel(220, 120, col.lighter(115), col.darker(115), portal[tag - 1], {}));
    }
}

void paintAdvertiseLibrary(Catalogue& c)
{
    // Each frame pairs a two-line caption with a symbol and a base colour.
    const struct
    {
        const char* text;
        Glyphs::Draw draw;
        QColor color;
    } frames[] = {
        {"纸样文件集中管理\n版本随时可追溯", Glyphs::ruler, QColor(0x1E, 0x88, 0xE5)},
        {"工艺单在线编制\n尺寸表一键生成", Glyphs::shirt, QColor(0x00, 0x89, 0x7B)},
        {"设计BOM\n面辅料清单清清楚楚", Glyphs::palette, QColor(0x8E, 0x24, 0xAA)},
        {"报价与统计\n数据说话", Glyphs::chart, QColor(0xF4, 0x51, 0x1E)},
        {"自动捕获CAD保存\n不丢一个版本", Glyphs::disk, QColor(0x43, 0xA0, 0x47)},
        {"我的创样\n灵感随手记录", Glyphs::brush, QColor(0xD8, 0x1B, 0x60)},
        {"样板四宫格\n一屏看全", Glyphs::grid, QColor(0x3F, 0x51, 0xB5)},
        {"纸样模板库\n复用成熟版型", Glyphs::layers, QColor(0x00, 0x97, 0xA7)},
        {"任务通知\n协作更顺畅", Glyphs::chat, QColor(0xFB, 0x8C, 0x00)},
        {"面辅料库\n图片与价格一目了然", Glyphs::fabric, QColor(0x6D, 0x4C, 0x41)},
    };
    // Names follow table order, img_1 to img_10. They share the img_ prefix with the main
    // collection's icons but go into a separate folder and .qrc.
    int n = 1;
    // The caption literals are UTF-8, hence fromUtf8.
    for (const auto& f : frames)
        c.add(QStringLiteral("img_%1").arg(n++),
              panel(310, 150, f.color.lighter(110), f.color.darker(125), f.draw, QString::fromUtf8(f.text)));
}

} // namespace

int main(int argc, char** argv)
{
    // QFont and text drawing need a QGuiApplication to exist first.
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Three arguments plus the program name are required; a wrong count exits with 2.
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: PelmoraResourcePainter <output folder> <layouts folder> <files folder>\n");
        return 2;
    }
    const QString out = args.at(1);
    // mkpath also creates the output folder itself.
    QDir().mkpath(out + QStringLiteral("/main"));
    QDir().mkpath(out + QStringLiteral("/advertise"));

    Catalogue main(out + QStringLiteral("/main"));
    paintMainLibrary(main);
    // Layout files are aliased without their extension, so Layout_O_1.ini becomes Layout_O_1; the
    // files below keep their full names.
    const QFileInfoList layouts = QDir(args.at(2)).entryInfoList({QStringLiteral("Layout_O_*.ini")}, QDir::Files);
    for (const QFileInfo& layout : layouts)
        main.addFile(layout.completeBaseName(), layout.absoluteFilePath());
    // Takes only the regular files at the folder's top level, not its subfolders.
    const QFileInfoList files = QDir(args.at(3)).entryInfoList(QDir::Files);
    for (const QFileInfo& file : files)
        main.addFile(file.fileName(), file.absoluteFilePath());

    Catalogue advertise(out + QStringLiteral("/advertise"));
    paintAdvertiseLibrary(advertise);

    // Because of short-circuit order, a failed PNG in either collection stops the run before any
    // .qrc is written. The advertise .qrc is written only after the main one succeeds.
    const bool ok = !main.failed() && !advertise.failed() &&
                    main.writeQrc(out + QStringLiteral("/PelmoraResource.qrc")) &&
                    advertise.writeQrc(out + QStringLiteral("/PelmoraAdvertiseResource.qrc"));
    // Exits with 0 on success and 1 on any failure.
    return ok ? 0 : 1;
}
