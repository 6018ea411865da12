#pragma once

#include "base/IniFile.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

// The record lists whose view settings live in SoftConfig.ini.
enum TConfigList
{
    clTemplate,
    clPlate,
    clDesign,
    clSample,
    clPrice,
    clPlateDownload, // date window only
};

// The installation's main configuration, Resource/SoftConfig.ini: typed
// accessors with the documented defaults over a TIniFile, plus the generic
// profile operations. Every call goes to the file; any thread may call.
// The file holds credentials and is written with mode 0600.
class TSysConfig
{
public:
    explicit TSysConfig(const QString& fileName);
    // The configuration of the running installation, created on first use.
    static TSysConfig& instance();

    // Dates that default to "today" use this clock (tests replace it).
    void SetTodayProvider(std::function<QDate()> today) { FToday = std::move(today); }

    QString ReadString(const QString& section, const QString& key, const QString& defaultValue) const;
    int ReadInteger(const QString& section, const QString& key, int defaultValue) const;
    bool ReadBool(const QString& section, const QString& key, bool defaultValue) const;
    QDate ReadDate(const QString& section, const QString& key, const QDate& defaultValue) const;
    QStringList ReadSectionValues(const QString& section) const;
    bool WriteString(const QString& section, const QString& key, const QString& value);
    bool WriteInteger(const QString& section, const QString& key, int value);
    bool WriteBool(const QString& section, const QString& key, bool value);
    bool WriteDate(const QString& section, const QString& key, const QDate& value);
    bool DeleteKey(const QString& section, const QString& key);
    bool EraseSection(const QString& section);

    // Keys of the cipher. They default to the suite's fixed values and may be
    // overridden in section Cipher (SuiteKey, ConfigWord) for a deployment.
    QString SuiteKey() const;
    QString ConfigWord() const;

    // AutoInfo
    QString Language() const; // "CH_CN" also when blank
    bool SetLanguage(const QString& language);
    bool BlackTheme() const;
    bool SetBlackTheme(bool black);
    int UserRole() const;
    bool SetUserRole(int role);
    bool FirstLogin() const;
    bool RecPswrd() const;
    bool SetRecPswrd(bool remember);
    bool AutoLogin() const;
    bool SetAutoLogin(bool autoLogin);
    int MySQLSvrPort() const;
    bool SetMySQLSvrPort(int port);
    bool AlertFileTypeSetup() const;
    bool SetAlertFileTypeSetup(bool alert);
    bool DelPrjAfterSavePla() const;
    bool SetDelPrjAfterSavePla(bool remove);
    QString FileLoadDir() const;
    bool SetFileLoadDir(const QString& dir);
    QString OrlanPatternSvrIP() const;
    bool SetOrlanPatternSvrIP(const QString& ip);
    QString OrlanLayoutSvrIP() const;
    bool SetOrlanLayoutSvrIP(const QString& ip);
    bool ShowCADTemplateWhenCreateCADFile() const;
    bool SetShowCADTemplateWhenCreateCADFile(bool show);
    int CADTemplateSrchType() const;
    bool SetCADTemplateSrchType(int type);
    bool CADTemplatesShowPicture() const;
    bool SetCADTemplatesShowPicture(bool show);
    bool SyncShowTemplateInfo() const;
    bool SetSyncShowTemplateInfo(bool show);
    int ShowTemplatePicIndex() const;
    bool SetShowTemplatePicIndex(int index);
    bool DateFilterTemplate() const;
    bool SetDateFilterTemplate(bool filter);
    bool ViewAsTable(TConfigList list) const;
    bool SetViewAsTable(TConfigList list, bool asTable);
    int ColVis(TConfigList list) const; // card-row bit mask
    bool SetColVis(TConfigList list, int mask);
    QDate StartDate(TConfigList list) const; // today minus 30 days
    bool SetStartDate(TConfigList list, const QDate& date);
    QDate EndDate(TConfigList list) const; // today
    bool SetEndDate(TConfigList list, const QDate& date);

    // ShowOwnData
    bool ShowOwnData(TConfigList list) const;
    bool SetShowOwnData(TConfigList list, bool own);

    // MainDBConfig; the encrypted values come back decrypted and trimmed, and
    // a value that does not decrypt reads as empty.
    QString LastLog() const;
    bool SetLastLog(const QString& userCode);
    QString Pswrd() const;
    bool SetPswrd(const QString& password);
    // Empty values fall back to section Defaults (DBUser "root", DBPassWord "pelto").
    QString DBUser() const;
    bool SetDBUser(const QString& user);
    QString DBPassWord() const;
    bool SetDBPassWord(const QString& password);
    QString IPAddress() const; // empty: the caller uses its first server
    bool SetIPAddress(const QString& address);

    // Server
    int HttpPort() const;
    bool SetHttpPort(int port);

    // Language
    QString LanguageFile() const;
    bool SetLanguageFile(const QString& path);

    // Output
    QString OutputPath() const;
    bool SetOutputPath(const QString& path);
    QString OutputExe() const;
    bool SetOutputExe(const QString& program);

    // PrevTemplateInfo, PrevDesignInfo
    QString PrevTemplateYear() const; // the current year
    QString PrevTemplateSeason() const;
    QString PrevTemplateBrand() const;
    bool SetPrevTemplateInfo(const QString& year, const QString& season, const QString& brand);
    QString PrevDesignYear() const;
    QString PrevDesignSeason() const;
    bool SetPrevDesignInfo(const QString& year, const QString& season);

    // Summary
    int SummaryDateType() const;
    bool SetSummaryDateType(int type);
    QDate SummaryDateBegin() const; // today
    QDate SummaryDateEnd() const;   // today
    bool SetSummaryPeriod(const QDate& begin, const QDate& end);

    // ExePath: the program for a file extension (with its dot); an empty
    // program removes the assignment.
    QString ExePath(const QString& extension) const;
    bool SetExePath(const QString& extension, const QString& program);

    // ExcludePathLst, rewritten as a whole with keys 0, 1, … in list order.
    QStringList ExcludePaths() const;
    bool SaveExcludePath(const QStringList& folders);

private:
    QString decrypted(const QString& key, const QString& keyText, int selector) const;
    bool writeEncrypted(const QString& key, const QString& plain, const QString& keyText, int selector);
    QDate today() const;

    TIniFile FConfigIni;
    std::function<QDate()> FToday;
};
