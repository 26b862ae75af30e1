/*
 * Resets the data file in two stages on one window. The first panel either opens the guide or
 * swaps in the second panel, where the extent of the wipe is chosen. Confirming there offers a
 * backup, asks once more, clears the data and reloads the settings. A failed backup or a refused
 * question ends the sequence before anything is deleted.
 */
#include "shell/tf_sjql.h"
#include "foundation/dbo/dbo.h"
#include "foundation/dcomm.h"
#include "foundation/para.h"
#include "foundation/settings.h"
#include "platform/ui/hooks.h"
#include "shell/backup.h"

#include <QButtonGroup>
#include <QDateTime>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TF_Sjql* F_Sjql = nullptr;

// Both panels are built into the same layout and share the window; formActivate and btnOK1Click
// decide which one shows. Each panel has its own button group, so the choice on one never unchecks
// the choice on the other.
TF_Sjql::TF_Sjql(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("F_Sjql"));
    setWindowTitle(QStringLiteral("软件数据清理(系统初始化)"));

    Panel1 = new QFrame(this);
    auto* l1 = new QVBoxLayout(Panel1);
    l1->addWidget(new QLabel(QStringLiteral("<b>操作方式选择</b>"), Panel1));
    rSele11 = new QRadioButton(QStringLiteral("我对软件很熟悉，直接进入数据清理界面，手动处理。"), Panel1);
    rSele12 = new QRadioButton(QStringLiteral("我对软件不是特别了解，打开使用向导按步骤进行。"), Panel1);
    l1->addWidget(rSele11);
    l1->addWidget(rSele12);
    l1->addWidget(new QLabel(QStringLiteral("该功能用于对软件现有数据库进行清理维护。用户可以\n根据自己的实际情况，选择上面不同的操作方式。"),
                             Panel1));
    btnOK1 = new QPushButton(QStringLiteral("确定(F5)"), Panel1);
    auto* exit1 = new QPushButton(QStringLiteral("退出(Esc)"), Panel1);
    auto* b1 = new QHBoxLayout;
    b1->addStretch(1);
    b1->addWidget(btnOK1);
    b1->addWidget(exit1);
    l1->addStretch(1);
    l1->addLayout(b1);

    Panel2 = new QFrame(this);
    auto* l2 = new QVBoxLayout(Panel2);
    l2->addWidget(new QLabel(QStringLiteral("提示："), Panel2));
    l2->addWidget(new QLabel(QStringLiteral("1：系统初始化将删除所有营业数据；"), Panel2));
    l2->addWidget(new QLabel(QStringLiteral("2：数据删除后将不可恢复；"), Panel2));
    rSele21 = new QRadioButton(QStringLiteral("保留基本信息"), Panel2);
    rSele22 = new QRadioButton(QStringLiteral("删除所有数据(admin密码为空)"), Panel2);
    l2->addWidget(rSele21);
    l2->addWidget(rSele22);
    btnOK2 = new QPushButton(QStringLiteral("确定(F6)"), Panel2);
    auto* exit2 = new QPushButton(QStringLiteral("退出(Esc)"), Panel2);
    auto* b2 = new QHBoxLayout;
    b2->addStretch(1);
    b2->addWidget(btnOK2);
    b2->addWidget(exit2);
    l2->addStretch(1);
    l2->addLayout(b2);

    auto* g1 = new QButtonGroup(this);
    g1->addButton(rSele11);
    g1->addButton(rSele12);
    auto* g2 = new QButtonGroup(this);
    g2->addButton(rSele21);
    g2->addButton(rSele22);

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Panel1);
    lay->addWidget(Panel2);
    resize(460, 240);

    connect(btnOK1, &QPushButton::clicked, this, [this] { run([this] { btnOK1Click(); }); });
    connect(btnOK2, &QPushButton::clicked, this, [this] { run([this] { btnOK2Click(); }); });
    connect(exit1, &QPushButton::clicked, this, &QDialog::reject);
    connect(exit2, &QPushButton::clicked, this, &QDialog::reject);
    bindKey(Qt::Key_F5, [this] { run([this] { btnOK1Click(); }); });
    bindKey(Qt::Key_F6, [this] { run([this] { btnOK2Click(); }); });
}

// Each activation goes back to the first panel and to the more cautious choices: the guide, and
// keeping the basic information.
void TF_Sjql::formActivate()
{
    Panel1->setVisible(true);
    Panel2->setVisible(false);
    rSele12->setChecked(true);
    rSele21->setChecked(true);
}

void TF_Sjql::btnOK1Click()
{
    if (rSele11->isChecked()) {
        Panel1->setVisible(false);
        Panel2->setVisible(true);
        return;
    }
    // The window is hidden before the guide opens, so the two do not stand on top of each other;
    // reject then ends this dialog once openWindow has returned.
    hide();
    ui::openWindow(QStringLiteral("TF_Guide"));
    reject();
}

// The order matters: backup, final question, wipe, settings. Answering no to the backup only skips
// it and still leads to the final question.
void TF_Sjql::btnOK2Click()
{
    if (ui::askYesNo(QStringLiteral("系统初始化之前建议先备份数据库，现在是否备份数据库？"))) {
        const QString target = backupFileName(appDir(), QDateTime::currentDateTime());
        QString error;
        // A wipe after a failed backup would leave nothing to go back to: stop here.
        if (!snapshotDatabase(ADOConn(), target, &error)) {
            ui::showMsg(QStringLiteral("数据库备份失败！\r\n\r\n") + target + QStringLiteral("\r\n") + error);
            return;
        }
        ui::showMsg(QStringLiteral("备份成功！备份文件保存在") + target);
    }
    // Refusing here closes the window with the data untouched; a backup made a moment ago stays on
    // disk.
    if (!ui::askDestroying(QStringLiteral("是否要删除所有营业数据？"))) {
        reject();
        return;
    }
    // The two radio buttons exclude each other, so testing one is enough: the else branch stands
    // for rSele22, the full rebuild of the tables.
    if (rSele21->isChecked())
        reinitBasicData();
    else
        createAllTables();
    // The settings rows may have been rebuilt: the program follows them at once.
    loadSysPara();
    ui::showMsg(QStringLiteral("删除完成！"));
    accept();
}
