#pragma once

#include "AccountdProcess.h"
#include "LoginPageInstallation.h"
#include "LoginRun.h"
#include "config/SysConfig.h"
#include "core/users/TUserRepository.h"
#include "core/users/TUserRights.h"
#include "db/TDMSystem.h"
#include "lang/TLanguage.h"
#include "support/SchemaFixture.h"
#include "support/ScriptedDialogs.h"
#include "workspace/Notices.h"

#include <QSignalSpy>
#include <functional>

// The user frames in a test installation against the real account service and a pooled
// schema. The session `Dm` is the manager "boss" of the service; the user table starts empty.
class UserServiceFixture : public SchemaFixture
{
protected:
    void SetUp() override
    {
        SchemaFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(Installation.isValid()) << Installation.error().toStdString();
        ASSERT_TRUE(Service.isRunning());
        TLanguage::instance().setFilePath(TLanguage::ensureLanguageFolder(QStringLiteral("CH_CN")));
        for (const QString& table : {QStringLiteral("SysUserDef"), QStringLiteral("KmEmployee"),
                                     Dm->PictureTable(QStringLiteral("KmPicture"))})
            Exec(QStringLiteral("delete from %1").arg(table));
        ASSERT_EQ(Service.admin({"user", "add", "boss", "boss-pw", "--rights",
                                 QString::number(RightValue(TFunctionRight::Manager))}),
                  0);
        Dm->SetUserCode(QStringLiteral("boss"));
        Dm->SetPassword(QStringLiteral("boss-pw"));
    }
    void TearDown() override { TakeNotices(); }

    // Runs a frame's command to its end: false when it did not go ahead or did not succeed.
    template <class Frame, class Signal>
    static bool Finished(Frame& frame, Signal finished, const std::function<bool()>& command)
    {
        QSignalSpy spy(&frame, finished);
        if (!command())
            return false;
        if (spy.isEmpty() && !spy.wait(30000))
            return false;
        return spy.first().first().toBool();
    }

    // How the login of the login panel seams into this schema.
    static TLoginSequence::Seams SchemaSeams(TDMSystem& session)
    {
        TLoginSequence::Seams seams;
        seams.initializeConnection = [&session] {
            Schema->applyTo(session);
            return session.InitializeConnection();
        };
        return seams;
    }

    // `code` logs in with `password` into a session of its own.
    TLoginSequence::Report LogIn(TDMSystem& session, const QString& code, const QString& password,
                                 const TLoginSequence::Options& options = {})
    {
        const TLoginSequence login(session, Config, Installation.root(), Service.client(), SchemaSeams(session));
        return RunLogin(login, {code, password, "127.0.0.1", "3399", "pelmora", "db-secret"}, options);
    }

    // The user's row of the local user table (an empty code when there is none).
    TUserRow Row(const QString& code) const
    {
        const QList<TUserRow> users = TUserRepository(*Dm).Users().value();
        for (const TUserRow& r : users)
            if (r.Code == code)
                return r;
        return {};
    }

    TestInstallation Installation{LoginPageInstallation()};
    TSysConfig& Config = Installation.config();
    AccountdProcess Service;
    ScriptedDialogs Dialogs;
};
