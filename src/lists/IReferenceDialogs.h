#pragma once

#include <QString>
#include <optional>

class QWidget;
class TModuleContext;

// A node picked in the classification dialog.
struct TClassificationPick
{
    QString MID;
    QString TypeName;
    int Level = 0; // 1 for a node right under the classification's root
};

// A customer picked in the customer dialog, with the contact row selected there (if any).
struct TCustomerPick
{
    QString MID;
    QString CustNo;
    QString ShortName;
    QString ContactAddress; // empty without a selected contact row
    bool HasContact = false;
    QString Name{};         // cName: the full name
    QString ContactPhone{}; // empty without a selected contact row
};

// The reference-data dialogs other modules open for a pick: the classification tree of one
// root ("季节", "品牌", "尺寸分类", …) and the customer list. Callers that find no provider
// tell the user the module is not available yet.
class IReferenceDialogs
{
public:
    static constexpr const char* ServiceKey = "ReferenceDialogs";
    virtual ~IReferenceDialogs() = default;

    // The classification dialog on the root `rootName`, captioned `caption`, its editing
    // toolbar shown when `canEdit`. nullopt when the user cancels.
    virtual std::optional<TClassificationPick> ChooseClassification(TModuleContext& context, QWidget* parent,
                                                                    const QString& rootName, const QString& caption,
                                                                    bool canEdit) = 0;
    // The customer dialog captioned `caption`; nullopt when the user cancels.
    virtual std::optional<TCustomerPick> ChooseCustomer(TModuleContext& context, QWidget* parent,
                                                        const QString& caption) = 0;
};
