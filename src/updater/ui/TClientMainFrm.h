#pragma once

#include "updater/UpdateWorkflow.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QThread>
#include <QWidget>
#include <functional>
#include <memory>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

// The updater window. Automatic mode (started by the main program) has no
// buttons: it checks 1500 ms after it is shown, updates and ends by itself,
// or shows the error and a close button (the main program runs again either
// way). Manual mode checks and updates on the buttons, asks before files are
// replaced and before a running main program is asked to close, and forces it
// only when it has not closed in time and the user agrees. The steps run on a
// worker thread; the window only shows their log and progress. Questions and
// error boxes go through UserDialogs().
class TClientMainFrm : public QWidget
{
    Q_OBJECT
public:
    TClientMainFrm(UpdateWorkflow::Settings settings, bool automatic, QWidget* parent = nullptr);
    ~TClientMainFrm() override;

    // The application title: "在线更新-客户端 (<version>)".
    static QString applicationTitle(const QString& version);

    QString logText() const;
    bool isBusy() const { return FBusy; }

signals:
    // A step sequence ended; `ok` is false when it failed.
    void finished(bool ok);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildWindow();
    void applyLanguage();
    void resetFigures();
    void setBusy(bool busy);
    // Runs `job` on the worker thread.
    void runInWorker(std::function<void()> job);
    // Runs `job` on the window's thread.
    void post(std::function<void()> job);
    // Back on the window's thread: ends the busy state and reports how a step sequence ended.
    void postOutcome(const Status& outcome);

    void startAutomatic();
    void checkClicked();
    void updateClicked();
    // After the user agreed to replace the files: the main program is closed first.
    void applyConfirmed();
    void waitForMainProgram(QDeadlineTimer deadline);
    void applyStaged();
    void leaveUnapplied();
    void failed(const QString& message);

    void appendLog(const QString& line);
    void replaceLastLine(const QString& line);
    void showDownload(qint64 received, qint64 total);
    void showFiles(int done, int count);

    bool FAutomatic;
    bool FBusy = false;
    bool FAutomaticStarted = false;
    bool FStatusLineShown = false;
    UpdateWorkflow::Settings FSettings;
    std::unique_ptr<UpdateWorkflow> FWorkflow;
    QThread FWorkerThread;
    QObject* FWorkerContext = nullptr;

    QDateTime FStartTime;
    QElapsedTimer FRateClock;
    qint64 FRateBase = 0;
    QElapsedTimer FElapsed;

    QPlainTextEdit* mmo_Log = nullptr;
    QProgressBar* pb_Progress = nullptr;
    QLabel* lbl_Progress = nullptr;
    QLabel* lbl_StartTimeCaption = nullptr;
    QLabel* lbl_StartTime = nullptr;
    QLabel* lbl_RateCaption = nullptr;
    QLabel* lbl_Rate = nullptr;
    QLabel* lbl_ElapsedCaption = nullptr;
    QLabel* lbl_Elapsed = nullptr;
    QLabel* lbl_SizeCaption = nullptr;
    QLabel* lbl_Size = nullptr;
    QLabel* lbl_Error = nullptr;
    QPushButton* btn_Check = nullptr;
    QPushButton* btn_Update = nullptr;
    QPushButton* btn_Close = nullptr;
    QWidget* pnl_Buttons = nullptr;
    QGroupBox* gb_Log = nullptr;
    QGroupBox* gb_State = nullptr;
};
