/*
 * Builds a row of square tiles, one per extension passed in. Each tile shows the shared caption
 * with its extension and a picture named after that extension from the file-type pictures folder.
 * A click passes the tile's extension to the start callback, and the dialog closes only when that
 * callback returns true, so a failed or cancelled start leaves the choice open. Tile() finds a
 * tile again by its object name.
 */
#include "files/ui/TOpenMarkFrm.h"

#include "base/AppPaths.h"
#include "files/THandOutTexts.h"
#include "lang/Texts.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QToolButton>

TOpenMarkFrm::TOpenMarkFrm(TModuleContext& context, const QStringList& extensions,
                           std::function<bool(const QString&)> start, QWidget* parent)
    : TModuleDialog(context, parent), FStart(std::move(start))
{
    setObjectName(QStringLiteral("OpenMarkFrm"));
    setWindowTitle(QStringLiteral("打开排料程序"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const QString caption = FormText(HandOutTexts::LayoutFiles);
    const QString pictures = AppPaths::path(InstallPath::FileTypePictures);
    for (const QString& extension : extensions) {
        auto* tile = new QToolButton(this);
        // mid(1) drops the leading dot, so ".men" gives "tile_men"; Tile() builds the name the
        // same way, so both must keep this rule.
        tile->setObjectName(QStringLiteral("tile_") + extension.mid(1));
        tile->setProperty("extension", extension);
        tile->setText(QStringLiteral("%1(%2)").arg(caption, extension));
        tile->setIcon(QIcon(pictures + QLatin1Char('/') + extension + QStringLiteral(".bmp")));
        tile->setIconSize(QSize(48, 48));
        tile->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        tile->setAutoRaise(true);
        tile->setFixedSize(TileWidth, TileWidth);
        connect(tile, &QToolButton::clicked, this, [this, extension] {
            // With an empty callback the tiles neither start anything nor close the dialog.
            if (FStart && FStart(extension))
                accept();
        });
        layout->addWidget(tile);
    }
    // The dialog is one tile wide per extension, but never less than one tile: three extensions
    // give 360 by 120, and an empty list still gives 120 by 120.
    setFixedSize(TileWidth * int(std::max<qsizetype>(extensions.size(), 1)), TileWidth);
    Prepare();
}

QToolButton* TOpenMarkFrm::Tile(const QString& extension) const
{
    return findChild<QToolButton*>(QStringLiteral("tile_") + extension.mid(1));
}
