/*
 * Tests TDMSystem's settings and connection handling against a test schema. It covers the
 * connection strings it shows, its SQL dialect helpers and picture-table names, and opening both
 * databases with the messages given on failure. It also covers reading the server clock as text,
 * and how a user role is stored, handed to a writer and converted to and from integers.
 */
#include "support/SchemaFixture.h"

#include "db/TUserRole.h"

#include <QDateTime>
#include <ctime>

class DataModuleTest : public SchemaFixture
{
};

TEST_F(DataModuleTest, connection_strings_show_the_session_without_the_password)
{
    TDMSystem dm;
    dm.SetSvrIPAddress(QStringLiteral("10.0.0.5"));
    dm.SetDBUser(QStringLiteral("client"));
    dm.SetDBPassword(QStringLiteral("s3cret"));
    // The password appears as asterisks in both strings and never as its text; the rest of the
    // string reflects the address and user set above.
    EXPECT_EQ(dm.ConnectionString_Data(),
              QStringLiteral("Driver={MySQL ODBC 5.1 Driver};Server=10.0.0.5;Port=3306;Database=smart;User=client;"
                             "Password=******;Option=3;"));
    EXPECT_EQ(
        dm.ConnectionString_Picture(),
        QStringLiteral("Driver={MySQL ODBC 5.1 Driver};Server=10.0.0.5;Port=3306;Database=VUDEVOZAZOZ;User=client;"
                       "Password=******;Option=3;"));
    EXPECT_FALSE(dm.ConnectionString_Data().contains(QStringLiteral("s3cret")));
    EXPECT_EQ(TDMSystem::SqlNewId(), QStringLiteral("UUID()"));
    EXPECT_EQ(TDMSystem::SqlNow(), QStringLiteral("now()"));
    EXPECT_EQ(TDMSystem::SqlIfNull(), QStringLiteral("IFNULL"));
    EXPECT_TRUE(TDMSystem::SqlSchemaInfix().isEmpty());
    // The lower-case name is matched and returned in its proper case, qualified by the picture
    // database.
    EXPECT_EQ(dm.PictureTable(QStringLiteral("kmfilestorage")), QStringLiteral("VUDEVOZAZOZ.KmFileStorage"));
    EXPECT_TRUE(dm.PictureTable(QStringLiteral("KmTemplete")).isEmpty());
}

TEST_F(DataModuleTest, initialize_connection_opens_both_databases_or_reports_the_driver_message)
{
    EXPECT_TRUE(Dm->IsConnected());
    EXPECT_EQ(Dm->Picture().scalar(QStringLiteral("SELECT DATABASE()")).value().toString(), Schema->names().Picture);
    EXPECT_EQ(Dm->ExecSql(QStringLiteral("UPDATE KmBasicUnit SET cUnitMark = cUnitMark WHERE cUnitName = ?"),
                          {QStringLiteral("件")})
                  .ok(),
              true);

    TDMSystem wrong;
    // applyTo copies the schema's connection settings into a fresh module; only the picture
    // database name is then made wrong, so the data connection opens and the picture one fails
    // with a message naming that database.
    Schema->applyTo(wrong);
    wrong.SetPictureDBName(QStringLiteral("pt_no_such_database"));
    const Status s = wrong.InitializeConnection();
    EXPECT_FALSE(s.ok());
    EXPECT_TRUE(s.message().contains(QStringLiteral("pt_no_such_database"))) << s.message().toStdString();
    // The data connection opened before the failure stays open.
    EXPECT_TRUE(wrong.Data().database().isOpen());

    TDMSystem unreachable;
    Schema->applyTo(unreachable);
    // Nothing listens on port 1, so opening fails at the server connection, with the message that
    // begins with the prefix checked below.
    unreachable.SetSvrPort(1);
    const Status u = unreachable.InitializeConnection();
    EXPECT_FALSE(u.ok());
    EXPECT_TRUE(u.message().startsWith(QStringLiteral("无法连接数据库服务器 ("))) << u.message().toStdString();
}

TEST_F(DataModuleTest, server_now_is_the_servers_clock_whatever_the_clients_zone)
{
    // The client runs far east of UTC, the server session five and a half hours east.
    qputenv("TZ", "Pacific/Kiritimati");
    // tzset makes the C library reread TZ. The client zone is set far from the session's +05:30,
    // so any conversion through the client zone would show up as an offset of many hours.
    tzset();
    ASSERT_TRUE(Dm->ExecSql(QStringLiteral("SET time_zone = '+05:30'")).ok());
    // Expected server wall clock: UTC plus 5 h 30 min, that is 19,800 seconds.
    const QDateTime serverClock = QDateTime::currentDateTimeUtc().addSecs(5 * 3600 + 30 * 60);
    Result<QString> now = Dm->GetServerNow();
    ASSERT_TRUE(now.ok()) << now.message().toStdString();
    // 23 characters is the yyyy-MM-dd HH:mm:ss.zzz form: 10 for the date, 1 space, 8 for the time,
    // 1 dot and 3 for milliseconds.
    ASSERT_EQ(now.value().size(), 23) << now.value().toStdString();
    const QDateTime parsed = QDateTime::fromString(now.value(), QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    ASSERT_TRUE(parsed.isValid());
    QDateTime asServer = parsed;
    // The parsed wall clock is read as UTC, so it compares directly with the expected clock built
    // the same way.
    asServer.setTimeSpec(Qt::UTC);
    EXPECT_LT(std::abs(asServer.secsTo(QDateTime(serverClock.date(), serverClock.time(), Qt::UTC))), 60)
        << now.value().toStdString();
    qunsetenv("TZ");
    tzset();
}

TEST_F(DataModuleTest, user_role_is_stored_and_handed_to_its_writer)
{
    TUserRole written = TUserRole::urNone;
    // The writer receives the role at the moment it is set.
    Dm->SetUserRoleWriter([&written](TUserRole role) { written = role; });
    Dm->SetUserRole(TUserRole::urTemplater);
    EXPECT_EQ(Dm->UserRole(), TUserRole::urTemplater);
    EXPECT_EQ(written, TUserRole::urTemplater);
    EXPECT_EQ(UserRoleToInt(TUserRole::urServicer), 6);
    // Integers outside the known roles, such as 7 or -1, map to urNone, as does 0; 5 gives
    // urManager.
    for (const auto& [stored, role] : {std::pair{0, TUserRole::urNone}, std::pair{5, TUserRole::urManager},
                                       std::pair{7, TUserRole::urNone}, std::pair{-1, TUserRole::urNone}})
        EXPECT_EQ(UserRoleFromInt(stored), role) << stored;
    // A fresh module defaults to port 3306 and the database smart.
    EXPECT_EQ(TDMSystem().SvrPort(), 3306);
    EXPECT_EQ(TDMSystem().DBName(), QStringLiteral("smart"));
}
