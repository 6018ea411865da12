#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

// The scripted edits of a stand-in program, run one after another from the event loop:
// steps separated by ';', each "name" or "name:argument" ("edit:text", "save", "quit",
// "wait:500"). "wait" is handled here; the program handles the others and answers
// whether the step worked. A failed step ends the program with exit code 1.
class TToolScript : public QObject
{
    Q_OBJECT
public:
    using THandler = std::function<bool(const QString& step, const QString& argument)>;

    TToolScript(const QString& script, THandler handler, QObject* parent = nullptr);
    void Start();

private:
    void next();

    QStringList FSteps;
    THandler FHandler;
};
