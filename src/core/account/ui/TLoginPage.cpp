#include "core/account/ui/TLoginPage.h"

#include "core/account/ui/TLoginPanel.h"
#include "core/account/ui/TSignUpPage.h"

#include <QGridLayout>

TLoginPage::TLoginPage(TDMSystem& dm, TSysConfig& config, QWidget* parent)
    : QWidget(parent), FLogin(new TLoginPanel(dm, config, this)), FSignUp(new TSignUpPage(config, this))
{
    setObjectName(QStringLiteral("pnl_LoginPage"));
    FSignUp->hide();
    // Stretch on every side keeps the panel in the middle whatever the window's size;
    // both pages share the middle cell and only one is visible.
    auto* grid = new QGridLayout(this);
    grid->addWidget(FLogin, 1, 1);
    grid->addWidget(FSignUp, 1, 1);
    grid->setRowStretch(0, 1);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);

    connect(FLogin, &TLoginPanel::signUpRequested, this, &TLoginPage::showSignUp);
    connect(FSignUp, &TSignUpPage::cancelled, this, &TLoginPage::showLogin);
    connect(FSignUp, &TSignUpPage::registered, this, [this](const QString& account, const QString& password, int n) {
        FLogin->SetRegNum(n);
        showLogin();
        FLogin->AddAccount(account, password);
    });
}

void TLoginPage::showLogin()
{
    FSignUp->hide();
    FLogin->show();
}

void TLoginPage::showSignUp()
{
    FLogin->hide();
    FSignUp->show();
    FSignUp->Enter();
}
