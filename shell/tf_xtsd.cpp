/*
 * Draws a frameless, always-on-top window with a padlock that opens only for the logged-in
 * operator's password. formActivate() resets the flag and the password field, and btnOKClick()
 * looks for the name and password in jxc_admin. A match sets m_unlocked before accept(), because
 * formCloseQuery() answers with that flag and would otherwise refuse the close.
 */
#include "shell/tf_xtsd.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/textutil.h"
#include "platform/ui/hooks.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

TF_Xtsd* F_Xtsd = nullptr;

TF_Xtsd::TF_Xtsd(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("F_Xtsd"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // The size is fixed because paintEvent() draws at absolute coordinates. The grid's left margin
    // of 150 keeps the fields clear of the padlock, whose body ends at 30 + 84 = 114.
    setFixedSize(504, 294);

    auto* title = new QLabel(QStringLiteral("系统已锁定"), this);
    title->setStyleSheet(QStringLiteral("color: white; font-size: 22px; font-weight: bold; background: transparent;"));
    auto* l1 = new QLabel(QStringLiteral("操 作 员："), this);
    auto* l2 = new QLabel(QStringLiteral("用户密码："), this);
    for (QLabel* l : {l1, l2})
        l->setStyleSheet(QStringLiteral("background: transparent;"));
    lAdmin = new QLabel(this);
    lAdmin->setObjectName(QStringLiteral("lAdmin"));
    lAdmin->setStyleSheet(QStringLiteral("font-weight: bold; background: transparent;"));
    tpwd = new QLineEdit(this);
    tpwd->setObjectName(QStringLiteral("tpwd"));
    tpwd->setEchoMode(QLineEdit::Password);
    btnOK = new QPushButton(QStringLiteral("解    锁(F5)"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setAutoDefault(false);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(150, 30, 50, 40);
    grid->setVerticalSpacing(14);
    grid->addWidget(title, 0, 0, 1, 2);
    grid->setRowStretch(1, 1);
    grid->addWidget(l1, 2, 0);
    grid->addWidget(lAdmin, 2, 1);
    grid->addWidget(l2, 3, 0);
    grid->addWidget(tpwd, 3, 1);
    grid->addWidget(btnOK, 4, 1, Qt::AlignRight);
    grid->setColumnStretch(1, 1);

    connect(btnOK, &QPushButton::clicked, this, [this] { run([this] { btnOKClick(); }); });
    bindKey(Qt::Key_F5, [this] { btnOKClick(); });
    // The lock holds until the password is typed: Esc and F4 do nothing.
    bindKey(Qt::Key_Escape, [] {});
    bindKey(Qt::Key_F4, [] {});
}

void TF_Xtsd::formActivate()
{
    // A flag left true by an earlier unlock would let the window close without a password.
    m_unlocked = false;
    lAdmin->setText(loginAName);
    tpwd->clear();
    tpwd->setFocus();
    // move() takes the top-left corner, so half the window is subtracted: on a 1920 by 1040 area
    // at 0,0 the centre (959, 519) less (251, 146) gives (708, 373).
    if (auto* s = screen())
        move(s->availableGeometry().center() - rect().center());
}

void TF_Xtsd::btnOKClick()
{
    // Passwords are stored trimmed and converted; the typed one is compared in that form.
    const QString pwd = replaceSqlChars2(tpwd->text().trimmed());
    const QString found = getSqlValue(QStringLiteral("select a_name from jxc_admin where a_name=:n and a_pwd=:p"),
                                      {{QStringLiteral(":n"), loginAName}, {QStringLiteral(":p"), pwd}});
    if (found.isEmpty()) {
        ui::showMsg(QStringLiteral("用户密码错误，请重新输入！"));
        tpwd->clear();
        tpwd->setFocus();
        return;
    }
    m_unlocked = true;
    accept();
}

void TF_Xtsd::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(0x2f, 0x5f, 0x9e));
    g.setColorAt(0.3, QColor(0x6f, 0x9f, 0xd8));
    // The stops at 0.3 and 0.31 nearly touch, which gives a hard edge about 88 to 91 pixels down.
    g.setColorAt(0.31, QColor(0xee, 0xf3, 0xfa));
    g.setColorAt(1, QColor(0xd6, 0xe2, 0xf2));
    p.fillRect(rect(), g);
    // a padlock
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x44, 0x55, 0x66), 9));
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, so 180 * 16 is the upper half. It ends at y
    // = 100 + 35 = 135, where the two legs take over. They reach 150, under the body that starts
    // at 148 and is painted later.
    p.drawArc(QRect(42, 100, 60, 70), 0, 180 * 16);
    p.drawLine(42, 135, 42, 150);
    p.drawLine(102, 135, 102, 150);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xd9, 0xa4, 0x1e));
    p.drawRoundedRect(QRect(30, 148, 84, 70), 8, 8);
    p.setBrush(QColor(0x44, 0x55, 0x66));
    p.drawEllipse(QPoint(72, 176), 8, 8);
    p.drawRect(69, 180, 6, 20);
    p.setPen(QColor(0x8a, 0x9b, 0xb0));
    p.setBrush(Qt::NoBrush);
    // A one-pixel outline runs one pixel past the rectangle's size, so without the -1 the right
    // and bottom edges would fall outside the window.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    ui::BaseForm::paintEvent(e);
}
