/*
 * Builds a dialog that edits per-tile overrides in a grid, one row per tile in the TTileControl.
 * Each row shows the tile name, its translated built-in caption, an editable new caption, a colour
 * cell, the picture icon and a size combo. Colours live in each colour cell's UserRole, which
 * chooseColor updates and Save reads. Picture buttons write and remove PNG files right away, while
 * captions, colours and sizes reach TTileManageFile only through Save. RestoreDefaults resets that
 * file and deletes the picture folder's contents.
 */
#include "shell/TTileMngFrm.h"
#include "core/users/ui/TTableHeaders.h"

#include "base/AppPaths.h"
#include "config/TileManageFile.h"
#include "lang/TLanguageFile.h"
#include "lang/Texts.h"
#include "modulekit/TPreparation.h"
#include "shell/TWorkspaceTiles.h"
#include "widgets/IUserDialogs.h"
#include "widgets/Notices.h"
#include "widgets/TTileControl.h"

#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>

namespace {

// Packs a colour with red in the low byte, the reverse of the decoding used when reading. For
// example, red 0x12, green 0x34 and blue 0x56 give 0x563412.
int rgbOf(const QColor& c)
{
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}
} // namespace

TTileMngFrm::TTileMngFrm(TTileControl& tiles, QWidget* parent) : QDialog(parent), FTiles(tiles)
{
    setObjectName(QStringLiteral("TileMngFrm"));
    setWindowTitle(QStringLiteral("磁贴管理"));
    resize(860, 560);
    FGrid = new QTableWidget(0, ColumnCount, this);
    FGrid->setObjectName(QStringLiteral("grd_Tiles"));
    FGrid->setHorizontalHeaderLabels({QStringLiteral("磁贴"), QStringLiteral("标题"), QStringLiteral("新标题"),
                                      QStringLiteral("颜色"), QStringLiteral("图片"), QStringLiteral("大小")});
    FGrid->verticalHeader()->setDefaultSectionSize(40);
    FGrid->verticalHeader()->hide();
    FGrid->horizontalHeader()->setSectionResizeMode(colNewCaption, QHeaderView::Stretch);
    FGrid->setIconSize(QSize(32, 32));
    const TTileManageFile stored = TTileManageFile::forInstallation();
    TLanguageFile texts(QStringLiteral("TTileMngFrm"));
    TLanguageFile tileTexts(QStringLiteral("TMainFrm"));
    const QString section = QStringLiteral("ConTrol");
    QStringList sizes;
    // The key index comes from the list's size before each append, so the keys run Size0, Size1,
    // Size2 and Size3, with the built-in names as fallbacks.
    for (const char* size : {"小", "中", "大", "超大"})
        sizes << texts.text(section, QStringLiteral("Size%1").arg(sizes.size()), QString::fromUtf8(size));
    // Rows follow the order of the control's items. Every other method addresses a tile only by
    // its row index and reads the name back from colName.
    for (const TTileItem& item : tiles.items()) {
        const int row = FGrid->rowCount();
        FGrid->insertRow(row);
        auto* name = new QTableWidgetItem(item.Name);
        name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        FGrid->setItem(row, colName, name);
        const TTileDef* def = TWorkspaceTiles::Find(item.Name);
        // The built-in caption in the current language.
        auto* caption = new QTableWidgetItem(
            def && !def->Caption.isEmpty() ? tileTexts.text(section, def->Name, def->Caption) : QString());
        caption->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        FGrid->setItem(row, colCaption, caption);
        FGrid->setItem(row, colNewCaption, new QTableWidgetItem(stored.Caption(item.Name)));
        // The stored colour, else the designed one (the workspace may show the tile grey for lack of rights).
        QColor shown = def ? def->Color : item.ColorFrom;
        if (const std::optional<int> rgb = stored.Color(item.Name))
            shown = QColor(*rgb & 0xFF, (*rgb >> 8) & 0xFF, (*rgb >> 16) & 0xFF);
        auto* color = new QTableWidgetItem(QStringLiteral("…"));
        color->setFlags(Qt::ItemIsEnabled);
        color->setBackground(shown);
        // The exact colour is kept in UserRole. Save reads it from there, not from the cell
        // background.
        color->setData(Qt::UserRole, shown);
        FGrid->setItem(row, colColor, color);
        auto* picture = new QTableWidgetItem;
        picture->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        FGrid->setItem(row, colPicture, picture);
        showPicture(row);
        auto* size = new QComboBox(FGrid);
        size->addItems(sizes);
        // The combo index is the tile size itself, clamped to the four entries.
        size->setCurrentIndex(std::clamp(int(item.Size), 0, 3));
        FGrid->setCellWidget(row, colSize, size);
    }
    FGrid->resizeColumnToContents(colName);
    // A double-click on the colour column opens the same picker as the colour button. Other
    // columns react with their default behaviour.
    connect(FGrid, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        if (column == colColor)
            chooseColor(row);
    });

    auto* btn_Add = new QPushButton(QStringLiteral("添 加"), this);
    btn_Add->setObjectName(QStringLiteral("btn_Add"));
    auto* btn_Delete = new QPushButton(QStringLiteral("删 除"), this);
    btn_Delete->setObjectName(QStringLiteral("btn_Delete"));
    auto* btn_Color = new QPushButton(QStringLiteral("颜 色"), this);
    btn_Color->setObjectName(QStringLiteral("btn_Color"));
    auto* btn_Default = new QPushButton(QStringLiteral("恢复默认"), this);
    btn_Default->setObjectName(QStringLiteral("btn_Default"));
    auto* btn_Save = new QPushButton(QStringLiteral("保  存(&S)"), this);
    btn_Save->setObjectName(QStringLiteral("btn_Save"));
    btn_Save->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btn_Add);
    buttons->addWidget(btn_Delete);
    buttons->addWidget(btn_Color);
    buttons->addStretch(1);
    buttons->addWidget(btn_Default);
    buttons->addWidget(btn_Save);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FGrid, 1);
    layout->addLayout(buttons);

    connect(btn_Add, &QPushButton::clicked, this, [this] {
        // Without a selected row, the add, delete and colour buttons do nothing.
        const int row = FGrid->currentRow();
        if (row < 0)
            return;
        // A cancelled file dialog returns an empty name, and then nothing is copied.
        const QString file = UserDialogs().openFileName(this, QString(), QString(), QStringLiteral("png图片 (*.png)"));
        if (!file.isEmpty() && AddPicture(row, file))
            ShowInfoNotice(Txt(TTextId::Done));
    });
    connect(btn_Delete, &QPushButton::clicked, this, [this] {
        if (FGrid->currentRow() >= 0 && DeletePicture(FGrid->currentRow()))
            ShowInfoNotice(Txt(TTextId::Done));
    });
    connect(btn_Color, &QPushButton::clicked, this, [this] {
        if (FGrid->currentRow() >= 0)
            chooseColor(FGrid->currentRow());
    });
    connect(btn_Default, &QPushButton::clicked, this, [this] {
        if (RestoreDefaults())
            ShowInfoNotice(Txt(TTextId::Done));
    });
    connect(btn_Save, &QPushButton::clicked, this, [this] {
        if (Save())
            accept();
    });
    // Escape closes (QDialog's reject).
    CreateFormEvent(this);
    TTableHeaders::Apply(FGrid, QStringLiteral("TTileMngFrm"),
                         {"col_Name", "col_Caption", "col_NewCaption", "col_Color", "col_Picture", "col_Size"});
}

// The picture path depends only on the tile's bare name taken from the name column.
QString TTileMngFrm::pictureFile(int row) const
{
    return AppPaths::path(QStringLiteral("Resource/TilePictures/%1.png")
                              .arg(TWorkspaceTiles::BareName(FGrid->item(row, colName)->text())));
}

void TTileMngFrm::showPicture(int row)
{
    const QPixmap picture(pictureFile(row));
    FGrid->item(row, colPicture)->setIcon(picture.isNull() ? QIcon() : QIcon(picture));
}

void TTileMngFrm::chooseColor(int row)
{
    QTableWidgetItem* cell = FGrid->item(row, colColor);
    // The picker starts from the colour in UserRole. Cancelling returns an invalid colour, which
    // leaves the cell unchanged.
    const QColor chosen = QColorDialog::getColor(cell->data(Qt::UserRole).value<QColor>(), this);
    if (chosen.isValid()) {
        cell->setData(Qt::UserRole, chosen);
        cell->setBackground(chosen);
    }
}

bool TTileMngFrm::AddPicture(int row, const QString& pngFile)
{
    // Copied beside the target first, so a failed copy keeps the old picture.
    const QString target = pictureFile(row);
    // A leftover .part file from an earlier attempt is removed first, and it is removed again
    // afterwards whatever the outcome.
    const QString partial = target + QStringLiteral(".part");
    QFile::remove(partial);
    // Each step runs only if the previous one succeeded: create the folder, copy to .part, remove
    // any existing target, then rename into place.
    const bool copied = QDir().mkpath(QFileInfo(target).absolutePath()) && QFile::copy(pngFile, partial) &&
                        (!QFile::exists(target) || QFile::remove(target)) && QFile::rename(partial, target);
    QFile::remove(partial);
    // The icon is refreshed from disk on both success and failure, so the grid shows what is
    // actually stored.
    showPicture(row);
    if (!copied)
        ShowSaveFailure(this, QDir::toNativeSeparators(target));
    return copied;
}

bool TTileMngFrm::DeletePicture(int row)
{
    const QString file = pictureFile(row);
    // A picture that does not exist counts as removed.
    const bool removed = !QFile::exists(file) || QFile::remove(file);
    showPicture(row);
    if (!removed)
        ShowSaveFailure(this, QDir::toNativeSeparators(file));
    return removed;
}

bool TTileMngFrm::Save()
{
    QStringList seen;
    // Captions are compared after trimming, and empty ones are ignored. With rows "A", "" and "
    // A", the third row is refused and focused.
    for (int row = 0; row < FGrid->rowCount(); ++row) {
        const QString caption = FGrid->item(row, colNewCaption)->text().trimmed();
        if (caption.isEmpty())
            continue;
        if (seen.contains(caption)) {
            ShowWarningNotice(Txt(TTextId::DuplicateTileCaption));
            FGrid->setCurrentCell(row, colNewCaption);
            FGrid->setFocus();
            return false;
        }
        seen << caption;
    }
    // All rows are written, including those with empty captions and unchanged colours. The first
    // failing write stops the loop, and rows already written stay written.
    TTileManageFile file = TTileManageFile::forInstallation();
    for (int row = 0; row < FGrid->rowCount(); ++row) {
        const QColor color = FGrid->item(row, colColor)->data(Qt::UserRole).value<QColor>();
        // The size combo's index is written as the size, 0 to 3.
        const int size = static_cast<QComboBox*>(FGrid->cellWidget(row, colSize))->currentIndex();
        if (!file.Write(FGrid->item(row, colName)->text(), FGrid->item(row, colNewCaption)->text().trimmed(),
                        rgbOf(color), size)) {
            ShowSaveFailure(this, QDir::toNativeSeparators(file.FileName()));
            return false;
        }
    }
    return true;
}

bool TTileMngFrm::RestoreDefaults()
{
    // Any answer other than Yes leaves everything untouched.
    if (UserDialogs().question(this, Txt(TTextId::RestoreTileCaptions), QMessageBox::Yes | QMessageBox::No) !=
        QMessageBox::Yes)
        return false;
    TTileManageFile file = TTileManageFile::forInstallation();
    if (!file.Reset()) {
        ShowSaveFailure(this, QDir::toNativeSeparators(file.FileName()));
        return false;
    }
    QString failed;
    // Every file under the picture folder, subfolders included, is deleted. A failure does not
    // stop the loop, but only the first failed path is reported.
    QDirIterator it(AppPaths::path(QStringLiteral("Resource/TilePictures")), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString picture = it.next();
        if (!QFile::remove(picture) && failed.isEmpty())
            failed = picture;
    }
    // Only the new-caption cells and the picture icons are reset here. The colour cells and size
    // combos keep what they show.
    for (int row = 0; row < FGrid->rowCount(); ++row) {
        FGrid->item(row, colNewCaption)->setText(QString());
        showPicture(row);
    }
    if (!failed.isEmpty())
        ShowSaveFailure(this, QDir::toNativeSeparators(failed));
    return failed.isEmpty();
}
