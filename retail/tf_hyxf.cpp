/*
 * Tops up one member's stored value through a modal dialog. formActivate takes the member code
 * from the shared editMode, loads the member with the factor of the member's scheme and zeroes the
 * inputs; tjeChange then derives the credited amount from the paid one. Saving reuses editMode to
 * exchange the amount and the outcome with the payment window, posts through hyTopUp once payment
 * is confirmed, then sends the notice and refreshes the member list. The caller must set editMode
 * before the dialog is shown.
 */
#include "retail/tf_hyxf.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "platform/db/value.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"
#include "retail/hy_post.h"
#include "retail/hy_sms.h"
#include "retail/tf_hygl.h"
#include "retail/tf_hygl_sf.h"
#include "platform/ui/figure_limits.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TF_Hyxf* F_Hyxf = nullptr;

namespace {
QDoubleSpinBox* moneyBox(QWidget* parent, const char* name)
{
    auto* b = new QDoubleSpinBox(parent);
    b->setObjectName(QLatin1String(name));
    ui::takeAmounts(b, -ui::kMaxAmount);
    return b;
}
} // namespace

TF_Hyxf::TF_Hyxf(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("F_Hyxf"));
    setWindowTitle(QStringLiteral("储值续费"));
    hy_bh = new QLabel(this);
    hy_name = new QLabel(this);
    hy_ye = new QLabel(this);
    hh_name = new QLabel(this);
    tje = moneyBox(this, "tje");
    tsjje = moneyBox(this, "tsjje");
    tnote = new QLineEdit(this);
    tnote->setMaxLength(64);
    ui::installCharFilter(tnote);
    btnSave = new QPushButton(QStringLiteral("保存(F5)"), this);
    btnExit = new QPushButton(QStringLiteral("退出(Esc)"), this);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("会员卡号："), hy_bh);
    form->addRow(QStringLiteral("会员姓名："), hy_name);
    form->addRow(QStringLiteral("卡内余额："), hy_ye);
    form->addRow(QStringLiteral("优惠方式："), hh_name);
    form->addRow(QStringLiteral("续费金额："), tje);
    form->addRow(QStringLiteral("实际续费："), tsjje);
    form->addRow(QStringLiteral("备注信息："), tnote);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnSave);
    buttons->addWidget(btnExit);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(form);
    lay->addLayout(buttons);

    connect(tje, &QDoubleSpinBox::valueChanged, this, [this] { tjeChange(); });
    connect(btnSave, &QPushButton::clicked, this, [this] { run([this] { btnSaveClick(); }); });
    connect(btnExit, &QPushButton::clicked, this, [this] { reject(); });
    bindKey(Qt::Key_F5, [this] { run([this] { btnSaveClick(); }); });
}

void TF_Hyxf::formActivate()
{
    // Kept in a field because btnSaveClick overwrites editMode with the amount; after a cancelled
    // payment the next attempt still needs the member code.
    m_hySn = editMode;
    db::DataSet& q = DM().QuerySelect;
    openSelectSql(QStringLiteral("select a.hy_bh,a.hy_name,a.hy_zhje,b.hh_name,b.hh_yh1 from jxc_hyxx a "
                                 "inner join jxc_hyyh b on a.hh_sn=b.hh_sn where a.hy_sn=:hy"),
                  {{QStringLiteral(":hy"), m_hySn}});
    hy_bh->setText(q.fieldByName(QStringLiteral("hy_bh")).asString());
    hy_name->setText(q.fieldByName(QStringLiteral("hy_name")).asString());
    hy_ye->setText(ui::formatNumber(q.fieldByName(QStringLiteral("hy_zhje")).asFloat(), QStringLiteral("0.00")));
    hh_name->setText(q.fieldByName(QStringLiteral("hh_name")).asString());
    m_factor = q.fieldByName(QStringLiteral("hh_yh1")).asFloat();   // an empty factor counts as 0
    // The values are copied into the labels and m_factor first, as the data module's query is
    // released here.
    q.close();
    tje->setValue(0);
    // Set separately: a tje already at 0 emits no change, so a figure typed over tsjje earlier
    // would otherwise stay.
    tsjje->setValue(0);
    tnote->clear();
}

// Runs on a change of tje, so a figure the operator types into tsjje holds until then. Paying
// 33.33 at a factor of 1.15 gives 38.3295, credited as 38.33.
void TF_Hyxf::tjeChange() { tsjje->setValue(db::roundHalfAway(tje->value() * m_factor, 2)); }

void TF_Hyxf::btnSaveClick()
{
    const double paid = tje->value();
    if (paid == 0) {
        ui::showMsg(QStringLiteral("储值金额不能为零！"));
        return;
    }
    djKind.clear();
    seleFlag.clear();
    // Two fixed decimals keep the amount distinct from the confirmation tested below: paying 1
    // stores "1.00", not "1".
    editMode = QString::number(paid, 'f', 2);
    auto* sf = ui::keptForm(F_Hygl_Sf);
    sf->showModal();
    djKind.clear();
    seleFlag.clear();
    if (editMode != QLatin1String("1"))
        return;   // payment cancelled: nothing written, the dialog stays open
    editMode.clear();
    // The payment is read after the window has closed, so sf must outlive showModal. Posting comes
    // before the notice, which needs the points it returns.
    const HyTopUpResult r = hyTopUp(m_hySn, paid, tsjje->value(), sf->payment(), tnote->text());
    sendHyNotices({hyTopUpNotice(m_hySn, paid, r.points)});
    if (F_Hygl)
        F_Hygl->refreshList();
    accept();
}
