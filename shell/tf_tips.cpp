/*
 * Animates the notice with two timers that share the counter Step: Timer1 raises the window and
 * waits, then hands over to Timer2, which lowers and closes it. showTip resets position, Step and
 * timers, so it may be called again while a notice is still showing.
 */
#include "shell/tf_tips.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

TF_Tips* F_Tips = nullptr;

TF_Tips::TF_Tips(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("F_Tips"));
    setWindowTitle(QStringLiteral("系统提示"));
    setFixedSize(194, 76);
    label = new QLabel(this);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(label);
    Timer1 = new QTimer(this);
    Timer1->setInterval(1);
    Timer2 = new QTimer(this);
    Timer2->setInterval(1);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    connect(Timer2, &QTimer::timeout, this, [this] { Timer2Timer(); });
}

QRect TF_Tips::workArea() const
{
    QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
}

void TF_Tips::showTip()
{
    // Stops a sinking left from an earlier call; otherwise both timers would move the window and
    // advance the same Step.
    Timer2->stop();
    setWindowOpacity(1.0);
    const QRect area = workArea();
    move(area.width() - width() - 1, area.height());
    label->setText(tipMsg);
    Step = 1;
    speed = 2;
    show();
    raise();
    Timer1->start();
}

void TF_Tips::Timer1Timer()
{
    const QRect area = workArea();
    switch (Step) {
    case 1:
        move(area.width() - width() - 1, y() - speed);
        // With a work area 768 high the window starts at 768 and stops at 668, after 50 ticks of 2
        // pixels.
        if (y() <= area.height() - 100) {
            ShowBeginTime = QDateTime::currentDateTime();
            Step = 2;
        }
        break;
    case 2:
        // secsTo counts whole seconds, so this holds from the third full second on.
        if (ShowBeginTime.secsTo(QDateTime::currentDateTime()) > 2)
            Step = 3;
        break;
    default:
        Timer1->stop();
        Timer2->start();
        // Timer2Timer counts its own steps from 1.
        Step = 1;
        break;
    }
}

void TF_Tips::Timer2Timer()
{
    const QRect area = workArea();
    switch (Step) {
    case 1:
        move(area.width() - width() - 1, y() + speed);
        if (y() >= area.height())
            Step = 2;
        break;
    case 2:
        Step = 3;
        break;
    default:
        Timer2->stop();
        close();
        break;
    }
}
