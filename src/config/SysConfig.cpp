#include "config/SysConfig.h"
#include "base/AppPaths.h"
#include "base/TextCipher.h"

namespace {

const QString AutoInfo = QStringLiteral("AutoInfo");
const QString MainDBConfig = QStringLiteral("MainDBConfig");
const QString CipherSection = QStringLiteral("Cipher");

// The suite's built-in cipher keys; an installation may override them.
const QString DefaultSuiteKey = QStringLiteral("Kormu@7391_!");
const QString DefaultConfigWord = QStringLiteral("pelto");
// Fallbacks of an unset database login; an installation may override them in section Defaults.
const QString DefaultDBUser = QStringLiteral("root");
const QString DefaultDBPassword = QStringLiteral("pelto");

constexpr int SuiteKeySelector = 2; // remembered login password
constexpr int ConfigSelector = 0;   // database user, password, address

QString listName(TConfigList list)
{
    switch (list) {
    case clTemplate:
        return QStringLiteral("Template");
    case clPlate:
        return QStringLiteral("Plate");
    case clDesign:
        return QStringLiteral("Design");
    case clSample:
        return QStringLiteral("Sample");
    case clPrice:
        return QStringLiteral("Price");
    case clPlateDownload:
        return QStringLiteral("PlateDownload");
    }
    return QString();
}

QString colVisKey(TConfigList list)
{
    switch (list) {
    case clTemplate:
        return QStringLiteral("TemplateColVis");
    case clDesign:
        return QStringLiteral("DesignColVis");
    case clSample:
        return QStringLiteral("SampleFileColVis");
    case clPlate:
    case clPlateDownload:
        return QStringLiteral("CADFileColVis");
    case clPrice:
        return QStringLiteral("PriceColVis");
    }
    return QString();
}

int colVisDefault(TConfigList list)
{
    switch (list) {
    case clTemplate:
        return 5095;
    case clDesign:
        return 256;
    case clPrice:
        return 62930943;
    default:
        return 512;
    }
}

} // namespace

TSysConfig::TSysConfig(const QString& fileName)
    : FConfigIni(fileName, TIniFile::PrivateFile), FToday([] { return QDate::currentDate(); })
{
}

TSysConfig& TSysConfig::instance()
{
    static TSysConfig config(AppPaths::path(QStringLiteral("Resource/SoftConfig.ini")));
    return config;
}

QDate TSysConfig::today() const
{
    return FToday();
}

QString TSysConfig::ReadString(const QString& section, const QString& key, const QString& defaultValue) const
{
    return FConfigIni.ReadString(section, key, defaultValue);
}

int TSysConfig::ReadInteger(const QString& section, const QString& key, int defaultValue) const
{
    return FConfigIni.ReadInteger(section, key, defaultValue);
}

bool TSysConfig::ReadBool(const QString& section, const QString& key, bool defaultValue) const
{
    return FConfigIni.ReadBool(section, key, defaultValue);
}

QDate TSysConfig::ReadDate(const QString& section, const QString& key, const QDate& defaultValue) const
{
    return FConfigIni.ReadDate(section, key, defaultValue);
}

QStringList TSysConfig::ReadSectionValues(const QString& section) const
{
    return FConfigIni.ReadSectionValues(section);
}

bool TSysConfig::WriteString(const QString& section, const QString& key, const QString& value)
{
    return FConfigIni.WriteString(section, key, value);
}

bool TSysConfig::WriteInteger(const QString& section, const QString& key, int value)
{
    return FConfigIni.WriteInteger(section, key, value);
}

bool TSysConfig::WriteBool(const QString& section, const QString& key, bool value)
{
    return FConfigIni.WriteBool(section, key, value);
}

bool TSysConfig::WriteDate(const QString& section, const QString& key, const QDate& value)
{
    return FConfigIni.WriteDate(section, key, value);
}

bool TSysConfig::DeleteKey(const QString& section, const QString& key)
{
    return FConfigIni.DeleteKey(section, key);
}

bool TSysConfig::EraseSection(const QString& section)
{
    return FConfigIni.EraseSection(section);
}

QString TSysConfig::SuiteKey() const
{
    const QString key = ReadString(CipherSection, QStringLiteral("SuiteKey"), QString());
    return key.isEmpty() ? DefaultSuiteKey : key;
}

QString TSysConfig::ConfigWord() const
{
    const QString word = ReadString(CipherSection, QStringLiteral("ConfigWord"), QString());
    return word.isEmpty() ? DefaultConfigWord : word;
}

QString TSysConfig::decrypted(const QString& key, const QString& keyText, int selector) const
{
    const QString stored = ReadString(MainDBConfig, key, QString());
    if (stored.isEmpty())
        return QString();
    const Result<QString> plain = DecryptText(stored, keyText, selector);
    return plain.ok() ? plain->trimmed() : QString();
}

bool TSysConfig::writeEncrypted(const QString& key, const QString& plain, const QString& keyText, int selector)
{
    return WriteString(MainDBConfig, key, EncryptText(plain, keyText, selector));
}

// --- AutoInfo

QString TSysConfig::Language() const
{
    const QString language = ReadString(AutoInfo, QStringLiteral("Language"), QString());
    return language.isEmpty() ? QStringLiteral("CH_CN") : language;
}

bool TSysConfig::SetLanguage(const QString& language)
{
    return WriteString(AutoInfo, QStringLiteral("Language"), language);
}

bool TSysConfig::BlackTheme() const
{
    return ReadBool(AutoInfo, QStringLiteral("BlackTheme"), true);
}

bool TSysConfig::SetBlackTheme(bool black)
{
    return WriteBool(AutoInfo, QStringLiteral("BlackTheme"), black);
}

int TSysConfig::UserRole() const
{
    return ReadInteger(AutoInfo, QStringLiteral("UserRole"), 0);
}

bool TSysConfig::SetUserRole(int role)
{
    return WriteInteger(AutoInfo, QStringLiteral("UserRole"), role);
}

bool TSysConfig::FirstLogin() const
{
    return ReadBool(AutoInfo, QStringLiteral("FirstLogin"), true);
}

bool TSysConfig::RecPswrd() const
{
    return ReadBool(AutoInfo, QStringLiteral("RecPswrd"), false);
}

bool TSysConfig::SetRecPswrd(bool remember)
{
    return WriteBool(AutoInfo, QStringLiteral("RecPswrd"), remember);
}

bool TSysConfig::AutoLogin() const
{
    return ReadBool(AutoInfo, QStringLiteral("AutoLogin"), false);
}

bool TSysConfig::SetAutoLogin(bool autoLogin)
{
    return WriteBool(AutoInfo, QStringLiteral("AutoLogin"), autoLogin);
}

int TSysConfig::MySQLSvrPort() const
{
    return ReadInteger(AutoInfo, QStringLiteral("MySQLSvrPort"), 3306);
}

bool TSysConfig::SetMySQLSvrPort(int port)
{
    return WriteInteger(AutoInfo, QStringLiteral("MySQLSvrPort"), port);
}

bool TSysConfig::AlertFileTypeSetup() const
{
    return ReadBool(AutoInfo, QStringLiteral("AlertFileTypeSetup"), true);
}

bool TSysConfig::SetAlertFileTypeSetup(bool alert)
{
    return WriteBool(AutoInfo, QStringLiteral("AlertFileTypeSetup"), alert);
}

bool TSysConfig::DelPrjAfterSavePla() const
{
    return ReadBool(AutoInfo, QStringLiteral("DelPrjAfterSavePla"), false);
}

bool TSysConfig::SetDelPrjAfterSavePla(bool remove)
{
    return WriteBool(AutoInfo, QStringLiteral("DelPrjAfterSavePla"), remove);
}

QString TSysConfig::FileLoadDir() const
{
    return ReadString(AutoInfo, QStringLiteral("FileLoadDir"), QString());
}

bool TSysConfig::SetFileLoadDir(const QString& dir)
{
    return WriteString(AutoInfo, QStringLiteral("FileLoadDir"), dir);
}

QString TSysConfig::OrlanPatternSvrIP() const
{
    return ReadString(AutoInfo, QStringLiteral("Orlan_PatternSvrIP"), QStringLiteral("127.0.0.1"));
}

bool TSysConfig::SetOrlanPatternSvrIP(const QString& ip)
{
    return WriteString(AutoInfo, QStringLiteral("Orlan_PatternSvrIP"), ip);
}

QString TSysConfig::OrlanLayoutSvrIP() const
{
    return ReadString(AutoInfo, QStringLiteral("Orlan_LayoutSvrIP"), QStringLiteral("127.0.0.1"));
}

bool TSysConfig::SetOrlanLayoutSvrIP(const QString& ip)
{
    return WriteString(AutoInfo, QStringLiteral("Orlan_LayoutSvrIP"), ip);
}

bool TSysConfig::ShowCADTemplateWhenCreateCADFile() const
{
    return ReadBool(AutoInfo, QStringLiteral("ShowCADTemplateWhenCreateCADFile"), true);
}

bool TSysConfig::SetShowCADTemplateWhenCreateCADFile(bool show)
{
    return WriteBool(AutoInfo, QStringLiteral("ShowCADTemplateWhenCreateCADFile"), show);
}

int TSysConfig::CADTemplateSrchType() const
{
    return ReadInteger(AutoInfo, QStringLiteral("CADTemplateSrchType"), 0);
}

bool TSysConfig::SetCADTemplateSrchType(int type)
{
    return WriteInteger(AutoInfo, QStringLiteral("CADTemplateSrchType"), type);
}

bool TSysConfig::CADTemplatesShowPicture() const
{
    return ReadBool(AutoInfo, QStringLiteral("CADTemplatesShowPicture"), true);
}

bool TSysConfig::SetCADTemplatesShowPicture(bool show)
{
    return WriteBool(AutoInfo, QStringLiteral("CADTemplatesShowPicture"), show);
}

bool TSysConfig::SyncShowTemplateInfo() const
{
    return ReadBool(AutoInfo, QStringLiteral("SyncShowTemplateInfo"), false);
}

bool TSysConfig::SetSyncShowTemplateInfo(bool show)
{
    return WriteBool(AutoInfo, QStringLiteral("SyncShowTemplateInfo"), show);
}

int TSysConfig::ShowTemplatePicIndex() const
{
    return ReadInteger(AutoInfo, QStringLiteral("ShowTemplatePicIndex"), 2);
}

bool TSysConfig::SetShowTemplatePicIndex(int index)
{
    return WriteInteger(AutoInfo, QStringLiteral("ShowTemplatePicIndex"), index);
}

bool TSysConfig::DateFilterTemplate() const
{
    return ReadBool(AutoInfo, QStringLiteral("DateFilter_Template"), true);
}

bool TSysConfig::SetDateFilterTemplate(bool filter)
{
    return WriteBool(AutoInfo, QStringLiteral("DateFilter_Template"), filter);
}

bool TSysConfig::ViewAsTable(TConfigList list) const
{
    const bool tableByDefault = list != clPlate && list != clPrice;
    return ReadBool(AutoInfo, QStringLiteral("ViewAsTable_") + listName(list), tableByDefault);
}

bool TSysConfig::SetViewAsTable(TConfigList list, bool asTable)
{
    return WriteBool(AutoInfo, QStringLiteral("ViewAsTable_") + listName(list), asTable);
}

int TSysConfig::ColVis(TConfigList list) const
{
    return ReadInteger(AutoInfo, colVisKey(list), colVisDefault(list));
}

bool TSysConfig::SetColVis(TConfigList list, int mask)
{
    return WriteInteger(AutoInfo, colVisKey(list), mask);
}

QDate TSysConfig::StartDate(TConfigList list) const
{
    return ReadDate(AutoInfo, QStringLiteral("StartDate_") + listName(list), today().addDays(-30));
}

bool TSysConfig::SetStartDate(TConfigList list, const QDate& date)
{
    return WriteDate(AutoInfo, QStringLiteral("StartDate_") + listName(list), date);
}

QDate TSysConfig::EndDate(TConfigList list) const
{
    return ReadDate(AutoInfo, QStringLiteral("EndDate_") + listName(list), today());
}

bool TSysConfig::SetEndDate(TConfigList list, const QDate& date)
{
    return WriteDate(AutoInfo, QStringLiteral("EndDate_") + listName(list), date);
}

// --- ShowOwnData

bool TSysConfig::ShowOwnData(TConfigList list) const
{
    return ReadBool(QStringLiteral("ShowOwnData"), listName(list), true);
}

bool TSysConfig::SetShowOwnData(TConfigList list, bool own)
{
    return WriteBool(QStringLiteral("ShowOwnData"), listName(list), own);
}

// --- MainDBConfig

QString TSysConfig::LastLog() const
{
    return ReadString(MainDBConfig, QStringLiteral("LastLog"), QString());
}

bool TSysConfig::SetLastLog(const QString& userCode)
{
    return WriteString(MainDBConfig, QStringLiteral("LastLog"), userCode);
}

QString TSysConfig::Pswrd() const
{
    return decrypted(QStringLiteral("Pswrd"), SuiteKey(), SuiteKeySelector);
}

bool TSysConfig::SetPswrd(const QString& password)
{
    return writeEncrypted(QStringLiteral("Pswrd"), password, SuiteKey(), SuiteKeySelector);
}

QString TSysConfig::DBUser() const
{
    const QString user = decrypted(QStringLiteral("DBUser"), ConfigWord(), ConfigSelector);
    return user.isEmpty() ? ReadString(QStringLiteral("Defaults"), QStringLiteral("DBUser"), DefaultDBUser) : user;
}

bool TSysConfig::SetDBUser(const QString& user)
{
    return writeEncrypted(QStringLiteral("DBUser"), user, ConfigWord(), ConfigSelector);
}

QString TSysConfig::DBPassWord() const
{
    const QString password = decrypted(QStringLiteral("DBPassWord"), ConfigWord(), ConfigSelector);
    if (!password.isEmpty())
        return password;
    return ReadString(QStringLiteral("Defaults"), QStringLiteral("DBPassWord"), DefaultDBPassword);
}

bool TSysConfig::SetDBPassWord(const QString& password)
{
    return writeEncrypted(QStringLiteral("DBPassWord"), password, ConfigWord(), ConfigSelector);
}

QString TSysConfig::IPAddress() const
{
    return decrypted(QStringLiteral("IPAddress"), ConfigWord(), ConfigSelector);
}

bool TSysConfig::SetIPAddress(const QString& address)
{
    return writeEncrypted(QStringLiteral("IPAddress"), address, ConfigWord(), ConfigSelector);
}

// --- Server, Language, Output

int TSysConfig::HttpPort() const
{
    return ReadInteger(QStringLiteral("Server"), QStringLiteral("HttpPort"), 8001);
}

bool TSysConfig::SetHttpPort(int port)
{
    return WriteInteger(QStringLiteral("Server"), QStringLiteral("HttpPort"), port);
}

QString TSysConfig::LanguageFile() const
{
    return ReadString(QStringLiteral("Language"), QStringLiteral("File"), QString());
}

bool TSysConfig::SetLanguageFile(const QString& path)
{
    return WriteString(QStringLiteral("Language"), QStringLiteral("File"), path);
}

QString TSysConfig::OutputPath() const
{
    return ReadString(QStringLiteral("Output"), QStringLiteral("OutputPath"), QString());
}

bool TSysConfig::SetOutputPath(const QString& path)
{
    return WriteString(QStringLiteral("Output"), QStringLiteral("OutputPath"), path);
}

QString TSysConfig::OutputExe() const
{
    return ReadString(QStringLiteral("Output"), QStringLiteral("OutputExe"), QString());
}

bool TSysConfig::SetOutputExe(const QString& program)
{
    return WriteString(QStringLiteral("Output"), QStringLiteral("OutputExe"), program);
}

// --- PrevTemplateInfo, PrevDesignInfo

QString TSysConfig::PrevTemplateYear() const
{
    return ReadString(QStringLiteral("PrevTemplateInfo"), QStringLiteral("Year"), QString::number(today().year()));
}

QString TSysConfig::PrevTemplateSeason() const
{
    return ReadString(QStringLiteral("PrevTemplateInfo"), QStringLiteral("Season"), QString());
}

QString TSysConfig::PrevTemplateBrand() const
{
    return ReadString(QStringLiteral("PrevTemplateInfo"), QStringLiteral("Brand"), QString());
}

bool TSysConfig::SetPrevTemplateInfo(const QString& year, const QString& season, const QString& brand)
{
    const QString section = QStringLiteral("PrevTemplateInfo");
    return WriteString(section, QStringLiteral("Year"), year) &&
           WriteString(section, QStringLiteral("Season"), season) &&
           WriteString(section, QStringLiteral("Brand"), brand);
}

QString TSysConfig::PrevDesignYear() const
{
    return ReadString(QStringLiteral("PrevDesignInfo"), QStringLiteral("Year"), QString::number(today().year()));
}

QString TSysConfig::PrevDesignSeason() const
{
    return ReadString(QStringLiteral("PrevDesignInfo"), QStringLiteral("Season"), QString());
}

bool TSysConfig::SetPrevDesignInfo(const QString& year, const QString& season)
{
    const QString section = QStringLiteral("PrevDesignInfo");
    return WriteString(section, QStringLiteral("Year"), year) && WriteString(section, QStringLiteral("Season"), season);
}

// --- Summary

int TSysConfig::SummaryDateType() const
{
    return ReadInteger(QStringLiteral("Summary"), QStringLiteral("DateType"), 0);
}

bool TSysConfig::SetSummaryDateType(int type)
{
    return WriteInteger(QStringLiteral("Summary"), QStringLiteral("DateType"), type);
}

QDate TSysConfig::SummaryDateBegin() const
{
    return ReadDate(QStringLiteral("Summary"), QStringLiteral("DateBegin"), today());
}

QDate TSysConfig::SummaryDateEnd() const
{
    return ReadDate(QStringLiteral("Summary"), QStringLiteral("DateEnd"), today());
}

bool TSysConfig::SetSummaryPeriod(const QDate& begin, const QDate& end)
{
    return WriteDate(QStringLiteral("Summary"), QStringLiteral("DateBegin"), begin) &&
           WriteDate(QStringLiteral("Summary"), QStringLiteral("DateEnd"), end);
}

// --- ExePath, ExcludePathLst

QString TSysConfig::ExePath(const QString& extension) const
{
    return ReadString(QStringLiteral("ExePath"), extension, QString());
}

bool TSysConfig::SetExePath(const QString& extension, const QString& program)
{
    if (program.isEmpty())
        return DeleteKey(QStringLiteral("ExePath"), extension);
    return WriteString(QStringLiteral("ExePath"), extension, program);
}

QStringList TSysConfig::ExcludePaths() const
{
    QStringList folders;
    const QStringList lines = ReadSectionValues(QStringLiteral("ExcludePathLst"));
    for (const QString& line : lines) {
        const QString folder = line.section(QLatin1Char('='), 1);
        if (!folder.isEmpty())
            folders << folder;
    }
    return folders;
}

bool TSysConfig::SaveExcludePath(const QStringList& folders)
{
    // One atomic rewrite: a failure keeps the old list instead of an empty one.
    QList<QPair<QString, QString>> values;
    for (qsizetype i = 0; i < folders.size(); ++i)
        values.append({QString::number(i), folders.at(i)});
    return FConfigIni.ReplaceSection(QStringLiteral("ExcludePathLst"), values);
}
