// The Orlan parameter text and the twelve drawing fields: what is encrypted with which
// key and selector, the commands' argument rules, and the way back in the programs.
#include "base/TextCipher.h"
#include "files/TDrawingFields.h"
#include "files/TOrlanParameters.h"

#include <gtest/gtest.h>

namespace {
// Login values in the struct's order. The database password holds a comma to show that encrypted
// fields survive comma-separated text, and the user password is empty.
TProgramLogin login()
{
    return {QStringLiteral("10.0.0.5"), 3399,          QStringLiteral("smart"),  QStringLiteral("dbuser"),
            QStringLiteral("db,pw"),    QStringLiteral("u01"), QString()};
}
const QString CadKey = QStringLiteral("KWR&BN");
} // namespace

TEST(OrlanParameters, encrypts_the_six_login_fields_and_parses_back)
{
    TOrlanParameters parameters{login(), TOrlanCommand::Edit,
                                TOrlanParameters::EditArguments(QStringLiteral("M1"), QStringLiteral(".ENC"), false, {})};
    // Build joins the six encrypted login fields, the command word and its arguments with commas.
    const QString text = parameters.Build(CadKey);
    const QStringList fields = text.split(u',');
    ASSERT_EQ(fields.size(), 9);
    // Host and port share the first field, which is encrypted with the CAD key and selector 0.
    EXPECT_EQ(DecryptText(fields.at(0), CadKey, 0).value(), QStringLiteral("10.0.0.5:3399"));
    EXPECT_EQ(DecryptText(fields.at(3), CadKey, 0).value(), QStringLiteral("db,pw"));
    EXPECT_EQ(fields.mid(6), (QStringList{QStringLiteral("Edit"), QStringLiteral("M1"), QStringLiteral("LBL00")}));
    // The database user appears only in encrypted form.
    EXPECT_FALSE(text.contains(QStringLiteral("dbuser")));

    const Result<TOrlanParameters> parsed = TOrlanParameters::Parse(text, CadKey);
    ASSERT_TRUE(parsed.ok()) << parsed.message().toStdString();
    EXPECT_EQ(parsed->Login.Host, QStringLiteral("10.0.0.5"));
    EXPECT_EQ(parsed->Login.Port, 3399);
    EXPECT_EQ(parsed->Login.DBPassword, QStringLiteral("db,pw"));
    // An empty user password comes back empty.
    EXPECT_EQ(parsed->Login.UserPassword, QString());
    EXPECT_EQ(parsed->Command, TOrlanCommand::Edit);
    EXPECT_EQ(parsed->Arguments, (QStringList{QStringLiteral("M1"), QStringLiteral("LBL00")}));

    EXPECT_FALSE(TOrlanParameters::Parse(text, QStringLiteral("other")).ok());
    // The six login fields plus the command word, without the arguments, do not parse.
    EXPECT_FALSE(TOrlanParameters::Parse(fields.mid(0, 7).join(u','), CadKey).ok());
}

TEST(OrlanParameters, command_arguments)
{
    struct Case
    {
        QString ext;
        bool asTemplate;
        QVariant label;
        QString expected;
    };
    // As these cases show, the label keeps its last two characters after .enc and its last one
    // after .men, padded with zeros when missing: "A1B" gives LBL1B, and an empty label after .men
    // gives LBL0.
    for (const Case& c : {Case{".enc", true, QStringLiteral("A1B"), "LBL1B"}, Case{".enc", false, {}, "LBL00"},
                          Case{".men", false, QStringLiteral("X7"), "LBL7"}, Case{".men", true, QString(""), "LBL0"}})
        EXPECT_EQ(TOrlanParameters::EditArguments(QStringLiteral("M"), c.ext, c.asTemplate, c.label).value(1),
                  c.expected)
            << c.ext.toStdString() << " " << c.label.toString().toStdString();

    // An empty first argument and an empty list still leave one empty field after the command
    // word.
    TOrlanParameters parameters{login(), TOrlanCommand::New, TOrlanParameters::NewArguments(QString(), {})};
    EXPECT_TRUE(parameters.Build(CadKey).endsWith(QStringLiteral(",New,")));
    parameters.Arguments = TOrlanParameters::NewArguments(QStringLiteral("S"), {QStringLiteral("T1"), QStringLiteral("T2")});
    // The list entries follow the first argument as separate fields.
    EXPECT_TRUE(parameters.Build(CadKey).endsWith(QStringLiteral(",New,S,T1,T2")));
    // Each command word maps back to its own command.
    for (const TOrlanCommand command : {TOrlanCommand::New, TOrlanCommand::Edit, TOrlanCommand::View,
                                        TOrlanCommand::OpenDrawWithMark, TOrlanCommand::NewTemplate,
                                        TOrlanCommand::EditTemplate, TOrlanCommand::Print})
        EXPECT_EQ(TOrlanParameters::CommandOfWord(TOrlanParameters::CommandWord(command)), command);
    // Words are matched with their case, so "edit" is not a command.
    EXPECT_FALSE(TOrlanParameters::CommandOfWord(QStringLiteral("edit")));
}

TEST(DrawingFields, twelve_fields_with_the_login_and_target_under_the_config_word)
{
    TDrawingFields fields;
    fields.DrawingMid = QStringLiteral("{D}");
    fields.Login = login();
    fields.Role = QStringLiteral("Spec");
    fields.OwnerMid = QStringLiteral("{S}");
    // Twelve space-separated parts, with the login and target parts encrypted using the config
    // word and selector 2.
    const QString text = fields.Build(QStringLiteral("pelto"));
    const QStringList parts = text.split(u' ');
    ASSERT_EQ(parts.size(), 12);
    EXPECT_EQ(parts.at(0), QStringLiteral("{D}"));
    EXPECT_EQ(DecryptText(parts.at(1), QStringLiteral("pelto"), 2).value(), QStringLiteral("smart"));
    // Table and column were left unset, so they come out as NAD_File and iImage.
    EXPECT_EQ(DecryptText(parts.at(7), QStringLiteral("pelto"), 2).value(), QStringLiteral("NAD_File"));
    EXPECT_EQ(DecryptText(parts.at(8), QStringLiteral("pelto"), 2).value(), QStringLiteral("iImage"));
    EXPECT_EQ(parts.at(10), QStringLiteral("{S}"));
    // The last part carries the same login value again, in clear.
    EXPECT_EQ(parts.at(11), QStringLiteral("smart"));

    const Result<TDrawingFields> parsed = TDrawingFields::Parse(text, QStringLiteral("pelto"));
    ASSERT_TRUE(parsed.ok()) << parsed.message().toStdString();
    // Only NAD_File.iImage counts as the store picture, and the loop below checks the other two
    // targets.
    EXPECT_TRUE(parsed->TargetsStorePicture());
    EXPECT_EQ(parsed->Login.DBUser, QStringLiteral("dbuser"));
    EXPECT_EQ(parsed->Role, QStringLiteral("Spec"));
    EXPECT_FALSE(TDrawingFields::Parse(text, QStringLiteral("other")).ok());

    for (const auto& [table, column] : {std::pair{"KmPicture", "iImage"}, std::pair{"NAD_File", "iFile"}}) {
        fields.Table = QString::fromLatin1(table);
        fields.Column = QString::fromLatin1(column);
        EXPECT_FALSE(TDrawingFields::Parse(fields.Build(QStringLiteral("pelto")), QStringLiteral("pelto"))
                         ->TargetsStorePicture());
    }
}

TEST(ProgramLogin, server_address_carries_a_port_other_than_the_standard_one)
{
    TProgramLogin login;
    // The port appears in the address only when it differs from 3306, and an IPv6 host with a port
    // is put in brackets. Each address reads back unchanged.
    for (const auto& [address, host, port] :
         {std::tuple{"db.local", "db.local", 3306}, std::tuple{"10.1.1.1:3399", "10.1.1.1", 3399},
          std::tuple{"[::1]:3399", "::1", 3399}, std::tuple{"::1", "::1", 3306}}) {
        ASSERT_TRUE(login.SetServerAddress(QString::fromLatin1(address)));
        EXPECT_EQ(login.Host, QString::fromLatin1(host));
        EXPECT_EQ(login.Port, port);
        EXPECT_EQ(login.ServerAddress(), QString::fromLatin1(address));
    }
    // A port above 65535 is refused.
    EXPECT_FALSE(login.SetServerAddress(QStringLiteral("h:99999")));
}
