/*
 * Keeps this machine's list of user codes as a UTF-8 text file, one code per line. Load reads it
 * and drops duplicates. Append calls Load to skip codes already listed, then rewrites the whole
 * file with the new code at the end. Clear deletes the file.
 */
#include "core/account/THistoryFile.h"

#include "base/AppPaths.h"

#include <QFile>
#include <QSaveFile>

QString THistoryFile::defaultPath()
{
    return AppPaths::path(QStringLiteral("Resource/history.dat"));
}

QStringList THistoryFile::Load(const QString& fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList codes;
    // Splitting at '\n' alone leaves the CR of a CR LF line in place, and trimmed() then strips
    // it, along with any blanks around the code.
    for (const QByteArray& line : f.readAll().split('\n')) {
        const QString code = QString::fromUtf8(line).trimmed();
        if (!code.isEmpty() && !codes.contains(code))
            codes << code;
    }
    return codes;
}

bool THistoryFile::Append(const QString& fileName, const QString& userCode)
{
    const QString code = userCode.trimmed();
    // An empty code, or one already listed, counts as success and writes nothing.
    if (code.isEmpty() || Load(fileName).contains(code))
        return true;
    QByteArray content;
    if (QFile f(fileName); f.open(QIODevice::ReadOnly))
        content = f.readAll();
    // A last line without a line break gets one first, so the file "a" plus the code "b" becomes
    // "a\nb\n" and not "ab\n".
    if (!content.isEmpty() && !content.endsWith('\n'))
        content += '\n';
    content += code.toUtf8() + '\n';
    // Replaced as a whole, so that a failed write leaves the old list.
    QSaveFile out(fileName);
    return out.open(QIODevice::WriteOnly) && out.write(content) == content.size() && out.commit();
}

bool THistoryFile::Clear(const QString& fileName)
{
    return !QFile::exists(fileName) || QFile::remove(fileName);
}
