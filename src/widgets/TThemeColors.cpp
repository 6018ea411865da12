/*
 * Supplies the black and white colour sets and applies a skin: the style sheet file is read, its
 * colour placeholders are filled in, and then the application palette and style sheet are set
 * together. Whether the black theme is active is kept in a function-local flag that isBlack
 * reports; it starts true and changes only when a skin is applied successfully.
 */
#include "widgets/TThemeColors.h"


#include <QApplication>
#include <QFile>
#include <QPalette>

namespace {
bool& blackThemeActive()
{
    // Before any skin is applied, isBlack() reports the black theme.
    static bool black = true;
    return black;
}
} // namespace

TThemeColors TThemeColors::black()
{
    // The text colour of the black theme is the system's highlighted-text colour.
    return {QColor(0x33, 0x33, 0x33), QColor(Qt::white), QColor(0x6D, 0x6D, 0x6D)};
}

TThemeColors TThemeColors::white()
{
    return {QColor(0xFF, 0xFF, 0xFF), QColor(Qt::black), QColor(0xB9, 0xB9, 0xB9)};
}

QString TTheme::styleSheetFromFile(const QString& path, const TThemeColors& colors)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString sheet = QString::fromUtf8(file.readAll());
    // QColor::name() gives the #rrggbb form that style sheets accept.
    sheet.replace(QLatin1String("@Background"), colors.BackgroundColor.name());
    sheet.replace(QLatin1String("@Text"), colors.TextColor.name());
    sheet.replace(QLatin1String("@Border"), colors.UnFocusedBorderColor.name());
    return sheet;
}

// Q_INIT_RESOURCE may not be used inside a namespace, so it sits in a file-scope function.
static void loadSkinPictures()
{
    // The check-mark pictures the skins refer to live in this static library.
    Q_INIT_RESOURCE(widgets);
}

bool TTheme::applyFile(const QString& path, bool blackTheme, const TThemeColors& colors)
{
    loadSkinPictures();
    const QString sheet = styleSheetFromFile(path, colors);
    // A missing, unreadable or empty file returns here before the flag or palette changes, so the
    // current look stays.
    if (sheet.isEmpty())
        return false;
    blackThemeActive() = blackTheme;
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Window, colors.BackgroundColor);
    palette.setColor(QPalette::WindowText, colors.TextColor);
    palette.setColor(QPalette::Text, colors.TextColor);
    palette.setColor(QPalette::ButtonText, colors.TextColor);
    // Black theme input fields are 15% darker than the panels and buttons 25% lighter; the white
    // theme uses fixed light greys.
    palette.setColor(QPalette::Base, blackTheme ? colors.BackgroundColor.darker(115) : QColor(Qt::white));
    palette.setColor(QPalette::AlternateBase, blackTheme ? colors.BackgroundColor : QColor(0xF5, 0xF7, 0xFA));
    palette.setColor(QPalette::Button, blackTheme ? colors.BackgroundColor.lighter(125) : QColor(0xF3, 0xF3, 0xF3));
    palette.setColor(QPalette::Highlight, QColor(0x1E, 0x88, 0xE5));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::PlaceholderText, colors.UnFocusedBorderColor);
    QApplication::setPalette(palette);
    qApp->setStyleSheet(sheet);
    return true;
}

bool TTheme::isBlack()
{
    return blackThemeActive();
}
