/*
 * Registers the materials tile and the snapshot-dialog service with the module registrar. It also
 * builds each materials form once, so that their texts can be generated. The tile factory makes an
 * editable TMaterialFrame and loads it before returning it. The service opens a new modal
 * TSnapShotFrm on every call.
 */
#include "sheets/ui/SheetsRegistration.h"

#include "modulekit/TModuleRegistrar.h"
#include "pictures/ui/ISnapshotDialog.h"
#include "sheets/ui/TMaterialFrame.h"
#include "sheets/ui/TMaterialFrm.h"
#include "sheets/ui/TMaterialTypeFrm.h"
#include "sheets/ui/TSnapShotFrm.h"

namespace {
// The screenshot tool hands a capture of the kind "snapshot dialog" to this dialog.
class TSnapshotDialogService : public ISnapshotDialog
{
public:
    void Open(TModuleContext& context, QWidget* parent, const QByteArray& picture, const QByteArray& thumbnail,
              const QString& ownerMid) override
    {
        // The dialog lives on the stack because exec() blocks until it closes. LoadData runs
        // first, so the capture's data is in place before the dialog shows.
        TSnapShotFrm dialog(context, picture, thumbnail, ownerMid, parent);
        dialog.LoadData();
        dialog.exec();
    }
};
} // namespace

void RegisterMaterials(TModuleRegistrar& registrar)
{
    registrar.AddTile(QStringLiteral("tci_Material"), [](TModuleContext& context, QWidget* parent) -> QWidget* {
        // The returned frame goes to the caller, and Qt's parent also owns it when a parent is
        // given.
        auto* frame = new TMaterialFrame(context, TEditType::etEdit, parent);
        frame->LoadData();
        return frame;
    });
    registrar.AddService<ISnapshotDialog>(std::make_shared<TSnapshotDialogService>());
}

void GenerateMaterialsLanguage(TModuleContext& context)
{
    TMaterialFrame frame(context, TEditType::etEdit);
    TMaterialFrm picker(context);
    TMaterialTypeFrm types(context);
    // Empty pictures and an empty owner are enough here, because the forms are only built and then
    // dropped.
    TSnapShotFrm snapshot(context, QByteArray(), QByteArray(), QString());
}
