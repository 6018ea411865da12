/*
 * Drives a sample module through its whole hosted life. The fixture logs in with the module added,
 * and the test opens its tile and loads customer rows by kind, waiting on the frame's loaded
 * signal each time. It then checks where the grid saves its layout and destroys the main window to
 * end the session. The counters in the shared log show that the login and shutdown hooks each ran
 * exactly once.
 */
#include "WorkspaceFixture.h"

#include "base/AppPaths.h"
#include "modulekit/example/TExampleModule.h"
#include "widgets/TGrid.h"

#include <QFileInfo>
#include <QSignalSpy>

using ExampleModuleTest = WorkspaceSchemaFixture;

TEST_F(ExampleModuleTest, a_module_is_hosted_from_login_to_shutdown_and_reads_on_a_worker_connection)
{
    // Two customers have the first kind and one has the second, so the cases below expect 2, 3 and
    // 0 rows. The doubled quote is SQL escaping and stores the name B's.
    Exec(QStringLiteral("INSERT INTO Customers (MID, cCustNo, cName, cType) VALUES ('c1', 'C1', 'A', '客户'), "
                        "('c2', 'C2', 'B''s', '客户'), ('c3', 'C3', 'C', '供应商')"));
    TExampleLog log;
    ExtraModules.push_back(std::make_unique<TExampleModule>(log));
    LogIn(0);
    EXPECT_EQ(log.AfterLogin, 1);

    Main->OpenTile(QStringLiteral("tci_Price"));
    auto* frame = qobject_cast<TExampleFrame*>(Main->ModuleFrame(QStringLiteral("tci_Price")));
    ASSERT_NE(frame, nullptr);
    QSignalSpy loaded(frame, &TExampleFrame::loaded);
    const QList<QPair<QStringList, int>> cases = {
        {{QStringLiteral("客户")}, 2}, {{QStringLiteral("客户"), QStringLiteral("供应商")}, 3}, {{}, 0}};
    for (const auto& [kinds, rows] : cases) {
        frame->Load(kinds);
        // Loading completes asynchronously, so each case waits up to ten seconds for the signal
        // before reading the grid.
        ASSERT_TRUE(loaded.wait(10000)) << kinds.join(',').toStdString();
        // The first signal argument is expected to be an empty string on a successful load.
        EXPECT_EQ(loaded.takeFirst().first().toString(), QString());
        EXPECT_EQ(frame->Grid()->sourceModel()->rowCount(), rows) << kinds.join(',').toStdString();
    }

    // The grid keeps its layout in the session user's own folder.
    ASSERT_TRUE(frame->Grid()->saveLayout());
    EXPECT_EQ(QFileInfo(frame->Grid()->layoutFile()).absoluteFilePath(),
              QFileInfo(AppPaths::path(QStringLiteral("Resource/Layout/tester/ExampleFrameMainGridDBTableView1.ini")))
                  .absoluteFilePath());
    EXPECT_TRUE(QFileInfo::exists(frame->Grid()->layoutFile()));

    // Destroying the main window is what runs the module's shutdown hook.
    Main.reset();
    EXPECT_EQ(log.Shutdown, 1);
}
