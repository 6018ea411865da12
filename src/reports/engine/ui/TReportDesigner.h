#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QTreeWidget;
class QUndoStack;
class TDesignerCanvas;
class TPropertyPanel;
class TReport;
class TReportBand;
class TReportObject;

// The modal report designer: bands and objects on a page canvas, a property
// panel, the fields of the registered datasets, undo/redo and a preview. It
// edits the report in place; saving hands the template bytes to the save
// hook, which says whether they were stored. Closing with unsaved changes
// asks (through UserDialogs()) whether to save, discard or stay.
class TReportDesigner : public QDialog
{
    Q_OBJECT

public:
    explicit TReportDesigner(TReport& report, QWidget* parent = nullptr);
    ~TReportDesigner() override;

    using SaveHook = std::function<bool(const QByteArray& templateBytes)>;
    void setSaveHook(SaveHook hook) { FSaveHook = std::move(hook); }

    // Runs the save hook; false (and the report stays modified) when it refuses.
    bool save();
    bool isModified() const;
    QUndoStack* undoStack() const { return FUndo; }
    TDesignerCanvas* canvas() const { return FCanvas; }

    // Editing commands, each one undo step.
    TReportBand* addBand(int bandType);
    TReportObject* addObject(const QString& typeName);
    TReportObject* addField(const QString& dataset, const QString& column);
    void deleteSelected();
    void setProperty(QObject* object, const QString& name, const QVariant& value);
    void setGeometry(QObject* object, const QRectF& geometry);
    void preview();

    void done(int result) override;

private:
    // Makes one undo step of whatever `change` does to the report.
    void applyChange(const QString& text, const std::function<void()>& change);
    // Called after the report was replaced by an undo or redo.
    void reloadFromModel();
    void fillFieldList();
    void selectByName(const QString& name);
    void refreshLater();
    void updateTitle();

    TReport& FReport;
    SaveHook FSaveHook;
    QUndoStack* FUndo = nullptr;
    TDesignerCanvas* FCanvas = nullptr;
    TPropertyPanel* FProperties = nullptr;
    QTreeWidget* FFields = nullptr;
    QLabel* FStatus = nullptr;
    friend class TSnapshotCommand;
};
