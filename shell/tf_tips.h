#pragma once
#include <QDateTime>
#include <QWidget>

class QLabel;
class QTimer;

// "系统提示": a small notice that rises from the bottom-right corner of the screen's
// work area, stays about two seconds and sinks away again, closing itself. The caller
// sets tipMsg and calls showTip(); nothing waits for it.
class TF_Tips : public QWidget {
    Q_OBJECT
public:
    explicit TF_Tips(QWidget* parent = nullptr);

    void showTip();          // the activation: below the work area, then rising
    void Timer1Timer();      // rising, staying
    void Timer2Timer();      // sinking, closing

    QString tipMsg;
    int Step = 1;
    int speed = 2;
    QDateTime ShowBeginTime;
    QLabel* label;
    QTimer* Timer1;
    QTimer* Timer2;

private:
    QRect workArea() const;
};

extern TF_Tips* F_Tips;
