// The login panel and the sign-up page, offscreen.
#include "LoginPageFixture.h"
#include "StandInServer.h"
#include "config/CoreKeys.h"
#include "config/SysConfig.h"
#include "core/account/AccountKeys.h"
#include "core/account/THistoryFile.h"
#include "core/account/ui/TDBConnectPanel.h"
#include "core/account/ui/TLoginPage.h"
#include "core/account/ui/TLoginPanel.h"
#include "core/account/ui/TSignUpPage.h"
#include "db/TDMSystem.h"
#include "support/ScriptedDialogs.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using LoginPanelTest = LoginPageFixture;

// The history file and all the config values are written before Prepare(), because the test
// expects Prepare() to fill every control from them at that moment. Only the port of the database
// settings is written here.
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
    // No database user or password is stored, yet "root" and "pelto" are expected, so the panel
    // shows these when nothing is stored.
    EXPECT_EQ(panel()->databasePanel()->dbUser(), "root");
    EXPECT_EQ(panel()->databasePanel()->dbPassword(), "pelto");
    EXPECT_FALSE(panel()->avatar()->pixmap().isNull()); // the "Anonymous" picture

    // Without "记住密码" the stored password is not shown.
    Config.Write(AccountKeys::RecPswrd, false);
    // A second code in the history makes the clear-history button visible after the next
    // Prepare(). Clicking the button then empties the box and removes the history file itself.
    THistoryFile::Append(THistoryFile::defaultPath(), "bob");
    panel()->Prepare();
    EXPECT_EQ(panel()->passwordEdit()->text(), "");
    EXPECT_FALSE(panel()->clearHistoryButton()->isHidden());
    EXPECT_EQ(panel()->userCodeBox()->count(), 2);
    panel()->clearHistoryButton()->click();
    EXPECT_EQ(panel()->userCodeBox()->count(), 0);
    EXPECT_FALSE(QFile::exists(THistoryFile::defaultPath()));
}

// Login() returns false on a missing field and moves the focus there. show() comes first so that
// the page is the active window that focus() checks against.
TEST_F(LoginPanelTest, incomplete_form_focuses_the_missing_field_and_opens_the_database_panel)
{
    panel()->Prepare();
    show();
    panel()->userCodeBox()->setEditText("");
    EXPECT_FALSE(panel()->Login());
    EXPECT_TRUE(focused(panel()->userCodeBox()));

    panel()->userCodeBox()->setEditText("alice");
    panel()->passwordEdit()->setText("pw");
    // With the user code and password filled in, the empty server is the next gap. The database
    // panel is opened so that its server box can take the focus.
    panel()->databasePanel()->setServer("");
    EXPECT_FALSE(panel()->Login());
    EXPECT_TRUE(panel()->databasePanel()->isVisible());
    EXPECT_TRUE(focused(panel()->databasePanel()->serverBox()));
}

// The service answers InvalidPassword to an auto-login. The panel then clears its box and also
// writes false into the config, so the next start does not try again. loggedIn must never fire.
TEST_F(LoginPanelTest, wrong_password_unticks_auto_login_for_the_next_start)
{
    StandInServer service({"ErrorInfo=InvalidPassword"});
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
    // The answer arrives through the event loop, so the test polls for up to 15 s instead of
    // checking at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !panel()->autoLoginBox()->isChecked(); }, 15000));
    EXPECT_FALSE(Config.Read(CoreKeys::AutoLogin));
    EXPECT_FALSE(loggedIn);
}

// Login() sends the request and returns true without waiting. The StandInServer records a query
// only when its handler runs on a later event-loop turn, so the list is still empty here. While
// the request is busy, the button and the password field are disabled and a second Login() is
// refused. After loginFailed, exactly one query has arrived.
TEST_F(LoginPanelTest, login_returns_at_once_and_the_panel_is_busy_until_the_answer)
{
    StandInServer service({"ErrorInfo=NoSuchAccount"});
    panel()->SetAccountClient(service.client());
    panel()->Prepare();
    show();
    panel()->userCodeBox()->setEditText("alice");
    panel()->passwordEdit()->setText("pw");
    QSignalSpy failed(panel(), &TLoginPanel::loginFailed);
    ASSERT_TRUE(panel()->Login());
    EXPECT_TRUE(service.queries().isEmpty()) << "nothing answered yet: the request did not block";
    EXPECT_TRUE(panel()->IsBusy());
    EXPECT_FALSE(panel()->loginButton()->isEnabled());
    EXPECT_FALSE(panel()->passwordEdit()->isEnabled());
    EXPECT_FALSE(panel()->Login()) << "a second login does not start meanwhile";
    ASSERT_TRUE(failed.wait(15000));
    EXPECT_FALSE(panel()->IsBusy());
    EXPECT_TRUE(panel()->loginButton()->isEnabled());
    EXPECT_EQ(service.queries().size(), 1);
}

// The account service answers NoError, so the failure comes from the database connection on local
// port 1. ScriptedDialogs collects the modal message text, prefixed with its kind, and the panel
// stays visible.
TEST_F(LoginPanelTest, a_database_that_cannot_be_reached_is_a_modal_error_and_the_panel_stays)
{
    StandInServer service({"ErrorInfo=NoError"});
    panel()->SetAccountClient(service.client());
    panel()->Prepare();
    show();
    panel()->userCodeBox()->setEditText("alice");
    panel()->passwordEdit()->setText("pw");
    panel()->databasePanel()->setPort("1");
    ScriptedDialogs dialogs;
    QSignalSpy failed(panel(), &TLoginPanel::loginFailed);
    ASSERT_TRUE(panel()->Login());
    ASSERT_TRUE(failed.wait(15000));
    ASSERT_EQ(dialogs.Shown.size(), 1);
    EXPECT_TRUE(dialogs.Shown[0].startsWith(QStringLiteral("error: 无法连接数据库服务器 (")))
        << dialogs.Shown[0].toStdString();
    EXPECT_TRUE(panel()->isVisible());
}

// SetRegNum raises any value under the floor: 12 becomes 3050, while 12873 is kept. The pattern
// ^img_[0-7]$ matches exactly eight child label names.
TEST_F(LoginPanelTest, counter_keeps_its_floor)
{
    panel()->SetRegNum(12);
    EXPECT_EQ(panel()->RegNum(), 3050);
    panel()->SetRegNum(12873);
    EXPECT_EQ(panel()->RegNum(), 12873);
    const auto digits = panel()->findChildren<QLabel*>(QRegularExpression("^img_[0-7]$"));
    EXPECT_EQ(digits.size(), 8);
}

// Each Prepare() reads CoreKeys::Language again. Switching to EN_US changes the texts and points
// LanguageFile at that folder's DevResStrs.ini. Switching back to CH_CN restores the Chinese text,
// so the texts are applied again on every Prepare(), not only the first time.
TEST_F(LoginPanelTest, language_switch_applies_texts_and_is_remembered)
{
    panel()->Prepare();
    EXPECT_EQ(panel()->loginButton()->text(), "登 录(&L)");
    panel()->languageMenu()->clear();
    Config.Write(CoreKeys::Language, "EN_US");
    panel()->Prepare();
    EXPECT_EQ(panel()->loginButton()->text(), "&Log in");
    EXPECT_EQ(panel()->databasePanel()->findChild<QLabel*>("lbl_DBUser")->text(), "Database user");
    EXPECT_TRUE(Config.Read(CoreKeys::LanguageFile).endsWith("Language/EN_US/DevResStrs.ini"))
        << Config.Read(CoreKeys::LanguageFile).toStdString();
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
    // The 34 provinces come from the installation's region table. The city list stays empty until
    // a province is chosen.
    EXPECT_EQ(page->provinceBox()->count(), 34);
    EXPECT_EQ(page->cityBox()->count(), 0);

    // Entering the city box before a province is chosen sends the focus back.
    page->cityBox()->setFocus();
    EXPECT_TRUE(focused(page->provinceBox()));

    // Choosing a province fills the city list, and choosing a city fills the county list. Each
    // level is asserted non-empty before it is used.
    page->provinceBox()->setCurrentIndex(page->provinceBox()->findText("广东省"));
    ASSERT_GT(page->cityBox()->count(), 0);
    page->cityBox()->setCurrentIndex(page->cityBox()->findText("广州市"));
    ASSERT_GT(page->countyBox()->count(), 0);
    page->countyBox()->setCurrentIndex(0);
    // A new province empties the lists below it.
    page->provinceBox()->setCurrentIndex(page->provinceBox()->findText("浙江省"));
    EXPECT_EQ(page->cityBox()->currentIndex(), -1);
    EXPECT_EQ(page->countyBox()->count(), 0);

    // Register() checks the fields in order. An empty account is reported first; once that is
    // filled, a password that differs from its confirmation moves the focus to the confirmation
    // field.
    page->accountBox()->setEditText("");
    EXPECT_FALSE(page->Register());
    EXPECT_TRUE(focused(page->accountBox()));
    page->accountBox()->setEditText("10001");
    page->passwordEdit()->setText("pw");
    page->confirmationEdit()->setText("px");
    EXPECT_FALSE(page->Register());
    EXPECT_TRUE(focused(page->confirmationEdit()));
}
