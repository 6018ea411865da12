/*
 * Builds a dialog that shows a captured picture above a short material form and, on upload, stores
 * a new material with that picture. The constructor creates the widgets, wires the buttons and the
 * type combos, lays out the form and calls Prepare. LoadData then fills the unit list and the
 * three-level type cascade, keeping the loaded types in FTypes for fillLevel. Upload checks the
 * price, gathers the form into a material record and hands it to MaterialRepository together with
 * the picture, thumbnail and ParentMID given at construction. A refused number or name moves focus
 * to that field; any other failure shows an error and leaves the dialog open.
 */
#include "sheets/ui/TSnapShotFrm.h"

#include "db/TDMSystem.h"
#include "lang/Texts.h"
#include "lists/IReferenceDialogs.h"
#include "modulekit/INotices.h"
#include "modulekit/TModuleContext.h"
#include "sheets/MaterialErrors.h"
#include "sheets/MaterialPrice.h"
#include "sheets/MaterialRepository.h"
#include "sheets/MaterialTypeRepository.h"
#include "sheets/ui/MaterialTexts.h"
#include "sheets/ui/TMaterialPriceValidator.h"
#include "widgets/IUserDialogs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TSnapShotFrm::TSnapShotFrm(TModuleContext& context, const QByteArray& picture, const QByteArray& thumbnail,
                           const QString& parentMid, QWidget* parent)
    : TModuleDialog(context, parent), ParentMID(parentMid), FPicture(picture), FThumbnail(thumbnail)
{
    setObjectName(QStringLiteral("SnapShotFrm"));
    setWindowTitle(QStringLiteral("截图"));
    btn_Upload = new QPushButton(QStringLiteral("上 传"), this);
    btn_Upload->setObjectName(QStringLiteral("btn_Upload"));
    btn_Upload->setToolTip(QStringLiteral("上传至数据库"));
    btn_Cancel = new QPushButton(QStringLiteral("取 消"), this);
    btn_Cancel->setObjectName(QStringLiteral("btn_Cancel"));
    btn_Cancel->setToolTip(QStringLiteral("取消截图操作"));
    // Upload runs its own checks and calls accept only after a successful store, so the dialog
    // closes with OK only then.
    connect(btn_Upload, &QPushButton::clicked, this, &TSnapShotFrm::Upload);
    connect(btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);

    img_Shot = new QLabel(this);
    img_Shot->setObjectName(QStringLiteral("img_Shot"));
    img_Shot->setAlignment(Qt::AlignCenter);
    QPixmap shot;
    // If the bytes cannot be decoded, loadFromData leaves the pixmap null and the label shows no
    // picture.
    shot.loadFromData(picture);
    img_Shot->setPixmap(shot);

    // Helpers that make a child editor carrying an object name, so each field can be found by that
    // name.
    auto line = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        return e;
    };
    auto combo = [this](const char* name) {
        auto* c = new QComboBox(this);
        c->setObjectName(QLatin1String(name));
        return c;
    };
    ed_MaterialNo = line("ed_MaterialNo");
    ed_MaterialName = line("ed_MaterialName");
    cb_BigType = combo("cb_BigType");
    cb_MiddleType = combo("cb_MiddleType");
    cb_SmallType = combo("cb_SmallType");
    cb_Unit = combo("cb_Unit");
    ed_Width = line("ed_Width");
    ed_Color = line("ed_Color");
    ed_Price = line("ed_Price");
    // The validator only limits typing; Upload still converts the text with MaterialPrice::ToValue
    // and refuses an invalid result.
    ed_Price->setValidator(new TMaterialPriceValidator(ed_Price));
    ed_Supplier = line("ed_Supplier");
    // Read-only so that the supplier is set only through the picker button.
    ed_Supplier->setReadOnly(true);
    btn_Supplier = new QPushButton(QStringLiteral("..."), this);
    btn_Supplier->setObjectName(QStringLiteral("btn_Supplier"));
    btn_Supplier->setFixedWidth(28);
    connect(btn_Supplier, &QPushButton::clicked, this, [this] {
        // Without an IReferenceDialogs service the button does nothing, and a pick that tests
        // false leaves the field unchanged.
        if (IReferenceDialogs* dialogs = Context().Services().Find<IReferenceDialogs>())
            if (const auto pick = dialogs->ChooseCustomer(Context(), this, FormText(MaterialTexts::SupplierCaption)))
                ed_Supplier->setText(pick->ShortName);
    });
    // Only the big and middle combos trigger a refill, because the small type has no level below
    // it.
    connect(cb_BigType, &QComboBox::currentTextChanged, this, [this] { fillLevel(1); });
    connect(cb_MiddleType, &QComboBox::currentTextChanged, this, [this] { fillLevel(2); });

    auto* info = new QLabel(QStringLiteral("请完善面辅料基础信息："), this);
    info->setObjectName(QStringLiteral("lbl_Info"));
    auto* form = new QGridLayout;
    // Each entry holds the label's object name, its caption and its editor, in display order, with
    // two fields to a grid row.
    const QList<std::tuple<const char*, const char*, QWidget*>> fields = {
        {"lbl_MaterialNo", "编号", ed_MaterialNo}, {"lbl_MaterialName", "名称", ed_MaterialName},
        {"lbl_BigType", "大类", cb_BigType},       {"lbl_MiddleType", "中类", cb_MiddleType},
        {"lbl_SmallType", "小类", cb_SmallType},   {"lbl_Unit", "单位", cb_Unit},
        {"lbl_Width", "宽幅", ed_Width},           {"lbl_Color", "颜色", ed_Color},
        {"lbl_Price", "单价", ed_Price},           {"lbl_Supplier", "货商", ed_Supplier}};
    int index = 0;
    for (const auto& [name, caption, editor] : fields) {
        auto* label = new QLabel(QString::fromUtf8(caption), this);
        label->setObjectName(QLatin1String(name));
        // Each field takes a label column and an editor column. Index 0 goes to row 0, columns 0
        // and 1; index 1 goes to row 0, columns 3 and 4; index 9, the supplier, goes to row 4,
        // columns 3 and 4. Column 2 stays empty as a gap between the pairs.
        form->addWidget(label, index / 2, (index % 2) * 3);
        form->addWidget(editor, index / 2, (index % 2) * 3 + 1);
        ++index;
    }
    // After the loop index is 10, so (10 - 1) / 2 = 4 puts the picker button on the supplier's
    // row, in column 5 to the right of its editor. This holds only while the supplier is the last
    // entry.
    form->addWidget(btn_Supplier, (index - 1) / 2, 5);

    auto* bar = new QHBoxLayout;
    bar->addStretch(1);
    bar->addWidget(btn_Upload);
    bar->addWidget(btn_Cancel);
    bar->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(img_Shot, 1);
    layout->addWidget(info);
    layout->addLayout(form);
    setMinimumHeight(280);
    // Called last, once every widget and layout is in place.
    Prepare();
}

void TSnapShotFrm::LoadData()
{
    // A failed type load keeps whatever FTypes already held, so the type combos may stay empty
    // instead of failing the dialog.
    const Result<TMaterialTypes> types = MaterialTypeRepository(Context().DM().Data()).Load();
    if (types)
        FTypes = types.value();
    const Result<QStringList> units = MaterialRepository(Context().DM().Context()).Units();
    // The blank first item lets the unit stay unset; if the unit load fails, only the blank item
    // remains.
    cb_Unit->clear();
    cb_Unit->addItem(QString());
    if (units)
        cb_Unit->addItems(units.value());
    // Blocked so that clearing and refilling do not call fillLevel once per change. fillLevel(1)
    // is then called once, with the blank item current.
    const QSignalBlocker block(cb_BigType);
    cb_BigType->clear();
    cb_BigType->addItem(QString());
    cb_BigType->addItems(FTypes.BigNames());
    fillLevel(1);
}

void TSnapShotFrm::fillLevel(int level)
{
    // Another choice at a level clears the levels below it.
    QComboBox* target = level == 1 ? cb_MiddleType : cb_SmallType;
    // Level 1 reads the big type to fill the middle list; level 2 reads the middle type to fill
    // the small list.
    const QString parent = (level == 1 ? cb_BigType : cb_MiddleType)->currentText();
    {
        // Blocked so that refilling the middle list does not itself call fillLevel(2); at level 1
        // the small list is reset directly below instead.
        const QSignalBlocker block(target);
        target->clear();
        target->addItem(QString());
        target->addItems(FTypes.ChildNames(parent, level));
    }
    // After a level-1 refill no middle type is chosen, so the small list keeps only its blank
    // item.
    if (level == 1) {
        const QSignalBlocker block(cb_SmallType);
        cb_SmallType->clear();
        cb_SmallType->addItem(QString());
    }
}

void TSnapShotFrm::Upload()
{
    // An invalid QVariant from ToValue means the text is not an acceptable price, and nothing is
    // stored.
    const QVariant price = MaterialPrice::ToValue(ed_Price->text());
    if (!price.isValid()) {
        Context().Notices().Warning(FormText(MaterialTexts::PriceInvalid));
        ed_Price->setFocus();
        return;
    }
    // The keys are the material's field names. Each combo contributes its visible text, so a blank
    // item stores an empty string.
    TMaterialRecord material;
    material.set(QStringLiteral("cMaterialNo"), ed_MaterialNo->text());
    material.set(QStringLiteral("cMaterialName"), ed_MaterialName->text());
    material.set(QStringLiteral("cBigType"), cb_BigType->currentText());
    material.set(QStringLiteral("cMiddleType"), cb_MiddleType->currentText());
    material.set(QStringLiteral("cSmallType"), cb_SmallType->currentText());
    material.set(QStringLiteral("cUnit"), cb_Unit->currentText());
    material.set(QStringLiteral("cWidth"), ed_Width->text());
    material.set(QStringLiteral("cColor"), ed_Color->text());
    material.set(QStringLiteral("dPrice"), price);
    material.set(QStringLiteral("cSupplierName"), ed_Supplier->text());
    const Result<QString> added =
        MaterialRepository(Context().DM().Context()).AddFromSnapshot(material, FPicture, FThumbnail, ParentMID);
    // Each known refusal maps to a form text and the field that receives focus; the first matching
    // entry wins.
    const QList<std::tuple<TMaterialError, const TFormText*, QWidget*>> refusals = {
        {TMaterialError::NumberEmpty, &MaterialTexts::NumberEmpty, ed_MaterialNo},
        {TMaterialError::NumberTaken, &MaterialTexts::NumberTaken, ed_MaterialNo},
        {TMaterialError::NameEmpty, &MaterialTexts::NameEmpty, ed_MaterialName},
        {TMaterialError::NameTaken, &MaterialTexts::NameTaken, ed_MaterialName},
    };
    if (!added) {
        for (const auto& [error, text, field] : refusals)
            if (added.is(error)) {
                Context().Notices().Warning(FormText(*text));
                field->setFocus();
                return;
            }
        // Any other failure shows the repository's message and leaves the dialog open for another
        // try.
        Context().Dialogs().error(this, added.message());
        return;
    }
    Context().Notices().Info(Txt(TTextId::Done));
    accept();
}
