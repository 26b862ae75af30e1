/*
 * Shows a frameless splash and moves it on with a one-second timer. formActivate() resets the step
 * to 1 and starts the timer; Timer1Timer() then changes the status text twice and accepts the
 * dialog on the third tick. The steps mark time only: no start-up work is done in them.
 */
#include "shell/tf_loading.h"
#include "foundation/para.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QTimer>

TF_Loading::TF_Loading(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("F_Loading"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setFixedSize(700, 323);
    lMsg = new QLabel(this);
    lMsg->setObjectName(QStringLiteral("lMsg"));
    QFont f(QStringLiteral("微软雅黑"));
    f.setPointSize(14);
    f.setBold(true);
    lMsg->setFont(f);
    lMsg->setStyleSheet(QStringLiteral("color: black; background: transparent;"));
    lMsg->setGeometry(40, 250, 620, 40);
    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TF_Loading::Timer1Timer);
}

void TF_Loading::formActivate()
{
    setProductInfo();
    setWindowTitle(prodBrand + QStringLiteral("雁栖账簿通管理系统"));
    Timer1->setInterval(1000);
    Timer1->start();
    lMsg->setText(QStringLiteral("正在装载系统......"));
    m_step = 1;
    // The database engine is linked into the program: there is no engine library
    // to install into the system folder.
    if (auto* s = screen())
        move(s->geometry().center() - rect().center());
}

void TF_Loading::Timer1Timer()
{
    // The three tests run in this order within one tick, so each tick moves one step.
    if (m_step == 3) {
        Timer1->stop();
        m_step = 4;
        accept();
        return;
    }
    if (m_step == 2) {
        lMsg->setText(QStringLiteral("系统即将启动......"));
        m_step = 3;
    }
    if (m_step == 1) {
        lMsg->setText(QStringLiteral("正在设置环境参数......"));
        m_step = 2;
    }
}

void TF_Loading::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(0x2b, 0x5f, 0x9e));
    // 0.7 of the 323 pixels is about 226, so the black status text at 250 lies on the light part
    // and the white title on the dark one.
    g.setColorAt(0.7, QColor(0xd8, 0xe6, 0xf5));
    g.setColorAt(1, QColor(0xf4, 0xf8, 0xfc));
    p.fillRect(rect(), g);
    QFont big(QStringLiteral("微软雅黑"));
    big.setPixelSize(44);
    big.setBold(true);
    p.setFont(big);
    p.setPen(Qt::white);
    p.drawText(QRect(40, 60, 620, 70), Qt::AlignLeft | Qt::AlignVCenter, prodBrand + QStringLiteral("雁栖账簿通管理系统"));
    QFont small(QStringLiteral("微软雅黑"));
    small.setPixelSize(18);
    p.setFont(small);
    p.drawText(QRect(44, 130, 620, 30), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("进销存 · 零售批发 · 会员 · 账款 ") + prodVersion);
}
