#pragma once

#include "db/TUserRole.h"

#include <QString>

// Who is logged in, with which rights, against which server and databases: a plain value
// that the login fills and the data module keeps. It holds the login and the database
// passwords in memory only; never log or show a session.
struct TSession
{
    QString UserCode;
    QString Password;
    QString UserName;
    qint64 UserRight = 0;
    qint64 UserTabRight = 0;
    QString DBName = QStringLiteral("smart");
    // Name of the picture database; a setting so that tests can use their own.
    QString PictureDBName = QStringLiteral("VUDEVOZAZOZ");
    QString SvrIPAddress;
    int SvrPort = 3306;
    QString DBUser;
    QString DBPassword;
    QString ServiceQQ;
    QString ServiceInfo;
    QString LanguageFilePath;
    TUserRole UserRole = TUserRole::urNone;
    bool IsManager = false;
    bool WriteLanguage = false;
    bool PasteEnableSewingProject = false;
    bool PasteEnableWorkupGuide = false;
    QString SoftwareVersion;
};
