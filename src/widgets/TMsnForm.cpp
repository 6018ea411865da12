/*
 * A frameless notice window driven by three timers. showAt places it through TNoticeGeometry and
 * starts the 15 ms slide-in timer. Reaching the edge starts the single-shot display timer, whose
 * timeout, or a click, calls dismiss and starts the slide-out timer. That timer finally calls
 * close(), which deletes the window. Each instance registers with TNoticeList while it lives, and
 * its gradient background is rebuilt whenever its size changes.
 */
#include "widgets/TMsnForm.h"

#include "lang/Texts.h"
#include "widgets/TNoticeList.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QTimer>

TMsnForm::TMsnForm(const QRect& workArea, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus),
      FWorkArea(workArea)
{
    setObjectName(QStringLiteral("MsnForm"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::NoFocus);
    FCaption = QStringLiteral("MSN-Message");
    setFixedSize(ClientWidth, CaptionHeight + TextHeight);
    // The window is parked outside the work area until showAt gives its real start position.
    move(-300, workArea.height() + 300);

    lblMsg = new QLabel(this);
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    lblMsg->setWordWrap(true);
    lblMsg->setAlignment(Qt::AlignCenter);
    lblMsg->setContentsMargins(8, 0, 8, 4);
    lblMsg->setGeometry(0, CaptionHeight, ClientWidth, TextHeight);
    QFont f = lblMsg->font();
    f.setPixelSize(15);
    lblMsg->setFont(f);
    lblMsg->setStyleSheet(QStringLiteral("color:#1b1b1b;background:transparent;"));
    lblMsg->installEventFilter(this);

    tmFadeIn = new QTimer(this);
    tmFadeOut = new QTimer(this);
    tmDelay = new QTimer(this);
    tmFadeIn->setObjectName(QStringLiteral("tmFadeIn"));
    tmFadeOut->setObjectName(QStringLiteral("tmFadeOut"));
    tmDelay->setObjectName(QStringLiteral("tmDelay"));
    tmFadeIn->setInterval(15);
    tmFadeOut->setInterval(15);
    tmDelay->setInterval(5000);
    tmDelay->setSingleShot(true);
    connect(tmFadeIn, &QTimer::timeout, this, &TMsnForm::stepIn);
    connect(tmFadeOut, &QTimer::timeout, this, &TMsnForm::stepOut);
    connect(tmDelay, &QTimer::timeout, this, &TMsnForm::dismiss);
    // Pairs with the remove in the destructor, which WA_DeleteOnClose runs when stepOut calls
    // close().
    TNoticeList::instance().add(this);
}

TMsnForm::~TMsnForm()
{
    TNoticeList::instance().remove(this);
}

void TMsnForm::setMessage(const QString& text, TMsgKind kind)
{
    FMsg = text;
    FMsgKind = kind;
    // Indexed by the kind's enum value, so this order must follow mkError, mkInfo, mkWarning,
    // mkSystem.
    static const TTextId captions[] = {TTextId::CaptionError, TTextId::CaptionInformation, TTextId::CaptionWarning,
                                       TTextId::CaptionSystem}; // mkError, mkInfo, mkWarning, mkSystem
    FCaption = Txt(captions[kind]);
    setWindowTitle(FCaption);
    lblMsg->setText(text);
    // Grow (never shrink) by what the wrapped text needs at the label's width.
    const int needed = lblMsg->heightForWidth(ClientWidth) + 6;
    // Example: if the wrapped text needs 70 pixels, needed is 76 and the form becomes 24 + 76 =
    // 100 high; short text keeps the 50-pixel minimum.
    const int textHeight = std::max(TextHeight, needed);
    lblMsg->setGeometry(0, CaptionHeight, ClientWidth, textHeight);
    setFixedSize(ClientWidth, CaptionHeight + textHeight);
    paintBackground();
}

void TMsnForm::showAt(TShowPos pos, int displaySeconds)
{
    FMsgPos = pos;
    // A display time below one second is raised to one, so 0 gives a 1000 ms wait.
    tmDelay->setInterval(std::max(1, displaySeconds) * 1000);
    move(TNoticeGeometry::startPosition(pos, FWorkArea, size()));
    show();
    tmFadeIn->start();
}

bool TMsnForm::isSlidingIn() const
{
    return tmFadeIn->isActive();
}

bool TMsnForm::isWaiting() const
{
    return tmDelay->isActive();
}

bool TMsnForm::isSlidingOut() const
{
    return tmFadeOut->isActive();
}

void TMsnForm::stepIn()
{
    ++InTimer;
    // Each tick moves further: step 1 moves 1 pixel, step 11 moves 4 and step 20 moves 6.
    InValue = TNoticeGeometry::stepPixels(InTimer);
    bool atEdge = false;
    move(TNoticeGeometry::slideIn(FMsgPos, FWorkArea, size(), pos(), InValue, &atEdge));
    if (atEdge) {
        tmFadeIn->stop();
        tmDelay->start();
    }
}

void TMsnForm::dismiss()
{
    tmFadeIn->stop();
    tmDelay->stop();
    tmFadeOut->start();
}

void TMsnForm::stepOut()
{
    // Hovering pauses only the slide-out; the display timer keeps running while the mouse is over
    // the text.
    if (bMouserEnter)
        return; // stays while the user reads it
    // InTimer counts back down from where the slide-in stopped, so the slide-out starts fast and
    // slows to one pixel per tick.
    if (InTimer > 0)
        --InTimer;
    InValue = TNoticeGeometry::stepPixels(InTimer);
    bool gone = false;
    move(TNoticeGeometry::slideOut(FMsgPos, FWorkArea, size(), pos(), InValue, &gone));
    if (gone) {
        tmFadeOut->stop();
        close();
    }
}

void TMsnForm::paintBackground()
{
    // 255 bands from top to bottom; blue falls from 254 to 0, red and green by kind.
    int red = 169, green = 252;
    if (FMsgKind == mkError) {
        red = 250;
        green = 38;
    } else if (FMsgKind == mkWarning) {
        red = 255;
        green = 255;
    }
    Bmp = QImage(size(), QImage::Format_RGB888);
    QPainter p(&Bmp);
    const double band = height() / 255.0;
    // Each band is one 255th of the height and is drawn one pixel taller, so fractional band edges
    // leave no gaps. mkSystem and mkInfo share the default colours.
    for (int k = 0; k < 255; ++k)
        p.fillRect(QRectF(0, k * band, width(), band + 1), QColor(red, green, 254 - k));
}

void TMsnForm::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The background is also built here on the first paint, when Bmp is still null.
    if (Bmp.size() != size())
        paintBackground();
    p.drawImage(0, 0, Bmp);
    // A translucent white strip covers the caption area, then a one-pixel border is drawn around
    // the window.
    p.fillRect(QRect(0, 0, width(), CaptionHeight), QColor(255, 255, 255, 90));
    p.setPen(QColor(0, 0, 0, 70));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    QFont f = font();
    f.setPixelSize(13);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(0x20, 0x20, 0x20));
    p.drawText(QRect(10, 0, width() - 20, CaptionHeight), Qt::AlignVCenter | Qt::AlignLeft, FCaption);
}

void TMsnForm::mousePressEvent(QMouseEvent*)
{
    dismiss();
}

bool TMsnForm::eventFilter(QObject* watched, QEvent* event)
{
    // The label covers the text area, so hover and clicks there are caught here; clicks on the
    // caption reach mousePressEvent.
    if (watched == lblMsg) {
        if (event->type() == QEvent::Enter)
            bMouserEnter = true;
        else if (event->type() == QEvent::Leave)
            bMouserEnter = false;
        else if (event->type() == QEvent::MouseButtonPress)
            dismiss();
    }
    return QWidget::eventFilter(watched, event);
}
