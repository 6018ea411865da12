/*
 * Shows a style's reference pictures as a read-only card grid. LoadData reads the rows for
 * TemplateMID() from ReferencePictures. It gives each row a "<source>:<MID>" thumbnail key, and
 * drawings get a translated type caption. The grid's thumbnail loader resolves those keys through
 * a shared TThumbnailSource. Double-clicking a card sends a TPictureViewerRequest to FViewer.
 * ShowSheet first turns a sheet MID into its style number, then goes through ShowStyle.
 */
#include "sheets/ui/TTemplateInfoFrm_ReferencePics.h"

#include "db/TDMSystem.h"
#include "lang/Texts.h"
#include "lists/TThumbnailSource.h"
#include "modulekit/INotices.h"
#include "modulekit/TModuleContext.h"
#include "modulekit/TPreparation.h"
#include "pictures/TPictureViewerSource.h"
#include "pictures/ui/PictureCommands.h"
#include "sheets/ReferencePictures.h"
#include "sheets/ui/AttachmentTexts.h"
#include "sheets/ui/TSubTableModel.h"
#include "widgets/TGrid.h"
#include "widgets/TGridFilterModel.h"

#include <QLayout>

namespace {
// This field is not read from the database; LoadData fills it with the thumbnail key.
const QString ThumbField = QStringLiteral("Thumb");

// The cards' rows with the creator and creation time as the hint of each card.
class TReferenceCardsModel : public TSubTableModel
{
public:
    using TSubTableModel::TSubTableModel;

    // Only the tooltip role is built here. Invalid indexes and rows past the end fall through to
    // the base model.
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::ToolTipRole || !index.isValid() || index.row() >= rowCount())
            return TSubTableModel::data(index, role);
        const TSubTableRow& row = RowAt(index.row());
        const QDateTime made = row.value(QStringLiteral("tMakeDate")).toDateTime();
        // The hint texts hold a "%s" placeholder, so replace is used rather than arg. An invalid
        // creation time formats as an empty string.
        return FormText(AttachmentTexts::MakerHint)
                   .replace(QLatin1String("%s"), row.value(QStringLiteral("cMaker")).toString()) +
               QLatin1Char('\n') +
               FormText(AttachmentTexts::MakeTimeHint)
                   .replace(QLatin1String("%s"), made.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    }
};

// A row whose cSrc equals the drawing source is a drawing file. Any other row is a design element.
bool IsDrawing(const TSubTableRow& row)
{
    return row.value(QStringLiteral("cSrc")).toString() == QLatin1String(ReferencePictures::DrawingSource);
}
} // namespace

TTemplateInfoFrm_ReferencePics::TTemplateInfoFrm_ReferencePics(TModuleContext& context, QWidget* parent)
    : TTemplateInfoFrm(context, parent), FThumbnails(std::make_shared<TThumbnailSource>(&context.DM()))
{
    setObjectName(QStringLiteral("TTemplateInfoFrm_ReferencePics"));
    setWindowTitle(QStringLiteral("参考图"));

    // The column indexes used below follow this order: 1 is type, 2 is memo, 3 is the thumbnail,
    // and 0, 4, 5 and 6 stay hidden.
    const QStringList fields = {
        QStringLiteral("MID"),    QStringLiteral("cType"),     QStringLiteral("cMemo"), ThumbField,
        QStringLiteral("cMaker"), QStringLiteral("tMakeDate"), QStringLiteral("cSrc")};
    QList<TGridColumn> columns{
        {fields[0], QStringLiteral("MID")},
        {fields[1], QStringLiteral("类型"), TColumnKind::Text, 100},
        {fields[2], QStringLiteral("备注"), TColumnKind::Text, 200},
        {fields[3], QStringLiteral("缩略图"), TColumnKind::Picture, 130},
        {fields[4], QStringLiteral("创建人"), TColumnKind::Text, 80},
        {fields[5], QStringLiteral("创建时间"), TColumnKind::Date, 140},
        {fields[6], QStringLiteral("cSrc")},
    };
    for (int hidden : {0, 4, 5, 6})
        columns[hidden].Visible = false;
    FModel = new TReferenceCardsModel(fields, this);
    grd_Pics = new TGrid(this);
    grd_Pics->setObjectName(QStringLiteral("grd_Pics"));
    grd_Pics->setViewName(QStringLiteral("cv_Pics"));
    grd_Pics->setColumns(columns);
    grd_Pics->setModel(FModel);
    grd_Pics->cardView()->setPictureColumn(3);
    grd_Pics->cardView()->setRows({{1, 0, false}, {2, 1, false}});
    grd_Pics->setViewAsTable(false);
    // The thumbnail cell holds "<source>:<key>", read by key when the card is drawn.
    grd_Pics->setThumbnailLoader([source = FThumbnails](const QString& key) {
        // mid(2) drops a one-character source and its colon. Example: key "X:42" reads thumbnail
        // "42".
        const QString mid = key.mid(2);
        return key.startsWith(QLatin1String(ReferencePictures::DrawingSource))
                   ? source->Read(TThumbnailTable::File, mid)
                   : source->Read(TThumbnailTable::DesignElement, mid);
    });
    layout()->addWidget(grd_Pics);
    // The card view's index belongs to the filter model, so it is mapped to the source row before
    // use.
    connect(grd_Pics->cardView(), &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { ShowCardPicture(grd_Pics->filterModel()->mapToSource(index).row()); });

    FViewer = [this](const TPictureViewerRequest& request) {
        PictureCommands::ShowPictures(Context(), this, request, false);
    };
    SetEditType(TEditType::etView);
    TFormPreparer::Prepare(this, false, Context().Preparation());
}

TTemplateInfoFrm_ReferencePics::~TTemplateInfoFrm_ReferencePics()
{
    // A thumbnail still loading must not outlive the data module it reads through.
    FThumbnails->Detach();
}

void TTemplateInfoFrm_ReferencePics::ShowStyle(const QString& styleNo)
{
    // Clearing first means the previous style's cards are gone before the new template MID is set.
    CloseDataSet();
    SetTemplateMID(styleNo);
}

void TTemplateInfoFrm_ReferencePics::ShowSheet(const QString& sheetMid)
{
    if (sheetMid.isEmpty()) {
        CloseDataSet();
        return;
    }
    // On a failed lookup the data set is closed, so no cards of an earlier style stay on screen.
    const Result<QString> styleNo = ReferencePictures(Context().DM().Context()).SheetStyleNo(sheetMid);
    if (!styleNo) {
        CloseDataSet();
        Context().Notices().Error(styleNo.message());
        return;
    }
    ShowStyle(styleNo.value());
}

void TTemplateInfoFrm_ReferencePics::LoadData()
{
    // The model and thumbnail cache are emptied before loading, so a failed load leaves an empty
    // grid.
    FModel->SetRows({});
    grd_Pics->thumbnails()->clear();
    const Result<QList<TSubTableRow>> loaded = ReferencePictures(Context().DM().Context()).Load(TemplateMID());
    if (!loaded) {
        Context().Notices().Error(loaded.message());
        return;
    }
    QList<TSubTableRow> rows = loaded.value();
    for (TSubTableRow& row : rows) {
        const QString source = row.value(QStringLiteral("cSrc")).toString();
        row.insert(ThumbField, source + QLatin1Char(':') + row.value(QStringLiteral("MID")).toString());
        if (!IsDrawing(row))
            continue;
        const QString kind = row.value(QStringLiteral("cType")).toString();
        // Only drawing rows are renamed. A cType of "Plan" shows the plan text, and any other
        // value shows the details text.
        row.insert(QStringLiteral("cType"), kind == QLatin1String("Plan") ? FormText(AttachmentTexts::Plan)
                                                                          : FormText(AttachmentTexts::Details));
    }
    FModel->SetRows(rows);
}

void TTemplateInfoFrm_ReferencePics::CloseDataSet()
{
    FModel->SetRows({});
    TTemplateInfoFrm::CloseDataSet();
}

void TTemplateInfoFrm_ReferencePics::ShowCardPicture(int row)
{
    // Out-of-range rows and an unset viewer are ignored.
    if (row < 0 || row >= FModel->rowCount() || !FViewer)
        return;
    const TSubTableRow& card = FModel->RowAt(row);
    TPictureViewerRequest request;
    request.Mids = {card.value(QStringLiteral("MID")).toString()};
    // Drawings are read from the file table and design elements from the BOM table, each with its
    // own picture and name fields. The small-picture field is shared by both.
    if (IsDrawing(card)) {
        request.Table = QStringLiteral("NAD_File");
        request.PicField = QStringLiteral("iImage");
        request.NameField = QStringLiteral("cFileName");
    } else {
        request.Table = QStringLiteral("DesignBOM");
        request.PicField = QStringLiteral("iPicture");
        request.NameField = QStringLiteral("cDesc");
    }
    request.MinPicField = QStringLiteral("iMinPicture");
    FViewer(request);
}
