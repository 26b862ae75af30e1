/*
 * Makes one backup of the open database into a folder the user names, with fewer settings than
 * TF_Backup offers. formActivate shows the stored folder and the exit flag; btnOKClick writes them
 * back, takes the snapshot and reports the result. Both windows use the same jxc_backup table and
 * each replaces its content, so the last one confirmed decides the settings. Unlike TF_Backup,
 * this one touches neither the globals nor the main form's timer, removes no older backups and
 * moves its bar in a single jump.
 */
#include "shell/tf_backup2.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "platform/db/transaction.h"
#include "platform/ui/hooks.h"
#include "shell/backup.h"

#include <QCheckBox>
#include <QDateTime>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

// Starts null; creating the form does not set it.
TF_Backup2* F_Backup2 = nullptr;

TF_Backup2::TF_Backup2(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("F_Backup2"));
    setWindowTitle(QStringLiteral("备份当前数据库"));
    tPath = new QLineEdit(this);
    tPath->setObjectName(QStringLiteral("tPath"));
    auto* btnBack = new QPushButton(QStringLiteral("…"), this);
    btnBack->setObjectName(QStringLiteral("btnBack"));
    btnBack->setFixedWidth(28);
    progressBar = new QProgressBar(this);
    chkExit = new QCheckBox(QStringLiteral("系统退出时自动备份"), this);
    chkExit->setObjectName(QStringLiteral("chkExit"));
    auto* btnHelp = new QPushButton(QStringLiteral("说明"), this);
    btnHelp->setFlat(true);
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("备份路径："), this), 0, 0);
    g->addWidget(tPath, 0, 1);
    g->addWidget(btnBack, 0, 2);
    g->addWidget(progressBar, 1, 0, 1, 3);
    g->addWidget(chkExit, 2, 0, 1, 2);
    g->addWidget(btnHelp, 2, 2);

    RzPanel_Msg = new QFrame(this);
    RzPanel_Msg->setFrameShape(QFrame::StyledPanel);
    auto* msgLay = new QVBoxLayout(RzPanel_Msg);
    msgLay->addWidget(new QLabel(QStringLiteral("说明："), RzPanel_Msg));
    // The carriage returns in the literal become newlines so that the label breaks its lines
    // there.
    msgLay->addWidget(new QLabel(QStringLiteral("          自动进行备份的“时间间隔”是指软件持续运行的时间(即，每次打开\r到第一次关闭)。比如设置为“每隔1小时备份一次”，那么软件打开后开始\r计时，计够一个小时，就会自动备份一次数据。如果中间重新打开软件，\r将会重新从零开始计时。")
                                     .replace(QLatin1Char('\r'), QLatin1Char('\n')),
                                 RzPanel_Msg));
    auto* btnMsgClose = new QPushButton(QStringLiteral("关闭(Esc)"), RzPanel_Msg);
    msgLay->addWidget(btnMsgClose, 0, Qt::AlignRight);
    RzPanel_Msg->hide();

    auto* btnOK = new QPushButton(QStringLiteral("确定(F5)"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    auto* btnExit = new QPushButton(QStringLiteral("退出(Esc)"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnExit);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(g);
    lay->addWidget(RzPanel_Msg);
    lay->addStretch(1);
    lay->addLayout(buttons);
    resize(480, 200);

    connect(btnOK, &QPushButton::clicked, this, [this] { run([this] { btnOKClick(); }); });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnBack, &QPushButton::clicked, this, [this] { btnBackClick(); });
    connect(btnHelp, &QPushButton::clicked, RzPanel_Msg, &QWidget::show);
    connect(btnMsgClose, &QPushButton::clicked, RzPanel_Msg, &QWidget::hide);
    // F5 goes through run just as the OK button does, so both take the same path into btnOKClick.
    bindKey(Qt::Key_F5, [this] { run([this] { btnOKClick(); }); });
    bindKey(Qt::Key_Escape, [this] { escPressed(); });
}

// Clears what an earlier showing left, the open help panel included, and then reads the stored
// row. With an empty table the path stays blank and the box off.
void TF_Backup2::formActivate()
{
    tPath->clear();
    progressBar->setValue(0);
    chkExit->setChecked(false);
    RzPanel_Msg->hide();
    // The query belongs to the data module and is shared, hence the close once both values are in
    // the widgets.
    auto& q = DM().QuerySelect;
    openSelectSql(QStringLiteral("select * from jxc_backup"));
    if (!q.eof()) {
        tPath->setText(q.fieldByName(QStringLiteral("back_path")).asString());
        chkExit->setChecked(q.fieldByName(QStringLiteral("back_exit")).asBoolean());
    }
    q.close();
}

void TF_Backup2::btnBackClick()
{
    const QString dir = ui::hooks().existingDirectory(this, QStringLiteral("选择备份目录"), tPath->text());
    // An empty answer means no folder was chosen; the typed path is kept.
    if (!dir.isEmpty())
        tPath->setText(dir);
}

// Esc closes the help panel first if it is showing, and only otherwise the window.
void TF_Backup2::escPressed()
{
    if (RzPanel_Msg->isVisible())
        RzPanel_Msg->hide();
    else
        reject();
}

// Stores the settings, then takes the snapshot. A path of blanks alone is trimmed to nothing and
// stops here, before the table is touched.
void TF_Backup2::btnOKClick()
{
    const QString folder = tPath->text().trimmed();
    if (folder.isEmpty()) {
        ui::showMsg(QStringLiteral("备份路径必须填写！"));
        return;
    }
    {
        // Delete and insert share one commit, so the table ends up with exactly this row. The hour
        // interval back_sj is not in the column list, so a value set earlier in TF_Backup is not
        // carried over.
        db::Transaction tr(ADOConn());
        execSql(QStringLiteral("delete from jxc_backup"));
        execSql(QStringLiteral("insert into jxc_backup (back_auto,back_days,back_exit,back_path) values (0,0,?,?)"),
                {{QString(), chkExit->isChecked() ? 1 : 0}, {QString(), folder}});
        tr.commit();
    }
    // The name is built from the folder and the current time, after the settings are committed.
    const QString target = backupFileName(folder, QDateTime::currentDateTime());
    QString error;
    // On failure the window stays open with the path intact, so the user can correct it and press
    // OK again; the settings stored above remain.
    if (!snapshotDatabase(ADOConn(), target, &error)) {
        ui::showMsg(QStringLiteral("数据库备份失败！\r\n\r\n") + target + QStringLiteral("\r\n") + error);
        return;
    }
    // The bar is filled only after a successful snapshot; there are no steps in between.
    progressBar->setValue(100);
    ui::showMsg(QStringLiteral("备份完成！"));
}
