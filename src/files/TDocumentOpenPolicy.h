#pragma once

#include <QSet>
#include <QString>

// Which local files may go to the desktop's "open" handler. Only documents do: pictures,
// PDF, office documents, plain text, and files of the registered file types; never a
// desktop entry, a script or a program, whatever the file's name claims. The content is
// sniffed, and a file with an executable bit is refused outright.
class TDocumentOpenPolicy
{
public:
    // `registeredExtensions`: the registry's extensions, lower case with their dot.
    explicit TDocumentOpenPolicy(QSet<QString> registeredExtensions = {});

    bool MayOpen(const QString& path) const;

private:
    QSet<QString> FRegistered;
};
