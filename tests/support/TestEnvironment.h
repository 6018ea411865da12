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
    QString user;
    QString password;
};
DbServer dbServer();

} // namespace TestEnvironment
