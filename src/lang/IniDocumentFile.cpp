#include "lang/IniDocumentFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

std::optional<IniDocument> IniDocumentFile::load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return IniDocument::parse(file.readAll());
}

Status IniDocumentFile::save(const IniDocument& doc, const QString& path)
{
    // The result of mkpath is ignored, so a folder that cannot be created only shows up as the
    // open failure below.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // QSaveFile writes to a temporary file and replaces the target only at commit(), so a failed
    // write leaves the old file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Status::failure(1, file.errorString());
    file.write(doc.toBytes());
    if (!file.commit())
        return Status::failure(1, file.errorString());
    return {};
}

int IniDocumentFile::intValue(const IniDocument& doc, const QString& section, const QString& key, int defaultValue)
{
    bool ok = false;
    // A missing key becomes an empty string, which toInt rejects, so the default is returned;
    // trimming lets " 12 " read as 12.
    const int v = doc.value(section, key).value_or(QString()).trimmed().toInt(&ok);
    return ok ? v : defaultValue;
}
