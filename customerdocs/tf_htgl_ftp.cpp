/*
 * Edits the stored FTP settings used for contract attachments. formActivate loads the stored
 * values into the fields each time the form opens, and btnSaveClick checks them, writes all five
 * back together and closes. Leaving by the exit button writes nothing, so changed fields are
 * dropped.
 */
#include "customerdocs/tf_htgl_ftp.h"
#include "customerdocs/htgl_post.h"

#include "platform/ui/hooks.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TF_Htgl_Ftp* F_Htgl_Ftp = nullptr;

TF_Htgl_Ftp::TF_Htgl_Ftp(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("TF_Htgl_Ftp"));
    setWindowTitle(QStringLiteral("FTP参数"));
    auto* root = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    auto* form = new QFormLayout;
    auto edit = [this, form](const char* name, const QString& label, int max) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setMaxLength(max);
        form->addRow(label, e);
        return e;
    };
    tip = edit("tip", QStringLiteral("IP地址："), 16);
    tuser = edit("tuser", QStringLiteral("用户名："), 32);
    tpwd = edit("tpwd", QStringLiteral("密码："), 16);
    // Password mode changes just the display; text() still returns what was typed.
    tpwd->setEchoMode(QLineEdit::Password);
    tport = edit("tport", QStringLiteral("端口号："), 4);
    tfolder = edit("tfolder", QStringLiteral("文件夹名："), 32);
    auto* hint = new QLabel(QStringLiteral("用于存放文件的文件夹名称"), this);
    form->addRow(QString(), hint);
    body->addLayout(form, 1);
    // The explanation keeps its own line breaks.
    auto* help = new QLabel(QStringLiteral("使用FTP功能需要\r有FTP服务器，否\r则无法使用。\rFTP文件传输功能\r主要用于局域网\r版和远程版，单\r机版可以不用FTP\r功能。")
                                .replace(QLatin1Char('\r'), QLatin1Char('\n')),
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
        // Enter in a field would otherwise press a button; saving is left to a click or F5.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    root->addLayout(buttons);
    connect(save, &QPushButton::clicked, this, [this] { run([this] { btnSaveClick(); }); });
    connect(exit, &QPushButton::clicked, this, &QDialog::close);
    bindKey(Qt::Key_F5, [this] { run([this] { btnSaveClick(); }); });
}

void TF_Htgl_Ftp::formActivate()
{
    const FtpSettings s = readFtpSettings();
    tip->setText(s.ip);
    tuser->setText(s.user);
    tpwd->setText(s.pwd);
    // A port not yet set shows as 21, the standard FTP port, and is stored with the rest on the
    // next save.
    tport->setText(s.port.isEmpty() ? QStringLiteral("21") : s.port);
    tfolder->setText(s.folder);
    tip->setFocus();
}

void TF_Htgl_Ftp::btnSaveClick()
{
    // The checks stop at the first empty field and leave the form open with the input kept. The
    // folder name is not checked, so it may stay empty.
    if (tip->text().trimmed().isEmpty()) {
        ui::showMsg(QStringLiteral("IP地址必须填写！"));
        return;
    }
    if (tuser->text().trimmed().isEmpty()) {
        ui::showMsg(QStringLiteral("用户名必须填写！"));
        return;
    }
    if (tpwd->text().isEmpty() || tport->text().isEmpty()) {
        ui::showMsg(QStringLiteral("密码、端口号必须填写！"));
        return;
    }
    // The values fill FtpSettings by position, so this order (ip, user, pwd, port, folder) has to
    // match the order of its fields.
    saveFtpSettings({tip->text().trimmed(), tuser->text().trimmed(), tpwd->text().trimmed(), tport->text().trimmed(),
                     tfolder->text().trimmed()});
    close();
}
