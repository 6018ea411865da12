#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class TSysFileType;

// A line of the record lists' tutorials menu.
struct TCadTutorial
{
    QString Extension; // empty for the system's own entry
    QString Program;
    QString Link;
};

// The CAD tutorials: the community pages of the programs whose files the system
// keeps, each "<web host>/SNS/Group/GroupInfo?GroupId=<n>".
namespace TCadTutorials {
// The fixed table as lines "<ext>=<program>;<GroupId>", in menu order.
const QStringList& Lines();
// The page of a group on `webHost` (the [Server] WebHost setting).
QString GroupLink(const QString& webHost, int groupId);
// The system's own entry (GroupId 35) first, then a line for each table extension the
// session's file-type list holds.
QList<TCadTutorial> Tutorials(const QString& webHost, const QString& systemName, const TSysFileType& types);
} // namespace TCadTutorials
