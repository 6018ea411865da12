#pragma once

#include <QList>
#include <QObject>

class TReportObject;
class TReportPage;

// A horizontal strip of a page that is printed once or once per dataset row,
// depending on its type. The order of the bands on their page tells which
// headers, group bands, detail bands and footers belong to which data band.
class TReportBand : public QObject
{
    Q_OBJECT
    Q_PROPERTY(BandType type READ type WRITE setType)
    Q_PROPERTY(double height READ height WRITE setHeight)
    Q_PROPERTY(bool visible READ isVisible WRITE setVisible)
    Q_PROPERTY(QString dataset READ dataset WRITE setDataset)
    Q_PROPERTY(int rowCount READ rowCount WRITE setRowCount)
    Q_PROPERTY(QString filter READ filter WRITE setFilter)
    Q_PROPERTY(QString condition READ condition WRITE setCondition)
    Q_PROPERTY(bool startNewPage READ startNewPage WRITE setStartNewPage)
    Q_PROPERTY(bool keepTogether READ keepTogether WRITE setKeepTogether)
    Q_PROPERTY(bool reprintOnNewPage READ reprintOnNewPage WRITE setReprintOnNewPage)
    Q_PROPERTY(bool printOnFirstPage READ printOnFirstPage WRITE setPrintOnFirstPage)

public:
    enum class BandType
    {
        ReportTitle,
        PageHeader,
        ColumnHeader,
        Header,
        GroupHeader,
        MasterData,
        DetailData,
        GroupFooter,
        Footer,
        ReportSummary,
        PageFooter
    };
    Q_ENUM(BandType)

    explicit TReportBand(BandType type = BandType::MasterData, QObject* parent = nullptr);

    TReportPage* page() const;
    bool isDataBand() const { return FType == BandType::MasterData || FType == BandType::DetailData; }

    BandType type() const { return FType; }
    void setType(BandType v) { FType = v; }
    double height() const { return FHeight; }
    void setHeight(double v) { FHeight = qMax(0.0, v); }
    bool isVisible() const { return FVisible; }
    void setVisible(bool v) { FVisible = v; }
    // Data bands: the registered dataset they run over (none: `rowCount` rows).
    QString dataset() const { return FDataset; }
    void setDataset(const QString& v) { FDataset = v; }
    int rowCount() const { return FRowCount; }
    void setRowCount(int v) { FRowCount = qMax(0, v); }
    // Data bands: an expression; rows for which it is false are skipped
    // (how a detail band picks the rows of its master row).
    QString filter() const { return FFilter; }
    void setFilter(const QString& v) { FFilter = v; }
    // Group headers: the expression whose change starts a new group.
    QString condition() const { return FCondition; }
    void setCondition(const QString& v) { FCondition = v; }
    bool startNewPage() const { return FStartNewPage; }
    void setStartNewPage(bool v) { FStartNewPage = v; }
    // Data bands: a row and its detail rows stay on one page when they fit on one.
    bool keepTogether() const { return FKeepTogether; }
    void setKeepTogether(bool v) { FKeepTogether = v; }
    // Headers and group headers: printed again at the top of a continued page.
    bool reprintOnNewPage() const { return FReprintOnNewPage; }
    void setReprintOnNewPage(bool v) { FReprintOnNewPage = v; }
    // Page headers and footers: printed on the first page too.
    bool printOnFirstPage() const { return FPrintOnFirstPage; }
    void setPrintOnFirstPage(bool v) { FPrintOnFirstPage = v; }

    const QList<TReportObject*>& objects() const { return FObjects; }
    // Takes ownership; `index` -1 appends.
    void insertObject(TReportObject* object, int index = -1);
    // Removes and deletes the object.
    void removeObject(TReportObject* object);

private:
    BandType FType;
    double FHeight = 8;
    bool FVisible = true;
    QString FDataset;
    int FRowCount = 1;
    QString FFilter;
    QString FCondition;
    bool FStartNewPage = false;
    bool FKeepTogether = false;
    bool FReprintOnNewPage = false;
    bool FPrintOnFirstPage = true;
    QList<TReportObject*> FObjects;
};
