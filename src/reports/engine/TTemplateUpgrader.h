#pragma once

#include "base/Result.h"

#include <QMap>
#include <functional>

struct TXmlNode;

// Brings a template tree of an older format version up to the current one,
// one version step at a time (1 -> 2 -> 3 ...). A file of a newer version
// than this program knows is refused.
class TTemplateUpgrader
{
public:
    using Step = std::function<Status(TXmlNode& root)>;

    // The format this program writes.
    static constexpr int CurrentVersion = 2;

    // The steps of this program.
    TTemplateUpgrader();
    // Custom steps, each keyed by the version it starts from, up to `currentVersion`.
    TTemplateUpgrader(QMap<int, Step> steps, int currentVersion);

    // Reads the root's "version" attribute, runs the steps and sets the
    // attribute to the current version.
    Status upgrade(TXmlNode& root) const;
    int currentVersion() const { return FCurrentVersion; }

private:
    QMap<int, Step> FSteps;
    int FCurrentVersion;
};
