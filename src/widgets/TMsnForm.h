#pragma once

#include "widgets/TNoticeGeometry.h"

#include <QImage>
#include <QWidget>

class QLabel;
class QTimer;

// A pop-up notice: slides in at an edge of the work area, stays for the
// display time, slides out and destroys itself. It never takes the focus and
// waits while the mouse is over its text; a click sends it away at once.
class TMsnForm : public QWidget
{
    Q_OBJECT
public:
    explicit TMsnForm(const QRect& workArea, QWidget* parent = nullptr);
    ~TMsnForm() override;

    void setMessage(const QString& text, TMsgKind kind);
    // Places it at the start of `pos` and starts sliding in.
    void showAt(TShowPos pos, int displaySeconds);

    QString message() const { return FMsg; }
    TMsgKind kind() const { return FMsgKind; }
    TShowPos position() const { return FMsgPos; }
    QString caption() const { return FCaption; }
    bool isSlidingIn() const;
    bool isWaiting() const;
    bool isSlidingOut() const;
    // Starts sliding out now (what a click does).
    void dismiss();

    static constexpr int ClientWidth = 276;
    static constexpr int TextHeight = 50;
    static constexpr int CaptionHeight = 24;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void stepIn();
    void stepOut();
    void paintBackground();

    QString FMsg;
    QString FCaption;
    TMsgKind FMsgKind = mkInfo;
    TShowPos FMsgPos = spMiddleTop;
    QImage Bmp;
    int InTimer = 0;
    int InValue = 0;
    bool bMouserEnter = false;
    QRect FWorkArea;
    QTimer* tmFadeIn = nullptr;
    QTimer* tmDelay = nullptr;
    QTimer* tmFadeOut = nullptr;
    QLabel* lblMsg = nullptr;
};
