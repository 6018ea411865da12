#pragma once

#include <QWidget>

class TDMSystem;
class TLoginPanel;
class TSignUpPage;
class TSysConfig;

// The login area of the main window: the login panel and the sign-up page,
// one at a time, kept centred in the window on every resize.
class TLoginPage : public QWidget
{
    Q_OBJECT
public:
    TLoginPage(TDMSystem& dm, TSysConfig& config, QWidget* parent = nullptr);

    TLoginPanel* loginPanel() const { return FLogin; }
    TSignUpPage* signUpPage() const { return FSignUp; }
    void showLogin();
    void showSignUp();

private:
    TLoginPanel* FLogin;
    TSignUpPage* FSignUp;
};
