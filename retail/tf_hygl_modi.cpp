/*
 * Fills the shared member edit form from the current row of Q_Hyxx and saves the changes to the
 * same member. Activation copies the row into the boxes and remembers its hy_sn; saving checks the
 * input, builds a record from the boxes and writes it under that key. The member manager's list is
 * refreshed afterwards if that form exists.
 */
#include "retail/tf_hygl_modi.h"
#include "foundation/datamodule.h"
#include "foundation/textutil.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"
#include "retail/tf_hygl.h"

#include <QCheckBox>
#include <QDate>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>

TF_Hygl_Modi* F_Hygl_Modi = nullptr;

TF_Hygl_Modi::TF_Hygl_Modi(QWidget* parent) : HyEditForm(parent)
{
    setObjectName(QStringLiteral("F_Hygl_Modi"));
    setWindowTitle(QStringLiteral("修改会员信息"));
}

void TF_Hygl_Modi::formActivate()
{
    // Stays set until all boxes are filled, marking the changes below as loading and not as
    // typing.
    m_init = true;
    db::DataSet& q = DM().Q(QStringLiteral("Q_Hyxx"));
    auto f = [&q](const char* name) { return q.fieldByName(QLatin1String(name)).asString(); };
    m_hySn = f("hy_sn");
    fillGrades();
    hy_bh->setText(f("hy_bh"));
    hy_bh->setEnabled(false);
    hy_name->setText(f("hy_name"));
    comHyyh->selectText(f("hh_name"));
    comHyfl->selectText(f("hl_name"));
    // Points are shown whole; a stored 12.7 appears as 12.
    hy_jf->setValue(int(q.fieldByName(QStringLiteral("hy_jf")).asFloat()));
    hy_zhje->setValue(q.fieldByName(QStringLiteral("hy_zhje")).asFloat());
    chkStatus->setChecked(q.fieldByName(QStringLiteral("hy_status")).asBoolean());
    chkSj->setChecked(q.fieldByName(QStringLiteral("hy_sj")).asBoolean());
    const QDate today = QDate::currentDate();
    if (q.fieldByName(QStringLiteral("hy_qx")).asBoolean()) {
        chkQx->setChecked(true);
        // An expiry date that cannot be read is replaced by one a year from today.
        if (!hy_dqrq->setText(f("hy_dqrq")))
            hy_dqrq->setDate(today.addMonths(12));
        hy_dqrq->setEnabled(true);
    } else {
        chkQx->setChecked(false);
        hy_dqrq->setDate(today.addMonths(12));
        hy_dqrq->setEnabled(false);
    }
    // A member without a birthday starts from the add dialog's default.
    if (f("hy_sr").isEmpty() || !hy_sr->setText(f("hy_sr")))
        hy_sr->setDate(today.addMonths(-360));
    // Anything but 女, an empty value included, selects the first entry.
    comSex->setCurrentIndex(f("hy_sex") == QStringLiteral("女") ? 1 : 0);
    hy_tele->setText(f("hy_tele"));
    hy_mobile->setText(f("hy_mobile"));
    hy_email->setText(f("hy_email"));
    hy_zjlx->setText(f("hy_zjlx"));
    hy_zjhm->setText(f("hy_zjhm"));
    hy_dwzy->setText(f("hy_dwzy"));
    hy_address->setText(f("hy_address"));
    hy_qtxx->setText(f("hy_qtxx"));
    hy_note->setText(f("hy_note"));
    if (!hy_jrrq->setText(f("hy_jrrq")))
        hy_jrrq->setDate(today);
    hy_jrrq->setEnabled(false);
    hy_mm->clear();
    hy_mm1->clear();
    // Points and balance can be typed only while hyHasBusiness finds nothing for the member.
    const bool busy = hyHasBusiness(m_hySn);
    hy_jf->setEnabled(!busy);
    hy_zhje->setEnabled(!busy);
    m_init = false;
}

void TF_Hygl_Modi::btnSaveClick()
{
    if (!checkCommon())
        return;
    HyRecord r = record();
    if (isHyBhUsed(r.bh, m_hySn)) {
        ui::showMsg(QStringLiteral("会员编号不能重复！"));
        return;
    }
    // The record built from the boxes gets its key here, before modifyHy uses it.
    r.hySn = m_hySn;
    modifyHy(r);
    if (F_Hygl)
        F_Hygl->refreshList();
    accept();
}
