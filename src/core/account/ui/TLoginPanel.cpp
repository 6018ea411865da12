/*
 * Builds the login panel and drives it. Prepare fills the panel from the configuration, and
 * AfterShown sets the focus and may start the automatic login. Login gathers the form, hands it to
 * TLoginSequence, and is called back through finishLogin. While the sequence runs, setBusy
 * disables the controls and FBusy refuses a second start. Texts come from a TLanguageFile keyed by
 * object names, with each control's designed text kept by DesignedText. The language menu is
 * rebuilt each time it opens.
 */
#include "core/account/ui/TLoginPanel.h"

#include "base/AppPaths.h"
#include "config/CoreKeys.h"
#include "config/SysConfig.h"
#include "core/account/AccountKeys.h"
#include "core/account/TAvatarFile.h"
#include "core/account/THistoryFile.h"
#include "core/account/ui/TDBConnectPanel.h"
#include "core/account/ui/TDesignedText.h"
#include "core/account/ui/TLoginStyle.h"
#include "core/account/ui/TPictures.h"
#include "core/account/ui/TRegCounter.h"
#include "db/TDMSystem.h"
#include "lang/TLanguage.h"
#include "lang/TLanguageFile.h"
#include "lang/TMultiLang.h"
#include "widgets/IUserDialogs.h"
#include "widgets/Notices.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace {
// The name passed to TLanguageFile, so the texts come from that file; Section is the section
// looked up in it.
const QString ClassName = QStringLiteral("TLoginPanel");
const QString Section = QStringLiteral("ConTrol");

} // namespace

TLoginPanel::TLoginPanel(TDMSystem& dm, TSysConfig& config, QWidget* parent)
    : QFrame(parent), FDM(dm), FConfig(config), FTitle(new QLabel(this)), FAvatar(new QLabel(this)),
      FUserLabel(new QLabel(QStringLiteral("用户帐号"), this)), FUserCode(new QComboBox(this)),
      FPasswordLabel(new QLabel(QStringLiteral("密码"), this)), FPassword(new QLineEdit(this)),
      FRemember(new QCheckBox(QStringLiteral("记住密码"), this)),
      FAutoLogin(new QCheckBox(QStringLiteral("自动登录"), this)), FClearHistory(new QToolButton(this)),
      FLoginButton(new QPushButton(QStringLiteral("登 录(&L)"), this)),
      FSignUp(new QPushButton(QStringLiteral("注 册(&R)"), this)), FDatabaseButton(new QToolButton(this)),
      FLanguageButton(new QToolButton(this)), FLanguageMenu(new QMenu(this)), FDatabase(new TDBConnectPanel(this)),
      FCounter(new TRegCounter(this))
{
    setObjectName(QStringLiteral("pnl_Login"));
    setFrameShape(QFrame::StyledPanel);
    setFixedWidth(440);
    FTitle->setObjectName(QStringLiteral("img_Title"));
    FTitle->setAlignment(Qt::AlignCenter);
    FTitle->setMinimumHeight(96);
    FAvatar->setObjectName(QStringLiteral("img_Avatar"));
    FAvatar->setFixedSize(84, 84);
    FAvatar->setScaledContents(true);
    FUserLabel->setObjectName(QStringLiteral("lbl_UserCode"));
    FUserCode->setObjectName(QStringLiteral("cb_UserCode"));
    FUserCode->setEditable(true);
    // Typed codes are never added to the list; items enter only through loadHistory and
    // AddAccount.
    FUserCode->setInsertPolicy(QComboBox::NoInsert);
    FUserLabel->setBuddy(FUserCode);
    FPasswordLabel->setObjectName(QStringLiteral("lbl_Password"));
    FPassword->setObjectName(QStringLiteral("te_Password"));
    FPassword->setEchoMode(QLineEdit::Password);
    FPasswordLabel->setBuddy(FPassword);
    FRemember->setObjectName(QStringLiteral("cb_RecPswrd"));
    FAutoLogin->setObjectName(QStringLiteral("cb_AutoLogin"));
    FClearHistory->setObjectName(QStringLiteral("btn_ClearHistory"));
    FClearHistory->setText(QStringLiteral("清除记录"));
    FClearHistory->setAutoRaise(true);
    FLoginButton->setObjectName(QStringLiteral("btn_Login"));
    FLoginButton->setDefault(true);
    FLoginButton->setMinimumHeight(34);
    FSignUp->setObjectName(QStringLiteral("lbl_SignUp"));
    FSignUp->setFlat(true);
    FSignUp->setCursor(Qt::PointingHandCursor);
    FSignUp->hide(); // shown once the version check let the program go on
    FDatabaseButton->setObjectName(QStringLiteral("img_Server"));
    FDatabaseButton->setToolTip(QStringLiteral("数据库连接"));
    FDatabaseButton->setAutoRaise(true);
    FDatabaseButton->setCheckable(true);
    FLanguageButton->setObjectName(QStringLiteral("img_Lang"));
    FLanguageButton->setToolTip(QStringLiteral("界面语言"));
    FLanguageButton->setAutoRaise(true);
    // The database panel starts hidden; the toggled connection below keeps its visibility in step
    // with the database button.
    FDatabase->hide();

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 14);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(8);
    grid->addWidget(FTitle, 0, 0, 1, 4);
    auto* body = new QGridLayout;
    body->setContentsMargins(24, 8, 24, 0);
    body->setHorizontalSpacing(10);
    body->setVerticalSpacing(8);
    // The avatar spans rows 0 to 2 of column 0, beside the user, password and checkbox rows.
    body->addWidget(FAvatar, 0, 0, 3, 1, Qt::AlignTop);
    body->addWidget(FUserLabel, 0, 1);
    body->addWidget(FUserCode, 0, 2, 1, 2);
    body->addWidget(FPasswordLabel, 1, 1);
    body->addWidget(FPassword, 1, 2, 1, 2);
    auto* boxes = new QHBoxLayout;
    boxes->setSpacing(16);
    boxes->addWidget(FRemember);
    boxes->addWidget(FAutoLogin);
    boxes->addStretch();
    body->addLayout(boxes, 2, 2, 1, 2);
    body->addWidget(FLoginButton, 3, 0, 1, 4);
    body->addWidget(FDatabase, 4, 0, 1, 4);
    auto* tools = new QHBoxLayout;
    tools->addWidget(FSignUp);
    tools->addWidget(FClearHistory);
    tools->addStretch();
    tools->addWidget(FDatabaseButton);
    tools->addWidget(FLanguageButton);
    body->addLayout(tools, 5, 0, 1, 4);
    body->addWidget(FCounter, 6, 0, 1, 4);
    body->setColumnStretch(2, 1);
    body->setColumnStretch(3, 1);
    grid->addLayout(body, 1, 0, 1, 4);

    connect(FLoginButton, &QPushButton::clicked, this, [this] { Login(); });
    // Enter in the password starts the login, while Enter in the user code only moves the focus to
    // the password.
    connect(FPassword, &QLineEdit::returnPressed, this, [this] { Login(); });
    connect(FUserCode->lineEdit(), &QLineEdit::returnPressed, this, [this] { FPassword->setFocus(); });
    // Any change of the user code, whether typed or chosen from the list, reloads the avatar.
    connect(FUserCode, &QComboBox::currentTextChanged, this, [this] { ShowAvatar(); });
    connect(FSignUp, &QPushButton::clicked, this, &TLoginPanel::signUpRequested);
    connect(FClearHistory, &QToolButton::clicked, this, &TLoginPanel::clearHistory);
    // Checking the button shows the panel; focusProblem uses this to open the panel for a database
    // field.
    connect(FDatabaseButton, &QToolButton::toggled, FDatabase, &QWidget::setVisible);
    connect(FLanguageButton, &QToolButton::clicked, this, [this] {
        // The menu is rebuilt on every click, so the checked item follows the language currently
        // configured.
        buildLanguageMenu();
        FLanguageMenu->popup(FLanguageButton->mapToGlobal(QPoint(0, FLanguageButton->height())));
    });
}

TLoginPanel::~TLoginPanel() = default;

void TLoginPanel::Prepare()
{
    // The sign-up link hidden in the constructor is shown here.
    FSignUp->show();
    FDatabase->FillServerList();
    // The port comes from the configuration as a number and is shown as text.
    FDatabase->setPort(QString::number(FConfig.Read(AccountKeys::MySQLSvrPort)));
    const QString language = TLanguage::languageName(CoreKeys::ReadLanguage(FConfig));
    // The language folder is set before ApplyTexts reads the texts.
    useLanguageFolder(TLanguage::ensureLanguageFolder(language));
    ApplyTexts();
    loadPictures();
    loadRemembered();
}

void TLoginPanel::loadPictures()
{
    // The black-theme setting picks the style sheet, the title picture and, in symbol, whether the
    // icons are tinted.
    setStyleSheet(TLoginStyle::Sheet(FConfig.Read(CoreKeys::BlackTheme)));
    FTitle->setPixmap(TPictures::Named(FConfig.Read(CoreKeys::BlackTheme) ? QStringLiteral("TitlePic")
                                                                          : QStringLiteral("TitlePicW")));
    auto symbol = [this](const char* name) {
        const QPixmap picture = TPictures::Named(QLatin1String(name));
        // In the light theme the symbols are tinted grey (0x44, 0x44, 0x44); in the black theme
        // they are used unchanged.
        return FConfig.Read(CoreKeys::BlackTheme) ? picture : TPictures::Tinted(picture, QColor(0x44, 0x44, 0x44));
    };
    FDatabaseButton->setIcon(symbol("Server"));
    FLanguageButton->setIcon(symbol("Lang"));
    FDatabaseButton->setIconSize(QSize(22, 22));
    FLanguageButton->setIconSize(QSize(22, 22));
}

void TLoginPanel::loadRemembered()
{
    loadHistory();
    // Set after loadHistory, which restores the previous edit text, so the last logged account
    // replaces it.
    FUserCode->setEditText(FConfig.Read(AccountKeys::LastLog));
    // Refreshes the avatar for the restored account.
    ShowAvatar();
    FRemember->setChecked(FConfig.Read(AccountKeys::RecPswrd));
    // The stored password is filled in only when remembering is ticked; otherwise the box is
    // cleared.
    FPassword->setText(FRemember->isChecked() ? AccountKeys::ReadPswrd(FConfig) : QString());
    FAutoLogin->setChecked(FConfig.Read(CoreKeys::AutoLogin));

    const QString server = AccountKeys::ReadIPAddress(FConfig);
    FDatabase->setServer(server.isEmpty() ? FDatabase->firstServer() : server);
    FDatabase->setDBUser(AccountKeys::ReadDBUser(FConfig));
    FDatabase->setDBPassword(AccountKeys::ReadDBPassWord(FConfig));
}

void TLoginPanel::loadHistory()
{
    // The typed text is saved, because clear() below would wipe the edit.
    const QString current = FUserCode->currentText();
    const QStringList codes = THistoryFile::Load(THistoryFile::defaultPath());
    // Signals are blocked so that clearing, refilling and restoring do not emit currentTextChanged
    // and reload the avatar for passing values.
    FUserCode->blockSignals(true);
    FUserCode->clear();
    FUserCode->addItems(codes);
    FUserCode->setEditText(current);
    FUserCode->blockSignals(false);
    // The clear button shows only with two or more codes in the history; with zero or one it is
    // hidden.
    FClearHistory->setVisible(codes.size() > 1);
}

void TLoginPanel::clearHistory()
{
    // After clearing, the list is reloaded, while the code in the edit is kept.
    THistoryFile::Clear(THistoryFile::defaultPath());
    loadHistory();
}

void TLoginPanel::AfterShown()
{
    // Focus goes to the user code when it is empty, otherwise to the password.
    if (FUserCode->currentText().trimmed().isEmpty())
        FUserCode->setFocus();
    else
        FPassword->setFocus();
    // The singleShot with delay 0 defers the login to the event loop, so AfterShown returns before
    // it starts.
    if (FAutoLogin->isChecked() && !FPassword->text().isEmpty())
        QTimer::singleShot(0, this, [this] { Login(); });
}

void TLoginPanel::ShowAvatar()
{
    // When no avatar file exists for the code, the pixmap is null and the Anonymous picture is
    // shown instead.
    const QString path = TAvatarFile::ExistingPathFor(FUserCode->currentText());
    QPixmap picture(path);
    if (picture.isNull())
        picture = TPictures::Named(QStringLiteral("Anonymous"));
    FAvatar->setPixmap(picture);
}

void TLoginPanel::focusProblem(const TLoginProblem& problem)
{
    ShowWarningNotice(problem.message);
    // The database panel is opened before its field gets the focus, because a hidden widget does
    // not take the focus until it is shown.
    if (problem.openDatabasePanel)
        FDatabaseButton->setChecked(true);
    switch (problem.field) {
    case TLoginField::UserCode:
        FUserCode->setFocus();
        break;
    case TLoginField::Password:
        FPassword->setFocus();
        break;
    case TLoginField::Server:
        FDatabase->serverBox()->setFocus();
        break;
    case TLoginField::DBUser:
        FDatabase->userEdit()->setFocus();
        break;
    case TLoginField::DBPassword:
        FDatabase->passwordEdit()->setFocus();
        break;
    }
}

bool TLoginPanel::Login()
{
    // A second call while a login is under way returns false without doing anything.
    if (FBusy)
        return false;
    const TLoginForm form{FUserCode->currentText(), FPassword->text(),   FDatabase->server(),
                          FDatabase->port(),        FDatabase->dbUser(), FDatabase->dbPassword()};
    // An injected client is used when one is set; otherwise a client is built from the
    // configuration on every call.
    const TAccountClient client = FClient ? *FClient : TAccountClient(TAccountEndpoint::fromConfig(FConfig));
    const TLoginSequence sequence(FDM, FConfig, AppPaths::installDir(), client, FSeams);
    // Start returns a report only when the form is incomplete. Otherwise the sequence runs and
    // reports its end through finishLogin.
    const std::optional<TLoginSequence::Report> incomplete =
        sequence.Start(form, {FRemember->isChecked(), FAutoLogin->isChecked(), FDatabase->isPortVisible()}, this,
                       [this](const TLoginSequence::Report& report) { finishLogin(report); });
    if (incomplete) {
        focusProblem(*incomplete->problem);
        return false;
    }
    // The panel becomes busy only once the sequence has started.
    setBusy(true);
    return true;
}

void TLoginPanel::setBusy(bool busy)
{
    FBusy = busy;
    // FDatabase is disabled as a whole, which covers its four fields.
    for (QWidget* w :
         std::initializer_list<QWidget*>{FUserCode, FPassword, FRemember, FAutoLogin, FLoginButton, FSignUp,
                                         FClearHistory, FDatabaseButton, FLanguageButton, FDatabase})
        w->setEnabled(!busy);
    if (busy)
        setCursor(Qt::BusyCursor);
    else
        unsetCursor();
}

void TLoginPanel::finishLogin(const TLoginSequence::Report& report)
{
    setBusy(false);
    // Any outcome other than LoggedIn ends here, with the focus on the password and loginFailed
    // emitted.
    if (report.outcome != TLoginSequence::Outcome::LoggedIn) {
        if (report.outcome == TLoginSequence::Outcome::ServiceRefused) {
            // Auto-login is unticked after a service refusal, so that the next AfterShown does not
            // retry with the same values.
            FAutoLogin->setChecked(false);
            if (!report.message.isEmpty())
                ShowWarningNotice(report.message);
        } else {
            // The driver's own message, modal with one button: a passing notice is missed.
            UserDialogs().error(this, report.message);
        }
        FPassword->setFocus();
        emit loginFailed();
        return;
    }
    // A successful login may still carry a message, shown as a warning.
    if (!report.message.isEmpty())
        ShowWarningNotice(report.message);
    // The user list is reread from the history file after success.
    loadHistory();
    emit loggedIn();
}

int TLoginPanel::RegNum() const
{
    return FCounter->RegNum();
}

void TLoginPanel::SetRegNum(int value)
{
    FCounter->SetRegNum(value);
}

void TLoginPanel::AddAccount(const QString& account, const QString& password)
{
    // The account is added only when no item matches it exactly, so repeated sign-ups do not
    // create duplicates.
    if (FUserCode->findText(account, Qt::MatchExactly) < 0)
        FUserCode->addItem(account);
    FUserCode->setCurrentIndex(FUserCode->findText(account, Qt::MatchExactly));
    // The edit text is set after the selection, so the box shows exactly the account.
    FUserCode->setEditText(account);
    FPassword->setText(password);
}

void TLoginPanel::ApplyTexts()
{
    TLanguageFile texts(ClassName);
    // Each text is looked up by object name in section ConTrol, defaulting to the control's
    // designed text.
    for (QLabel* label : {FUserLabel, FPasswordLabel})
        label->setText(texts.text(Section, label->objectName(), DesignedText(label, "builtInText", label->text())));
    for (QAbstractButton* button :
         std::initializer_list<QAbstractButton*>{FRemember, FAutoLogin, FClearHistory, FLoginButton, FSignUp})
        button->setText(texts.text(Section, button->objectName(), DesignedText(button, "builtInText", button->text())));
    // Tooltips are kept under "builtInHint", apart from the designed texts under "builtInText".
    for (QWidget* image : std::initializer_list<QWidget*>{FDatabaseButton, FLanguageButton})
        image->setToolTip(
            texts.text(Section, image->objectName(), DesignedText(image, "builtInHint", image->toolTip())));
    // The counter uses the fixed key lbl_RegNum instead of its object name.
    FCounter->setCaption(
        texts.text(Section, QStringLiteral("lbl_RegNum"), DesignedText(FCounter, "builtInText", FCounter->caption())));
    FDatabase->applyTexts(texts);
    // Called once, after all lookups, including those of the database panel.
    texts.flush();
    MultiLang().SetLanguageStr();
}

void TLoginPanel::buildLanguageMenu()
{
    FLanguageMenu->clear();
    // The action group makes the language items exclusive, so only one stays checked.
    auto* group = new QActionGroup(FLanguageMenu);
    const QString current = TLanguage::languageName(CoreKeys::ReadLanguage(FConfig));
    for (const QString& language : TLanguage::availableLanguages()) {
        QAction* item = FLanguageMenu->addAction(language);
        item->setObjectName(QStringLiteral("N_") + language);
        item->setCheckable(true);
        // The current language is matched case-insensitively.
        item->setChecked(language.compare(current, Qt::CaseInsensitive) == 0);
        group->addAction(item);
        connect(item, &QAction::triggered, this, [this, language, item] {
            // The switch happens only when the chosen language differs from the configured one, so
            // picking the current language again does nothing.
            if (item->isChecked() &&
                language.compare(TLanguage::languageName(CoreKeys::ReadLanguage(FConfig)), Qt::CaseInsensitive) != 0)
                switchLanguage(language);
        });
    }
}

void TLoginPanel::switchLanguage(const QString& language)
{
    // The folder is set and the language saved before ApplyTexts rereads the texts.
    useLanguageFolder(TLanguage::ensureLanguageFolder(language));
    FConfig.Write(CoreKeys::Language, language);
    ApplyTexts();
}

void TLoginPanel::useLanguageFolder(const QString& folder)
{
    TLanguage::instance().setFilePath(folder);
    // The database system gets the same folder as the language instance.
    FDM.SetLanguageFilePath(folder);
    // The other programs of the installation (the web portal) follow the language through this key.
    FConfig.Write(CoreKeys::LanguageFile, folder + QStringLiteral("DevResStrs.ini"));
}
