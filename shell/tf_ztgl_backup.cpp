/*
 * Backs up one account set to a folder the user types or picks. formActivate() takes the set from
 * the current row of DM().QueryXtzt, so the caller must leave the cursor on it. btnOkClick() then
 * hands the remembered names and the folder to backupAccountSet() and keeps the result in
 * lastFile. Only a successful backup reaches accept(); after an error the form stays open for
 * another try.
 */
#include "shell/tf_ztgl_backup.h"
#include "foundation/datamodule.h"
#include "platform/ui/hooks.h"
#include "shell/accountsets.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TF_Ztgl_BackUp* F_Ztgl_BackUp = nullptr;

TF_Ztgl_BackUp::TF_Ztgl_BackUp(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("F_Ztgl_BackUp"));
    setWindowTitle(QStringLiteral("帐套数据备份到文件"));
    lname = new QLabel(this);
    lnote = new QLabel(this);
    tPath = new QLineEdit(this);
    tPath->setObjectName(QStringLiteral("tPath"));
    auto* btnPath = new QPushButton(QStringLiteral("…"), this);
    btnPath->setFixedWidth(28);
    progressBar = new QProgressBar(this);
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(tPath, 1);
    pathRow->addWidget(btnPath);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("帐套名称："), lname);
    form->addRow(QStringLiteral("帐套备注："), lnote);
    form->addRow(QStringLiteral("备份位置："), pathRow);
    form->addRow(QStringLiteral("备份进度："), progressBar);
    auto* btnOk = new QPushButton(QStringLiteral("确定(F5)"), this);
    auto* btnExit = new QPushButton(QStringLiteral("退出(Esc)"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnExit);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(form);
    lay->addLayout(buttons);
    resize(460, 200);
    connect(btnPath, &QPushButton::clicked, this, [this] { btnPathClick(); });
    connect(btnOk, &QPushButton::clicked, this, [this] { run([this] { btnOkClick(); }); });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
    bindKey(Qt::Key_F5, [this] { run([this] { btnOkClick(); }); });
}

void TF_Ztgl_BackUp::formActivate()
{
    db::DataSet& q = DM().QueryXtzt;
    // With no current row the names become empty strings and the labels go blank, instead of
    // fields being read from nothing.
    const bool row = q.active() && q.currentRow() >= 0;
    m_name = row ? q.fieldByName(QStringLiteral("zt_name")).asString() : QString();
    m_dbName = row ? q.fieldByName(QStringLiteral("zt_dbname")).asString() : QString();
    lname->setText(m_name);
    lnote->setText(row ? q.fieldByName(QStringLiteral("zt_note")).asString() : QString());
    tPath->clear();
    progressBar->setValue(0);
    // Cleared so that leaving the form without a backup does not keep the result of an earlier
    // run.
    lastFile.clear();
}

void TF_Ztgl_BackUp::btnPathClick()
{
    const QString dir = ui::hooks().existingDirectory(this, QStringLiteral("选择备份目录"), tPath->text());
    // An empty answer leaves the path already typed as it was.
    if (!dir.isEmpty())
        tPath->setText(dir);
}

void TF_Ztgl_BackUp::btnOkClick()
{
    // Trimmed first, so a path made only of spaces counts as empty.
    const QString folder = tPath->text().trimmed();
    if (folder.isEmpty()) {
        ui::showMsg(QStringLiteral("备份路径必须填写！"));
        return;
    }
    QString error;
    lastFile = backupAccountSet(m_dbName, m_name, folder, &error);
    // An empty result means failure, with the reason passed back through error. lastFile is
    // overwritten in that case too, so it does not keep an older result.
    if (lastFile.isEmpty()) {
        ui::showMsg(QStringLiteral("数据库备份失败！\r\n\r\n") + folder + QStringLiteral("\r\n") + error);
        return;
    }
    // 100 is the full bar in QProgressBar's default range. The bar goes there from 0 in one step,
    // once the backup has returned.
    progressBar->setValue(100);
    ui::showMsg(QStringLiteral("备份完成！"));
    accept();
}
