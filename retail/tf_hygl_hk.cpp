/*
 * Moves a member to a new card number and password. Activation copies the member from the current
 * row of the shared Q_Hyxx query into labels and remembers the serial in m_hySn. Saving works with
 * that serial, not with the row, and passes through a chain of checks, each of which shows a
 * message and leaves the form open. Only when all of them pass is the card changed, the member
 * list refreshed and the form closed.
 */
#include "retail/tf_hygl_hk.h"
#include "foundation/datamodule.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"
#include "retail/hy_card.h"
#include "retail/hy_post.h"
#include "retail/tf_hygl.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TF_Hygl_Hk* F_Hygl_Hk = nullptr;

TF_Hygl_Hk::TF_Hygl_Hk(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("F_Hygl_Hk"));
    setWindowTitle(QStringLiteral("会员换卡"));
    auto* group = new QGroupBox(QStringLiteral("会员卡信息"), this);
    auto* info = new QFormLayout(group);
    // The list holds the addresses of the label members, so the loop can assign the members
    // themselves; it must run before the rows below use them.
    for (auto** l : {&hy_bh, &hy_name, &hy_zhje, &hh_name, &hl_name, &hy_jf})
        *l = new QLabel(group);
    info->addRow(QStringLiteral("会员卡号："), hy_bh);
    info->addRow(QStringLiteral("会员姓名："), hy_name);
    info->addRow(QStringLiteral("卡内余额："), hy_zhje);
    info->addRow(QStringLiteral("优惠类型："), hh_name);
    info->addRow(QStringLiteral("会员等级："), hl_name);
    info->addRow(QStringLiteral("会员积分："), hy_jf);

    tbh = new QLineEdit(this);
    tbh->setObjectName(QStringLiteral("tbh"));
    tbh->setMaxLength(32);
    ui::installCharFilter(tbh);
    toldmm = new QLineEdit(this);
    toldmm->setObjectName(QStringLiteral("toldmm"));
    tmm = new QLineEdit(this);
    tmm->setObjectName(QStringLiteral("tmm"));
    tmm1 = new QLineEdit(this);
    tmm1->setObjectName(QStringLiteral("tmm1"));
    for (auto* e : {toldmm, tmm, tmm1}) {
        e->setMaxLength(kHyPasswordMax);
        e->setEchoMode(QLineEdit::Password);
    }
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("新的卡号："), tbh);
    form->addRow(QStringLiteral("旧卡密码："), toldmm);
    form->addRow(QStringLiteral("新卡密码："), tmm);
    form->addRow(QStringLiteral("确认密码："), tmm1);

    btnSave = new QPushButton(QStringLiteral("确定(F5)"), this);
    btnExit = new QPushButton(QStringLiteral("退出(Esc)"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnSave);
    buttons->addWidget(btnExit);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(group);
    lay->addLayout(form);
    lay->addLayout(buttons);
    connect(btnSave, &QPushButton::clicked, this, [this] { run([this] { btnSaveClick(); }); });
    connect(btnExit, &QPushButton::clicked, this, [this] { reject(); });
    // F5 takes the same path as the button, including the run() wrapper.
    bindKey(Qt::Key_F5, [this] { run([this] { btnSaveClick(); }); });
}

void TF_Hygl_Hk::formActivate()
{
    db::DataSet& q = DM().Q(QStringLiteral("Q_Hyxx"));
    auto f = [&q](const char* name) { return q.fieldByName(QLatin1String(name)).asString(); };
    m_hySn = f("hy_sn");
    hy_bh->setText(f("hy_bh"));
    hy_name->setText(f("hy_name"));
    hy_zhje->setText(ui::formatNumber(q.fieldByName(QStringLiteral("hy_zhje")).asFloat(), QStringLiteral("0.00")));
    hh_name->setText(f("hh_name"));
    hl_name->setText(f("hl_name"));
    hy_jf->setText(f("hy_jf"));
    for (auto* e : {tbh, toldmm, tmm, tmm1})
        e->clear();
    tbh->setFocus();
}

void TF_Hygl_Hk::btnSaveClick()
{
    // The stored form is what gets checked for emptiness, compared with other cards and finally
    // written, so the three steps cannot disagree about the number.
    const QString bh = hyStoredText(tbh->text());
    if (bh.isEmpty()) {
        ui::showMsg(QStringLiteral("会员编号必须填写！"));
        return;
    }
    // Outer blanks do not count: "12 " and "12" agree. Two empty entries agree as well, so an
    // empty new password gets past this check.
    if (tmm->text().trimmed() != tmm1->text().trimmed()) {
        ui::showMsg(QStringLiteral("两次密码输入不一致！"));
        return;
    }
    // The old password is checked against the member remembered at activation, before the new
    // number is looked up.
    if (!hyPasswordMatches(m_hySn, toldmm->text())) {
        ui::showMsg(QStringLiteral("旧卡密码不正确！"));
        return;
    }
    if (isHyBhUsed(bh, m_hySn)) {
        ui::showMsg(QStringLiteral("会员编号不能重复！"));
        return;
    }
    hyChangeCard(m_hySn, bh, hyStoredText(tmm->text()));
    // The member list is refreshed only if its form exists.
    if (F_Hygl)
        F_Hygl->refreshList();
    ui::showMsg(QStringLiteral("换卡成功！"));
    accept();
}
