#pragma once

#include "base/Result.h"
#include "reports/engine/TPreparedReport.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QScrollArea;
class QSpinBox;
class TPreviewPageView;

// The preview window of a finished report: page navigation, zoom, print and
// export to PDF, JPEG and Excel. The export file is asked for, and failures
// shown, through UserDialogs().
class TReportPreview : public QDialog
{
    Q_OBJECT

public:
    explicit TReportPreview(TPreparedReport report, QWidget* parent = nullptr);
    ~TReportPreview() override;

    int pageCount() const;
    int currentPage() const; // from 1
    void showPage(int page);
    // 0 fits the page width, -1 the whole page, otherwise a factor (1 = 100 %).
    void setZoom(double zoom);
    double zoomFactor() const;

    // Exports by the file's extension; gives the files written.
    Result<QStringList> exportTo(const QString& path);

public slots:
    void print();
    void exportReport();

private:
    void updatePageControls();

    TPreparedReport FReport;
    QScrollArea* FScroll = nullptr;
    TPreviewPageView* FView = nullptr;
    QSpinBox* FPageBox = nullptr;
    QLabel* FPageCount = nullptr;
    QComboBox* FZoomBox = nullptr;
    double FZoomMode = 0;
};
