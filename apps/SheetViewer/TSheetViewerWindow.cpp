/*
 * Builds a form of six value labels, one per summary column in the same order, plus a sizes label
 * and a message label. ShowSheet reads the summary and fills the labels by position, or clears
 * them and shows the failure.
 */
#include "TSheetViewerWindow.h"

#include "SheetViewerTexts.h"
#include "TSheetSummary.h"
#include "lang/Texts.h"

#include <QFormLayout>
#include <QLabel>

TSheetViewerWindow::TSheetViewerWindow(std::optional<SqlExecutor> data, const QString& problem)
    : FData(std::move(data)), FSizes(new QLabel(this)), FMessage(new QLabel(this))
{
    setWindowTitle(Title());
    auto* layout = new QFormLayout(this);
    using namespace SheetViewerTexts;
    // The caption order must match TSheetSummary::Columns, since values are matched to labels by
    // index.
    for (const TFormText* caption : {&SheetNo, &StyleNo, &StyleName, &SheetType, &Maker, &MakeDate}) {
        auto* value = new QLabel(this);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        layout->addRow(FormText(*caption), value);
        FValues << value;
    }
    layout->addRow(FormText(SheetViewerTexts::Sizes), FSizes);
    layout->addRow(FMessage);
    if (!FData)
        FMessage->setText(FormText(NoConnection).arg(problem));
    resize(360, 260);
}

QString TSheetViewerWindow::Title()
{
    return QStringLiteral("板单信息查看器");
}

void TSheetViewerWindow::ShowSheet(const QString& sheetMid)
{
    if (!FData)
        return;
    const Result<TSheetSummary> summary = TSheetSummary::Read(*FData, sheetMid);
    // An empty failure message means no row matched, so the not-found text with the key is shown;
    // any other failure shows its own message.
    FMessage->setText(summary ? QString()
                              : summary.message().isEmpty() ? FormText(SheetViewerTexts::NotFound).arg(sheetMid)
                                                            : summary.message());
    for (int i = 0; i < FValues.size(); ++i)
        FValues.at(i)->setText(summary ? summary->Fields.value(i).second : QString());
    FSizes->setText(summary ? summary->Sizes.join(QStringLiteral(", ")) : QString());
}
