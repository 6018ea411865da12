#pragma once

#include "base/Result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// One start of (or message to) an external program. Secrets never travel on the
// command line: `Secret` waits behind Pelmora's hand-over socket and the program is
// started with "--handover <socket> <token>" appended to `Arguments`; a running
// instance that listens on `Channel` gets the secret as its next command instead.
struct TProgramLaunch
{
    QString Program;        // absolute path of the executable
    QStringList Arguments;  // non-secret arguments, passed as a list (no shell)
    QByteArray Secret;      // the frame payload (kind 74); empty: nothing to hand over
    QString Channel;        // running-instance channel ("OrlanCAD", "OrlanMark", "SheetViewer"); empty: always start
    QString TitlePrefix;    // a running instance counts only when its window title starts with this (no case)
    bool ExactTitle = false; // the title must equal TitlePrefix (no case) instead of starting with it
    bool Maximized = false;
};

// How Pelmora reaches external programs. The gateway reports a program that cannot
// be started; it never waits for the program to end.
class IProgramGateway
{
public:
    enum class TDelivery { Started, SentToRunning };
    virtual ~IProgramGateway() = default;
    [[nodiscard]] virtual Result<TDelivery> Launch(const TProgramLaunch& launch) = 0;
};
