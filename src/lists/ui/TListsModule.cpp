/*
 * Registers the process-sheet list tile, and builds each list form and dialog once for
 * language-file generation. One preset-date source, created lazily, is handed to every list this
 * module makes.
 */
#include "lists/ui/TListsModule.h"

#include "db/TDMSystem.h"
#include "lists/TFileVersions.h"
#include "lists/TPresetDates.h"
#include "lists/ui/TExceptionNoteFrm.h"
#include "lists/ui/TSelDateFrm.h"
#include "lists/ui/TSetCardViewRowVisbilityFrm.h"
#include "lists/ui/TSimpleFrm_Template.h"
#include "lists/ui/TSortAndBackupFrm.h"
#include "modulekit/TModuleContext.h"
#include "modulekit/TModuleRegistrar.h"

TListsModule::TListsModule() = default;
TListsModule::~TListsModule() = default;

TPresetDates& TListsModule::Dates(TModuleContext& context)
{
    // Created on first use. Its clock reads server time through the data-module pointer captured
    // here, so that data module must outlive it.
    if (!FDates) {
        const TDMSystem* dm = &context.DM();
        FDates = std::make_unique<TPresetDates>([dm] { return dm->ServerNow(); });
    }
    return *FDates;
}

void TListsModule::Register(TModuleRegistrar& registrar)
{
    registrar.AddTile(QStringLiteral("tci_Template"), [this](TModuleContext& context, QWidget* parent) {
        auto* frame = new TSimpleFrm_Template(context, Dates(context), parent);
        frame->Initialize();
        return frame;
    });
}

void TListsModule::GenerateLanguageFiles(TModuleContext& context)
{
    // Each form and dialog is built with placeholder values and destroyed on return. Initialize is
    // not called on the list.
    TSimpleFrm_Template list(context, Dates(context));
    TSelDateFrm dates(context, QDate::currentDate(), QDate::currentDate());
    TSetCardViewRowVisbilityFrm rows(context, {}, 0);
    TExceptionNoteFrm note(context, QString(), QString());
    TSortAndBackupFrm versions(context, TStoredFile(), false, false);
}
