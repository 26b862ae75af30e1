/*
 * Lets the user edit the SMS account, the signature and two notice templates, and stores them.
 * formActivate fills the fields from one row of jxc_smscs, with built-in texts as fallback, while
 * the gateway address comes from the smsGateway setting. Saving checks user name and password,
 * replaces the row within a transaction, then stores the address, calls loadSmsPara and closes the
 * window.
 */
#include "customerdocs/tf_sms_cs.h"

#include "foundation/dcomm.h"
#include "foundation/local_settings.h"
#include "foundation/settings.h"
#include "platform/db/transaction.h"
#include "platform/ui/hooks.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TF_Sms_Cs* F_Sms_Cs = nullptr;

TF_Sms_Cs::TF_Sms_Cs(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("TF_Sms_Cs"));
    setWindowTitle(QStringLiteral("短信参数定义"));
    resize(760, 320);
    auto* root = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    auto* form = new QFormLayout;
    // Rows appear in the order of the calls. The length limit also applies to setText, so a stored
    // text longer than its maximum is cut when it is loaded, and the next save stores the
    // shortened text.
    auto edit = [this, form](const char* name, const QString& label, int max) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setMaxLength(max);
        form->addRow(label, e);
        return e;
    };
    tsign = edit("tsign", QStringLiteral("短信签名："), 16);
    tuser = edit("tuser", QStringLiteral("短信账号："), 32);
    tpwd = edit("tpwd", QStringLiteral("短信密码："), 32);
    tpwd->setEchoMode(QLineEdit::Password);
    tgateway = edit("tgateway", QStringLiteral("短信网关地址："), 128);
    tgateway->setPlaceholderText(QStringLiteral("短信服务商提供的地址，如 http://sms.example.com"));
    tcznote = edit("tcznote", QStringLiteral("充值短信内容："), 200);
    txfnote = edit("txfnote", QStringLiteral("消费短信内容："), 200);
    body->addLayout(form, 1);
    auto* help = new QLabel(QStringList{QStringLiteral("短信帮助："), QStringLiteral("{hyname} 代表会员姓名，"),
                                        QStringLiteral("{hybh} 会员卡号，"), QStringLiteral("{hysr} 会员生日，"),
                                        QStringLiteral("{czje} 充值金额，"), QStringLiteral("{xfje} 消费金额，"),
                                        QStringLiteral("{czkje} 储值卡余额，"), QStringLiteral("{bcjf} 本次消费积分，"),
                                        QStringLiteral("{zjf} 总积分。"), QStringLiteral("内容不能超过200个字。"),
                                        QStringLiteral("不能出现“【”和“】”符号，否则发送将失败！")}
                                .join(QLatin1Char('\n')),
                            this);
    help->setObjectName(QStringLiteral("lhelp"));
    help->setFrameShape(QFrame::StyledPanel);
    body->addWidget(help);
    root->addLayout(body);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* save = new QPushButton(QStringLiteral("确定(F5)"), this);
    save->setObjectName(QStringLiteral("btnSave"));
    auto* exit = new QPushButton(QStringLiteral("退出(Esc)"), this);
    exit->setObjectName(QStringLiteral("btnExit"));
    for (auto* b : {save, exit}) {
        // Otherwise Return in one of the fields could press a button, and save or close the window
        // while the user is still typing.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    root->addLayout(buttons);
    connect(save, &QPushButton::clicked, this, [this] { run([this] { btnSaveClick(); }); });
    connect(exit, &QPushButton::clicked, this, &QDialog::close);
    bindKey(Qt::Key_F5, [this] { run([this] { btnSaveClick(); }); });
}

void TF_Sms_Cs::formActivate()
{
    db::DataSet q(&ADOConn());
    q.setSql(QStringLiteral("select sms_sign,sms_user,sms_pwd,sms_cznote,sms_xfnote from jxc_smscs order by rowid limit 1"));
    q.open();
    // Gives an empty string when the table has no row yet, so a first use and a blank column both
    // end at the same defaults.
    const auto f = [&q](const char* field) { return q.eof() ? QString() : q.fieldByName(QLatin1String(field)).asString(); };
    tsign->setText(f("sms_sign").isEmpty() ? companyJc : f("sms_sign"));
    tuser->setText(f("sms_user"));
    tpwd->setText(f("sms_pwd"));
    tgateway->setText(smsGateway);
    // An empty template shows the default text instead. Clearing a note and saving therefore
    // brings the default back at the next opening.
    const QString cz = f("sms_cznote"), xf = f("sms_xfnote");
    tcznote->setText(cz.isEmpty() ? QStringLiteral("尊敬的{hyname} 您好：您已成功充值{czje}，您的储值卡当前余额为{czkje}。"
                                                   "感谢您的支持，祝您生活愉快！")
                                  : cz);
    txfnote->setText(xf.isEmpty() ? QStringLiteral("尊敬的{hyname} 您好：您的会员卡{hybh}，消费{xfje}元，本次消费积分{bcjf}，"
                                                   "当前总积分{zjf}，您的储值卡当前余额为{czkje}。感谢您的支持，祝您生活愉快！")
                                  : xf);
    // setText leaves the cursor at the end, which would scroll these long texts to their tail;
    // this shows their beginning.
    for (QLineEdit* e : {tcznote, txfnote})
        e->setCursorPosition(0);
    tsign->setFocus();
}

void TF_Sms_Cs::btnSaveClick()
{
    // Both checks run before the transaction starts, so a refused save writes nothing and leaves
    // the window open.
    if (tuser->text().trimmed().isEmpty()) {
        ui::showMsg(QStringLiteral("用户名必须填写！"));
        return;
    }
    if (tpwd->text().isEmpty()) {
        ui::showMsg(QStringLiteral("密码必须填写！"));
        return;
    }
    // Delete and insert belong together: without the shared transaction, a failed insert would
    // lose the old account as well. Deleting first keeps the table at the single row that
    // formActivate reads.
    db::Transaction tx(ADOConn());
    execSql(QStringLiteral("delete from jxc_smscs"));
    execSql(QStringLiteral("insert into jxc_smscs (sms_sign,sms_user,sms_pwd,sms_cznote,sms_xfnote) values (?1,?2,?3,?4,?5)"),
            {{QString(), tsign->text().trimmed()},
             {QString(), tuser->text().trimmed()},
             {QString(), tpwd->text().trimmed()},
             {QString(), tcznote->text().trimmed()},
             {QString(), txfnote->text().trimmed()}});
    tx.commit();
    // The address is outside the database and so outside the transaction; it is stored once the
    // row is committed.
    saveSmsGateway(tgateway->text());
    // Must follow both stores, so that a reload meets the new values.
    loadSmsPara();
    close();
}
