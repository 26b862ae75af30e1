/*
 * Runs one dialog in two modes, adding or modifying an account set, with the mode fixed at
 * construction. formActivate prepares the fields, taking them from the current row of
 * DM().QueryXtzt when modifying, and keeps that row's id for btnOkClick, which passes everything
 * to addAccountSet or modifyAccountSet. The dialog stays open with its input when the name is
 * blank or the addition fails; otherwise it closes as accepted.
 */
#include "shell/tf_ztgl_edit.h"
#include "foundation/datamodule.h"
#include "foundation/dbo/registry.h"
#include "platform/ui/hooks.h"
#include "shell/accountsets.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TF_Ztgl_Add* F_Ztgl_Add = nullptr;
TF_Ztgl_Modi* F_Ztgl_Modi = nullptr;

ZtEditDialog::ZtEditDialog(bool modify, QWidget* parent) : ui::BaseForm(parent), m_modify(modify)
{
    setObjectName(modify ? QStringLiteral("F_Ztgl_Modi") : QStringLiteral("F_Ztgl_Add"));
    setWindowTitle(modify ? QStringLiteral("修改帐套") : QStringLiteral("建立新帐套"));
    tname = new QLineEdit(this);
    tname->setObjectName(QStringLiteral("tname"));
    tname->setMaxLength(32);
    tnote = new QLineEdit(this);
    tnote->setObjectName(QStringLiteral("tnote"));
    tnote->setMaxLength(32);
    rDefault = new QCheckBox(QStringLiteral("默认帐套"), this);
    rForbid = new QCheckBox(QStringLiteral("禁用帐套"), this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("帐套名称："), tname);
    form->addRow(QStringLiteral("帐套备注："), tnote);
    auto* flags = new QHBoxLayout;
    flags->addWidget(rDefault);
    flags->addWidget(rForbid);
    flags->addStretch(1);
    form->addRow(QString(), flags);
    btnOk = new QPushButton(QStringLiteral("确定(F5)"), this);
    auto* btnExit = new QPushButton(QStringLiteral("退出(Esc)"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnExit);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(form);
    lay->addLayout(buttons);
    resize(380, 160);
    connect(btnOk, &QPushButton::clicked, this, [this] { run([this] { btnOkClick(); }); });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
    // F5 goes through run just as the button does, so both ways of confirming behave alike.
    bindKey(Qt::Key_F5, [this] { run([this] { btnOkClick(); }); });
}

void ZtEditDialog::formActivate()
{
    // Everything is reset first, so nothing from an earlier use shows when adding or when the list
    // has no current row.
    tname->clear();
    tnote->clear();
    rDefault->setChecked(false);
    rForbid->setChecked(false);
    // An earlier activation on the built-in set may have left this box disabled.
    rForbid->setEnabled(true);
    btnOk->setEnabled(true);
    m_id = 0;
    if (m_modify) {
        db::DataSet& q = DM().QueryXtzt;
        if (q.active() && q.currentRow() >= 0) {
            m_id = q.fieldByName(QStringLiteral("id")).asInteger();
            tname->setText(q.fieldByName(QStringLiteral("zt_name")).asString());
            tnote->setText(q.fieldByName(QStringLiteral("zt_note")).asString());
            rDefault->setChecked(q.fieldByName(QStringLiteral("zt_default")).asBoolean());
            rForbid->setChecked(q.fieldByName(QStringLiteral("zt_forbid")).asBoolean());
            // The built-in set cannot be disabled.
            rForbid->setEnabled(q.fieldByName(QStringLiteral("zt_sn")).asString() != builtinAccountSet());
        }
    }
    tname->setFocus();
}

void ZtEditDialog::btnOkClick()
{
    // The trim serves this test alone: a name of blanks is refused, but the text is passed on as
    // typed.
    if (tname->text().trimmed().isEmpty()) {
        ui::showMsg(QStringLiteral("帐套名称必须填写！"));
        return;
    }
    if (m_modify) {
        modifyAccountSet(m_id, tname->text(), tnote->text(), rDefault->isChecked(), rForbid->isChecked());
        accept();
        return;
    }
    // Disabled during the call so that a second click cannot start another addition; enabled again
    // before the result is tested, so the user can retry after a failure.
    btnOk->setEnabled(false);
    QString error;
    lastCode = addAccountSet(tname->text(), tnote->text(), rDefault->isChecked(), rForbid->isChecked(), &error);
    btnOk->setEnabled(true);
    // An empty code is the sign of failure, so lastCode is also empty after a failed attempt.
    if (lastCode.isEmpty()) {
        ui::showMsg(QStringLiteral("帐套数据文件建立失败！\r\n\r\n") + error);
        return;
    }
    accept();
}
