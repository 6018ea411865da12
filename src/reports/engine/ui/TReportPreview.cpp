/*
 * Shows a prepared report as a scrolling column of pages in a TPreviewPageView inside a scroll
 * area. Page navigation and the page number box work by scrolling: the current page is the one at
 * a point one third of the way down the viewport. A change of zoom remembers that page first and
 * scrolls back to it afterwards. Printing and export hand the prepared report to TReportPrinter
 * and TReportExport, and failures are shown through UserDialogs().
 */
#include "reports/engine/ui/TReportPreview.h"

#include "lang/Texts.h"
#include "reports/engine/TReportExport.h"
#include "reports/engine/ui/ReportUiTexts.h"
#include "reports/engine/ui/TPreviewPageView.h"
#include "reports/engine/ui/TReportPrinter.h"
#include "widgets/IUserDialogs.h"

#include <QComboBox>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

TReportPreview::TReportPreview(TPreparedReport report, QWidget* parent) : QDialog(parent), FReport(std::move(report))
{
    setWindowTitle(FReport.title.isEmpty() ? FormText(ReportUiTexts::PreviewTitle)
                                           : FormText(ReportUiTexts::PreviewTitleOf).arg(FReport.title));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);

    auto* toolbar = new QToolBar(this);
    toolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toolbar->addAction(style()->standardIcon(QStyle::SP_FileDialogDetailedView), FormText(ReportUiTexts::Print), this,
                       &TReportPreview::print);
    toolbar->addAction(style()->standardIcon(QStyle::SP_DialogSaveButton), FormText(ReportUiTexts::Export), this,
                       &TReportPreview::exportReport);
    toolbar->addSeparator();
    toolbar->addAction(style()->standardIcon(QStyle::SP_MediaSkipBackward), FormText(ReportUiTexts::FirstPage), this,
                       [this] { showPage(1); });
    toolbar->addAction(style()->standardIcon(QStyle::SP_MediaSeekBackward), FormText(ReportUiTexts::PreviousPage), this,
                       [this] { showPage(currentPage() - 1); });
    FPageBox = new QSpinBox(toolbar);
    // An empty report still gets a range of 1 to 1, so the spin box keeps a valid range.
    FPageBox->setRange(1, qMax(1, pageCount()));
    FPageBox->setMinimumWidth(64);
    toolbar->addWidget(FPageBox);
    FPageCount =
        new QLabel(QLatin1Char(' ') + FormText(ReportUiTexts::PageCount).arg(pageCount()) + QLatin1Char(' '), toolbar);
    toolbar->addWidget(FPageCount);
    toolbar->addAction(style()->standardIcon(QStyle::SP_MediaSeekForward), FormText(ReportUiTexts::NextPage), this,
                       [this] { showPage(currentPage() + 1); });
    toolbar->addAction(style()->standardIcon(QStyle::SP_MediaSkipForward), FormText(ReportUiTexts::LastPage), this,
                       [this] { showPage(pageCount()); });
    toolbar->addSeparator();
    FZoomBox = new QComboBox(toolbar);
    FZoomBox->addItem(FormText(ReportUiTexts::PageWidth), 0.0);
    // The data values 0 and -1 are the fit-width and whole-page modes that setZoom understands;
    // the percentages are stored as factors, such as 1.25 for 125 %.
    FZoomBox->addItem(FormText(ReportUiTexts::WholePage), -1.0);
    for (int percent : {50, 75, 100, 125, 150, 200})
        FZoomBox->addItem(QStringLiteral("%1%").arg(percent), percent / 100.0);
    toolbar->addWidget(FZoomBox);
    toolbar->addSeparator();
    toolbar->addAction(style()->standardIcon(QStyle::SP_DialogCloseButton), FormText(ReportUiTexts::Close), this,
                       &QDialog::reject);

    FView = new TPreviewPageView(FReport);
    FScroll = new QScrollArea(this);
    FScroll->setWidget(FView);
    FScroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    FScroll->setBackgroundRole(QPalette::Dark);
    FScroll->setStyleSheet(QStringLiteral("QScrollArea { background: #5b636e; border: none; }"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolbar);
    layout->addWidget(FScroll);

    connect(FPageBox, &QSpinBox::valueChanged, this, [this](int page) {
        // The guard skips the scroll when the value only follows the current position;
        // updatePageControls also blocks these signals.
        if (page != currentPage())
            showPage(page);
    });
    connect(FZoomBox, &QComboBox::currentIndexChanged, this,
            [this](int index) { setZoom(FZoomBox->itemData(index).toDouble()); });
    // Scrolling by hand keeps the page box in step with the page in view.
    connect(FScroll->verticalScrollBar(), &QScrollBar::valueChanged, this, &TReportPreview::updatePageControls);
}

TReportPreview::~TReportPreview() = default;

int TReportPreview::pageCount() const
{
    return int(FReport.pages.size());
}

int TReportPreview::currentPage() const
{
    // Measures at one third down the viewport, so a page counts as current once it fills most of
    // the upper view.
    const int top = FScroll->verticalScrollBar()->value() + FScroll->viewport()->height() / 3;
    return FView->pageAt(top) + 1;
}

void TReportPreview::showPage(int page)
{
    // Clamps to the pages that exist. With 5 pages, 9 becomes 5 and 0 becomes 1.
    page = qBound(1, page, qMax(1, pageCount()));
    FScroll->verticalScrollBar()->setValue(FView->pageTop(page - 1));
    updatePageControls();
}

double TReportPreview::zoomFactor() const
{
    return FView->zoom();
}

void TReportPreview::setZoom(double zoom)
{
    FZoomMode = zoom;
    // Taken before the zoom changes, so the same page is scrolled back into view afterwards.
    const int page = currentPage();
    if (zoom <= 0 && !FReport.pages.isEmpty()) {
        const QSizeF size = FReport.pages.first().size;
        // Converts logical DPI to pixels per millimetre, since page sizes are in millimetres.
        const double dpm = logicalDpiX() / 25.4;
        const QSize room = FScroll->viewport()->size() - QSize(40, 32);
        // For example, an A4 page 210 mm wide at 96 dpi is about 794 px. A viewport 840 px wide
        // leaves 800 px after the 40 px allowance, so the fit-width factor is about 1.008.
        const double byWidth = room.width() / (size.width() * dpm);
        const double byHeight = room.height() / (size.height() * dpm);
        // Fit-width uses only the width; whole-page takes the smaller factor so both sides fit.
        // The first page's size is used for every page.
        zoom = zoom == 0 ? byWidth : qMin(byWidth, byHeight);
    }
    FView->setZoom(zoom);
    showPage(page);
}

void TReportPreview::updatePageControls()
{
    // Blocks the box's signals so setting it does not call showPage back and move the view.
    const QSignalBlocker block(FPageBox);
    FPageBox->setValue(currentPage());
}

Result<QStringList> TReportPreview::exportTo(const QString& path)
{
    return TReportExport::toFile(FReport, path);
}

void TReportPreview::print()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(FReport.title);
    QPrintDialog dialog(&printer, this);
    // Limits the dialog's page range to the pages of this report.
    dialog.setMinMax(1, pageCount());
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (!TReportPrinter::print(FReport, printer))
        UserDialogs().warning(this, FormText(ReportUiTexts::PrintFailed));
}

void TReportPreview::exportReport()
{
    const QString suggested =
        FReport.title.isEmpty() ? QStringLiteral("report.pdf") : FReport.title + QStringLiteral(".pdf");
    const QString path = UserDialogs().saveFileName(this, FormText(ReportUiTexts::Export), suggested,
                                                    FormText(ReportUiTexts::ExportFilter));
    // An empty path means the file dialog was cancelled.
    if (path.isEmpty())
        return;
    const Result<QStringList> written = exportTo(path);
    if (!written)
        UserDialogs().warning(this, written.message());
}
