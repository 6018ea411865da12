/*
 * Runs a local HTTP server on a free port. Its handler records each request's query and answers
 * 200 with the current lines as the body, and client() points an account client at that port.
 */
#include "StandInServer.h"

#include "core/account/AccountDefaults.h"
#include "core/account/TServiceAnswer.h"

// FLines is read on each request, so setAnswer() changes later answers. FLines and FQueries are
// declared before FServer, so both exist before the handler can run.
StandInServer::StandInServer(QStringList answerLines)
    : FLines(std::move(answerLines)), FServer([this](const TMiniHttpRequest& request, TMiniHttpReply reply) {
          FQueries << request.query;
          reply(200, TServiceAnswer(FLines).toBody());
      })
{
    FServer.listen(QHostAddress::LocalHost, 0);
}

TAccountClient StandInServer::client() const
{
    TAccountEndpoint e;
    e.host = QStringLiteral("127.0.0.1");
    e.port = port();
    e.sid = AccountDefaults::SID;
    e.suiteKey = AccountDefaults::SuiteKey;
    return TAccountClient(e);
}
