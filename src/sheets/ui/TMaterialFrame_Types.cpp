// The type editor of the material library frame.
#include "sheets/ui/TMaterialFrame.h"

#include "db/DbErrors.h"
#include "db/TDMSystem.h"
#include "lang/Texts.h"
#include "modulekit/INotices.h"
#include "modulekit/TModuleContext.h"
#include "sheets/MaterialErrors.h"
#include "sheets/MaterialListModel.h"
#include "sheets/MaterialRepository.h"
#include "sheets/MaterialTypeRepository.h"
#include "sheets/ui/MaterialTexts.h"
#include "sheets/ui/TMaterialTypeTree.h"
#include "widgets/IUserDialogs.h"

#include <QComboBox>
#include <QLineEdit>

namespace {
// Picks the entry whose item data equals kind; if findData finds no match (-1), it falls back to
// index 0 so the box never ends up with no selection.
void SelectKind(QComboBox* box, const QString& kind)
{
    const int i = box->findData(kind);
    box->setCurrentIndex(i < 0 ? 0 : i);
}
} // namespace

// Starts inserting a top-level type, and is refused while a material is in edit. The record gets a
// fresh key at once and no parent code. The kind combo stays enabled because SaveType reads the
// kind from it only for a new type without a parent.
void TMaterialFrame::NewBigType()
{
    if (IsEditingMaterial()) {
        Context().Notices().Warning(FormText(MaterialTexts::SaveMaterialFirst));
        return;
    }
    FEditedType = TMaterialType();
    FEditedType.MID = MaterialRepository::NewKey();
    FTypeState = TState::Insert;
    ed_TypeNo->clear();
    ed_TypeName->clear();
    SelectKind(cb_TypeKind, QString());
    cb_TypeKind->setEnabled(true);
    updateState();
    ed_TypeNo->setFocus();
}

void TMaterialFrame::NewSubType()
{
    if (IsEditingMaterial()) {
        Context().Notices().Warning(FormText(MaterialTexts::SaveMaterialFirst));
        return;
    }
    const TMaterialType* parent = FTypes.Find(tv_MatType->CurrentMid());
    if (!parent) {
        Context().Notices().Warning(Txt(TTextId::NoRecord));
        return;
    }
    // Parents whose Level is 3 or more are refused before the editor opens. SaveType shows the
    // same message if the repository refuses with TypeTooDeep.
    if (FTypes.Level(parent->MID) >= 3) {
        Context().Notices().Warning(FormText(MaterialTexts::TypeTooDeep));
        return;
    }
    FEditedType = TMaterialType();
    FEditedType.MID = MaterialRepository::NewKey();
    // The sub-type takes its parent's kind, and the combo shows that kind disabled, so a child
    // cannot differ from its parent.
    FEditedType.ParentCode = parent->MID;
    FEditedType.Kind = parent->Kind;
    FTypeState = TState::Insert;
    ed_TypeNo->clear();
    ed_TypeName->clear();
    SelectKind(cb_TypeKind, parent->Kind);
    cb_TypeKind->setEnabled(false);
    updateState();
    ed_TypeNo->setFocus();
}

void TMaterialFrame::EditCurrentType()
{
    if (IsEditingMaterial()) {
        Context().Notices().Warning(FormText(MaterialTexts::SaveMaterialFirst));
        return;
    }
    const TMaterialType* type = FTypes.Find(tv_MatType->CurrentMid());
    if (!type) {
        Context().Notices().Warning(Txt(TTextId::NoRecord));
        return;
    }
    // The editor works on a copy. FTypes keeps the old values until a save succeeds and
    // reloadTypes rereads them. The kind stays locked when editing an existing type.
    FEditedType = *type;
    FTypeState = TState::Edit;
    ed_TypeNo->setText(type->TypeNo);
    ed_TypeName->setText(type->TypeName);
    SelectKind(cb_TypeKind, type->Kind);
    cb_TypeKind->setEnabled(false);
    updateState();
    ed_TypeName->setFocus();
}

void TMaterialFrame::DeleteType()
{
    if (IsEditingMaterial()) {
        Context().Notices().Warning(FormText(MaterialTexts::SaveMaterialFirst));
        return;
    }
    const QString mid = tv_MatType->CurrentMid();
    if (mid.isEmpty()) {
        Context().Notices().Warning(Txt(TTextId::NoRecord));
        return;
    }
    // Asked first on what is shown; the repository checks again under its locks.
    if (FMaterials->rowCount() > 0 && mid == FTypeMid) {
        Context().Notices().Warning(FormText(MaterialTexts::TypeHasMaterials));
        return;
    }
    // Any answer but Yes, including closing the box, leaves the type in place.
    if (Context().Dialogs().question(this, QStringLiteral("\n") + Txt(TTextId::DeleteQuestion),
                                     QMessageBox::Yes | QMessageBox::Cancel) != QMessageBox::Yes)
        return;
    const Status removed = MaterialTypeRepository(Context().DM().Data()).Remove(mid);
    // These two refusals get their own messages. Any other failure except NotFound goes to report.
    // NotFound counts as success, because the type is gone either way, so the tree is still
    // reloaded.
    if (removed.is(TMaterialError::TypeHasMaterials)) {
        Context().Notices().Warning(FormText(MaterialTexts::TypeHasMaterials));
        return;
    }
    if (removed.is(TMaterialError::TypeHasChildren)) {
        Context().Notices().Warning(FormText(MaterialTexts::TypeHasChildren));
        return;
    }
    if (!removed && !removed.is(TDbError::NotFound)) {
        report(removed);
        return;
    }
    // The parent code is read from the cached FTypes before reloadTypes replaces it, so the tree
    // can land on the deleted node's parent. For a top-level type this is an empty code. FTypeMid
    // is cleared because the listed type no longer exists.
    const TMaterialType* type = FTypes.Find(mid);
    const QString parent = type ? type->ParentCode : QString();
    FTypeMid.clear();
    reloadTypes(parent);
    Context().Notices().Info(Txt(TTextId::Deleted));
}

void TMaterialFrame::SaveType()
{
    if (!IsEditingType())
        return;
    // Starting from FEditedType keeps the key, the parent code and any fields the editor does not
    // show. Only the number and name come from the editors, plus the kind for a new top-level
    // type.
    TMaterialType type = FEditedType;
    type.TypeNo = ed_TypeNo->text();
    type.TypeName = ed_TypeName->text();
    if (FTypeState == TState::Insert && type.ParentCode.isEmpty())
        type.Kind = cb_TypeKind->currentData().toString();
    const Result<TMaterialType> saved =
        MaterialTypeRepository(Context().DM().Data()).Save(type, FTypeState == TState::Insert);
    // Maps each repository refusal to its message and to the editor that gets focus. They are
    // checked in list order, and only the first match is shown.
    const QList<std::tuple<TMaterialError, const TFormText*, QWidget*>> refusals = {
        {TMaterialError::TypeCodeEmpty, &MaterialTexts::TypeCodeEmpty, ed_TypeNo},
        {TMaterialError::TypeCodeTaken, &MaterialTexts::TypeCodeTaken, ed_TypeNo},
        {TMaterialError::TypeNameEmpty, &MaterialTexts::TypeNameEmpty, ed_TypeName},
        {TMaterialError::TypeNameTaken, &MaterialTexts::TypeNameTaken, ed_TypeName},
        {TMaterialError::TypeKindEmpty, &MaterialTexts::TypeKindEmpty, cb_TypeKind},
        {TMaterialError::TypeTooDeep, &MaterialTexts::TypeTooDeep, ed_TypeName},
    };
    if (!saved) {
        for (const auto& [error, text, field] : refusals)
            if (saved.is(error)) {
                Context().Notices().Warning(FormText(*text));
                field->setFocus();
                return;
            }
        report(Status::from(saved));
        return;
    }
    // The MID comes from the saved result rather than the editor copy. It becomes the listed type
    // and the tree's selected node.
    FTypeState = TState::Browse;
    FTypeMid = saved->MID;
    reloadTypes(saved->MID);
    Context().Notices().Info(Txt(TTextId::Done));
}

void TMaterialFrame::CancelType()
{
    // Only leaves the edit state. FEditedType and the editor texts are left as they are, and every
    // Begin method resets them before use.
    FTypeState = TState::Browse;
    updateState();
}
