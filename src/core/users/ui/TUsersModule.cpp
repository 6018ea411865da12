/*
 * Registers the workspace tiles of the two user frames and builds them for language-file
 * generation. The user management tile is given the CAD template tile's caption, initialised and
 * loaded once. The current-user tile is initialised, forwards avatar changes to the workspace, and
 * gets the session user both when it is built and through its second callback, which re-applies
 * those values to the existing frame.
 */
#include "core/users/ui/TUsersModule.h"

#include "core/users/ui/TFrame_UserInfo.h"
#include "core/users/ui/TFrame_UserManage.h"
#include "core/users/ui/TSysUserFrm.h"
#include "db/TDMSystem.h"
#include "modulekit/IWorkspace.h"
#include "modulekit/TModuleContext.h"
#include "modulekit/TModuleRegistrar.h"

namespace {
// The frame always shows the session user, also after a new login.
void showSessionUser(TModuleContext& context, TFrame_UserInfo* frame)
{
    const TDMSystem& dm = context.DM();
    frame->SetUserCode(dm.UserCode());
    frame->SetUserName(dm.UserName());
    frame->SetPassword(dm.Password());
}
} // namespace

void TUsersModule::Register(TModuleRegistrar& registrar)
{
    registrar.AddTile(QStringLiteral("tci_UserManagement"), [](TModuleContext& context, QWidget* parent) {
        auto* frame = new TFrame_UserManage(context.DM(), context.Config(), parent);
        frame->SetTemplateCaption(context.Workspace().TileCaption(QStringLiteral("tci_CADTemplate")));
        frame->Initialize();
        frame->LoadData();
        return frame;
    });
    registrar.AddTile(
        QStringLiteral("tci_CurUser"),
        [](TModuleContext& context, QWidget* parent) {
            auto* frame = new TFrame_UserInfo(context.DM(), context.Config(), parent);
            frame->Initialize();
            // The lambda holds the context by reference, so the context must outlive the frame;
            // the connection ends with the frame.
            QObject::connect(frame, &TFrame_UserInfo::avatarChanged, frame,
                             [&context] { context.Workspace().RefreshUserAvatar(); });
            showSessionUser(context, frame);
            return frame;
        },
        [](TModuleContext& context, QWidget* frame) {
            // The cast relies on this callback receiving only frames made by the build callback
            // above.
            showSessionUser(context, static_cast<TFrame_UserInfo*>(frame));
        });
}

void TUsersModule::GenerateLanguageFiles(TModuleContext& context)
{
    // The three objects are only constructed and then destroyed at the end of the function.
    TFrame_UserInfo info(context.DM(), context.Config());
    TFrame_UserManage manage(context.DM(), context.Config());
    TSysUserFrm picker(context.DM());
}
