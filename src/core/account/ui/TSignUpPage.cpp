/*
 * Builds the sign-up form, fills its account list from the running messenger processes through the
 * probe library, fills its province, city and county boxes from a region table, and sends the
 * checked form to the account service. Enter, called when the page is shown, reapplies the texts,
 * refreshes the accounts and loads the region table until a load succeeds. The region boxes
 * cascade: choosing a province refills the cities and empties the counties, and the event filter
 * keeps city and county unusable until their parent is chosen. Register validates through
 * TSignUpCheck, focuses the offending field when a problem is found, and emits registered on
 * success.
 */
#include "core/account/ui/TSignUpPage.h"

#include "config/CliConfig.h"
#include "config/CoreKeys.h"
#include "config/SysConfig.h"
#include "core/account/TDistributeRecord.h"
#include "core/account/TRunningQQ.h"
#include "core/account/ui/TDesignedText.h"
#include "core/account/ui/TLoginStyle.h"
#include "core/account/ui/TPictures.h"
#include "lang/TLanguageFile.h"
#include "lang/Texts.h"
#include "widgets/Notices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {
// The name of the language file that ApplyTexts reads, and the section its entries sit in.
const QString ClassName = QStringLiteral("TSignUpPage");
const QString Section = QStringLiteral("ConTrol");

} // namespace

// Every control is created with the page as its parent. The region table is not loaded here but on
// the first successful Enter.
TSignUpPage::TSignUpPage(TSysConfig& config, QWidget* parent)
    : QFrame(parent), FConfig(config), FRegionFile(TRegionTable::defaultPath()),
      FProbeLibrary(TRunningQQ::defaultLibrary()), FTitle(new QLabel(QStringLiteral("注册新帐号"), this)),
      FAccount(new QComboBox(this)), FRefresh(new QToolButton(this)), FPassword(new QLineEdit(this)),
      FConfirmation(new QLineEdit(this)), FName(new QLineEdit(this)), FCompany(new QLineEdit(this)),
      FProvince(new QComboBox(this)), FCity(new QComboBox(this)), FCounty(new QComboBox(this)),
      FIndustry(new QLabel(QStringLiteral("所属行业"), this)), FGarment(new QCheckBox(QStringLiteral("服装"), this)),
      FBags(new QCheckBox(QStringLiteral("箱包"), this)), FRegister(new QPushButton(QStringLiteral("注 册(&R)"), this)),
      FCancel(new QPushButton(QStringLiteral("取 消(&C)"), this))
{
    setObjectName(QStringLiteral("pnl_SignUp"));
    setFrameShape(QFrame::StyledPanel);
    setFixedWidth(440);
    FTitle->setObjectName(QStringLiteral("lbl_SignUpTitle"));
    // The title is bold and 1.4 times the inherited point size; for example, 9 pt becomes 12.6 pt.
    QFont big = FTitle->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    FTitle->setFont(big);
    FAccount->setObjectName(QStringLiteral("cb_QQ"));
    FAccount->setEditable(true); // also a number typed by hand, where no messenger runs
    // NoInsert keeps a typed number out of the list, so the list holds only the detected accounts.
    FAccount->setInsertPolicy(QComboBox::NoInsert);
    FRefresh->setObjectName(QStringLiteral("img_RefreshQQ"));
    FRefresh->setAutoRaise(true);
    FRefresh->setToolTip(QStringLiteral("刷新"));
    FPassword->setObjectName(QStringLiteral("te_RegPassword"));
    FPassword->setEchoMode(QLineEdit::Password);
    FConfirmation->setObjectName(QStringLiteral("te_RegConfirm"));
    FConfirmation->setEchoMode(QLineEdit::Password);
    FName->setObjectName(QStringLiteral("te_TrueName"));
    FName->setMaxLength(50);
    FCompany->setObjectName(QStringLiteral("te_Company"));
    FCompany->setMaxLength(100);
    FProvince->setObjectName(QStringLiteral("cb_Province"));
    FCity->setObjectName(QStringLiteral("cb_City"));
    FCounty->setObjectName(QStringLiteral("cb_County"));
    FIndustry->setObjectName(QStringLiteral("lbl_Industry"));
    FGarment->setObjectName(QStringLiteral("cb_Garment"));
    FBags->setObjectName(QStringLiteral("cb_Bags"));
    FRegister->setObjectName(QStringLiteral("btn_Register"));
    FRegister->setDefault(true);
    FRegister->setMinimumHeight(34);
    FCancel->setObjectName(QStringLiteral("btn_Cancel"));
    FCancel->setMinimumHeight(34);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(28, 20, 28, 20);
    page->setSpacing(10);
    page->addWidget(FTitle);
    auto* form = new QFormLayout;
    form->setHorizontalSpacing(10);
    form->setVerticalSpacing(8);
    auto* accountRow = new QHBoxLayout;
    accountRow->addWidget(FAccount, 1);
    accountRow->addWidget(FRefresh);
    // Each label gets an lbl_ object name and the page as its parent, which is how ApplyTexts
    // finds and translates it later. The lambda is generic, so the field can be a widget or a
    // nested layout.
    auto addRow = [&](const char* name, const char* caption, auto* field) {
        auto* label = new QLabel(QString::fromUtf8(caption), this);
        label->setObjectName(QLatin1String(name));
        form->addRow(label, field);
    };
    addRow("lbl_QQ", "帐号", accountRow);
    addRow("lbl_RegPassword", "密码", FPassword);
    addRow("lbl_RegConfirm", "确认密码", FConfirmation);
    addRow("lbl_TrueName", "姓名", FName);
    addRow("lbl_Company", "单位名称", FCompany);
    auto* regionRow = new QHBoxLayout;
    regionRow->addWidget(FProvince, 1);
    regionRow->addWidget(FCity, 1);
    regionRow->addWidget(FCounty, 1);
    addRow("lbl_Region", "所在区域", regionRow);
    auto* industryRow = new QHBoxLayout;
    industryRow->setSpacing(20);
    industryRow->addWidget(FGarment);
    industryRow->addWidget(FBags);
    industryRow->addStretch();
    // The industry label already has its lbl_ name, so it is added directly rather than through
    // addRow.
    form->addRow(FIndustry, industryRow);
    page->addLayout(form);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(FRegister, 1);
    buttons->addWidget(FCancel, 1);
    page->addSpacing(6);
    page->addLayout(buttons);

    // The black-theme setting picks the accent and grey colours of the buttons and check boxes.
    setStyleSheet(TLoginStyle::Sheet(FConfig.Read(CoreKeys::BlackTheme)));
    FRefresh->setIcon(TPictures::Named(QStringLiteral("RefreshQQ")));
    FRefresh->setIconSize(QSize(20, 20));
    // Texts are applied once here and again on each Enter.
    ApplyTexts();

    // The page filters focus and clicks on the city and county boxes, so neither can be used
    // before its parent region is chosen.
    FCity->installEventFilter(this);
    FCounty->installEventFilter(this);
    connect(FRefresh, &QToolButton::clicked, this, [this] { RefreshAccounts(true); });
    connect(FRegister, &QPushButton::clicked, this, [this] { Register(); });
    connect(FCancel, &QPushButton::clicked, this, &TSignUpPage::cancelled);
    // Changing the province empties the counties and refills the cities with that province's
    // children. fillRegions then signals the city box, which empties the counties again. With no
    // province chosen or no table loaded, the city list becomes empty.
    connect(FProvince, &QComboBox::currentIndexChanged, this, [this] {
        FCounty->clear();
        const auto province = chosenRegion(FProvince);
        fillRegions(FCity, province && FRegions ? FRegions->Children(*province) : QList<TRegionTable::Region>());
    });
    // The same cascade one level down; fillRegions sends no further signal for the county box.
    connect(FCity, &QComboBox::currentIndexChanged, this, [this] {
        const auto city = chosenRegion(FCity);
        fillRegions(FCounty, city && FRegions ? FRegions->Children(*city) : QList<TRegionTable::Region>());
    });
}

void TSignUpPage::ApplyTexts()
{
    TLanguageFile texts(ClassName);
    // Only direct children whose names start with lbl_ are translated. The language file's entry
    // for the object name is used, with the designed text as the default.
    for (QLabel* label : findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
        if (label->objectName().startsWith(QLatin1String("lbl_")))
            label->setText(texts.text(Section, label->objectName(), DesignedText(label, "builtInText", label->text())));
    // The check boxes, the buttons and the refresh hint are not QLabels, so they are listed by
    // hand.
    for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{FGarment, FBags, FRegister, FCancel})
        button->setText(texts.text(Section, button->objectName(), DesignedText(button, "builtInText", button->text())));
    FRefresh->setToolTip(
        texts.text(Section, FRefresh->objectName(), DesignedText(FRefresh, "builtInHint", FRefresh->toolTip())));
    texts.flush();
    // The grey prompts are entries of the text table.
    FAccount->lineEdit()->setPlaceholderText(Txt(TTextId::SignUpChooseAccount));
    FPassword->setPlaceholderText(Txt(TTextId::SignUpPasswordHint));
    FConfirmation->setPlaceholderText(Txt(TTextId::SignUpConfirmHint));
    FProvince->setPlaceholderText(Txt(TTextId::Province));
    FCity->setPlaceholderText(Txt(TTextId::City));
    FCounty->setPlaceholderText(Txt(TTextId::County));
}

void TSignUpPage::Enter()
{
    ApplyTexts(); // the language may have changed since the page was made
    RefreshAccounts(false);
    // The table is loaded only once. A failed load leaves FRegions empty, so the province box
    // stays empty and the next Enter tries again.
    if (!FRegions) {
        const Result<TRegionTable> table = TRegionTable::Load(FRegionFile);
        if (table) {
            FRegions = table.value();
            fillRegions(FProvince, FRegions->Provinces());
        }
    }
    FCompany->setFocus();
}

void TSignUpPage::RefreshAccounts(bool selectFirst)
{
    // The list is rebuilt on every call, which also drops any number typed by hand.
    const QStringList accounts = TRunningQQ::List(FProbeLibrary);
    FAccount->clear();
    FAccount->addItems(accounts);
    // Only the refresh button picks the first account. Otherwise, and whenever no account is
    // found, the box is left with no selection and an empty edit text, so the placeholder shows.
    if (selectFirst && !accounts.isEmpty())
        FAccount->setCurrentIndex(0);
    else {
        FAccount->setCurrentIndex(-1);
        FAccount->clearEditText();
    }
}

void TSignUpPage::fillRegions(QComboBox* box, const QList<TRegionTable::Region>& regions)
{
    // Signals are blocked so that clearing and adding items do not run the cascade once for each
    // change.
    box->blockSignals(true);
    box->clear();
    for (const TRegionTable::Region& r : regions)
        box->addItem(r.name, r.id);
    // Ending with no selection means nothing is chosen until the user picks. For example, filling
    // the provinces emits -1 for the province box, which empties the cities; the city box's emit
    // then empties the counties, and the county box emits nothing.
    box->setCurrentIndex(-1);
    box->blockSignals(false);
    // The lists below depend on this one and are emptied with it.
    if (box == FProvince || box == FCity)
        emit box->currentIndexChanged(-1);
}

// Returns the id stored as item data of the selected region, or nullopt when nothing is selected.
std::optional<int> TSignUpPage::chosenRegion(const QComboBox* box)
{
    if (box->currentIndex() < 0)
        return std::nullopt;
    return box->currentData().toInt();
}

bool TSignUpPage::eventFilter(QObject* watched, QEvent* event)
{
    // Both focus and mouse presses are checked, so neither tabbing nor clicking reaches a box
    // whose parent is unchosen.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress) {
        if (watched == FCity && !chosenRegion(FProvince)) {
            ShowWarningNotice(Txt(TTextId::ChooseProvinceFirst));
            FProvince->setFocus();
            // A mouse press is swallowed so the popup does not open. A focus-in is passed on, but
            // focus has already moved to the parent box.
            return event->type() == QEvent::MouseButtonPress;
        }
        if (watched == FCounty && !chosenRegion(FCity)) {
            ShowWarningNotice(Txt(TTextId::ChooseCityFirst));
            FCity->setFocus();
            return event->type() == QEvent::MouseButtonPress;
        }
    }
    return QFrame::eventFilter(watched, event);
}

// Shows the problem's message and moves focus to the field it names. An industry problem lands on
// the garment box, the first of the two industry choices.
void TSignUpPage::focusProblem(const TSignUpProblem& problem)
{
    ShowWarningNotice(problem.message);
    QWidget* field = nullptr;
    switch (problem.field) {
    case TSignUpField::Account:
        field = FAccount;
        break;
    case TSignUpField::Password:
        field = FPassword;
        break;
    case TSignUpField::Confirmation:
        field = FConfirmation;
        break;
    case TSignUpField::Province:
        field = FProvince;
        break;
    case TSignUpField::City:
        field = FCity;
        break;
    case TSignUpField::County:
        field = FCounty;
        break;
    case TSignUpField::Industry:
        field = FGarment;
        break;
    }
    field->setFocus();
}

bool TSignUpPage::Register()
{
    TSignUpForm form;
    // The account is trimmed; the password and confirmation are taken exactly as typed.
    form.account = FAccount->currentText().trimmed();
    form.password = FPassword->text();
    form.confirmation = FConfirmation->text();
    form.provinceId = chosenRegion(FProvince);
    form.cityId = chosenRegion(FCity);
    form.countyId = chosenRegion(FCounty);
    form.garment = FGarment->isChecked();
    form.bags = FBags->isChecked();
    // Any problem found by the check stops here, before a request is built or the service is
    // called.
    if (const auto problem = TSignUpCheck::Check(form)) {
        focusProblem(*problem);
        return false;
    }

    TRegistrationRequest request;
    // The guider code is read from the distribution record at its default path.
    request.guider = TDistributeRecord::Load(TDistributeRecord::defaultPath()).code;
    request.user = form.account;
    request.password = form.password;
    request.trueName = FName->text().trimmed();
    request.company = FCompany->text().trimmed();
    // The county id is dereferenced without a test: a form that passed Check is taken to have a
    // county, and the county stands for the whole region.
    request.regionId = *form.countyId;
    request.garment = form.garment;
    request.bags = form.bags;
    request.upgradeServer = TCliConfig::forInstallation().ServerHost();
    // A client given through SetAccountClient is used as is. Otherwise a client is built from the
    // configured endpoint on each call.
    const TAccountClient client = FClient ? *FClient : TAccountClient(TAccountEndpoint::fromConfig(FConfig));
    TServiceAnswer answer;
    int regNum = 0;
    // The button is disabled only for the length of the blocking service call.
    FRegister->setEnabled(false);
    const bool accepted = client.ServiceRegisterAccount(request, regNum, answer);
    FRegister->setEnabled(true);
    if (!accepted) {
        // The failure text is built from the service answer and the account. An empty text means
        // no notice is shown.
        const QString message = TSignUpCheck::FailureMessage(answer, form.account);
        if (!message.isEmpty())
            ShowWarningNotice(message);
        return false;
    }
    ShowInfoNotice(Txt(TTextId::SignUpDone));
    // Listeners receive the account, its password and the count returned by the service.
    emit registered(form.account, form.password, regNum);
    return true;
}
