#pragma once

#include <QString>
#include <QTemporaryDir>

// A private copy of the staged installation (build/install) in a temporary
// folder, for tests that need files beside the executable or run the real
// programs. Removed again when it goes out of scope.
class TempInstallation
{
public:
    // Copies the whole staged installation; with `copyBinaries` false only the
    // folder layout and the non-program files are copied.
    explicit TempInstallation(bool copyBinaries = true);

    bool isValid() const { return FValid; }
    QString root() const { return FDir.path(); }
    // root() joined with a relative path written with '/' separators.
    QString path(const QString& relative) const;

private:
    QTemporaryDir FDir;
    bool FValid = false;
};
