/*
 * Runs the restore window, which replaces an account set's data with a chosen backup file.
 * formActivate notes the database name of the list's current set, btnFileClick fills in the path,
 * and btnOkClick hands both to restoreAccountSet. The window closes only on success; after a blank
 * path or a failed restore it stays open, so another file can be tried.
 */
#include "shell/tf_ztgl_restore.h"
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

TF_Ztgl_Restore* F_Ztgl_Restore = nullptr;

TF_Ztgl_Restore::TF_Ztgl_Restore(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("F_Ztgl_Restore"));
    setWindowTitle(QStringLiteral("从备份文件恢复帐套数据"));
    tPath = new QLineEdit(this);
    tPath->setObjectName(QStringLiteral("tPath"));
    auto* btnFile = new QPushButton(QStringLiteral("…"), this);
    btnFile->setFixedWidth(28);
    progressBar = new QProgressBar(this);
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(tPath, 1);
    pathRow->addWidget(btnFile);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("备份文件："), pathRow);
    form->addRow(QStringLiteral("恢复进度："), progressBar);
    auto* btnOk = new QPushButton(QStringLiteral("确定(F5)"), this);
    auto* btnExit = new QPushButton(QStringLiteral("退出(Esc)"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnExit);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(form);
    lay->addLayout(buttons);
    resize(460, 150);
    connect(btnFile, &QPushButton::clicked, this, [this] { btnFileClick(); });
    connect(btnOk, &QPushButton::clicked, this, [this] { run([this] { btnOkClick(); }); });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
    bindKey(Qt::Key_F5, [this] { run([this] { btnOkClick(); }); });
}

void TF_Ztgl_Restore::formActivate()
{
    db::DataSet& q = DM().QueryXtzt;
    // The target is read here and not at confirmation, so it stays the same until the next
    // activation. It is empty when the query is closed or has no current row.
    m_dbName = q.active() && q.currentRow() >= 0 ? q.fieldByName(QStringLiteral("zt_dbname")).asString() : QString();
    tPath->clear();
    progressBar->setValue(0);
}

void TF_Ztgl_Restore::btnFileClick()
{
    const QString file = ui::hooks().openFileName(this, QStringLiteral("从备份文件恢复帐套数据"), QString(),
                                                  QStringLiteral("备份文件 (*.DAT);;所有文件 (*)"));
    // An empty result means no file was chosen; a path already in the field is then kept.
    if (!file.isEmpty())
        tPath->setText(file);
}

void TF_Ztgl_Restore::btnOkClick()
{
    // The path may also be typed by hand, so blanks around it are dropped before it is tested and
    // used.
    const QString file = tPath->text().trimmed();
    if (file.isEmpty()) {
        ui::showMsg(QStringLiteral("恢复路径必须填写！"));
        return;
    }
    QString error;
    if (!restoreAccountSet(file, m_dbName, &error)) {
        ui::showMsg(QStringLiteral("数据库恢复失败，当前数据未作改动！\r\n\r\n") + file + QStringLiteral("\r\n") + error);
        return;
    }
    // The bar has no steps between: it stands at 0 from activation and jumps to 100 once
    // restoreAccountSet has succeeded.
    progressBar->setValue(100);
    ui::showMsg(QStringLiteral("恢复完成！"));
    accept();
}
