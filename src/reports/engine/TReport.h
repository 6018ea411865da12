#pragma once

#include "base/Result.h"
#include "reports/engine/TDatasetRegistry.h"

#include <QFont>
#include <QList>
#include <QObject>
#include <QRectF>

class TReportBand;
class TReportMemo;
class TReportObject;
class TReportPage;
class TReportPicture;

// A report template: its pages with bands and objects, plus the datasets the
// program registered for it. Loading a template replaces the pages and keeps
// the datasets.
class TReport : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString title READ title WRITE setTitle)
    Q_PROPERTY(QString description READ description WRITE setDescription)

public:
    explicit TReport(QObject* parent = nullptr);
    ~TReport() override;

    QString title() const { return FTitle; }
    void setTitle(const QString& v) { FTitle = v; }
    QString description() const { return FDescription; }
    void setDescription(const QString& v) { FDescription = v; }

    const QList<TReportPage*>& pages() const { return FPages; }
    // Takes ownership; `index` -1 appends.
    void insertPage(TReportPage* page, int index = -1);
    // Removes every page (the datasets stay).
    void clear();

    TDatasetRegistry& datasets() { return FDatasets; }
    const TDatasetRegistry& datasets() const { return FDatasets; }

    // Template bytes in the report file format; a file of another format or a
    // newer version is refused with a message saying so. On failure the
    // report keeps what it had.
    Status loadFromBytes(const QByteArray& bytes);
    QByteArray saveToBytes() const;
    Status loadFromFile(const QString& path);
    Status saveToFile(const QString& path) const;

    // A page, band or object by its name (no match: nullptr).
    QObject* findObject(const QString& name) const;
    TReportBand* findBand(const QString& name) const;
    TReportMemo* findMemo(const QString& name) const;
    TReportPicture* findPicture(const QString& name) const;
    // Shows or hides a band or object; false when there is none of that name.
    bool setObjectVisible(const QString& name, bool visible);
    // The text of a memo; empty when there is none of that name.
    QString memoText(const QString& name) const;
    bool setMemoText(const QString& name, const QString& text);
    // A new memo on `band` (geometry in millimetres relative to the band).
    TReportMemo* createMemo(TReportBand* band, const QString& name, const QRectF& geometry, const QString& text,
                            const QFont& font, int frameSides, Qt::Alignment alignment);
    // A name of the form prefix + number that no object uses yet.
    QString uniqueName(const QString& prefix) const;

    // Every page, band and object, in document order.
    QList<QObject*> allObjects() const;

private:
    QString FTitle;
    QString FDescription;
    QList<TReportPage*> FPages;
    TDatasetRegistry FDatasets;
};
