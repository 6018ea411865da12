/*
 * Registers one maintenance dialog per classification tile. Each dialog opens TNormalDataFrm for
 * its classification kind. GenerateClassificationsLanguage constructs that form once and discards
 * it.
 */
#include "sheets/ui/SheetsRegistration.h"

#include "modulekit/TModuleRegistrar.h"
#include "sheets/ClassificationStore.h"
#include "sheets/ui/ReferenceDialogParts.h"
#include "sheets/ui/TNormalDataFrm.h"

namespace {
// The basic-data tiles that open a classification, and whether the dialog takes the
// tile's text as its caption.
struct TClassificationTile
{
    // The number appended to "tc_BasicDataItem" to form the tile's key.
    int Tag;
    // The classification kind handed to the dialog.
    QString NormalType;
    bool TitledWithTile;
};

const QList<TClassificationTile>& ClassificationTiles()
{
    // Built once. Tags 2, 3, 5, 11 and 12 give the keys tc_BasicDataItem2 through
    // tc_BasicDataItem12; only style and the two stage kinds take the tile text as caption.
    static const QList<TClassificationTile> tiles{
        {2, ClassificationNames::Brands, false},        {3, ClassificationNames::Seasons, false},
        {5, ClassificationNames::Style, true},          {11, ClassificationNames::DesignStages, true},
        {12, ClassificationNames::PatternStages, true},
    };
    return tiles;
}

} // namespace

void RegisterClassifications(TModuleRegistrar& registrar)
{
    for (const TClassificationTile& tile : ClassificationTiles()) {
        // For example, tag 11 gives "tc_BasicDataItem11".
        const QString key = QStringLiteral("tc_BasicDataItem%1").arg(tile.Tag);
        // The tile and key are captured by value because the loop's references do not outlive the
        // loop. A tile without a caption passes an empty QString.
        registrar.AddReferenceDialog(key, [tile, key](TModuleContext& context, QWidget* parent) {
            TNormalDataFrm::Maintain(context, parent, tile.NormalType,
                                     tile.TitledWithTile ? BasicDataTileText(parent, key) : QString());
        });
    }
}

void GenerateClassificationsLanguage(TModuleContext& context)
{
    TNormalDataFrm dialog(context);
}
