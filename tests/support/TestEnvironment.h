#pragma once

#include <QString>

// Where the checkout, the build, the staged installation and the private database are.
// The values come from the environment that `./pelmora test` sets, with the
// build's own defaults, so a test executable also runs on its own.
namespace TestEnvironment {

QString sourceDir();
// The build tree these tests belong to (generated files such as the resource library).
QString buildDir();
QString installDir();

struct DbServer
{
    QString host;
    int port = 0;
    QString socket;
    // The administrator, reached through the socket only.
    QString user;
    QString password;
    // The account that reaches the test databases (pt_*) over TCP, as the programs do.
    QString clientUser;
    QString clientPassword;
};
DbServer dbServer();

} // namespace TestEnvironment
