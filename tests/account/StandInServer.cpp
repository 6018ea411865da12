#include "StandInServer.h"

#include "core/account/TServiceAnswer.h"

StandInServer::StandInServer(QStringList answerLines)
    : FLines(std::move(answerLines)), FServer([this](const TMiniHttpRequest& request, TMiniHttpReply reply) {
          FQueries << request.query;
          reply(200, TServiceAnswer(FLines).toBody());
      })
{
    FServer.listen(QHostAddress::LocalHost, 0);
}
