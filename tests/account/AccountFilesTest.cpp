// The files and plain rules of the login and sign-up: history.dat, Distribute.dat,
// Regions.xml, the checks in their order, the answer's grant and the counter.
#include "base/AppPaths.h"
#include "base/TextCipher.h"
#include "core/account/TAvatarFile.h"
#include "core/account/TDistributeRecord.h"
#include "core/account/THistoryFile.h"
#include "core/account/TLoginLogic.h"
#include "core/account/TRegNum.h"
#include "core/account/TRegionTable.h"
#include "core/account/TRunningQQ.h"
#include "core/account/TServiceAnswer.h"
#include "core/account/TSignUpCheck.h"
#include "support/TestEnvironment.h"
#include "support/TestInstallation.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// A failed open ends only this helper, since a gtest ASSERT in a void function just returns from
// it; the calling test goes on.
void writeFile(const QString& path, const QByteArray& content)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// A file the installation ships for the sign-up page, as the checkout holds it.
QString signUpFile(const char* name)
{
    // Reads the copy in the source tree under resources/signup, not an installed one.
    return TestEnvironment::sourceDir() + QStringLiteral("/resources/signup/") + QLatin1String(name);
}
} // namespace

TEST(HistoryFile, keeps_first_login_order_without_duplicates_and_respects_case)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("history.dat");
    writeFile(file, "  alice \n\nbob\nalice\n");
    // Load trims names, skips blank lines and keeps only the first of repeated names.
    EXPECT_EQ(THistoryFile::Load(file), QStringList({"alice", "bob"}));
    ASSERT_TRUE(THistoryFile::Append(file, "alice"));
    // Matching is case-sensitive: appending alice again adds nothing, while Alice is a new entry
    // at the end.
    ASSERT_TRUE(THistoryFile::Append(file, "Alice"));
    ASSERT_TRUE(THistoryFile::Append(file, "张三"));
    EXPECT_EQ(THistoryFile::Load(file), QStringList({"alice", "bob", "Alice", "张三"}));
    ASSERT_TRUE(THistoryFile::Clear(file));
    // Clear deletes the file, and a later Append starts a fresh one.
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_TRUE(THistoryFile::Clear(file)); // nothing to delete is fine
    ASSERT_TRUE(THistoryFile::Append(file, "carol"));
    EXPECT_EQ(THistoryFile::Load(file), QStringList({"carol"}));
}

TEST(DistributeRecord, round_trips_the_fixed_layout)
{
    const TDistributeRecord record{"D-0042", "李四", "华南服饰有限公司", "020-12345678"};
    const QByteArray block = record.Encode();
    ASSERT_EQ(block.size(), TDistributeRecord::Size);
    // Each character scrambles to four bytes, so the six-character code fills bytes 0 to 23 before
    // the NUL.
    EXPECT_EQ(block.mid(0, 4), TDistributeRecord::Scramble("D").toLatin1());
    EXPECT_EQ(block.at(6 * 4), '\0'); // field end
    // The contact field starts at byte 201.
    EXPECT_EQ(block.mid(201, 4), TDistributeRecord::Scramble("李").toLatin1());
    const auto decoded = TDistributeRecord::Decode(block);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->code, record.code);
    EXPECT_EQ(decoded->contact, record.contact);
    EXPECT_EQ(decoded->company, record.company);
    EXPECT_EQ(decoded->telephone, record.telephone);
    // The key table repeats after eight characters.
    EXPECT_EQ(TDistributeRecord::Scramble("aaaaaaaaa").mid(32, 4), TDistributeRecord::Scramble("a"));
}

TEST(DistributeRecord, missing_or_damaged_file_gives_the_default_and_the_shipped_file_decodes)
{
    QTemporaryDir dir;
    // A missing file, a too-short file, or a full-size block that will not decode each give the
    // Default record.
    EXPECT_EQ(TDistributeRecord::Load(dir.filePath("none.dat")).code, TDistributeRecord::Default().code);
    writeFile(dir.filePath("short.dat"), "12");
    EXPECT_EQ(TDistributeRecord::Load(dir.filePath("short.dat")).code, TDistributeRecord::Default().code);
    QByteArray bad(TDistributeRecord::Size, 'Z');
    writeFile(dir.filePath("bad.dat"), bad);
    EXPECT_EQ(TDistributeRecord::Load(dir.filePath("bad.dat")).code, TDistributeRecord::Default().code);

    QFile shipped(signUpFile("Distribute.dat"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    // The shipped file must decode and carry the default code.
    const auto record = TDistributeRecord::Decode(shipped.readAll());
    ASSERT_TRUE(record);
    EXPECT_EQ(record->code, TDistributeRecord::Default().code);
}

TEST(RegionTable, shipped_table_has_every_province_with_cities_and_counties)
{
    const Result<TRegionTable> table = TRegionTable::Load(signUpFile("Regions.xml"));
    ASSERT_TRUE(table) << table.message().toStdString();
    const auto provinces = table->Provinces();
    // The shipped table must have 34 provinces, each with cities, and each city with children of
    // its own.
    EXPECT_EQ(provinces.size(), 34);
    for (const auto& province : provinces) {
        const auto cities = table->Children(province.id);
        EXPECT_FALSE(cities.isEmpty()) << province.name.toStdString();
        for (const auto& city : cities)
            EXPECT_FALSE(table->Children(city.id).isEmpty()) << city.name.toStdString();
    }
    const auto guangdong = std::find_if(provinces.begin(), provinces.end(),
                                        [](const auto& r) { return r.name == QStringLiteral("广东省"); });
    ASSERT_NE(guangdong, provinces.end());
    const auto cities = table->Children(guangdong->id);
    EXPECT_TRUE(std::any_of(cities.begin(), cities.end(), [](const auto& r) { return r.name == "广州市"; }));
}

TEST(RegionTable, reads_ado_rows_and_rejects_broken_ones)
{
    const QByteArray xml =
        "<xml xmlns:s='uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882' xmlns:rs='urn:schemas-microsoft-com:rowset'"
        " xmlns:z='#RowsetSchema'><s:Schema id='RowsetSchema'/><rs:data>"
        "<z:row RegionID='1' RegionName='甲省'/><z:row RegionID='11' RegionName='乙市' ParentId='1'/>"
        "<z:row RegionID='111' RegionName='丙县' ParentId='11'/><z:row RegionID='2' RegionName='丁省'/>"
        "</rs:data></xml>";
    // Rows without ParentId are provinces; Children lists the rows whose ParentId is the given id.
    const Result<TRegionTable> table = TRegionTable::Parse(xml);
    ASSERT_TRUE(table);
    ASSERT_EQ(table->Provinces().size(), 2);
    EXPECT_EQ(table->Children(1).value(0).name, "乙市");
    EXPECT_EQ(table->Children(11).value(0).id, 111);
    // A province with no rows under it gives an empty list.
    EXPECT_TRUE(table->Children(2).isEmpty());

    // A row without RegionID and XML that is not well formed are both rejected.
    EXPECT_FALSE(TRegionTable::Parse("<xml xmlns:rs='urn:schemas-microsoft-com:rowset' xmlns:z='#RowsetSchema'>"
                                     "<rs:data><z:row RegionName='x'/></rs:data></xml>"));
    EXPECT_FALSE(TRegionTable::Parse("<xml><unclosed></xml>"));
}

TEST(SignUpCheck, problems_come_in_their_fixed_order)
{
    TSignUpForm f;
    struct Step
    {
        std::function<void(TSignUpForm&)> fix;
        TSignUpField field;
        const char* message;
    };
    // Check reports only the first problem, so fixing one field per step walks the checks in their
    // fixed order.
    const std::vector<Step> steps = {
        {[](TSignUpForm& f) { f.account = "10001"; }, TSignUpField::Account, "请选择已登录的QQ号码作为注册帐号"},
        {[](TSignUpForm& f) { f.password = "pw"; }, TSignUpField::Password, "请输入密码"},
        {[](TSignUpForm& f) { f.confirmation = "pW"; }, TSignUpField::Confirmation, "请输入确认密码"},
        {[](TSignUpForm& f) { f.confirmation = "pw"; }, TSignUpField::Confirmation, "两次输入的密码不一致,请确认"},
        {[](TSignUpForm& f) { f.provinceId = 1; }, TSignUpField::Province, "请选择您所在的区域"},
        {[](TSignUpForm& f) { f.cityId = 11; }, TSignUpField::City, "请选择您所在的区域"},
        {[](TSignUpForm& f) { f.countyId = 111; }, TSignUpField::County, "请选择您所在的区域"},
        {[](TSignUpForm& f) { f.bags = true; }, TSignUpField::Industry, "请选择您所在的行业"},
    };
    for (const Step& step : steps) {
        const auto problem = TSignUpCheck::Check(f);
        ASSERT_TRUE(problem) << step.message;
        EXPECT_EQ(problem->field, step.field) << step.message;
        EXPECT_EQ(problem->message, QString::fromUtf8(step.message));
        // Each fix clears the problem just reported; the mismatch step shows that pW against pw
        // counts as different.
        step.fix(f);
    }
    // Once every step is fixed there is no problem left, so bags alone satisfies the industry
    // check.
    EXPECT_FALSE(TSignUpCheck::Check(f));

    // Path parts, a leading dot, or a 21-character code make the account invalid, and the message
    // quotes the code.
    for (const char* code : {"../x", "a/b", ".x", "abcdefghijklmnopqrstu"}) {
        f.account = QString::fromUtf8(code);
        const auto problem = TSignUpCheck::Check(f);
        ASSERT_TRUE(problem) << code;
        EXPECT_EQ(problem->field, TSignUpField::Account);
        EXPECT_EQ(problem->message, QStringLiteral("帐号%1无效").arg(QString::fromUtf8(code)));
    }
}

TEST(SignUpCheck, failure_notices_per_code)
{
    auto message = [](QStringList lines) { return TSignUpCheck::FailureMessage(TServiceAnswer(lines), "10001"); };
    // Each known code has its own notice with the account filled in; RegistrationFailed adds
    // MoreInfo on a new line, and an unknown code gives an empty string.
    EXPECT_EQ(message({"ErrorInfo=NoSuchAccount"}), "帐号10001无效");
    EXPECT_EQ(message({"ErrorInfo=InvalidPassword"}), "帐号10001的密码不正确");
    EXPECT_EQ(message({"ErrorInfo=SameAccountAlreadyExist"}), "当前帐号已注册");
    EXPECT_EQ(message({"ErrorInfo=RegistrationFailed", "MoreInfo=满员"}), "注册失败,出错信息:\n满员");
    EXPECT_EQ(message({"ErrorInfo=Whatever"}), "");
}

TEST(LoginLogic, checks_come_in_order_and_name_the_field)
{
    struct Case
    {
        TLoginForm form;
        std::optional<TLoginField> field;
        bool databasePanel;
    };
    // The six fields run user code, password, server, a fourth field, database user and database
    // password. The fourth field is empty in every case, including the passing one, so Check does
    // not require it.
    const std::vector<Case> cases = {
        {{"", "", "", "", "", ""}, TLoginField::UserCode, false},
        {{"  ", "pw", "h", "", "u", "p"}, TLoginField::UserCode, false},
        {{"u", "", "h", "", "u", "p"}, TLoginField::Password, false},
        {{"u", "pw", " ", "", "u", "p"}, TLoginField::Server, true},
        {{"u", "pw", "h", "", "", "p"}, TLoginField::DBUser, true},
        {{"u", "pw", "h", "", "u", ""}, TLoginField::DBPassword, true},
        {{"u", "pw", "h", "", "u", "p"}, std::nullopt, false},
    };
    for (const Case& c : cases) {
        const auto problem = TLoginLogic::Check(c.form);
        // A blank-only user code or server counts as empty; server and database problems also ask
        // to open the database panel.
        ASSERT_EQ(problem.has_value(), c.field.has_value());
        if (problem) {
            EXPECT_EQ(problem->field, *c.field);
            EXPECT_EQ(problem->openDatabasePanel, c.databasePanel);
        }
    }
    EXPECT_EQ(TLoginLogic::Check({"", "", "", "", "", ""})->message, "用户帐号不能为空");
    EXPECT_EQ(TLoginLogic::Check({"u", "", "", "", "", ""})->message, "密码不能为空, 请输入");
    EXPECT_EQ(TLoginLogic::Check({"u", "p", "", "", "", ""})->message, "请先配置数据库连接");
    // Port text that is not a number, or is empty, falls back to 3306.
    EXPECT_EQ(TLoginLogic::PortOf("3399"), 3399);
    EXPECT_EQ(TLoginLogic::PortOf("x"), 3306);
    EXPECT_EQ(TLoginLogic::PortOf(""), 3306);
}

TEST(LoginLogic, grant_reads_rights_contact_and_update_host)
{
    TLoginGrant g = TLoginLogic::Grant(
        TServiceAnswer({"ErrorInfo=NoError", "UserRight=-2", "ModuleRight=4294967298", "ServiceQQ=800123",
                        "ServiceInfo=%E5%AE%A2%E6%9C%8D%20A%26B", "SvrIP=ABCDEF"}));
    EXPECT_EQ(g.userRight, -2);
    // 4294967298 is 2^32 + 2, which leaves 2.
    EXPECT_EQ(g.userTabRight, 2); // low 32 bits
    EXPECT_EQ(g.serviceQQ, "800123");
    // ServiceInfo arrives percent-encoded and comes out decoded.
    EXPECT_EQ(g.serviceInfo, "客服 A&B");
    EXPECT_EQ(g.svrIP.value_or(""), "ABCDEF");

    // Absent values give zero rights and no update host.
    g = TLoginLogic::Grant(TServiceAnswer({"ErrorInfo=NoError"}));
    EXPECT_EQ(g.userRight, 0);
    EXPECT_EQ(g.userTabRight, 0);
    EXPECT_FALSE(g.svrIP.has_value());
}

TEST(LoginLogic, failure_notices_per_code)
{
    auto message = [](QStringList lines) { return TLoginLogic::FailureMessage(TServiceAnswer(lines), "u1"); };
    EXPECT_EQ(message({"ErrorInfo=NoSuchAccount"}), "帐号u1无效");
    EXPECT_EQ(message({"ErrorInfo=InvalidPassword"}), "帐号u1的密码不正确");
    // An Exception line gives the network notice with the raw line appended.
    EXPECT_EQ(message({"Exception=Connection refused"}), "登录异常,请检查网络连接状况\nException=Connection refused");
    // An empty answer gives no notice.
    EXPECT_EQ(message({}), "");
}

TEST(LoginLogic, stored_password_uses_a_per_user_key)
{
    const QString stored = TLoginLogic::StoredPassword("Alice", "secret", "avmrg8828", "pelto");
    // The per-user key is the lowercased user plus the fourth argument, encrypted with the third.
    // So Alice and ALICE store the same text, while another user gets different text.
    const QString userKey = EncryptText("alicepelto", "avmrg8828", 2);
    EXPECT_EQ(DecryptText(stored, userKey, 2).value(), "secret");
    EXPECT_EQ(stored, TLoginLogic::StoredPassword("ALICE", "secret", "avmrg8828", "pelto"));
    EXPECT_NE(stored, TLoginLogic::StoredPassword("bob", "secret", "avmrg8828", "pelto"));
}

TEST(RegNum, counter_floor_and_digit_pictures)
{
    // Values under 3000 are raised to 3050, and 3000 itself is kept.
    EXPECT_EQ(TRegNum::Normalised(2999), 3050);
    EXPECT_EQ(TRegNum::Normalised(0), 3050);
    EXPECT_EQ(TRegNum::Normalised(3000), 3000);
    // Padded to eight digits.
    EXPECT_EQ(TRegNum::Digits(12345), "00012345");
    // Position i of the padded digits picks the picture: 00012345 has 1 at index 3 and 5 at index
    // 7.
    EXPECT_EQ(TRegNum::DigitResource(12345, 3), "Num_1");
    EXPECT_EQ(TRegNum::DigitResource(12345, 7), "Num_5");
}

TEST(AvatarFile, names_stay_inside_the_resource_folder)
{
    TestInstallation installation({.current = true});
    // The name is trimmed and gives Resource/<name>/<name>.png inside the installation.
    EXPECT_EQ(TAvatarFile::PathFor(" alice "), installation.path("Resource/alice/alice.png"));
    // Empty names, dot names and any path separator give an empty path.
    for (const char* bad : {"", "..", ".", "../etc", "a/b", "a\\b"})
        EXPECT_EQ(TAvatarFile::PathFor(bad), "") << bad;
    // ExistingPathFor stays empty until that file exists.
    EXPECT_EQ(TAvatarFile::ExistingPathFor("alice"), "");
    QDir(installation.root()).mkpath("Resource/alice");
    writeFile(installation.path("Resource/alice/alice.png"), "png");
    EXPECT_EQ(TAvatarFile::ExistingPathFor("alice"), installation.path("Resource/alice/alice.png"));
}

TEST(RunningQQ, splits_the_library_text_and_survives_a_missing_library)
{
    // The text is split on #, and empty text gives no entries.
    EXPECT_EQ(TRunningQQ::Split("12345"), QStringList({"12345"}));
    EXPECT_EQ(TRunningQQ::Split("12345#67890"), QStringList({"12345", "67890"}));
    EXPECT_TRUE(TRunningQQ::Split("").isEmpty());
    // A library path that does not exist gives an empty list instead of failing.
    EXPECT_TRUE(TRunningQQ::List("/nonexistent/libdeskprobe.so").isEmpty());
}
