/*
 * Builds an SQL filter for the member list out of ticked conditions. Each tick box governs the
 * fields beside it: toggling one runs syncEnabled(), which greys those fields or frees them.
 * Activation unticks everything and restores the default values, so a search does not start from
 * the last one's choices. Confirming sets the global editMode to "1" and closes the form; the
 * fields keep their values, and conditions() turns them into text and bound parameters when the
 * caller asks.
 */
#include "retail/tf_hygl_gjcx.h"
#include "foundation/combos.h"
#include "foundation/globals.h"
#include "foundation/textutil.h"
#include "platform/ui/widgets.h"
#include "platform/ui/figure_limits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TF_Hygl_Gjcx* F_Hygl_Gjcx = nullptr;

namespace {
// The order of the items matters: op() translates by index, so a change here needs the same change
// there.
QComboBox* compareBox(QWidget* parent)
{
    auto* c = new QComboBox(parent);
    c->addItems({QStringLiteral("="), QStringLiteral(">"), QStringLiteral("<")});
    return c;
}
// The comparison chosen, never anything else.
QString op(const QComboBox* c)
{
    // The result is joined into the SQL text, where a bound value cannot stand, so it comes from
    // fixed literals and not from the box's text. The default covers "=" at index 0 and also -1,
    // when nothing is selected.
    switch (c->currentIndex()) {
    case 1: return QStringLiteral(">");
    case 2: return QStringLiteral("<");
    default: return QStringLiteral("=");
    }
}
} // namespace

TF_Hygl_Gjcx::TF_Hygl_Gjcx(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("F_Hygl_Gjcx"));
    setWindowTitle(QStringLiteral("高级查询"));
    // Creates a tick box already wired to syncEnabled(). The lambda runs on a later toggle, by
    // which time the fields that syncEnabled() touches have been created.
    auto tick = [this](const char* name, const char* caption) {
        auto* c = new QCheckBox(QString::fromUtf8(caption), this);
        c->setObjectName(QLatin1String(name));
        connect(c, &QCheckBox::toggled, this, [this] { syncEnabled(); });
        return c;
    };
    chkHyyh = tick("chkHyyh", "优惠方式");
    chkJf = tick("chkJf", "会员积分");
    chkXf = tick("chkXf", "累计消费");
    chkJe = tick("chkJe", "卡内金额");
    chkSr = tick("chkSr", "出生日期");
    chkJr = tick("chkJr", "加入日期");
    chkSx = tick("chkSx", "失效日期");
    chkZjhm = tick("chkZjhm", "证件号码");
    chkAddress = tick("chkAddress", "联系地址");
    comHyyh = new ui::ComboBoxSn(this);
    comJf = compareBox(this);
    comXf = compareBox(this);
    comJe = compareBox(this);
    tjf = new QSpinBox(this);
    // Every figure a member's card may hold can be searched for.
    ui::takePoints(tjf, -ui::kMaxPoints);
    txf = new QDoubleSpinBox(this);
    tje = new QDoubleSpinBox(this);
    for (auto* b : {txf, tje})
        ui::takeAmounts(b, -ui::kMaxAmount);
    auto date = [this](const char* name) {
        auto* d = new ui::DateEdit(this);
        d->setObjectName(QLatin1String(name));
        return d;
    };
    tSr1 = date("tSr1"), tSr2 = date("tSr2"), tJr1 = date("tJr1"), tJr2 = date("tJr2"), tSx1 = date("tSx1"),
    tSx2 = date("tSx2");
    tZjhm = new QLineEdit(this);
    tAddress = new QLineEdit(this);
    for (auto* e : {tZjhm, tAddress}) {
        e->setMaxLength(64);
        ui::installCharFilter(e);
    }

    auto* g = new QGridLayout;
    int r = 0;
    // Puts two date fields into one layout, so that a period takes a single grid cell spanning the
    // two columns that the comparison and figure use in other rows.
    auto range = [this](ui::DateEdit* a, ui::DateEdit* b) {
        auto* h = new QHBoxLayout;
        h->addWidget(a);
        h->addWidget(new QLabel(QStringLiteral("至"), this));
        h->addWidget(b);
        return h;
    };
    g->addWidget(chkHyyh, r, 0);
    // r++ stands in the last call of each grid row, so the tick box and its fields share a row
    // number before it moves on.
    g->addWidget(comHyyh, r++, 1, 1, 2);
    g->addWidget(chkJf, r, 0);
    g->addWidget(comJf, r, 1);
    g->addWidget(tjf, r++, 2);
    g->addWidget(chkXf, r, 0);
    g->addWidget(comXf, r, 1);
    g->addWidget(txf, r++, 2);
    g->addWidget(chkJe, r, 0);
    g->addWidget(comJe, r, 1);
    g->addWidget(tje, r++, 2);
    g->addWidget(chkSr, r, 0);
    g->addLayout(range(tSr1, tSr2), r++, 1, 1, 2);
    g->addWidget(chkJr, r, 0);
    g->addLayout(range(tJr1, tJr2), r++, 1, 1, 2);
    g->addWidget(chkSx, r, 0);
    g->addLayout(range(tSx1, tSx2), r++, 1, 1, 2);
    g->addWidget(chkZjhm, r, 0);
    g->addWidget(tZjhm, r++, 1, 1, 2);
    g->addWidget(chkAddress, r, 0);
    g->addWidget(tAddress, r++, 1, 1, 2);

    btnOk = new QPushButton(QStringLiteral("确定"), this);
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(g);
    lay->addLayout(buttons);
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { reject(); });
}

void TF_Hygl_Gjcx::formActivate()
{
    for (auto* c : {chkHyyh, chkJf, chkXf, chkJe, chkSr, chkJr, chkSx, chkZjhm, chkAddress})
        c->setChecked(false);
    fillComboBoxSn(*comHyyh, QStringLiteral("jxc_hyyh"), QStringLiteral("hh_name"), QStringLiteral("id"),
                   QStringLiteral("hh_sn"));
    // With no schemes to offer the index is -1, and conditions() then leaves the scheme out even
    // if its box is ticked.
    comHyyh->setCurrentIndex(comHyyh->count() > 0 ? 0 : -1);
    for (auto* c : {comJf, comXf, comJe})
        c->setCurrentIndex(0);
    tjf->setValue(0);
    txf->setValue(0);
    tje->setValue(0);
    const QDate today = QDate::currentDate();
    tSr1->setDate(today.addMonths(-360));
    tSr2->setDate(today);
    tJr1->setDate(today);
    tJr2->setDate(today);
    tSx1->setDate(today);
    // The expiry period starts as today and the next three days: opened on 10 May, it proposes 10
    // May to 13 May.
    tSx2->setDate(today.addDays(3));
    tZjhm->clear();
    tAddress->clear();
    // Needed although the boxes were unticked above: unticking a box that is already clear emits
    // no toggled signal, so on the first activation nothing else would grey the fields.
    syncEnabled();
}

// Copies the tick states to the fields. Disabled fields keep their values, so ticking a box again
// brings back what was entered.
void TF_Hygl_Gjcx::syncEnabled()
{
    comHyyh->setEnabled(chkHyyh->isChecked());
    // The casts give the list one element type; a combo box and a spin box pointer would not
    // deduce to a common one.
    for (QWidget* w : {static_cast<QWidget*>(comJf), static_cast<QWidget*>(tjf)})
        w->setEnabled(chkJf->isChecked());
    for (QWidget* w : {static_cast<QWidget*>(comXf), static_cast<QWidget*>(txf)})
        w->setEnabled(chkXf->isChecked());
    for (QWidget* w : {static_cast<QWidget*>(comJe), static_cast<QWidget*>(tje)})
        w->setEnabled(chkJe->isChecked());
    tSr1->setEnabled(chkSr->isChecked());
    tSr2->setEnabled(chkSr->isChecked());
    tJr1->setEnabled(chkJr->isChecked());
    tJr2->setEnabled(chkJr->isChecked());
    tSx1->setEnabled(chkSx->isChecked());
    tSx2->setEnabled(chkSx->isChecked());
    tZjhm->setEnabled(chkZjhm->isChecked());
    tAddress->setEnabled(chkAddress->isChecked());
}

void TF_Hygl_Gjcx::btnOkClick()
{
    editMode = QStringLiteral("1");
    accept();
}

// Appends to params and does not clear it, so values the caller has already put there stay. Text
// and parameters belong together: the query that takes the returned text must also get these
// parameters. With nothing ticked the result is empty and params is unchanged.
QString TF_Hygl_Gjcx::conditions(db::Params& params) const
{
    QString w;
    // Adds a condition and its value in one step, so a placeholder is not left without its
    // parameter.
    auto add = [&w, &params](const QString& cond, const QString& name, const QVariant& v) {
        w += QStringLiteral(" and ") + cond;
        params.append({name, v});
    };
    if (chkHyyh->isChecked() && comHyyh->currentIndex() >= 0)
        add(QStringLiteral("a.hh_sn=:gj_hh"), QStringLiteral(":gj_hh"), comHyyh->currentSn());
    if (chkJf->isChecked())
        add(QStringLiteral("a.hy_jf") + op(comJf) + QStringLiteral(":gj_jf"), QStringLiteral(":gj_jf"),
            double(tjf->value()));
    if (chkXf->isChecked())
        add(QStringLiteral("a.hy_zje") + op(comXf) + QStringLiteral(":gj_xf"), QStringLiteral(":gj_xf"), txf->value());
    if (chkJe->isChecked())
        add(QStringLiteral("a.hy_zhje") + op(comJe) + QStringLiteral(":gj_je"), QStringLiteral(":gj_je"), tje->value());
    // Both ends are included, and the key gets the suffix a or b to make two distinct names. For
    // hy_sr with gj_sr the text is "a.hy_sr>=:gj_sra and a.hy_sr<=:gj_srb". A start later than the
    // end matches no member.
    auto period = [&add](const char* col, const char* key, const ui::DateEdit* a, const ui::DateEdit* b) {
        const QString k = QLatin1String(key);
        add(QStringLiteral("a.%1>=:%2a").arg(QLatin1String(col), k), QStringLiteral(":%1a").arg(k), a->text());
        add(QStringLiteral("a.%1<=:%2b").arg(QLatin1String(col), k), QStringLiteral(":%1b").arg(k), b->text());
    };
    if (chkSr->isChecked())
        period("hy_sr", "gj_sr", tSr1, tSr2);
    if (chkJr->isChecked())
        period("hy_jrrq", "gj_jr", tJr1, tJr2);
    if (chkSx->isChecked())
        period("hy_dqrq", "gj_sx", tSx1, tSx2);
    if (chkZjhm->isChecked())
        add(QStringLiteral("a.hy_zjhm") + likeContains(QStringLiteral(":gj_zjhm")), QStringLiteral(":gj_zjhm"),
            likeKey(replaceSqlChars(tZjhm->text().trimmed())));
    if (chkAddress->isChecked())
        add(QStringLiteral("a.hy_address") + likeContains(QStringLiteral(":gj_addr")), QStringLiteral(":gj_addr"),
            likeKey(replaceSqlChars(tAddress->text().trimmed())));
    // Drops the blank in front of the first "and"; the leading "and" itself stays, so the text has
    // to follow an existing condition.
    return w.trimmed();
}
