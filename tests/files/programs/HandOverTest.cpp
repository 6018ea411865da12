// The hand-over socket, the program channel and the gateway in process: tokens are
// good once and for a minute, only this user's processes are served, a running
// program counts only with the right title, and secrets never reach a command line.
#include "ProgramTestSupport.h"
#include "base/AppPaths.h"
#include "files/TProgramGateway.h"
#include "platform/LocalFrame.h"
#include "platform/RuntimeFolder.h"
#include "platform/THandOverServer.h"
#include "platform/TProgramChannel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class HandOver : public ::testing::Test
{
protected:
    // The server listens before each test runs, and the installation is pointed at a temporary
    // folder so that channel and gateway paths stay inside this test.
    void SetUp() override
    {
        ASSERT_TRUE(Server.Listen().ok());
        AppPaths::setInstallDir(Installation.path());
    }
    // Clears the installation folder again so that later tests do not resolve paths into the
    // removed temporary folder.
    void TearDown() override { AppPaths::setInstallDir(QString()); }

    // The server answers on this thread's event loop, so the blocking ClaimHandOver runs on
    // another thread. The socket path and token are captured by value for that thread.
    Result<QByteArray> claim(const QString& token)
    {
        const QString socket = Server.SocketPath();
        return whileServing<Result<QByteArray>>([socket, token] { return ClaimHandOver(socket, token); });
    }

    // Declared before Server, so XDG_RUNTIME_DIR points at the private folder for as long as the
    // server exists and is restored only after the server is destroyed.
    PrivateRuntimeFolder Runtime;
    QTemporaryDir Installation;
    qint64 Now = 1000;
    // The lambda makes Now the server's clock, so expiry is tested by moving Now instead of by
    // waiting.
    THandOverServer Server{nullptr, [this] { return Now; }};
};

} // namespace

TEST(LocalFrame, is_kind_count_payload_little_endian_and_waits_for_whole_frames)
{
    // Ten bytes: the kind and the payload length as four little-endian bytes each, followed by the
    // two payload bytes.
    const QByteArray bytes = TLocalFrame{74, "ab"}.Encode();
    EXPECT_EQ(bytes, QByteArray("\x4a\0\0\0\x02\0\0\0ab", 10));
    // The buffer is one payload byte short, so Take returns nothing and waits for more.
    QByteArray buffer = bytes.left(9);
    bool broken = false;
    EXPECT_FALSE(TLocalFrame::Take(buffer, broken));
    // Completing the frame and appending a second copy: Take removes only the first frame and
    // leaves the second one whole in the buffer.
    buffer += bytes.mid(9) + bytes;
    const std::optional<TLocalFrame> first = TLocalFrame::Take(buffer, broken);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->FrameKind, 74u);
    EXPECT_EQ(first->Payload, "ab");
    EXPECT_EQ(buffer, bytes);

    // A header that announces a payload far beyond what Take accepts sets broken, instead of
    // waiting for bytes that would never fit.
    QByteArray huge = QByteArray("\x4a\0\0\0\xff\xff\xff\x7f", 8);
    EXPECT_FALSE(TLocalFrame::Take(huge, broken));
    EXPECT_TRUE(broken);
}

TEST(LocalFrame, text_payload_is_utf16le_with_or_without_the_terminating_zero)
{
    // With the zero, each character takes two little-endian bytes and two zero bytes end the text;
    // without it, "A" is only its two bytes.
    EXPECT_EQ(TLocalFrame::TextPayload(QStringLiteral("A板"), true), QByteArray("A\0\x7f\x67\0\0", 6));
    EXPECT_EQ(TLocalFrame::TextPayload(QStringLiteral("A"), false), QByteArray("A\0", 2));
    for (const bool zero : {true, false})
        EXPECT_EQ(TLocalFrame::PayloadText(TLocalFrame::TextPayload(QStringLiteral("x,板单"), zero)),
                  QStringLiteral("x,板单"));
}

TEST(RuntimeFolderTest, is_private_and_refuses_a_planted_link)
{
    PrivateRuntimeFolder runtime;
    const Result<QString> folder = RuntimeFolder::Path();
    ASSERT_TRUE(folder.ok()) << folder.message().toStdString();
    EXPECT_EQ(folder.value(), QDir(runtime.path()).filePath(QStringLiteral("pelmora")));
    struct stat info{};
    ASSERT_EQ(::stat(QFile::encodeName(folder.value()).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    // The folder is replaced by a link to another folder, and Path refuses it instead of following
    // the link.
    QDir(folder.value()).removeRecursively();
    QTemporaryDir elsewhere;
    ASSERT_TRUE(QFile::link(elsewhere.path(), folder.value()));
    EXPECT_FALSE(RuntimeFolder::Path().ok());
}

TEST_F(HandOver, a_token_is_claimed_once_and_then_refused)
{
    const QString token = Server.Offer("secret payload");
    EXPECT_NE(QString(token), QString());
    const Result<QByteArray> first = claim(token);
    ASSERT_TRUE(first.ok()) << first.message().toStdString();
    EXPECT_EQ(first.value(), "secret payload");
    EXPECT_FALSE(claim(token).ok());
    // A token that was never offered is refused in the same way.
    EXPECT_FALSE(claim(QStringLiteral("0123")).ok());
    // Claiming removes the token and refused claims add nothing, so nothing is left pending.
    EXPECT_EQ(Server.PendingCount(), 0);
}

TEST_F(HandOver, an_expired_token_is_refused)
{
    const QString fresh = Server.Offer("in time");
    const QString late = Server.Offer("too late");
    // Both tokens are offered at 1000. The fresh one is claimed one millisecond before its
    // lifetime ends and the late one exactly at the end, so a token counts only while the elapsed
    // time is below TokenLifetimeMs.
    Now += THandOverServer::TokenLifetimeMs - 1;
    EXPECT_TRUE(claim(fresh).ok());
    Now += 1;
    EXPECT_FALSE(claim(late).ok());
}

TEST(PeerCheck, knows_this_user_and_tells_another_user_apart)
{
    int pair[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    EXPECT_EQ(RuntimeFolder::PeerUid(pair[0]), ::getuid());
    EXPECT_TRUE(RuntimeFolder::IsPeerOfThisUser(pair[0]));
    ::close(pair[0]);
    ::close(pair[1]);
    EXPECT_FALSE(RuntimeFolder::PeerUid(-1));
    EXPECT_FALSE(RuntimeFolder::IsPeerOfThisUser(-1));

    if (::getuid() != 0)
        GTEST_SKIP() << "another user's connection needs root to switch users";
    // A process of another user connects to a socket in an open folder.
    QTemporaryDir open;
    ::chmod(QFile::encodeName(open.path()).constData(), 0777);
    // The folder, and later the socket, are opened to everyone so that the child can still connect
    // once it runs as another user.
    const QByteArray path = QFile::encodeName(open.filePath(QStringLiteral("s")));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::chmod(path.constData(), 0777);
    ASSERT_EQ(::listen(listener, 1), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        // The group is switched first, because after setuid the process may no longer change its
        // group. Exit codes 2 and 3 tell a failed switch from a failed connect.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(2);
        const int client = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ::_exit(::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 ? 0 : 3);
    }
    // Accepting before waiting works because the child's connect completes once it is queued in
    // the listen backlog, so the child can exit before the parent accepts.
    const int accepted = ::accept(listener, nullptr, nullptr);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_GE(accepted, 0);
    // The peer credentials carry the child's switched uid, not root's.
    EXPECT_EQ(RuntimeFolder::PeerUid(accepted), uid_t(65534));
    EXPECT_FALSE(RuntimeFolder::IsPeerOfThisUser(accepted));
    ::close(accepted);
    ::close(listener);
}

TEST_F(HandOver, a_running_program_gets_the_command_only_when_its_title_passes)
{
    TProgramChannel channel(QStringLiteral("OrlanCAD"), [] { return QStringLiteral("cad - a.enc"); });
    ASSERT_TRUE(channel.Listen().ok());
    QSignalSpy received(&channel, &TProgramChannel::commandReceived);
    const QString install = Installation.path();
    const auto send = [&](TTitleTest title, const QString& installDir) {
        return whileServing<Result<TSendOutcome>>([=] {
            return SendToRunningProgram(QStringLiteral("OrlanCAD"), installDir, title, "next");
        });
    };
    EXPECT_EQ(send({QStringLiteral("MARK -")}, install).value(), TSendOutcome::NotRunning);
    // With the flag set, "CAD -" no longer passes "cad - a.enc", although the same prefix without
    // the flag is delivered further down.
    EXPECT_EQ(send({QStringLiteral("CAD -"), true}, install).value(), TSendOutcome::NotRunning);
    QTemporaryDir otherInstallation;
    // The channel's socket path depends on the installation folder, so another installation finds
    // no program.
    EXPECT_EQ(send({QStringLiteral("CAD -")}, otherInstallation.path()).value(), TSendOutcome::NotRunning);
    EXPECT_EQ(received.count(), 0);

    EXPECT_EQ(send({QStringLiteral("CAD -")}, install).value(), TSendOutcome::Delivered);
    // The signal may already have arrived while whileServing served events, so the test waits only
    // if it has not.
    ASSERT_TRUE(received.count() == 1 || received.wait(2000));
    EXPECT_EQ(received.first().first().toByteArray(), "next");

    TProgramChannel second(QStringLiteral("OrlanCAD"), [] { return QString(); });
    // A second listener under the same name and installation is refused.
    EXPECT_FALSE(second.Listen().ok());
}

TEST_F(HandOver, the_gateway_starts_with_a_token_only_and_reports_a_failed_start)
{
    QStringList started;
    bool starts = true;
    TProgramGateway gateway(Server, Installation.path(), [&](const QString& program, const QStringList& arguments) {
        started = QStringList{program} + arguments;
        return starts;
    });
    const QString program = QDir(Installation.path()).filePath(QStringLiteral("OrlanCAD.vmp"));
    TProgramLaunch launch{program, {QStringLiteral("-x")}, "the secret", QStringLiteral("OrlanCAD"),
                          QStringLiteral("CAD -")};

    // Missing program: reported with its name, nothing offered.
    Result<IProgramGateway::TDelivery> r = gateway.Launch(launch);
    // The program file does not exist yet, so the launch fails before any token is offered.
    ASSERT_FALSE(r.ok());
    EXPECT_TRUE(r.message().contains(QStringLiteral("OrlanCAD.vmp"))) << r.message().toStdString();
    EXPECT_EQ(Server.PendingCount(), 0);

    QFile file(program);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // A channel whose title fails the test is skipped: the program is started.
    TProgramChannel other(QStringLiteral("OrlanCAD"), [] { return QStringLiteral("Viewer"); });
    ASSERT_TRUE(other.Listen().ok());
    r = whileServing<Result<IProgramGateway::TDelivery>>([&] { return gateway.Launch(launch); });
    ASSERT_TRUE(r.ok()) << r.message().toStdString();
    EXPECT_EQ(r.value(), IProgramGateway::TDelivery::Started);
    ASSERT_EQ(started.size(), 5);
    // The launcher receives the program, its own arguments, then --handover with the socket path
    // and the token, but never the secret.
    EXPECT_EQ(started.mid(0, 3), (QStringList{program, QStringLiteral("-x"), QStringLiteral("--handover")}));
    EXPECT_EQ(started.at(3), Server.SocketPath());
    EXPECT_FALSE(started.join(u' ').contains(QStringLiteral("secret")));
    EXPECT_EQ(claim(started.at(4)).value(), "the secret");

    // A start that fails is a failure, and its token is withdrawn.
    starts = false;
    r = whileServing<Result<IProgramGateway::TDelivery>>([&] { return gateway.Launch(launch); });
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(Server.PendingCount(), 0);
}
