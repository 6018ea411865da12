/*
 * Splits the command line into option values and positional arguments, then claims the hand-over
 * payload with the socket and token given by --handover and decodes it to text.
 */
#include "TToolOptions.h"

#include "platform/LocalFrame.h"
#include "platform/THandOverServer.h"

Result<TToolOptions> TToolOptions::Parse(const QStringList& arguments)
{
    TToolOptions options;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        // needs(n) checks that n more arguments follow the current one, so --handover with fewer
        // than two values fails.
        const auto needs = [&](int count) { return i + count < arguments.size(); };
        if (argument == QLatin1String("--handover")) {
            if (!needs(2))
                return Result<TToolOptions>::failure(1, QStringLiteral("--handover needs a socket and a token"));
            options.HandOverSocket = arguments.at(++i);
            options.HandOverToken = arguments.at(++i);
        } else if (argument == QLatin1String("--save-mode") || argument == QLatin1String("--script")) {
            if (!needs(1))
                return Result<TToolOptions>::failure(1, argument + QStringLiteral(" needs a value"));
            (argument == QLatin1String("--script") ? options.Script : options.SaveMode) = arguments.at(++i);
        } else {
            // Anything else, including unknown options with dashes, is kept as positional in its
            // original order.
            options.Positional << argument;
        }
    }
    return options;
}

Result<QString> TToolOptions::ClaimText() const
{
    // Only the token decides whether there is a hand-over; the socket is not checked here.
    if (!HasHandOver())
        return Result<QString>::failure(1, QStringLiteral("started without a hand-over"));
    const Result<QByteArray> payload = ClaimHandOver(HandOverSocket, HandOverToken);
    if (!payload)
        return Result<QString>::failure(payload.code(), payload.message());
    return TLocalFrame::PayloadText(payload.value());
}
