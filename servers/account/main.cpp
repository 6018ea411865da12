/*
 * Command-line entry of the account daemon: parse splits the arguments into positional words,
 * "--name value" options and bare flags, and main dispatches on the first word. client-config
 * writes an installation's SoftConfig.ini and needs no data file. serve loads the settings, opens
 * the account store and runs the HTTP frontend in the Qt event loop. user works on the accounts in
 * the store directly. Errors print one prefixed line to standard error and return 1, and an
 * unusable command line prints the usage and returns 2.
 */
#include "TAccountFrontend.h"
#include "TAccountService.h"
#include "TAccountSettings.h"
#include "TAccountStore.h"
#include "TClientConfigWriter.h"
#include "base/UserCode.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QTextStream>
#include <sodium.h>

#include <cstdio>

namespace {

const char* const Usage =
    "usage:\n"
    "  pelmora-accountd serve --data FILE [--listen HOST:PORT] [--update-host HOST] [--settings FILE] [--log FILE]\n"
    "      [--open-registration [--default-rights N] [--default-modules N]]\n"
    "      self-registration (the sign-up page) is refused unless --open-registration is given\n"
    "  pelmora-accountd user add CODE PASSWORD [--rights N] [--modules N] [--name TEXT] --data FILE\n"
    "  pelmora-accountd user set-password CODE PASSWORD --data FILE\n"
    "  pelmora-accountd user set-rights CODE [--rights N] [--modules N] --data FILE\n"
    "  pelmora-accountd user delete CODE --data FILE\n"
    "  pelmora-accountd user list --data FILE\n"
    "  pelmora-accountd user first CODE --data FILE\n"
    "      creates CODE with all rights and a new password when there is no account yet,\n"
    "      and prints \"CODE PASSWORD\" once; prints nothing otherwise\n"
    "  pelmora-accountd client-config --install DIR --db-host HOST [--db-port N] [--db-user USER]\n"
    "      [--db-password-stdin] [--account-host HOST] [--account-port N]\n"
    "A PASSWORD of \"-\" is read from the first line of standard input.\n";

// The streams are static so their buffers persist across calls; Qt::endl flushes each line.
QTextStream& out()
{
    static QTextStream s(stdout);
    return s;
}

QTextStream& err()
{
    static QTextStream s(stderr);
    return s;
}

// Returns 1 so that callers can return fail(...) directly as the exit status.
int fail(const QString& message)
{
    err() << "pelmora-accountd: " << message << Qt::endl;
    return 1;
}

// Reads one line from standard input, without its line ending.
QString stdinLine()
{
    QTextStream in(stdin);
    return in.readLine();
}

// Positional words and --name value options of one command line.
struct Arguments
{
    QStringList words;
    QHash<QString, QString> options;
    QSet<QString> flags;

    QString option(const char* name, const QString& fallback = QString()) const
    {
        return options.value(QLatin1String(name), fallback);
    }
    bool has(const char* name) const { return options.contains(QLatin1String(name)); }
};

const QSet<QString> FlagOptions = {QStringLiteral("db-password-stdin"), QStringLiteral("open-registration")};

// An argument not starting with "--", and "--" itself, is a word. A name in FlagOptions takes no
// value. Any other option takes the next argument even when it starts with "--", and an option
// with no value left fails the whole parse. A repeated option keeps its last value.
std::optional<Arguments> parse(const QStringList& args)
{
    Arguments a;
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        if (!arg.startsWith(QLatin1String("--")) || arg == QLatin1String("--")) {
            a.words << arg;
            continue;
        }
        const QString name = arg.mid(2);
        if (FlagOptions.contains(name)) {
            a.flags << name;
            continue;
        }
        if (i + 1 >= args.size())
            return std::nullopt;
        a.options.insert(name, args.at(++i));
    }
    return a;
}

// 0x values parse as unsigned 64-bit and are stored in qint64, so 0xFFFFFFFFFFFFFFFF becomes -1;
// decimal text goes through toLongLong.
std::optional<qint64> number(const QString& text)
{
    bool ok = false;
    const qint64 v = text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) ? text.mid(2).toULongLong(&ok, 16)
                                                                               : text.toLongLong(&ok);
    return ok ? std::optional<qint64>(v) : std::nullopt;
}

QString password(const QString& given)
{
    return given == QLatin1String("-") ? stdinLine() : given;
}

QString generatedPassword()
{
    // The alphabet leaves out I, O, l, 0 and 1. sizeof minus one drops the NUL, so
    // randombytes_uniform picks evenly from 57 characters.
    static const char alphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
    QString p;
    for (int i = 0; i < 12; ++i)
        p += QLatin1Char(alphabet[randombytes_uniform(sizeof(alphabet) - 1)]);
    return p;
}

int serve(const Arguments& a)
{
    Result<TAccountSettings> settings = TAccountSettings::load(a.option("settings"));
    if (!settings)
        return fail(settings.message());
    if (a.has("update-host"))
        settings.value().updateHost = a.option("update-host");
    // The default rights are applied only with --open-registration; without it --default-rights
    // and --default-modules are ignored.
    if (a.flags.contains(QStringLiteral("open-registration"))) {
        settings.value().registrationOpen = true;
        for (const auto& [option, target] : {std::pair{"default-rights", &settings.value().defaultUserRights},
                                             std::pair{"default-modules", &settings.value().defaultModuleRights}}) {
            if (!a.has(option))
                continue;
            const std::optional<qint64> value = number(a.option(option));
            if (!value)
                return fail(QStringLiteral("--%1 takes a decimal or 0x hexadecimal number").arg(QLatin1String(option)));
            *target = *value;
        }
    }

    const QString listen = a.option("listen", QStringLiteral("127.0.0.1:8001"));
    const int colon = listen.lastIndexOf(QLatin1Char(':'));
    bool portOk = false;
    const int port = listen.mid(colon + 1).toInt(&portOk);
    const QHostAddress address(colon > 0 ? listen.left(colon) : QString());
    if (colon <= 0 || !portOk || port < 0 || port > 65535 || address.isNull())
        return fail(QStringLiteral("--listen needs HOST:PORT with a numeric host, got %1").arg(listen));

    TAccountStore store(a.option("data"));
    if (const Status s = store.open(); !s)
        return fail(s.message());
    TAccountService service(store, settings.value());
    TAccountFrontend frontend(service, a.option("log"));
    if (!frontend.listen(address, static_cast<quint16>(port)))
        return fail(QStringLiteral("cannot listen on %1: %2").arg(listen, frontend.errorString()));
    // Tests and scripts read the chosen port from this line.
    out() << "listening on " << address.toString() << ':' << frontend.port() << Qt::endl;
    // Runs until the application quits; the store, service and frontend live in this stack frame
    // for that whole time.
    return QCoreApplication::exec();
}

int user(const Arguments& a)
{
    // words[0] is "user"; value() yields an empty string when the command or the code is missing.
    const QString command = a.words.value(1);
    const QString code = a.words.value(2);
    TAccountStore store(a.option("data"));
    if (const Status s = store.open(); !s)
        return fail(s.message());
    // An option that is given but malformed yields nullopt, and an absent one yields the fallback.
    auto rights = [&](const char* name, qint64 fallback) -> std::optional<qint64> {
        return a.has(name) ? number(a.option(name)) : std::optional<qint64>(fallback);
    };

    if (command == QLatin1String("list")) {
        const auto accounts = store.list();
        if (!accounts)
            return fail(accounts.message());
        for (const TAccount& acc : accounts.value())
            out() << acc.code << '\t' << acc.userRights << '\t' << acc.moduleRights << '\t' << acc.name << '\t'
                  << acc.company << '\t' << acc.createdAt << Qt::endl;
        return 0;
    }
    if (code.isEmpty())
        return fail(QStringLiteral("the command needs an account CODE"));

    // "first" defaults both rights to -1, which is all bits set, and does nothing when any account
    // already exists, so a repeated run prints nothing. "add" defaults the user rights to 0 and
    // the module rights to the settings default.
    if (command == QLatin1String("add") || command == QLatin1String("first")) {
        const bool first = command == QLatin1String("first");
        const auto userRights = rights("rights", first ? -1 : 0);
        const auto moduleRights = rights("modules", first ? -1 : TAccountSettings::defaults().defaultModuleRights);
        if (!userRights || !moduleRights)
            return fail(QStringLiteral("--rights and --modules take a decimal or 0x hexadecimal number"));
        if (first) {
            const Result<int> n = store.count();
            if (!n)
                return fail(n.message());
            if (n.value() > 0)
                return 0;
        }
        if (!IsValidUserCode(code))
            return fail(QStringLiteral("\"%1\" is not a valid account code: 1 to %2 letters, digits, '_', '-' or '.', "
                                       "not starting with '.'")
                            .arg(code)
                            .arg(MaxUserCodeLength));
        TRegistration r;
        r.code = code;
        r.password = first ? generatedPassword() : password(a.words.value(3));
        r.name = a.option("name", code);
        r.userRights = *userRights;
        r.moduleRights = *moduleRights;
        if (const Status s = store.add(r); !s)
            return fail(s.message());
        if (first)
            out() << code << ' ' << r.password << Qt::endl;
        return 0;
    }
    if (command == QLatin1String("set-password")) {
        const Status s = store.setPassword(code, password(a.words.value(3)));
        return s ? 0 : fail(s.message());
    }
    // The account is read first so that an omitted --rights or --modules keeps its current value.
    if (command == QLatin1String("set-rights")) {
        const Result<TAccount> current = store.find(code);
        if (!current)
            return fail(current.message());
        const auto userRights = rights("rights", current->userRights);
        const auto moduleRights = rights("modules", current->moduleRights);
        if (!userRights || !moduleRights)
            return fail(QStringLiteral("--rights and --modules take a decimal or 0x hexadecimal number"));
        const Status s = store.setRights(code, *userRights, *moduleRights);
        return s ? 0 : fail(s.message());
    }
    if (command == QLatin1String("delete")) {
        const Status s = store.remove(code);
        return s ? 0 : fail(s.message());
    }
    return fail(QStringLiteral("unknown user command \"%1\"\n%2").arg(command, QLatin1String(Usage)));
}

// A missing or non-numeric --db-port makes toInt return 0, which is refused below; a non-numeric
// --account-port becomes 0, and the account port is then not written.
int clientConfig(const Arguments& a)
{
    TClientConfig c;
    c.dbHost = a.option("db-host");
    c.dbPort = a.option("db-port", QStringLiteral("3306")).toInt();
    c.dbUser = a.option("db-user", QStringLiteral("root"));
    // The database password comes only from standard input; without the flag it stays empty.
    if (a.flags.contains(QStringLiteral("db-password-stdin")))
        c.dbPassword = stdinLine();
    c.accountHost = a.option("account-host");
    c.accountPort = a.option("account-port").toInt();
    if (a.option("install").isEmpty() || c.dbHost.isEmpty() || c.dbPort <= 0)
        return fail(QStringLiteral("client-config needs --install DIR and --db-host HOST"));
    const Status s = TClientConfigWriter::write(a.option("install"), c);
    return s ? 0 : fail(s.message());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const std::optional<Arguments> a = parse(app.arguments().mid(1));
    if (!a || a->words.isEmpty()) {
        err() << Usage;
        return 2;
    }
    const QString command = a->words.first();
    // client-config is dispatched before the --data check because it uses no account store.
    if (command == QLatin1String("client-config"))
        return clientConfig(*a);
    if (!a->has("data"))
        return fail(QStringLiteral("--data FILE is required\n") + QLatin1String(Usage));
    if (command == QLatin1String("serve"))
        return serve(*a);
    if (command == QLatin1String("user"))
        return user(*a);
    err() << Usage;
    return 2;
}
