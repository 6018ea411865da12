/*
 * Runs a semicolon-separated list of steps, one per event loop turn: Start queues the first step,
 * and each step queues the next with a zero timer, or with a timer of the given milliseconds for
 * wait.
 */
#include "TToolScript.h"

#include <QCoreApplication>
#include <QTimer>
#include <cstdio>

TToolScript::TToolScript(const QString& script, THandler handler, QObject* parent)
    : QObject(parent), FSteps(script.split(QLatin1Char(';'), Qt::SkipEmptyParts)), FHandler(std::move(handler))
{
}

void TToolScript::Start()
{
    QTimer::singleShot(0, this, &TToolScript::next);
}

void TToolScript::next()
{
    if (FSteps.isEmpty())
        return;
    const QString step = FSteps.takeFirst().trimmed();
    const qsizetype colon = step.indexOf(QLatin1Char(':'));
    const QString name = colon < 0 ? step : step.left(colon);
    // Only the first colon splits, so edit:a:b gives the name edit and the argument a:b.
    const QString argument = colon < 0 ? QString() : step.mid(colon + 1);
    if (name == QLatin1String("wait")) {
        // A non-numeric wait argument gives 0 from toInt, so the next step follows at once.
        QTimer::singleShot(argument.toInt(), this, &TToolScript::next);
        return;
    }
    if (!FHandler(name, argument)) {
        std::fprintf(stderr, "script step \"%s\" failed\n", qPrintable(name));
        QCoreApplication::exit(1);
        return;
    }
    // After a successful quit no further step is queued.
    if (name == QLatin1String("quit"))
        return;
    QTimer::singleShot(0, this, &TToolScript::next);
}
