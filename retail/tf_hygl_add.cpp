/*
 * Adds a member from the entry form, with the card's opening deposit paid for before anything is
 * booked. Activation puts the fields back to their defaults; saving validates them, builds a
 * record and turns away a card number already in use. A deposit above zero then goes through the
 * payment window, which exchanges values with this form through the globals djKind, seleFlag and
 * editMode.
 */
#include "retail/tf_hygl_add.h"
#include "foundation/globals.h"
#include "foundation/numbering.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"
#include "retail/hy_sms.h"
#include "retail/tf_hygl.h"
#include "retail/tf_hygl_sf.h"

#include <QCheckBox>
#include <QDate>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>

TF_Hygl_Add* F_Hygl_Add = nullptr;

TF_Hygl_Add::TF_Hygl_Add(QWidget* parent) : HyEditForm(parent)
{
    setObjectName(QStringLiteral("F_Hygl_Add"));
    setWindowTitle(QStringLiteral("增加会员信息"));
}

void TF_Hygl_Add::formActivate()
{
    m_init = true;
    for (auto* e : {hy_bh, hy_name, hy_mm, hy_mm1, hy_mobile, hy_tele, hy_email, hy_zjlx, hy_zjhm, hy_dwzy, hy_address,
                    hy_qtxx, hy_note})
        e->clear();
    fillGrades();
    hy_jf->setValue(0);
    hy_zhje->setValue(0);
    hy_zhje->setEnabled(true);
    chkStatus->setChecked(true);
    chkSj->setChecked(true);
    chkQx->setChecked(false);
    hy_dqrq->setEnabled(false);
    const QDate today = QDate::currentDate();
    // Opened on 2024-03-15, the form proposes 2025-03-15 as the end date and 1994-03-15 (360
    // months back) as the birthday.
    hy_dqrq->setDate(today.addMonths(12));
    hy_sr->setDate(today.addMonths(-360));
    hy_jrrq->setDate(today);
    m_init = false;
}

void TF_Hygl_Add::btnSaveClick()
{
    if (!checkCommon())
        return;
    HyRecord r = record();
    // Compared in the stored form: two typed numbers that store alike are the same card.
    if (isHyBhUsed(r.bh)) {
        ui::showMsg(QStringLiteral("会员卡号不能重复！"));
        return;
    }
    r.hySn = getNewSn(QStringLiteral("jxc_hyxx"), QStringLiteral("hy_sn"));
    const double deposit = r.zhje;
    HyPayment pay;
    if (deposit > 0) {
        djKind = r.hySn;
        seleFlag = hy_name->text().trimmed();
        editMode = QString::number(deposit, 'f', 2);
        auto* sf = ui::keptForm(F_Hygl_Sf);
        sf->showModal();
        djKind.clear();
        seleFlag.clear();
        // editMode carries the amount out and the answer back. Two decimals keep them apart: a
        // deposit of 1 goes out as "1.00", which is not the "1" of a confirmed payment.
        if (editMode != QLatin1String("1"))
            return;
        editMode.clear();
        pay = sf->payment();
    }
    addHy(r, deposit, pay);
    if (deposit > 0)
        sendHyNotices({hyTopUpNotice(r.hySn, deposit, r.jf)});
    if (F_Hygl)
        F_Hygl->refreshList();
    accept();
}
