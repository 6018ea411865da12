// The sign-up page against the real account service.
#include "AccountdProcess.h"
#include "LoginPageFixture.h"
#include "core/account/ui/TLoginPanel.h"
#include "core/account/ui/TSignUpPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using SignUpServiceTest = LoginPageFixture;

// The service allows open registration. The panel and the sign-up page get the same client, so the
// new account is known to the login that follows. After the button click, the page hands back to
// the panel with the new code and password filled in.
TEST_F(SignUpServiceTest, successful_sign_up_returns_to_the_login_with_the_new_account)
{
    AccountdProcess service{{QStringLiteral("--open-registration")}};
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
    // The name is entered with spaces around it; the listing checked below expects it trimmed to
    // 王五.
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
    // A single account stays under the counter's floor, so 3050 is shown.
    EXPECT_EQ(panel()->RegNum(), 3050); // one account is below the floor
    QString listing;
    ASSERT_EQ(service.admin({"user", "list"}, {}, &listing), 0);
    EXPECT_TRUE(listing.contains("20240101\t0\t30\t王五\t五金箱包厂")) << listing.toStdString();

    // The same account again is refused and the page stays.
    Page->showSignUp();
    // The same account a second time: Register() returns false, and the sign-up page stays
    // visible.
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
