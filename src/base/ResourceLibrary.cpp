/*
 * Gives access to the entries of a binary Qt resource file. The constructor registers the file
 * under a fresh root, and the destructor unregisters it from that same root. read() turns an entry
 * name into a ":<root>/<name>" path and reads it through QFile. saveTo() and readFrom() are both
 * built on read(), so they inherit its empty-bytes result for a missing library or name.
 */
#include "base/ResourceLibrary.h"
#include "base/AppPaths.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QResource>
#include <QSaveFile>

namespace {
QString nextRoot()
{
    // Every loaded library gets its own root, so two libraries (or two loads of
    // one) never shadow each other's names.
    static QAtomicInt counter;
    // fetchAndAddRelaxed returns the value before the increment, so the first root is
    // "/pelmora-library-0", the next "/pelmora-library-1", and so on.
    return QStringLiteral("/pelmora-library-%1").arg(counter.fetchAndAddRelaxed(1));
}
} // namespace

// FFile is kept because unregisterResource needs the same file and root that registration used.
TResourceLibrary::TResourceLibrary(const QString& rccFile) : FFile(rccFile), FRoot(nextRoot())
{
    // The isFile check keeps a missing path from reaching registerResource; FLoaded then stays
    // false and every read returns empty bytes.
    FLoaded = QFileInfo(rccFile).isFile() && QResource::registerResource(rccFile, FRoot);
}

TResourceLibrary::~TResourceLibrary()
{
    // Only a library that actually registered is unregistered.
    if (FLoaded)
        QResource::unregisterResource(FFile, FRoot);
}

QString TResourceLibrary::mainLibraryPath()
{
    return AppPaths::path(QStringLiteral("Resource/PelmoraResource.rcc"));
}

QString TResourceLibrary::advertiseLibraryPath()
{
    return AppPaths::path(QStringLiteral("Resource/PelmoraAdvertiseResource.rcc"));
}

QString TResourceLibrary::roleLayoutName(int role)
{
    static const char* const words[] = {"Default", "Designer", "Plater", "Templater", "Buyer", "Manager", "Servicer"};
    // A role outside 0..6 falls back to words[0]; for example, role 9 gives "Layout_O_Default".
    const char* word = role >= 0 && role < 7 ? words[role] : words[0];
    return QStringLiteral("Layout_O_") + QLatin1String(word);
}

QByteArray TResourceLibrary::read(const QString& name) const
{
    // Empty names and names with '/' are refused, so only entries directly under this library's
    // root can be reached.
    if (!FLoaded || name.isEmpty() || name.contains(QLatin1Char('/')))
        return {};
    QFile entry(QLatin1Char(':') + FRoot + QLatin1Char('/') + name);
    if (!entry.open(QIODevice::ReadOnly))
        return {};
    return entry.readAll();
}

bool TResourceLibrary::saveTo(const QString& name, const QString& fileName) const
{
    const QByteArray bytes = read(name);
    // An entry with no bytes cannot be told apart from a missing one, so it also yields false and
    // no file is written.
    if (bytes.isEmpty())
        return false;
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    QSaveFile out(fileName);
    // QSaveFile writes to a temporary file and commit() moves it over the target, so a failed open
    // or short write leaves any old file untouched.
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.commit();
}

QByteArray TResourceLibrary::readFrom(const QString& rccFile, const QString& name)
{
    // The temporary library registers and unregisters within this one expression.
    return TResourceLibrary(rccFile).read(name);
}
