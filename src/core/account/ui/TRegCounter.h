#pragma once

#include <QWidget>

class QLabel;

// The registered-user counter: eight digit pictures img_0 … img_7 ("Num_<digit>").
class TRegCounter : public QWidget
{
    Q_OBJECT
public:
    explicit TRegCounter(QWidget* parent = nullptr);

    int RegNum() const { return FRegNum; }
    // A value below 3000 is stored as 3050.
    void SetRegNum(int value);
    QString caption() const;
    void setCaption(const QString& text);

private:
    void showDigits();
    int FRegNum = 3000;
    QLabel* FCaption;
    QList<QLabel*> FDigits;
};
