/*
 * Opens the process-sheet header dialog by key. Before that it checks the key and asks the header
 * repository for the sheet's lock state. Only an empty key, a failed query or a vanished sheet
 * stops it.
 */
#include "sheets/ui/OpenProcessSheet.h"

#include "db/TDMSystem.h"
#include "lang/Texts.h"
#include "modulekit/INotices.h"
#include "modulekit/TModuleContext.h"
#include "sheets/SheetHeaderRepository.h"
#include "sheets/ui/TSizeFrm.h"
#include "widgets/IUserDialogs.h"

#include <memory>

bool OpenProcessSheet(TModuleContext& context, QWidget* parent, const QString& key)
{
    if (key.isEmpty()) {
        context.Notices().Warning(Txt(TTextId::NoRecord));
        return false;
    }
    // A failed query is shown as an error with its message, which keeps it apart from a sheet that
    // no longer exists.
    const Result<TSheetLockState> state = SheetHeaderRepository(context.DM().Context()).LockState(key);
    if (!state) {
        context.Notices().Error(state.message());
        return false;
    }
    if (state.value() == TSheetLockState::Vanished) {
        context.Notices().Warning(Txt(TTextId::RecordVanished));
        return false;
    }
    return ShowProcessSheet(context, parent, key);
}

bool ShowProcessSheet(TModuleContext& context, QWidget* parent, const QString& key)
{
    std::unique_ptr<TSizeFrm> dialog;
    {
        // The inner block ends the wait guard before exec(). The wait therefore covers only
        // construction and SetAMID, not the time the user works in the dialog.
        const TWaitGuard wait;
        dialog = std::make_unique<TSizeFrm>(context, parent);
        dialog->SetAMID(key);
    }
    dialog->exec();
    return dialog->Changed();
}
