#pragma once

#include "LoginPageInstallation.h"
#include "config/SysConfig.h"
#include "core/account/ui/TLoginPage.h"
#include "db/TDMSystem.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

// The widget or one of its parts (an editable combo box's line edit) has the focus.
inline bool focused(const QWidget* w)
{
    QWidget* f = QApplication::focusWidget();
    return f && (f == w || w->isAncestorOf(f));
}

// The login page (login panel and sign-up page) offscreen in a small installation.
class LoginPageFixture : public ::testing::Test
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

    TestInstallation Installation{LoginPageInstallation()};
    TSysConfig& Config = Installation.config();
    TDMSystem Dm;
    std::unique_ptr<TLoginPage> Page;
};
