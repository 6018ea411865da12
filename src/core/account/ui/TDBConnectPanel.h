#pragma once

#include <QFrame>

class QComboBox;
class QLabel;
class QLineEdit;
class TLanguageFile;

// The database-connection panel of the login: server (a list of likely
// addresses, editable), port, database user and password.
class TDBConnectPanel : public QFrame
{
    Q_OBJECT
public:
    explicit TDBConnectPanel(QWidget* parent = nullptr);

    // "127.0.0.1", ".", the first local IPv4 address and the computer name (at most 15 characters).
    void FillServerList();
    QString firstServer() const;

    QString server() const;
    void setServer(const QString& server);
    QString port() const;
    void setPort(const QString& port);
    QString dbUser() const;
    void setDBUser(const QString& user);
    QString dbPassword() const;
    void setDBPassword(const QString& password);
    bool isPortVisible() const;

    QComboBox* serverBox() const { return FServer; }
    QLineEdit* portEdit() const { return FPort; }
    QLineEdit* userEdit() const { return FUser; }
    QLineEdit* passwordEdit() const { return FPassword; }

    void applyTexts(TLanguageFile& texts);

private:
    QList<QLabel*> FLabels;
    QComboBox* FServer;
    QLineEdit* FPort;
    QLineEdit* FUser;
    QLineEdit* FPassword;
};
