#pragma once

#include <QProcess>
#include <QString>

// A private X server (Xvfb) on a display number it picks itself, for tests that need a
// real X server; stopped when the object goes.
class TestXServer
{
public:
    // Whether Xvfb is installed at all (a test skips only then).
    static bool available();

    TestXServer();
    ~TestXServer();
    TestXServer(const TestXServer&) = delete;
    TestXServer& operator=(const TestXServer&) = delete;

    bool isRunning() const { return !FDisplay.isEmpty(); }
    // ":N", empty when the server did not come up.
    const QString& display() const { return FDisplay; }
    // The server's own output when it did not come up.
    const QString& error() const { return FError; }

private:
    QProcess FServer;
    QString FDisplay;
    QString FError;
};
