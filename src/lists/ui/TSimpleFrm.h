#pragma once

#include "config/ListKeys.h"
#include "lists/TListChoices.h"
#include "lists/TListSource.h"
#include "lists/TListStatement.h"
#include "modulekit/TModuleFrame.h"

#include <QDate>
#include <QStringList>
#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QDialog;
class QGroupBox;
class QLabel;
class QMenu;
class QSplitter;
class QTabWidget;
class QToolBar;
class QUrl;
class TGrid;
class TListFilterPage;
class TListModel;
class TListNavigationPage;
class TPresetDates;
class TThumbnailSource;
enum class TFunctionRight : int;

// The frame every record list derives from: the navigation and filter pages on the left,
// the grid with its table and card views and the total, the detail tabs below, and the
// tool bar. It turns the user's choices into one statement with bound values (the list
// gives its source and the clauses of its condition labels), runs it only when it
// changed, keeps the current record across re-runs, and keeps the list's view settings.
// Commands a list does not have stay hidden; the virtual operations are the list's hooks.
class TSimpleFrm : public TModuleFrame
{
    Q_OBJECT
public:
    TSimpleFrm(TModuleContext& context, TPresetDates& dates, QWidget* parent = nullptr);
    ~TSimpleFrm() override;

    // ---- lifecycle (the host calls Initialize after creating, Finalize before freeing)
    virtual void Initialize();
    virtual void Finalize();

    // ---- virtual operations
    // Builds the description of the query, then the statement from ListSource() and the
    // user's choices, and hands it to SetCommandText.
    virtual void BuildQuery(TQueryType type);
    virtual void SetCustomStartDate(const QDate& date);
    virtual void SetCustomEndDate(const QDate& date);
    virtual void SetGridViewAsTable(bool value);
    virtual void SetCardViewRowVisibility(qint32 mask);
    virtual void NewRecord() {}
    virtual void EditRecord() {}
    virtual void DeleteRecord() {}
    virtual void Audit();
    virtual void UnAudit();
    // False (after the notice "暂无可操作的记录") when there is no current row.
    virtual bool BeforeAudit();
    virtual bool BeforeUnAudit();
    virtual void Issue();
    virtual void UnIssue();
    virtual bool BeforeIssue(bool issue);
    virtual void Print() {}
    virtual void LoadFilterLists() {}
    // Called after UseSort changed.
    virtual void UseSortChanged() {}
    virtual void SetCADException() {}
    virtual void LoadNavigationIcons();
    virtual void GenerateIcon();
    // Runs the current statement again, keeping the current record when it is still listed.
    virtual void Refresh();

    // ---- non-virtual operations
    // Runs `statement` when it differs from the one shown.
    void SetCommandText(const TListStatement& statement);
    void SetQueryConditionDesc(const QString& text);
    void SetTableName(const QString& name);
    void SetStaticQueryCondition(const SqlCondition& condition);
    void SetMainDataSet(TListModel* model);
    void SetCurrentFunction(int value);
    void ShowExceptionRecords(const QString& key, int mode);
    // "<key>;<flag>": a stored drawing (flag "1") or a picture of the picture database.
    void ViewPictureByInfo(const QString& info);
    bool UseSort() const { return FUseSort; }
    void SetUseSort(bool value);
    // "进度版本"/backup of the current stored file (the file lists): the checks, then
    // "进度与备份"; the list is refreshed after a change.
    void SetFileSort(bool isDesign);
    // Reads the list's persisted view settings, applies them, and writes them back
    // whenever they change from now on.
    void UseSettingsOf(TConfigList list);

    // ---- state
    TQueryType QueryType() const { return FQueryType; }
    const TListStatement& CommandText() const { return FCommand; }
    const QString& QueryConditionDesc() const { return FQueryConditionDesc; }
    const QString& TableName() const { return FTableName; }
    int CurrentFunction() const { return FCurrentFunction; }
    TListModel* MainDataSet() const { return FMainDataSet; }
    QDate CustomStartDate() const { return FCustomStartDate; }
    QDate CustomEndDate() const { return FCustomEndDate; }
    bool GridViewAsTable() const { return FGridViewAsTable; }
    qint32 CardViewRowVisibility() const { return FCardViewRowVisibility; }
    const QStringList& TutorialsLst() const { return FTutorialsLst; }
    // The key of the current row; empty without one.
    QString CurrentKey() const;
    bool HasCurrentRow() const { return !CurrentKey().isEmpty(); }
    // Makes the row of `key` current; false when it is not listed.
    bool LocateKey(const QString& key);

    // Modal dialogs of the list run through this (tests answer them).
    void SetDialogRunner(std::function<int(QDialog&)> runner) { FRunDialog = std::move(runner); }
    int RunDialog(QDialog& dialog) const;
    // Opens tutorial addresses (http and https only).
    void SetUrlOpener(std::function<void(const QUrl&)> opener) { FOpenUrl = std::move(opener); }

    // ---- components under their fixed names
    QToolBar* dxBarManager1Bar1 = nullptr;
    QAction* btn_New = nullptr;
    QAction* btn_Edit = nullptr;
    QAction* btn_Del = nullptr;
    QAction* btn_Refresh = nullptr;
    QAction* btn_Sort = nullptr;
    QAction* btn_State = nullptr;
    QAction* btn_Issue = nullptr;
    QAction* btn_Audit = nullptr;
    QAction* btn_TemplateOrder = nullptr;
    QAction* btn_Tools = nullptr;
    QAction* btn_Print = nullptr;
    QAction* btn_Tutorials = nullptr;
    QAction* btn_CADException = nullptr;
    QAction* btn_ClothException = nullptr;
    QAction* btn_GradingException = nullptr;
    QAction* btn_TemplateException = nullptr;
    QAction* dxBarBtn_SeColVis = nullptr;
    QAction* dxBarBtn_ReName = nullptr;
    QAction* btn_FullCopy = nullptr;
    QAction* btn_SearchSameStyleTemplate = nullptr;
    QAction* btn_CommentPic = nullptr;
    QAction* btn_SelTask = nullptr;
    QAction* btn_StyleTask = nullptr;
    QAction* btn_AuditAll = nullptr;
    // "款式图" beside the grid; hidden unless a list shows its rows' style pictures.
    QGroupBox* gb_StylePic = nullptr;
    QLabel* img_StylePic = nullptr;
    QAction* btn_AuditStylePic = nullptr;
    QAction* btn_CommentStylePic = nullptr;
    QAction* dxBarLargeButton1 = nullptr;
    QAction* dxBarBtn_ShowFilter = nullptr;
    QMenu* BarPop_Tools = nullptr;
    QMenu* BarPop_State = nullptr;
    QMenu* BarPop_Tutorials = nullptr;
    QTabWidget* cxPageControl1 = nullptr; // the left pane: TabSheet_Type, TabSheet_Filter
    TListNavigationPage* TabSheet_Type = nullptr;
    TListFilterPage* TabSheet_Filter = nullptr;
    QCheckBox* chbx_ShowOwnData = nullptr;
    QCheckBox* chbx_ViewAsTable = nullptr;
    QLabel* lbl_TotalNum = nullptr;
    TGrid* MainGrid = nullptr;
    QMenu* pm_Grid = nullptr; // the grid's context menu; shown when the list gave it items
    QTabWidget* cxPageControl4 = nullptr;
    QWidget* TabSheet_A = nullptr;
    QWidget* TabSheet_B = nullptr;
    QWidget* TabSheet_C = nullptr;
    QWidget* TabSheet_D = nullptr;
    QWidget* TabSheet_E = nullptr;

signals:
    // The current row changed or the list was re-run (after the after-scroll handler).
    void currentChanged(const QString& key);
    // A re-run ended; the error's message, or empty.
    void refreshed(const QString& error);

protected:
    // What the list reads; an empty table (the default) builds no statement.
    virtual TListSource ListSource() const { return {}; }
    // The clauses of the selected condition labels; a label whose ticks restrict nothing
    // gives none.
    virtual QList<SqlCondition> NavigationConditions() const { return {}; }
    // The after-scroll handler: shows the total; lists add their own.
    virtual void AfterScroll();

    // The grid's card rows: model columns by name; tags are their positions.
    void SetCardRows(const QStringList& columns, const QString& pictureColumn);
    // Loads "<name>.png" of the navigation pictures into `image`, extracting it from the
    // picture library the first time; a missing picture leaves the label empty.
    void LoadNavigationIcon(QLabel* image, const QString& name) const;
    // A tutorial line: extension, "=", program, ";", address.
    void AddTutorialLine(const QString& line) { FTutorialsLst << line; }
    // Adds a button to the tutorials menu that opens `address`.
    void AddTutorialButton(const QString& caption, const QString& address);
    // "反审核" (true) or "锁定审核" (false) on the audit button.
    void SetAuditCaption(bool audited);
    bool AuditCaptionIsUnAudit() const { return FAuditShowsUnAudit; }

    // Notices of the commands.
    void Warn(const QString& text) const;
    void Inform(const QString& text) const;
    void ShowError(const QString& text);
    // The notice "该模块尚未提供".
    void ModuleMissing() const;
    // "暂无可操作的记录" unless there is a current row.
    bool RequireCurrentRow() const;
    // The current row's value of a model column.
    QVariant CurrentValue(const QString& column) const;
    // A function right of the session.
    bool HasRight(TFunctionRight right) const;

    TPresetDates& PresetDates() const { return FDates; }
    std::shared_ptr<TThumbnailSource> Thumbnails() const { return FThumbnails; }

private:
    void buildToolBar();
    void buildLeftPane();
    QWidget* buildMainArea();
    QAction* addAction(const QString& name, const QString& caption, bool visible);
    void askCustomRange();
    void chooseCardRows();
    void fillFilterPage();
    void goFirst();
    QString presetText() const;
    QStringList selectedConditionCaptions() const;

    TPresetDates& FDates;
    std::shared_ptr<TThumbnailSource> FThumbnails;
    QString FTableName;
    SqlCondition FStaticQueryConditon;
    QString FQueryConditionDesc;
    TListStatement FCommand;
    bool FGridViewAsTable = false;
    TListModel* FMainDataSet = nullptr;
    int FCurrentFunction = 0;
    qint32 FCardViewRowVisibility = 0;
    QDate FCustomStartDate;
    QDate FCustomEndDate;
    bool FUseSort = false;
    TQueryType FQueryType = TQueryType::qtNone;
    QStringList FTutorialsLst;
    bool FFilterFilled = false;
    bool FScrollAttached = true;
    bool FAuditShowsUnAudit = false;
    bool FHasSettings = false;
    TConfigList FSettingsList = clTemplate;
    std::function<int(QDialog&)> FRunDialog;
    std::function<void(const QUrl&)> FOpenUrl;
};
