#pragma once

#include "modulekit/TModuleFrame.h"
#include "sheets/ui/TTabFormRegistry.h"

#include <QPointer>
#include <array>

class QTabWidget;
class TTemplateInfoFrm;

// The sub-table container of a process sheet (or, in template mode, of a pattern
// template): twelve tabs at the bottom, one tab form per sub-table kind, made the first
// time its tab is shown from the registered kinds. The size and increment tabs share one
// form, moved into whichever of them is shown. Each container owns the forms it made:
// destroying it destroys them and touches no other container's.
class TSubTemplateInfoFrm : public TModuleFrame
{
    Q_OBJECT
public:
    TSubTemplateInfoFrm(TModuleContext& context, QWidget* parent = nullptr,
                        const TTabFormRegistry& registry = TabFormRegistry());

    // One flag per tab in tab order, separated by ";": a tab is shown exactly when its flag
    // is "1". A text without exactly twelve flags changes nothing.
    QString SubTableRight() const { return FSubTableRight; }
    void SetSubTableRight(const QString& flags);

    // The owning record's key; a new key refreshes the active tab.
    QString TemplateMID() const { return FTemplateMID; }
    void SetTemplateMID(const QString& mid);

    // True for a process sheet, false for a pattern template; handed to the forms it makes.
    bool Operate4Template() const { return FOperate4Template; }
    void SetOperate4Template(bool value) { FOperate4Template = value; }

    // Shown inside a template picker: passed to every form made.
    bool Select() const { return FSelect; }
    void SetSelect(bool select);

    // Closes the data of every form made.
    void CloseDataSet();
    // The sheet's size list changed: the size chart and the down-fill tab reload.
    void OnRefreshSize();
    // Shows the active tab again (its form takes the container's key).
    void Refresh();

    // Whether a form made here has a pending edit.
    bool IsEditing() const;
    // The form on a kind's tab; null before the tab was first shown or without a
    // registered form.
    TTemplateInfoFrm* Form(TSubTableKind kind) const;
    QTabWidget* PageControl() const { return pc_Main; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showTab(int index);
    // The slot of a kind's form: a shared kind uses its owner's.
    int slotOf(int index) const;
    void configure(int index, TTemplateInfoFrm* form);
    void reload(int slot);
    TTabFormHost host() const { return {FOperate4Template, FSelect}; }

    const TTabFormRegistry& FRegistry;
    QTabWidget* pc_Main;
    std::array<QWidget*, SubTableKindCount> FPages{};
    std::array<QPointer<TTemplateInfoFrm>, SubTableKindCount> FForms;
    // The tab a form was last shown on (a shared form is configured for that tab).
    std::array<int, SubTableKindCount> FShownOn{};
    std::array<bool, SubTableKindCount> FUnavailable{};
    QString FSubTableRight;
    QString FTemplateMID;
    bool FSelect = false;
    bool FOperate4Template = false;
};
