#pragma once

#include "sheets/SubTableRows.h"
#include "sheets/WorkupStep.h"

#include <QWidget>
#include <optional>

class QAction;
class QLabel;
class QPlainTextEdit;
class QSpinBox;
class TModuleContext;

// The edit panel of a work-up step: 序号, 描述 and the step's picture, with the commands that
// add and remove the picture. The picture file is read and checked when it is chosen; the
// change reaches the database only when the host saves the step. Its controls take their
// texts from the host's language file.
class TWorkupStepPanel : public QWidget
{
    Q_OBJECT
public:
    // `pictureButtons`: the picture commands as buttons under the picture (the sheet's tab),
    // otherwise as the picture's context menu (the library).
    TWorkupStepPanel(TModuleContext& context, bool pictureButtons, QWidget* parent = nullptr);

    // Asks for a JPEG picture captioned `caption` and reads it; nothing when the user cancels
    // or the file is no picture (the user has been told).
    static std::optional<TStepPictureChange> AskPicture(TModuleContext& context, QWidget* parent,
                                                        const QString& caption);

    // How the panel's hosts report a write: true when it went through; a record gone
    // meanwhile is a warning, any other failure an error.
    static bool Report(TModuleContext& context, const Status& status);

    // Shows a step and its thumbnail; any picture change is forgotten.
    void Show(const TSubTableRow& step, const QByteArray& thumbnail);
    void Clear();
    // Whether number, description and picture take input.
    void SetEditable(bool editable);
    bool IsEditable() const { return FEditable; }

    // The shown step with the number and description as typed.
    TSubTableRow Step() const;
    const TStepPictureChange& PictureChange() const { return FChange; }
    bool HasPicture() const { return FHasPicture; }

    // "添加": a new picture for the step (while editable); false when none was taken.
    bool AddPicture();
    // "删除": the step shows no picture; it loses it when saved.
    void RemovePicture();
    // Asked before "删除" removes the picture (the library confirms); none: no question.
    void SetRemoveQuestion(QString question) { FRemoveQuestion = std::move(question); }

    QLabel* lbl_SerialNo = nullptr;
    QSpinBox* edt_SerialNo = nullptr;
    QLabel* lbl_Content = nullptr;
    QPlainTextEdit* mmo_Content = nullptr;
    QLabel* lbl_Picture = nullptr;
    QLabel* img_Picture = nullptr;
    QAction* N_AddPicture = nullptr;
    QAction* N_DeletePicture = nullptr;

private:
    void showThumbnail(const QByteArray& thumbnail);

    TModuleContext& FContext;
    TSubTableRow FStep;
    TStepPictureChange FChange;
    QString FRemoveQuestion;
    bool FHasPicture = false;
    bool FEditable = false;
};
