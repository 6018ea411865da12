#pragma once

#include "TMiniHttpServer.h"
#include "core/account/TAccountClient.h"

#include <QStringList>
#include <QUrlQuery>

// A stand-in for a service the test does not run for real (the update
// server's version check): answers every GET with fixed Key=Value lines and
// remembers the queries it saw.
class StandInServer
{
public:
    explicit StandInServer(QStringList answerLines);

    quint16 port() const { return FServer.port(); }
    // A client of this server with the suite's identifier and key.
    TAccountClient client() const;
    const QList<QUrlQuery>& queries() const { return FQueries; }
    void setAnswer(QStringList lines) { FLines = std::move(lines); }

private:
    QStringList FLines;
    QList<QUrlQuery> FQueries;
    TMiniHttpServer FServer;
};
