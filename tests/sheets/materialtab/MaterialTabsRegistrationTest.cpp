/*
 * Checks the wiring of the material tabs. After RegisterMaterialTabs, the tab-form registry builds
 * a material form in edit mode that is not bound to a template, and a cutting-table form. The
 * sheet list's material tab is a view-only form with its toolbar hidden. Its ShowSheet callback
 * loads the rows of the sheet key it is given, and an empty key clears them.
 */
#include "MaterialTabFixture.h"

#include "modulekit/TModuleRegistrar.h"
#include "sheets/ui/SheetListTabs.h"
#include "sheets/ui/SheetsRegistration.h"
#include "sheets/ui/TSubTableGrid.h"
#include "sheets/ui/TSubTableModel.h"
#include "sheets/ui/TTabFormRegistry.h"
#include "sheets/ui/TTemplateInfoFrm_CuttingTable.h"
#include "sheets/ui/TTemplateInfoFrm_Material.h"

#include <QToolBar>

using MaterialTabsRegistrationTest = MaterialTabFixture;

TEST_F(MaterialTabsRegistrationTest, the_editor_gets_both_tabs_and_the_sheet_list_a_read_only_material_tab)
{
    TModuleRegistrar registrar;
    RegisterMaterialTabs(registrar);

    const TTabFormKind* materials = TabFormRegistry().Find(TSubTableKind::Material);
    ASSERT_TRUE(materials && materials->Create);
    // A host built with both flags false, yet the form comes out in edit mode and not bound to a
    // template.
    std::unique_ptr<TTemplateInfoFrm> inTemplate(materials->Create(Ctx->Context, nullptr, TTabFormHost{false, false}));
    ASSERT_NE(qobject_cast<TTemplateInfoFrm_Material*>(inTemplate.get()), nullptr);
    EXPECT_EQ(inTemplate->EditType(), TEditType::etEdit);
    EXPECT_FALSE(inTemplate->Operate4Template());
    const TTabFormKind* cutting = TabFormRegistry().Find(TSubTableKind::CuttingTable);
    ASSERT_TRUE(cutting && cutting->Create);
    std::unique_ptr<TTemplateInfoFrm> cuttingForm(cutting->Create(Ctx->Context, nullptr, TTabFormHost{}));
    EXPECT_NE(qobject_cast<TTemplateInfoFrm_CuttingTable*>(cuttingForm.get()), nullptr);

    // One row for the fixture's sheet, so showing the sheet has something to list.
    Exec(QStringLiteral("INSERT INTO KmNeedMaterial (MID, LID, iSerialNo, MLID, cMaterialName) VALUES ('{ROW-1}', ?, "
                        "1, ?, '府绸')"),
         {Sheet, M1});
    QWidget page;
    const TSheetTabForm tab = SheetListTabs().CreateTab(Ctx->Context, &page, TSheetTab::Materials);
    auto* form = qobject_cast<TTemplateInfoFrm_Material*>(tab.Widget);
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(tab.ShowSheet);
    EXPECT_EQ(form->EditType(), TEditType::etView);
    // View mode hides the toolbar, so nothing can be changed from the list.
    EXPECT_TRUE(form->ToolBar()->isHidden());
    tab.ShowSheet(Sheet);
    EXPECT_EQ(form->Grid()->Model()->rowCount(), 1);
    // An empty key empties the grid and clears the form's key too.
    tab.ShowSheet(QString());
    EXPECT_EQ(form->Grid()->Model()->rowCount(), 0);
    EXPECT_TRUE(form->TemplateMID().isEmpty());
}
