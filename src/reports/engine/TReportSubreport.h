#pragma once

#include "reports/engine/TReportObject.h"

class TReportPage;

// A box on a band that holds a page of bands of its own, laid out inline at
// the box's position with the report's datasets (its data band runs over its
// own dataset). It makes its band as tall as its rows need, and a long one
// continues on the next page between two of its rows.
class TReportSubreport : public TReportObject
{
    Q_OBJECT

public:
    explicit TReportSubreport(QObject* parent = nullptr);
    QString typeName() const override { return QStringLiteral("Subreport"); }

    // The inner bands; its paper is as wide as the box and has no margins, so
    // that the bands are as wide as the box.
    TReportPage* page() const { return FPage; }

protected:
    void geometryChanged() override;

private:
    TReportPage* FPage;
};
