/*
 * Binds a file name to IniDocument: each read loads and parses the whole file afresh, and each
 * write goes through modify(), which serialises writers with a process-wide mutex and a lock file,
 * rereads the file, applies the change and commits it with QSaveFile. Write methods validate names
 * and values first, and a change reporting nothing to do skips the write.
 */
#include "base/IniFile.h"
#include "base/IniDocument.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QLockFile>
#include <QMutex>
#include <QSaveFile>
#include <QTemporaryFile>

namespace {

// QLockFile keeps other processes out; threads of this process queue here first.
QMutex& writeMutex()
{
    // One mutex for every TIniFile of the process, whatever file it names.
    static QMutex mutex;
    return mutex;
}

// How long a writer waits for the lock; a lock file older than StaleLockMs is treated as left by a
// dead process.
constexpr int LockTimeoutMs = 5000;
constexpr int StaleLockMs = 15000;

} // namespace

// The path is made absolute once, so a later change of working directory does not move the file.
TIniFile::TIniFile(const QString& fileName, int options)
    : FFileName(QFileInfo(fileName).absoluteFilePath()), FOptions(options)
{
}

Status TIniFile::CheckAccess() const
{
    const QFileInfo info(FFileName);
    if (info.isDir())
        return Status::failure(1, QStringLiteral("it is a folder"));
    if (info.exists()) {
        QFile file(FFileName);
        if (!file.open(QIODevice::ReadOnly))
            return Status::failure(1, file.errorString());
    }
    // Permission bits do not tell (root writes anyway, a read-only mount refuses
    // everyone), so try what a write does: make the folder, place a file in it.
    if (!QDir().mkpath(info.absolutePath()))
        return Status::failure(2, QStringLiteral("its folder cannot be created"));
    // Opening the probe proves the folder accepts new files; it is removed when it goes out of
    // scope.
    QTemporaryFile probe(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral("-XXXXXX"));
    if (!probe.open())
        return Status::failure(2, probe.errorString());
    return {};
}

IniDocument TIniFile::load() const
{
    QFile file(FFileName);
    // A missing or unreadable file gives an empty document, so every read returns its default.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return IniDocument::parse(file.readAll());
}

bool TIniFile::modify(const std::function<bool(IniDocument&)>& change)
{
    // Reading and committing both happen while the lock is held, so no other writer can change the
    // file in between.
    QMutexLocker guard(&writeMutex());
    const QFileInfo info(FFileName);
    if (!QDir().mkpath(info.absolutePath()))
        return false;
    QLockFile lock(FFileName + QStringLiteral(".lock"));
    lock.setStaleLockTime(StaleLockMs);
    if (!lock.tryLock(LockTimeoutMs))
        return false;

    IniDocument doc;
    QFile current(FFileName);
    if (current.exists()) {
        // An unreadable file must not be replaced by what little we would write.
        if (!current.open(QIODevice::ReadOnly))
            return false;
        const QByteArray bytes = current.readAll();
        if (current.error() != QFileDevice::NoError)
            return false;
        doc = IniDocument::parse(bytes);
    }
    // No change is still success: true is returned and the file is left untouched.
    if (!change(doc))
        return true;

    QSaveFile out(FFileName);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    if (FOptions & PrivateFile)
        out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QByteArray bytes = doc.toBytes();
    // A short write returns without commit; QSaveFile then discards its temporary file and the old
    // file stays.
    if (out.write(bytes) != bytes.size())
        return false;
    return out.commit();
}

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& defaultValue) const
{
    return load().value(section, key).value_or(defaultValue);
}

int TIniFile::ReadInteger(const QString& section, const QString& key, int defaultValue) const
{
    const QString text = ReadString(section, key, QString());
    bool ok = false;
    int value = 0;
    // "0x1F" reads as 31; "1F" or "12abc" fails and gives the default.
    if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        value = text.mid(2).toInt(&ok, 16);
    else
        value = text.toInt(&ok, 10);
    return ok ? value : defaultValue;
}

bool TIniFile::ReadBool(const QString& section, const QString& key, bool defaultValue) const
{
    // The default passes through as 1 or 0, so a missing or non-numeric value returns it; "2"
    // reads as true.
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

QDate TIniFile::ReadDate(const QString& section, const QString& key, const QDate& defaultValue) const
{
    const QString text = ReadString(section, key, QString());
    if (text.isEmpty())
        return defaultValue;
    // ISO first, then the application locale, then the system locale; the first valid result wins.
    QDate date = QDate::fromString(text, Qt::ISODate);
    if (!date.isValid())
        date = QLocale().toDate(text, QLocale::ShortFormat);
    if (!date.isValid())
        date = QLocale::system().toDate(text, QLocale::ShortFormat);
    return date.isValid() ? date : defaultValue;
}

QStringList TIniFile::ReadSection(const QString& section) const
{
    return load().keyNames(section);
}

QStringList TIniFile::ReadSections() const
{
    return load().sectionNames();
}

QStringList TIniFile::ReadSectionValues(const QString& section) const
{
    return load().sectionValues(section);
}

bool TIniFile::SectionExists(const QString& section) const
{
    return load().hasSection(section);
}

bool TIniFile::ValueExists(const QString& section, const QString& key) const
{
    return load().value(section, key).has_value();
}

bool TIniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    if (!IniDocument::isValidSectionName(section) || !IniDocument::isValidKeyName(key) ||
        !IniDocument::isValidValue(value))
        return false;
    return modify([&](IniDocument& doc) {
        // Storing the value already there leaves the file untouched and still returns true.
        if (doc.value(section, key) == value)
            return false;
        doc.setValue(section, key, value);
        return true;
    });
}

bool TIniFile::WriteInteger(const QString& section, const QString& key, int value)
{
    return WriteString(section, key, QString::number(value));
}

bool TIniFile::WriteBool(const QString& section, const QString& key, bool value)
{
    return WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool TIniFile::WriteDate(const QString& section, const QString& key, const QDate& value)
{
    return WriteString(section, key, value.toString(Qt::ISODate));
}

bool TIniFile::DeleteKey(const QString& section, const QString& key)
{
    return modify([&](IniDocument& doc) { return doc.removeKey(section, key); });
}

bool TIniFile::EraseSection(const QString& section)
{
    return modify([&](IniDocument& doc) { return doc.removeSection(section); });
}

bool TIniFile::ReplaceSection(const QString& section, const QList<QPair<QString, QString>>& values)
{
    if (!IniDocument::isValidSectionName(section))
        return false;
    for (const auto& [key, value] : values) {
        if (!IniDocument::isValidKeyName(key) || !IniDocument::isValidValue(value))
            return false;
    }
    return modify([&](IniDocument& doc) {
        // Always reports a change, so the file is rewritten even when the section already held
        // these values.
        doc.replaceSection(section, values);
        return true;
    });
}
