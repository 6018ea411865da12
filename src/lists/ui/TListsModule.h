#pragma once

#include "modulekit/TModule.h"

#include <memory>

class TPresetDates;

// The record lists: "我的工艺" (tci_Template), the process-sheet list. The preset dates
// are shared by every list of the program.
class TListsModule : public TModule
{
public:
    TListsModule();
    ~TListsModule() override;

    QString Name() const override { return QStringLiteral("lists"); }
    void Register(TModuleRegistrar& registrar) override;
    void GenerateLanguageFiles(TModuleContext& context) override;

private:
    TPresetDates& Dates(TModuleContext& context);

    std::unique_ptr<TPresetDates> FDates;
};
