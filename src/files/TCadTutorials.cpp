#include "files/TCadTutorials.h"

#include "files/TSysFileType.h"

namespace {
constexpr int SystemGroupId = 35;
} // namespace

const QStringList& TCadTutorials::Lines()
{
    static const QStringList lines = {
        QStringLiteral(".cdr=CorelDraw;31"),  QStringLiteral(".ai=AI;32"),         QStringLiteral(".psd=PhotoShop;33"),
        QStringLiteral(".vsd=PAD;34"),        QStringLiteral(".enc=Orlan;10"),     QStringLiteral(".prj=ET;25"),
        QStringLiteral(".vsf=Tessel;37"),     QStringLiteral(".dgs=富怡;26"),      QStringLiteral(".boke=博克;27"),
        QStringLiteral(".dsm=PGM打版;28"),    QStringLiteral(".si=服装三维;36"),   QStringLiteral(".et=ET三维;48"),
        QStringLiteral(".tmp=格柏;29"),       QStringLiteral(".mdl=力克;30"),
    };
    return lines;
}

QString TCadTutorials::GroupLink(const QString& webHost, int groupId)
{
    QString host = webHost;
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    return host + QStringLiteral("/SNS/Group/GroupInfo?GroupId=") + QString::number(groupId);
}

QList<TCadTutorial> TCadTutorials::Tutorials(const QString& webHost, const QString& systemName,
                                             const TSysFileType& types)
{
    QList<TCadTutorial> tutorials{{QString(), systemName, GroupLink(webHost, SystemGroupId)}};
    for (const QString& line : Lines()) {
        const QString extension = line.section(QLatin1Char('='), 0, 0);
        const QString rest = line.section(QLatin1Char('='), 1);
        if (types.Contains(extension))
            tutorials.append({extension, rest.section(QLatin1Char(';'), 0, 0),
                              GroupLink(webHost, rest.section(QLatin1Char(';'), 1).toInt())});
    }
    return tutorials;
}
