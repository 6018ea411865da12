#include "core/workspace/TWorkspaceTiles.h"

#include <gtest/gtest.h>

TEST(WorkspaceTilesTest, a_user_with_module_right_4_opens_sheets_design_tasks_and_the_pattern_board_only)
{
    const TRights rights{0, 4, false};
    for (const char* open : {"tci_Template", "tci_DesignTask", "tci_CAD4Grids", "tci_Summary", "tci_Setup"})
        EXPECT_TRUE(TWorkspaceTiles::Allowed(QString::fromLatin1(open), rights)) << open;
    for (const char* closed : {"tci_CAD", "tci_CADTask", "tci_Design", "tci_DesignTemplate", "tci_Design4Grids",
                               "tci_CADTemplate", "tci_UserManagement"})
        EXPECT_FALSE(TWorkspaceTiles::Allowed(QString::fromLatin1(closed), rights)) << closed;
}
