/*
 * Copies the data file into a chosen folder, or puts a backup back over it, from two tabs of one
 * window. formActivate fills the widgets from the jxc_backup row; the OK button and F5 both end in
 * btnOKClick, which picks the work by the current tab. A backup stores the settings first, then
 * updates the shared globals and the main form's timer, and only then takes the snapshot. A
 * restore goes the other way: the data file is replaced first and the settings are read from it
 * afterwards. Timer1 merely animates a progress bar and measures nothing.
 */
#include "shell/tf_backup.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/settings.h"
#include "platform/db/transaction.h"
#include "platform/ui/hooks.h"
#include "shell/backup.h"
#include "shell/restore.h"
#include "shell/tf_login.h"
#include "shell/tf_mainform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

// Starts null and is not set by the constructor, so the code that creates the form has to assign
// it.
TF_Backup* F_Backup = nullptr;

// Names the file a restore writes to. It is worked out at each call, so a later change of
// curDbFile is followed; an empty one falls back to jxc.mdb.
static QString dataFileName() { return curDbFile.isEmpty() ? QStringLiteral("jxc.mdb") : curDbFile; }

TF_Backup::TF_Backup(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("F_Backup"));
    setWindowTitle(QStringLiteral("备份/恢复数据库"));
    tabs = new QTabWidget(this);

    auto* tab1 = new QWidget;
    tab1->setObjectName(QStringLiteral("cxTab1"));
    tPath = new QLineEdit(tab1);
    tPath->setObjectName(QStringLiteral("tPath"));
    btnBack = new QPushButton(QStringLiteral("…"), tab1);
    btnBack->setObjectName(QStringLiteral("btnBack"));
    progressBar = new QProgressBar(tab1);
    chkAuto = new QCheckBox(QStringLiteral("自动备份"), tab1);
    tsj = new QSpinBox(tab1);
    // The spin box clamps to this range, so a stored interval above 24 shows as 24.
    tsj->setRange(1, 24);
    tsj->setValue(1);
    comDays = new QComboBox(tab1);
    comDays->addItems({QStringLiteral("5"), QStringLiteral("7"), QStringLiteral("10"), QStringLiteral("15")});
    chkExit = new QCheckBox(QStringLiteral("系统退出时自动备份"), tab1);
    btnHelp = new QPushButton(QStringLiteral("说明"), tab1);
    btnHelp->setFlat(true);
    auto* g1 = new QGridLayout(tab1);
    g1->addWidget(new QLabel(QStringLiteral("备份路径："), tab1), 0, 0);
    g1->addWidget(tPath, 0, 1, 1, 4);
    g1->addWidget(btnBack, 0, 5);
    g1->addWidget(progressBar, 1, 0, 1, 6);
    g1->addWidget(chkAuto, 2, 0);
    g1->addWidget(new QLabel(QStringLiteral("每隔"), tab1), 2, 1, Qt::AlignRight);
    g1->addWidget(tsj, 2, 2);
    g1->addWidget(new QLabel(QStringLiteral("小时备份一次"), tab1), 2, 3);
    g1->addWidget(new QLabel(QStringLiteral("保留最近："), tab1), 3, 0);
    g1->addWidget(comDays, 3, 1);
    g1->addWidget(new QLabel(QStringLiteral("天的备份"), tab1), 3, 2);
    g1->addWidget(chkExit, 4, 0, 1, 3);
    g1->addWidget(btnHelp, 4, 5);
    g1->setRowStretch(5, 1);
    tabs->addTab(tab1, QStringLiteral("备份数据"));

    auto* tab2 = new QWidget;
    tab2->setObjectName(QStringLiteral("cxTab2"));
    tPath1 = new QLineEdit(tab2);
    tPath1->setObjectName(QStringLiteral("tPath1"));
    btnRestore = new QPushButton(QStringLiteral("…"), tab2);
    btnRestore->setObjectName(QStringLiteral("btnRestore"));
    progressBar1 = new QProgressBar(tab2);
    auto* g2 = new QGridLayout(tab2);
    g2->addWidget(new QLabel(QStringLiteral("恢复文件："), tab2), 0, 0);
    g2->addWidget(tPath1, 0, 1);
    g2->addWidget(btnRestore, 0, 2);
    g2->addWidget(progressBar1, 1, 0, 1, 3);
    g2->setRowStretch(2, 1);
    tabs->addTab(tab2, QStringLiteral("恢复数据"));

    RzPanel_Msg = new QFrame(this);
    RzPanel_Msg->setFrameShape(QFrame::StyledPanel);
    auto* msgLay = new QVBoxLayout(RzPanel_Msg);
    msgLay->addWidget(new QLabel(QStringLiteral("说明："), RzPanel_Msg));
    // The literal ends its lines with a carriage return; each is turned into the newline that a
    // QLabel breaks lines on.
    auto* msg = new QLabel(QStringLiteral("          自动进行备份的“时间间隔”是指软件持续运行的时间(即，每次打开\r到第一次关闭)。比如设置为“每隔1小时备份一次”，那么软件打开后开始\r计时，计够一个小时，就会自动备份一次数据。如果中间重新打开软件，\r将会重新从零开始计时。").replace(QLatin1Char('\r'), QLatin1Char('\n')),
                           RzPanel_Msg);
    msgLay->addWidget(msg);
    auto* btnMsgClose = new QPushButton(QStringLiteral("关闭(Esc)"), RzPanel_Msg);
    msgLay->addWidget(btnMsgClose, 0, Qt::AlignRight);
    RzPanel_Msg->setVisible(false);

    btnOK = new QPushButton(QStringLiteral("确定(F5)"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnExit = new QPushButton(QStringLiteral("退出(Esc)"), this);
    btnExit->setObjectName(QStringLiteral("btnExit"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnExit);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(tabs, 1);
    lay->addWidget(RzPanel_Msg);
    lay->addLayout(buttons);
    resize(520, 300);

    Timer1 = new QTimer(this);
    // Only the interval is set here; backupNow and restoreNow start the timer.
    Timer1->setInterval(100);

    connect(btnOK, &QPushButton::clicked, this, [this] { run([this] { btnOKClick(); }); });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnBack, &QPushButton::clicked, this, [this] { btnBackClick(); });
    connect(btnRestore, &QPushButton::clicked, this, [this] { btnRestoreClick(); });
    // The signal also fires when formActivate sets the box, but only if the state really changes,
    // which is why formActivate sets the state of tsj itself as well.
    connect(chkAuto, &QCheckBox::toggled, this, [this] { chkAutoClick(); });
    connect(tabs, &QTabWidget::currentChanged, this, [this] { tabChange(); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    connect(btnHelp, &QPushButton::clicked, RzPanel_Msg, &QWidget::show);
    connect(btnMsgClose, &QPushButton::clicked, RzPanel_Msg, &QWidget::hide);
    bindKey(Qt::Key_F5, [this] { run([this] { btnOKClick(); }); });
    bindKey(Qt::Key_Escape, [this] { escPressed(); });
}

// Resets the widgets and then lays the stored row over them. With an empty table the user sees no
// path, both boxes off and 7 days.
void TF_Backup::formActivate()
{
    tabs->setCurrentIndex(0);
    tPath->clear();
    chkAuto->setChecked(false);
    chkExit->setChecked(false);
    tsj->setEnabled(false);
    Timer1->stop();
    Timer1->setInterval(100);
    progressBar->setValue(0);
    comDays->setCurrentIndex(1);

    // This query object is shared through the data module and refilled by openSelectSql, so its
    // values are copied into the widgets and it is closed before the method ends.
    auto& q = DM().QuerySelect;
    openSelectSql(QStringLiteral("select * from jxc_backup"));
    if (!q.eof()) {
        tPath->setText(q.fieldByName(QStringLiteral("back_path")).asString());
        chkAuto->setChecked(q.fieldByName(QStringLiteral("back_auto")).asBoolean());
        chkExit->setChecked(q.fieldByName(QStringLiteral("back_exit")).asBoolean());
        const int sj = int(q.fieldByName(QStringLiteral("back_sj")).asInteger());
        // A stored interval below one hour, such as 0, shows as 1.
        tsj->setValue(sj < 1 ? 1 : sj);
        // The stored number is looked up as text among the items: 10 gives index 2. A number that
        // is not offered, such as the 0 that TF_Backup2 stores, gives -1 and falls back to index
        // 1, which is 7 days; confirming a backup then stores that 7.
        const int days = comDays->findText(q.fieldByName(QStringLiteral("back_days")).asString());
        comDays->setCurrentIndex(days < 0 ? 1 : days);
    }
    q.close();
    tsj->setEnabled(chkAuto->isChecked());
}

void TF_Backup::chkAutoClick() { tsj->setEnabled(chkAuto->isChecked()); }

void TF_Backup::tabChange()
{
    // Entering the restore tab drops a file chosen earlier, so it has to be picked again before OK
    // can write it over the data.
    if (tabs->currentIndex() == 1) {
        tPath1->clear();
        progressBar1->setValue(0);
    }
}

void TF_Backup::btnBackClick()
{
    const QString dir = ui::hooks().existingDirectory(this, QStringLiteral("选择备份目录"), tPath->text());
    // An empty answer means no folder was chosen, and the path already typed stays.
    if (!dir.isEmpty())
        tPath->setText(dir);
}

void TF_Backup::btnRestoreClick()
{
    const QString file = ui::hooks().openFileName(this, QStringLiteral("恢复数据"), QString(),
                                                  QStringLiteral("备份文件 (*.DAT);;所有文件 (*)"));
    if (!file.isEmpty())
        tPath1->setText(file);
}

// Adds 20 per tick to the bar of the current tab, so from 0 it is full after five ticks, about
// half a second, and the timer stops itself. A full bar is no sign that the work has succeeded;
// only the closing message tells that.
void TF_Backup::Timer1Timer()
{
    QProgressBar* bar = tabs->currentIndex() == 0 ? progressBar : progressBar1;
    bar->setValue(qMin(100, bar->value() + 20));
    if (bar->value() >= 100)
        Timer1->stop();
}

// With the help panel open, the first Esc closes just the panel and the second closes the window.
void TF_Backup::escPressed()
{
    if (RzPanel_Msg->isVisible())
        RzPanel_Msg->hide();
    else
        reject();
}

void TF_Backup::btnOKClick()
{
    if (tabs->currentIndex() == 0)
        backupNow();
    else
        restoreNow();
}

// Saves the settings and makes the backup in one go. The settings are committed before the
// snapshot, so they hold even when the snapshot fails.
void TF_Backup::backupNow()
{
    const QString folder = tPath->text().trimmed();
    if (folder.isEmpty()) {
        ui::showMsg(QStringLiteral("备份路径必须填写！"));
        return;
    }
    progressBar->setValue(0);
    Timer1->start();
    {
        // The old row goes and the new one comes under one commit, which leaves a single row for
        // formActivate to read. The block also ends the life of the transaction object before the
        // snapshot uses the same connection.
        db::Transaction tr(ADOConn());
        execSql(QStringLiteral("delete from jxc_backup"));
        // A folder longer than 128 characters serves this copy but is not kept.
        execSql(QStringLiteral("insert into jxc_backup (back_auto,back_exit,back_sj,back_days,back_path) "
                               "values (?,?,?,?,?)"),
                {{QString(), chkAuto->isChecked() ? 1 : 0},
                 {QString(), chkExit->isChecked() ? 1 : 0},
                 {QString(), tsj->value()},
                 {QString(), comDays->currentText().toInt()},
                 {QString(), folder.size() <= 128 ? QVariant(folder) : QVariant()}});
        tr.commit();
    }
    // The globals hold the flags as the texts 1 and 0, not as booleans. They are brought in line
    // with the new row before the main form restarts its timer.
    backAuto = chkAuto->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    backExit = chkExit->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    backSj = tsj->value();
    if (F_MainForm)
        F_MainForm->startBackupTimer();

    const QString target = backupFileName(folder, QDateTime::currentDateTime());
    QString error;
    if (!snapshotDatabase(ADOConn(), target, &error)) {
        // Stops the bar where it stands, so that it does not run on to full behind the failure
        // message.
        Timer1->stop();
        ui::showMsg(QStringLiteral("数据库备份失败！\r\n\r\n") + target + QStringLiteral("\r\n") + error);
        return;
    }
    ui::showMsg(QStringLiteral("备份完成！"));
    // Reached only after a successful snapshot: a failed one returns above and leaves the folder's
    // older backups alone.
    deleteBackupFiles(folder);
}

// Replaces the data file with the chosen backup. A failure returns before the settings are
// reloaded, so the globals and the main form's timer go on as they were.
void TF_Backup::restoreNow()
{
    const QString file = tPath1->text().trimmed();
    if (file.isEmpty()) {
        ui::showMsg(QStringLiteral("恢复路径必须填写！"));
        return;
    }
    progressBar1->setValue(0);
    Timer1->start();
    QString error;
    if (!restoreDatabase(file, dataFileName(), &error)) {
        Timer1->stop();
        ui::showMsg(QStringLiteral("数据库恢复失败，当前数据未作改动！\r\n\r\n") + file + QStringLiteral("\r\n") + error);
        return;
    }
    // The restored file brings its own settings; the program follows them at once.
    loadSysPara();
    // Has to follow loadSysPara, so that the timer is restarted after the settings of the restored
    // data are loaded.
    if (F_MainForm)
        F_MainForm->startBackupTimer();
    ui::showMsg(QStringLiteral("恢复完成！"));
}
