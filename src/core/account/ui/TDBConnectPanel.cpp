/*
 * The database-connection panel: four labelled fields in a form layout. Each label is kept in
 * FLabels, so applyTexts can retranslate all four. FillServerList fills the editable server box
 * with candidate addresses. The getters trim the server and the user but return the port and the
 * password as typed.
 */
#include "core/account/ui/TDBConnectPanel.h"

#include "core/account/ui/TDesignedText.h"
#include "lang/TLanguageFile.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHostInfo>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkInterface>

namespace {
// Returns the first non-loopback IPv4 address in the order allAddresses lists them, or an empty
// string when there is none; FillServerList then leaves it out.
QString firstLocalAddress()
{
    for (const QHostAddress& a : QNetworkInterface::allAddresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback())
            return a.toString();
    return QString();
}
} // namespace

TDBConnectPanel::TDBConnectPanel(QWidget* parent)
    : QFrame(parent), FServer(new QComboBox(this)), FPort(new QLineEdit(this)), FUser(new QLineEdit(this)),
      FPassword(new QLineEdit(this))
{
    setObjectName(QStringLiteral("pnl_DBConnect"));
    FServer->setObjectName(QStringLiteral("cb_Server"));
    FServer->setEditable(true);
    FPort->setObjectName(QStringLiteral("te_Port"));
    // The validator limits typing to integers from 1 to 65535, but an empty or partly typed value
    // can remain, because port() returns the raw text.
    FPort->setValidator(new QIntValidator(1, 65535, FPort));
    FUser->setObjectName(QStringLiteral("te_DBUser"));
    FPassword->setObjectName(QStringLiteral("te_DBPassword"));
    FPassword->setEchoMode(QLineEdit::Password);

    auto* form = new QFormLayout(this);
    form->setContentsMargins(0, 6, 0, 0);
    form->setHorizontalSpacing(10);
    form->setVerticalSpacing(6);
    // Each label gets the field as its buddy, so its mnemonic moves focus there. The labels join
    // FLabels in row order.
    auto addRow = [&](const char* name, const char* text, QWidget* field) {
        auto* label = new QLabel(QString::fromUtf8(text), this);
        label->setObjectName(QLatin1String(name));
        label->setBuddy(field);
        FLabels << label;
        form->addRow(label, field);
    };
    addRow("lbl_Server", "数据库服务器", FServer);
    addRow("lbl_Port", "端口", FPort);
    addRow("lbl_DBUser", "数据库用户", FUser);
    addRow("lbl_DBPassword", "数据库密码", FPassword);

    // Enter walks from the server to the user to the password.
    connect(FServer->lineEdit(), &QLineEdit::returnPressed, FUser, [this] { FUser->setFocus(); });
    connect(FUser, &QLineEdit::returnPressed, FPassword, [this] { FPassword->setFocus(); });
}

void TDBConnectPanel::FillServerList()
{
    QStringList servers = {QStringLiteral("127.0.0.1"), QStringLiteral(".")};
    if (const QString ip = firstLocalAddress(); !ip.isEmpty())
        servers << ip;
    // The computer name is cut to its first 15 characters; a 20-character name keeps only
    // characters 1 to 15.
    if (const QString host = QHostInfo::localHostName().left(15); !host.isEmpty())
        servers << host;
    // The list is cleared first, so calling FillServerList again replaces the entries instead of
    // adding duplicates.
    FServer->clear();
    FServer->addItems(servers);
}

QString TDBConnectPanel::firstServer() const
{
    return FServer->count() > 0 ? FServer->itemText(0) : QString();
}

QString TDBConnectPanel::server() const
{
    return FServer->currentText().trimmed();
}

void TDBConnectPanel::setServer(const QString& server)
{
    FServer->setEditText(server);
}

QString TDBConnectPanel::port() const
{
    return FPort->text();
}

void TDBConnectPanel::setPort(const QString& port)
{
    FPort->setText(port);
}

QString TDBConnectPanel::dbUser() const
{
    return FUser->text().trimmed();
}

void TDBConnectPanel::setDBUser(const QString& user)
{
    FUser->setText(user);
}

QString TDBConnectPanel::dbPassword() const
{
    return FPassword->text();
}

void TDBConnectPanel::setDBPassword(const QString& password)
{
    FPassword->setText(password);
}

bool TDBConnectPanel::isPortVisible() const
{
    // isHidden looks only at the port edit's own flag. The result stays true even while the whole
    // panel is hidden, as long as the edit itself was never hidden.
    return !FPort->isHidden();
}

void TDBConnectPanel::applyTexts(TLanguageFile& texts)
{
    for (QLabel* label : FLabels) {
        // Starts from the designed text, so that switching back to a language without the key restores it.
        if (!label->property("builtInText").isValid())
            label->setProperty("builtInText", label->text());
        // Each label is looked up in section ConTrol by its object name, falling back to the
        // built-in text kept above.
        label->setText(
            texts.text(QStringLiteral("ConTrol"), label->objectName(), label->property("builtInText").toString()));
    }
}
