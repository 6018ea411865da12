/*
 * Shows the updater window and drives UpdateWorkflow from it. Workflow steps run one at a time on
 * FWorkerThread through runInWorker(), and everything they report comes back to the window through
 * post(), which queues it on the GUI thread. In manual mode the Check and Update buttons start the
 * steps; after download the user is asked to apply, a running main program is asked to close,
 * polled until CloseTimeoutMs, and then may be forced. In automatic mode the buttons are hidden
 * and runAutomatic() starts 1.5 s after the first show. Texts come from the language file, keyed
 * by object names and by LogTextKeys.
 */
#include "updater/ui/TClientMainFrm.h"

#include "lang/TLanguageFile.h"
#include "updater/TransferFormat.h"
#include "widgets/IUserDialogs.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const QString ClassName = QStringLiteral("TClientMainFrm");
const QString MessagesSection = QStringLiteral("Messages");
const QString ControlSection = QStringLiteral("ConTrol");

// One entry pairs a language-file key with the UpdateTexts field it replaces, through a pointer to
// member.
struct TextKey
{
    const char* Key;
    QString UpdateTexts::*Field;
};
// Each UpdateTexts field is listed here, so applyLanguage() can replace any of the log texts.
const TextKey LogTextKeys[] = {
    {"BuildingList", &UpdateTexts::BuildingList},
    {"ListBuilt", &UpdateTexts::ListBuilt},
    {"CheckStarted", &UpdateTexts::CheckStarted},
    {"UpdateFound", &UpdateTexts::UpdateFound},
    {"UpToDate", &UpdateTexts::UpToDate},
    {"PackageName", &UpdateTexts::PackageName},
    {"Unreachable", &UpdateTexts::Unreachable},
    {"UpgradeStarted", &UpdateTexts::UpgradeStarted},
    {"WaitingForDownload", &UpdateTexts::WaitingForDownload},
    {"DownloadStarted", &UpdateTexts::DownloadStarted},
    {"DownloadDone", &UpdateTexts::DownloadDone},
    {"UnpackStarted", &UpdateTexts::UnpackStarted},
    {"UnpackDone", &UpdateTexts::UnpackDone},
    {"StagingStarted", &UpdateTexts::StagingStarted},
    {"NoPackage", &UpdateTexts::NoPackage},
    {"StoppingMain", &UpdateTexts::StoppingMain},
    {"Applying", &UpdateTexts::Applying},
    {"Applied", &UpdateTexts::Applied},
    {"Unreadable", &UpdateTexts::Unreadable},
    {"SelfUpdated", &UpdateTexts::SelfUpdated},
    {"NotApplied", &UpdateTexts::NotApplied},
    {"Failed", &UpdateTexts::Failed},
    {"StartingMain", &UpdateTexts::StartingMain},
};

struct WindowTexts
{
    QString Title = QStringLiteral("在线更新-客户端 (%1)");
    QString Question = QStringLiteral("是否用下载的新版本替换旧版本文件？");
    QString MainRunning = QStringLiteral("主程序正在运行, 需要先关闭它才能替换文件. 是否现在关闭主程序？");
    QString ForceEnd =
        QStringLiteral("主程序在 %1 秒内没有关闭 (可能在等待保存修改). 是否强制结束它？未保存的修改将丢失.");
    QString Seconds = QStringLiteral("秒");
};
WindowTexts& windowTexts()
{
    // One instance shared by all windows and by applicationTitle(); applyLanguage() overwrites it
    // in place.
    static WindowTexts texts;
    return texts;
}
} // namespace

QString TClientMainFrm::applicationTitle(const QString& version)
{
    // Before any window has run applyLanguage() this gives the built-in title.
    return windowTexts().Title.arg(version);
}

TClientMainFrm::TClientMainFrm(UpdateWorkflow::Settings settings, bool automatic, QWidget* parent)
    : QWidget(parent), FAutomatic(automatic), FSettings(std::move(settings))
{
    buildWindow();
    // Must run before the workflow is built: the workflow copies FSettings, so texts changed later
    // would not reach its log lines.
    applyLanguage();
    resetFigures();
    pnl_Buttons->setVisible(!FAutomatic);

    UpdateWorkflow::Events events;
    events.Log = [this](const QString& line) { post([this, line] { appendLog(line); }); };
    events.Status = [this](const QString& line) { post([this, line] { replaceLastLine(line); }); };
    // Progress is sent at most every 100 ms so a fast transfer does not flood the window.
    auto throttle = std::make_shared<QElapsedTimer>();
    events.Download = [this, throttle](qint64 received, qint64 total) {
        // The first report passes because the timer is not yet valid, and the last passes because
        // received equals total.
        if (throttle->isValid() && throttle->elapsed() < 100 && received != total)
            return;
        throttle->start();
        post([this, received, total] { showDownload(received, total); });
    };
    events.Files = [this](int done, int count) { post([this, done, count] { showFiles(done, count); }); };
    // Every event is posted, so the worker thread never touches widgets.
    FWorkflow = std::make_unique<UpdateWorkflow>(FSettings, std::move(events));

    FWorkerContext = new QObject;
    FWorkerContext->moveToThread(&FWorkerThread);
    // The context object lives on the worker thread and is deleted there once the thread finishes.
    connect(&FWorkerThread, &QThread::finished, FWorkerContext, &QObject::deleteLater);
    FWorkerThread.start();
    // Queued as the worker's first job, so any later step starts after leftovers are recovered and
    // removed.
    runInWorker([this] { FWorkflow->cleanLeftovers(); });
}

TClientMainFrm::~TClientMainFrm()
{
    // Cancels the connection so a blocking network wait ends within one cancel-check slice,
    // letting the worker reach quit.
    FWorkflow->cancel();
    FWorkerThread.quit();
    FWorkerThread.wait();
}

void TClientMainFrm::buildWindow()
{
    // applyLanguage() finds texts by object name, so each translated widget gets a fixed
    // objectName here.
    setObjectName(ClassName);
    resize(620, 480);
    auto* layout = new QVBoxLayout(this);

    gb_Log = new QGroupBox(QStringLiteral("更新记录"), this);
    gb_Log->setObjectName(QStringLiteral("gb_Log"));
    mmo_Log = new QPlainTextEdit(gb_Log);
    mmo_Log->setObjectName(QStringLiteral("mmo_Log"));
    mmo_Log->setReadOnly(true);
    (new QVBoxLayout(gb_Log))->addWidget(mmo_Log);
    layout->addWidget(gb_Log, 1);

    gb_State = new QGroupBox(QStringLiteral("更新情况"), this);
    gb_State->setObjectName(QStringLiteral("gb_State"));
    auto* grid = new QGridLayout(gb_State);
    auto label = [this](const char* name, const QString& text) {
        auto* l = new QLabel(text, gb_State);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    lbl_Progress = label("lbl_Progress", QStringLiteral("更新进度："));
    pb_Progress = new QProgressBar(gb_State);
    pb_Progress->setObjectName(QStringLiteral("pb_Progress"));
    lbl_StartTimeCaption = label("lbl_StartTimeCaption", QStringLiteral("开始时间："));
    lbl_StartTime = label("lbl_StartTime", QString());
    lbl_RateCaption = label("lbl_RateCaption", QStringLiteral("传输速率："));
    lbl_Rate = label("lbl_Rate", QString());
    lbl_ElapsedCaption = label("lbl_ElapsedCaption", QStringLiteral("耗时："));
    lbl_Elapsed = label("lbl_Elapsed", QString());
    lbl_SizeCaption = label("lbl_SizeCaption", QStringLiteral("大小："));
    lbl_Size = label("lbl_Size", QString());
    grid->addWidget(lbl_Progress, 0, 0);
    grid->addWidget(pb_Progress, 0, 1, 1, 3);
    grid->addWidget(lbl_StartTimeCaption, 1, 0);
    grid->addWidget(lbl_StartTime, 1, 1);
    grid->addWidget(lbl_RateCaption, 1, 2);
    grid->addWidget(lbl_Rate, 1, 3);
    grid->addWidget(lbl_ElapsedCaption, 2, 0);
    grid->addWidget(lbl_Elapsed, 2, 1);
    grid->addWidget(lbl_SizeCaption, 2, 2);
    grid->addWidget(lbl_Size, 2, 3);
    layout->addWidget(gb_State);

    lbl_Error = label("lbl_Error", QString());
    lbl_Error->setStyleSheet(QStringLiteral("color: #c0392b;"));
    lbl_Error->setWordWrap(true);
    lbl_Error->hide();
    layout->addWidget(lbl_Error);

    pnl_Buttons = new QWidget(this);
    pnl_Buttons->setObjectName(QStringLiteral("pnl_Buttons"));
    auto* buttons = new QHBoxLayout(pnl_Buttons);
    buttons->addStretch();
    btn_Check = new QPushButton(QStringLiteral("检查更新(&C)"), pnl_Buttons);
    btn_Check->setObjectName(QStringLiteral("btn_Check"));
    btn_Update = new QPushButton(QStringLiteral("更新(&U)"), pnl_Buttons);
    btn_Update->setObjectName(QStringLiteral("btn_Update"));
    buttons->addWidget(btn_Check);
    buttons->addWidget(btn_Update);
    layout->addWidget(pnl_Buttons);

    btn_Close = new QPushButton(QStringLiteral("关闭(&X)"), this);
    btn_Close->setObjectName(QStringLiteral("btn_Close"));
    btn_Close->hide();
    layout->addWidget(btn_Close, 0, Qt::AlignRight);

    connect(btn_Check, &QPushButton::clicked, this, &TClientMainFrm::checkClicked);
    connect(btn_Update, &QPushButton::clicked, this, &TClientMainFrm::updateClicked);
    connect(btn_Close, &QPushButton::clicked, this, &QWidget::close);
}

void TClientMainFrm::applyLanguage()
{
    TLanguageFile file(ClassName);
    WindowTexts& texts = windowTexts();
    // Every lookup passes the current text as its default, so a missing key keeps the built-in
    // wording.
    texts.Title = file.text(ControlSection, QStringLiteral("Title"), texts.Title);
    texts.Question = file.text(MessagesSection, QStringLiteral("Question"), texts.Question);
    texts.MainRunning = file.text(MessagesSection, QStringLiteral("MainRunning"), texts.MainRunning);
    texts.ForceEnd = file.text(MessagesSection, QStringLiteral("ForceEnd"), texts.ForceEnd);
    texts.Seconds = file.text(MessagesSection, QStringLiteral("Seconds"), texts.Seconds);
    for (QGroupBox* box : {gb_Log, gb_State})
        box->setTitle(file.text(ControlSection, box->objectName(), box->title()));
    for (QLabel* l : {lbl_Progress, lbl_StartTimeCaption, lbl_RateCaption, lbl_ElapsedCaption, lbl_SizeCaption})
        l->setText(file.text(ControlSection, l->objectName(), l->text()));
    for (QPushButton* b : {btn_Check, btn_Update, btn_Close})
        b->setText(file.text(ControlSection, b->objectName(), b->text()));
    // Writes into this window's FSettings.Texts through each pointer to member.
    for (const TextKey& key : LogTextKeys)
        FSettings.Texts.*key.Field =
            file.text(MessagesSection, QString::fromLatin1(key.Key), FSettings.Texts.*key.Field);
}

void TClientMainFrm::resetFigures()
{
    // Restores the percent range because showFiles() changes it to a file count.
    pb_Progress->setRange(0, 100);
    pb_Progress->setValue(0);
    lbl_StartTime->clear();
    lbl_Rate->setText(TransferFormat::rateText(0));
    lbl_Elapsed->setText(QStringLiteral("0 ") + windowTexts().Seconds);
    lbl_Size->clear();
}

void TClientMainFrm::setBusy(bool busy)
{
    // The busy cursor is a stack: push and pop it once per busy spell.
    if (FBusy == busy)
        return;
    FBusy = busy;
    // Both buttons follow the busy state, so no second job is queued while one runs.
    btn_Check->setEnabled(!busy);
    btn_Update->setEnabled(!busy);
    if (busy)
        QApplication::setOverrideCursor(Qt::BusyCursor);
    else
        QApplication::restoreOverrideCursor();
}

void TClientMainFrm::runInWorker(std::function<void()> job)
{
    // Queued to an object living on the worker thread, so jobs run there one at a time in the
    // order sent.
    QMetaObject::invokeMethod(FWorkerContext, std::move(job), Qt::QueuedConnection);
}

void TClientMainFrm::post(std::function<void()> job)
{
    // Queued to this widget, so the job runs on the GUI thread after the current event.
    QMetaObject::invokeMethod(this, std::move(job), Qt::QueuedConnection);
}

void TClientMainFrm::postOutcome(const Status& outcome)
{
    // The outcome is captured by value; the posted job runs after the worker has moved on.
    post([this, outcome] {
        setBusy(false);
        if (!outcome)
            failed(outcome.message());
        else
            emit finished(true);
    });
}

void TClientMainFrm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The flag makes only the first show start the automatic run.
    if (FAutomatic && !FAutomaticStarted) {
        FAutomaticStarted = true;
        QTimer::singleShot(1500, this, &TClientMainFrm::startAutomatic);
    }
}

void TClientMainFrm::closeEvent(QCloseEvent* event)
{
    // Leaving while files are being replaced could interrupt the roll-back.
    if (FBusy && !FAutomatic) {
        event->ignore();
        return;
    }
    // Cancelling makes a running network wait end soon; in automatic mode this may close the
    // window mid-run.
    FWorkflow->cancel();
    QWidget::closeEvent(event);
}

void TClientMainFrm::startAutomatic()
{
    setBusy(true);
    FStartTime = QDateTime::currentDateTime();
    lbl_StartTime->setText(FStartTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    runInWorker([this] {
        const Status s = FWorkflow->runAutomatic();
        post([this, s] {
            setBusy(false);
            if (!s) {
                failed(s.message());
                return;
            }
            emit finished(true);
            // Only success closes the window; a failure stays open showing the error and a Close
            // button.
            close();
        });
    });
}

void TClientMainFrm::checkClicked()
{
    setBusy(true);
    // Status::from keeps only success or failure; the outcome flags of the check are dropped.
    runInWorker([this] { postOutcome(Status::from(FWorkflow->check())); });
}

void TClientMainFrm::updateClicked()
{
    mmo_Log->clear();
    resetFigures();
    setBusy(true);
    FStartTime = QDateTime::currentDateTime();
    lbl_StartTime->setText(FStartTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    runInWorker([this] {
        auto checked = FWorkflow->check();
        Status s = Status::from(checked);
        // A check that is not due, or whose server was unreachable, skips the download and keeps a
        // successful status.
        if (checked && checked->UpdateDue)
            s = FWorkflow->downloadAndStage();
        post([this, s] {
            setBusy(false);
            if (!s) {
                failed(s.message());
                return;
            }
            // Without a staged package, or when the user declines, the run ends as success and the
            // staging stays unapplied.
            if (FWorkflow->isUpdateFinish() &&
                UserDialogs().question(this, windowTexts().Question, QMessageBox::Yes | QMessageBox::No) ==
                    QMessageBox::Yes)
                applyConfirmed();
            else
                emit finished(true);
        });
    });
}

void TClientMainFrm::applyConfirmed()
{
    const QList<qint64> running = FWorkflow->runningMainPrograms();
    if (running.isEmpty()) {
        // No running copy: files are replaced without a question.
        applyStaged();
        return;
    }
    if (UserDialogs().question(this, windowTexts().MainRunning, QMessageBox::Yes | QMessageBox::No) !=
        QMessageBox::Yes) {
        leaveUnapplied();
        return;
    }
    // The main program closes as if the user closed it: it asks about unsaved
    // edits and stops its watchers, and the user may keep it open.
    FWorkflow->askMainProgramToEnd(running);
    setBusy(true);
    // The deadline starts now, after the close request has been sent.
    waitForMainProgram(QDeadlineTimer(FSettings.CloseTimeoutMs));
}

void TClientMainFrm::waitForMainProgram(QDeadlineTimer deadline)
{
    if (FWorkflow->runningMainPrograms().isEmpty()) {
        applyStaged();
        return;
    }
    if (!deadline.hasExpired()) {
        // Polls every 100 ms on the GUI thread, so the window stays responsive while the program
        // closes.
        QTimer::singleShot(100, this, [this, deadline] { waitForMainProgram(deadline); });
        return;
    }
    // The busy cursor is dropped before the question so the dialog is not shown with it.
    setBusy(false);
    // Rounds the time-out up to whole seconds: 60000 ms gives 60 and 1500 ms gives 2.
    const QString question = windowTexts().ForceEnd.arg((FSettings.CloseTimeoutMs + 999) / 1000);
    // Applies only when the user agrees and the forced end leaves no copy running.
    if (UserDialogs().question(this, question, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes &&
        FWorkflow->forceMainProgramEnd(FWorkflow->runningMainPrograms()))
        applyStaged();
    else
        leaveUnapplied();
}

void TClientMainFrm::applyStaged()
{
    setBusy(true);
    runInWorker([this] {
        // false: the window has already ended the program, so a copy running again now makes
        // apply() refuse instead of killing it.
        const Status s = FWorkflow->apply(false);
        // The main program restarts only after a successful apply.
        if (s)
            FWorkflow->startMainProgram();
        postOutcome(s);
    });
}

void TClientMainFrm::leaveUnapplied()
{
    // The staged files stay, so isUpdateFinish() remains true.
    FWorkflow->log(FSettings.Texts.NotApplied);
    emit finished(true);
}

void TClientMainFrm::failed(const QString& message)
{
    if (FAutomatic) {
        // Automatic mode has no buttons: show the error and a way out.
        lbl_Error->setText(message);
        lbl_Error->show();
        btn_Close->show();
    } else {
        UserDialogs().error(this, message);
    }
    // Emitted in both modes after the error is shown.
    emit finished(false);
}

QString TClientMainFrm::logText() const
{
    return mmo_Log->toPlainText();
}

void TClientMainFrm::appendLog(const QString& line)
{
    mmo_Log->appendPlainText(line);
    // The next status line then starts a new line instead of overwriting this one.
    FStatusLineShown = false;
}

void TClientMainFrm::replaceLastLine(const QString& line)
{
    // The first status gets a line of its own; later ones overwrite it.
    if (!FStatusLineShown) {
        mmo_Log->appendPlainText(line);
        FStatusLineShown = true;
        return;
    }
    // Selects from the start of the last block to its end, so insertText() replaces the whole
    // previous status line.
    QTextCursor cursor(mmo_Log->document()->lastBlock());
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText(line);
}

void TClientMainFrm::showDownload(qint64 received, qint64 total)
{
    // A first report, or a count no larger than one record's payload, is treated as a new
    // transfer: timers, rate base and size restart.
    if (!FElapsed.isValid() || received <= TransferRecord::MaxData) {
        FElapsed.start();
        FRateClock.start();
        FRateBase = 0;
        lbl_Size->setText(total > 0 ? TransferFormat::sizeText(total) : QString());
    }
    pb_Progress->setValue(TransferFormat::percent(received, total));
    // The rate is updated about once a second: 3000000 received, base 1000000 and 1000 ms give
    // 2000000 bytes per second.
    if (FRateClock.elapsed() > 999) {
        lbl_Rate->setText(TransferFormat::rateText(double(received - FRateBase) * 1000.0 / FRateClock.elapsed()));
        FRateBase = received;
        FRateClock.start();
        lbl_Elapsed->setText(QString::number(FElapsed.elapsed() / 1000) + windowTexts().Seconds);
    }
    // Shows the final elapsed time as soon as everything has arrived, without waiting for the next
    // one-second update.
    if (total > 0 && received >= total)
        lbl_Elapsed->setText(QString::number(FElapsed.elapsed() / 1000) + QLatin1Char(' ') + windowTexts().Seconds);
}

void TClientMainFrm::showFiles(int done, int count)
{
    // qMax keeps the range at least 0..1 when a package stages no files.
    pb_Progress->setRange(0, qMax(count, 1));
    pb_Progress->setValue(done);
}
