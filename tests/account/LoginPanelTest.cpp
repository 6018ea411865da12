// The login panel and the sign-up page, offscreen, against the real account service.
#include "AccountdProcess.h"
#include "DemoInstallation.h"
#include "config/CoreKeys.h"
#include "config/SysConfig.h"
#include "core/account/AccountKeys.h"
#include "core/account/THistoryFile.h"
#include "core/account/ui/TDBConnectPanel.h"
#include "core/account/ui/TLoginPage.h"
#include "core/account/ui/TLoginPanel.h"
#include "core/account/ui/TSignUpPage.h"
#include "db/TDMSystem.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {
// The widget or one of its parts (an editable combo box's line edit) has the focus.
bool focused(const QWidget* w)
{
    QWidget* f = QApplication::focusWidget();
    return f && (f == w || w->isAncestorOf(f));
}
} // namespace

class LoginPanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Page = std::make_unique<TLoginPage>(Dm, Config);
        Page->resize(900, 700);
    }
    void show()
    {
        Page->show();
        QApplication::setActiveWindow(Page.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(Page.get()));
    }
    TLoginPanel* panel() const { return Page->loginPanel(); }
    TSignUpPage* signUp() const { return Page->signUpPage(); }

    DemoInstallation Installation;
    TSysConfig Config{Installation.path("Resource/SoftConfig.ini")};
    TDMSystem Dm;
    std::unique_ptr<TLoginPage> Page;
};

TEST_F(LoginPanelTest, remembered_settings_fill_the_panel)
{
    THistoryFile::Append(THistoryFile::defaultPath(), "alice");
    Config.Write(AccountKeys::LastLog, "alice");
    Config.Write(AccountKeys::RecPswrd, true);
    AccountKeys::WritePswrd(Config, "s3cret");
    Config.Write(CoreKeys::AutoLogin, false);
    Config.Write(AccountKeys::MySQLSvrPort, 3399);
    panel()->Prepare();
    EXPECT_EQ(panel()->userCodeBox()->currentText(), "alice");
    EXPECT_EQ(panel()->passwordEdit()->text(), "s3cret");
    EXPECT_TRUE(panel()->rememberBox()->isChecked());
    EXPECT_FALSE(panel()->autoLoginBox()->isChecked());
    EXPECT_TRUE(panel()->clearHistoryButton()->isHidden());     // only one code in the history
    EXPECT_EQ(panel()->databasePanel()->server(), "127.0.0.1"); // first entry of the server list
    EXPECT_EQ(panel()->databasePanel()->port(), "3399");
    EXPECT_EQ(panel()->databasePanel()->dbUser(), "root");
    EXPECT_EQ(panel()->databasePanel()->dbPassword(), "pelto");
    EXPECT_FALSE(panel()->avatar()->pixmap().isNull()); // the "Anonymous" picture

    // Without "记住密码" the stored password is not shown.
    Config.Write(AccountKeys::RecPswrd, false);
    THistoryFile::Append(THistoryFile::defaultPath(), "bob");
    panel()->Prepare();
    EXPECT_EQ(panel()->passwordEdit()->text(), "");
    EXPECT_FALSE(panel()->clearHistoryButton()->isHidden());
    EXPECT_EQ(panel()->userCodeBox()->count(), 2);
    panel()->clearHistoryButton()->click();
    EXPECT_EQ(panel()->userCodeBox()->count(), 0);
    EXPECT_FALSE(QFile::exists(THistoryFile::defaultPath()));
}

TEST_F(LoginPanelTest, incomplete_form_focuses_the_missing_field_and_opens_the_database_panel)
{
    panel()->Prepare();
    show();
    panel()->userCodeBox()->setEditText("");
    EXPECT_FALSE(panel()->Login());
    EXPECT_TRUE(focused(panel()->userCodeBox()));

    panel()->userCodeBox()->setEditText("alice");
    panel()->passwordEdit()->setText("pw");
    panel()->databasePanel()->setServer("");
    EXPECT_FALSE(panel()->Login());
    EXPECT_TRUE(panel()->databasePanel()->isVisible());
    EXPECT_TRUE(focused(panel()->databasePanel()->serverBox()));
}

TEST_F(LoginPanelTest, wrong_password_unticks_auto_login_for_the_next_start)
{
    AccountdProcess service;
    ASSERT_TRUE(service.isRunning());
    ASSERT_EQ(service.admin({"user", "add", "alice", "right"}), 0);
    Config.Write(AccountKeys::LastLog, "alice");
    Config.Write(AccountKeys::RecPswrd, true);
    AccountKeys::WritePswrd(Config, "wrong");
    Config.Write(CoreKeys::AutoLogin, true);
    panel()->SetAccountClient(service.client());
    panel()->Prepare();
    bool loggedIn = false;
    QObject::connect(panel(), &TLoginPanel::loggedIn, [&] { loggedIn = true; });
    show();
    panel()->AfterShown(); // auto-login is ticked and a password is there: it runs by itself
    EXPECT_TRUE(QTest::qWaitFor([&] { return !panel()->autoLoginBox()->isChecked(); }, 15000));
    EXPECT_FALSE(Config.Read(CoreKeys::AutoLogin));
    EXPECT_FALSE(loggedIn);
}

TEST_F(LoginPanelTest, counter_keeps_its_floor)
{
    panel()->SetRegNum(12);
    EXPECT_EQ(panel()->RegNum(), 3050);
    panel()->SetRegNum(12873);
    EXPECT_EQ(panel()->RegNum(), 12873);
    const auto digits = panel()->findChildren<QLabel*>(QRegularExpression("^img_[0-7]$"));
    EXPECT_EQ(digits.size(), 8);
}

TEST_F(LoginPanelTest, language_switch_applies_texts_and_is_remembered)
{
    panel()->Prepare();
    EXPECT_EQ(panel()->loginButton()->text(), "登 录(&L)");
    panel()->languageMenu()->clear();
    Config.Write(CoreKeys::Language, "EN_US");
    panel()->Prepare();
    EXPECT_EQ(panel()->loginButton()->text(), "&Log in");
    EXPECT_EQ(panel()->databasePanel()->findChild<QLabel*>("lbl_DBUser")->text(), "Database user");
    Config.Write(CoreKeys::Language, "CH_CN");
    panel()->Prepare();
    EXPECT_EQ(panel()->loginButton()->text(), "登 录(&L)");
}

TEST_F(LoginPanelTest, sign_up_regions_cascade_and_checks_come_in_order)
{
    panel()->Prepare();
    show();
    Page->showSignUp();
    TSignUpPage* page = signUp();
    EXPECT_TRUE(focused(page->companyEdit()));
    EXPECT_EQ(page->provinceBox()->count(), 34);
    EXPECT_EQ(page->cityBox()->count(), 0);

    // Entering the city box before a province is chosen sends the focus back.
    page->cityBox()->setFocus();
    EXPECT_TRUE(focused(page->provinceBox()));

    page->provinceBox()->setCurrentIndex(page->provinceBox()->findText("广东省"));
    ASSERT_GT(page->cityBox()->count(), 0);
    page->cityBox()->setCurrentIndex(page->cityBox()->findText("广州市"));
    ASSERT_GT(page->countyBox()->count(), 0);
    page->countyBox()->setCurrentIndex(0);
    // A new province empties the lists below it.
    page->provinceBox()->setCurrentIndex(page->provinceBox()->findText("浙江省"));
    EXPECT_EQ(page->cityBox()->currentIndex(), -1);
    EXPECT_EQ(page->countyBox()->count(), 0);

    page->accountBox()->setEditText("");
    EXPECT_FALSE(page->Register());
    EXPECT_TRUE(focused(page->accountBox()));
    page->accountBox()->setEditText("10001");
    page->passwordEdit()->setText("pw");
    page->confirmationEdit()->setText("px");
    EXPECT_FALSE(page->Register());
    EXPECT_TRUE(focused(page->confirmationEdit()));
}

TEST_F(LoginPanelTest, successful_sign_up_returns_to_the_login_with_the_new_account)
{
    AccountdProcess service;
    ASSERT_TRUE(service.isRunning());
    panel()->SetAccountClient(service.client());
    signUp()->SetAccountClient(service.client());
    panel()->Prepare();
    show();
    Page->showSignUp();
    TSignUpPage* page = signUp();
    page->accountBox()->setEditText("20240101");
    page->passwordEdit()->setText("新密码 & more");
    page->confirmationEdit()->setText("新密码 & more");
    page->nameEdit()->setText(" 王五 ");
    page->companyEdit()->setText("五金箱包厂");
    page->provinceBox()->setCurrentIndex(0);
    page->cityBox()->setCurrentIndex(0);
    page->countyBox()->setCurrentIndex(0);
    page->garmentBox()->setChecked(true);
    page->bagsBox()->setChecked(true);
    page->registerButton()->click();
    EXPECT_TRUE(panel()->isVisible());
    EXPECT_FALSE(page->isVisible());
    EXPECT_EQ(panel()->userCodeBox()->currentText(), "20240101");
    EXPECT_EQ(panel()->passwordEdit()->text(), "新密码 & more");
    EXPECT_EQ(panel()->RegNum(), 3050); // one account is below the floor
    QString listing;
    ASSERT_EQ(service.admin({"user", "list"}, {}, &listing), 0);
    EXPECT_TRUE(listing.contains("20240101\t0\t30\t王五\t五金箱包厂")) << listing.toStdString();

    // The same account again is refused and the page stays.
    Page->showSignUp();
    page->accountBox()->setEditText("20240101");
    page->passwordEdit()->setText("x");
    page->confirmationEdit()->setText("x");
    page->provinceBox()->setCurrentIndex(0);
    page->cityBox()->setCurrentIndex(0);
    page->countyBox()->setCurrentIndex(0);
    page->bagsBox()->setChecked(true);
    EXPECT_FALSE(page->Register());
    EXPECT_TRUE(page->isVisible());
}
