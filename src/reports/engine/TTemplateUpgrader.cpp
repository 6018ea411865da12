/*
 * Holds upgrade steps keyed by the version they start from, and applies them in order to a parsed
 * template tree, from the file's version up to the current one. The root is then stamped with the
 * current version.
 */
#include "reports/engine/TTemplateUpgrader.h"

#include "lang/Texts.h"
#include "reports/engine/ReportTexts.h"
#include "reports/engine/TReportError.h"
#include "reports/engine/TXmlNode.h"

TTemplateUpgrader::TTemplateUpgrader()
    : FSteps{
          // Version 2 adds the Subreport element; a version 1 file is valid as it is.
          {1, [](TXmlNode&) { return Status(); }},
      },
      FCurrentVersion(CurrentVersion)
{
}

TTemplateUpgrader::TTemplateUpgrader(QMap<int, Step> steps, int currentVersion)
    : FSteps(std::move(steps)), FCurrentVersion(currentVersion)
{
}

Status TTemplateUpgrader::upgrade(TXmlNode& root) const
{
    bool ok = false;
    int version = root.attribute(QStringLiteral("version")).toInt(&ok);
    // A missing or non-numeric version fails toInt, so it is refused along with zero and negative
    // versions.
    if (!ok || version < 1)
        return Status::failure(int(TReportError::NoFormatVersion), FormText(ReportTexts::NoFormatVersion));
    if (version > FCurrentVersion)
        return Status::failure(int(TReportError::NewerFormatVersion), FormText(ReportTexts::NewerFormat).arg(version).arg(FCurrentVersion));
    while (version < FCurrentVersion) {
        const auto step = FSteps.constFind(version);
        // A gap in the steps stops the upgrade; for example, a version 1 file with current version
        // 3 needs steps keyed 1 and 2.
        if (step == FSteps.cend())
            return Status::failure(int(TReportError::NoUpgradeStep), FormText(ReportTexts::NoUpgrade).arg(version));
        const Status status = (*step)(root);
        if (!status)
            return status;
        ++version;
    }
    root.setAttribute(QStringLiteral("version"), QString::number(FCurrentVersion));
    return {};
}
