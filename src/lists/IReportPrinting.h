#pragma once

class QString;
class QWidget;
class TModuleContext;

// "报表打印" for a list's current record.
class IReportPrinting
{
public:
    static constexpr const char* ServiceKey = "ReportPrinting";
    virtual ~IReportPrinting() = default;

    // Opens the print dialog for a list kind ("Template") with the record's key as condition.
    virtual void Print(TModuleContext& context, QWidget* parent, const QString& listKind, const QString& key) = 0;
};
