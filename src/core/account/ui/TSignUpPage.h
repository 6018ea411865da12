#pragma once

#include "core/account/TAccountClient.h"
#include "core/account/TRegionTable.h"
#include "core/account/TSignUpCheck.h"

#include <QFrame>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TSysConfig;

// The sign-up page: a messenger account running on this desktop becomes the
// new account, with a password, name, organisation, region and industry.
// Its texts come from the language file TSignUpPage.ini (section ConTrol).
class TSignUpPage : public QFrame
{
    Q_OBJECT
public:
    explicit TSignUpPage(TSysConfig& config, QWidget* parent = nullptr);

    void SetAccountClient(const TAccountClient& client) { FClient = client; }
    void SetRegionFile(const QString& file) { FRegionFile = file; }
    void SetProbeLibrary(const QString& file) { FProbeLibrary = file; }

    // Called when the page is shown: accounts refreshed without choosing one,
    // the region table loaded once, focus on the organisation.
    void Enter();
    // The account list from the running messengers; `selectFirst` for the refresh button.
    void RefreshAccounts(bool selectFirst);
    // Checks, then sends the registration; true when the service accepted it.
    bool Register();
    void ApplyTexts();

    QComboBox* accountBox() const { return FAccount; }
    QLineEdit* passwordEdit() const { return FPassword; }
    QLineEdit* confirmationEdit() const { return FConfirmation; }
    QLineEdit* nameEdit() const { return FName; }
    QLineEdit* companyEdit() const { return FCompany; }
    QComboBox* provinceBox() const { return FProvince; }
    QComboBox* cityBox() const { return FCity; }
    QComboBox* countyBox() const { return FCounty; }
    QCheckBox* garmentBox() const { return FGarment; }
    QCheckBox* bagsBox() const { return FBags; }
    QPushButton* registerButton() const { return FRegister; }
    QPushButton* cancelButton() const { return FCancel; }

signals:
    // The service accepted the account; `regNum` is its new count.
    void registered(const QString& account, const QString& password, int regNum);
    void cancelled();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillRegions(QComboBox* box, const QList<TRegionTable::Region>& regions);
    static std::optional<int> chosenRegion(const QComboBox* box);
    void focusProblem(const TSignUpProblem& problem);

    TSysConfig& FConfig;
    std::optional<TAccountClient> FClient;
    std::optional<TRegionTable> FRegions;
    QString FRegionFile;
    QString FProbeLibrary;

    QLabel* FTitle;
    QComboBox* FAccount;
    QToolButton* FRefresh;
    QLineEdit* FPassword;
    QLineEdit* FConfirmation;
    QLineEdit* FName;
    QLineEdit* FCompany;
    QComboBox* FProvince;
    QComboBox* FCity;
    QComboBox* FCounty;
    QLabel* FIndustry;
    QCheckBox* FGarment;
    QCheckBox* FBags;
    QPushButton* FRegister;
    QPushButton* FCancel;
};
