/*
 * Declares the free dialog functions that pick a classification or a customer. It also declares a
 * service class that offers them to other modules through IReferenceDialogs. Each override passes
 * its arguments on unchanged and returns whatever the free function gives back.
 */
#pragma once

#include "lists/IReferenceDialogs.h"

// The picks behind IReferenceDialogs, each built beside its dialog.
std::optional<TClassificationPick> ChooseClassificationDialog(TModuleContext& context, QWidget* parent,
                                                              const QString& rootName, const QString& caption,
                                                              bool canEdit);
std::optional<TCustomerPick> ChooseCustomerDialog(TModuleContext& context, QWidget* parent, const QString& caption);

// The reference dialogs offered to the other modules.
class TReferenceDialogsService : public IReferenceDialogs
{
public:
    std::optional<TClassificationPick> ChooseClassification(TModuleContext& context, QWidget* parent,
                                                            const QString& rootName, const QString& caption,
                                                            bool canEdit) override
    {
        return ChooseClassificationDialog(context, parent, rootName, caption, canEdit);
    }
    std::optional<TCustomerPick> ChooseCustomer(TModuleContext& context, QWidget* parent,
                                                const QString& caption) override
    {
        return ChooseCustomerDialog(context, parent, caption);
    }
};
