/*
 * Edits the prices, discount, disabled flag and special offer of the goods item whose code is in
 * selGSn. formActivate loads the stored values into m_old and shows them rounded in the boxes.
 * values() then builds the new set by comparing each box with m_old, so an untouched figure keeps
 * its full precision. Saving checks the figures and hands both the old and the new set to
 * postPriceAdjustment. F3 opens a second window for the same item and passes the code through
 * selGhsSn.
 */
#include "masterdata/tf_spxxgl_tj.h"

#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "platform/db/value.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"
#include "platform/ui/figure_limits.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TF_Spxxgl_Tj* F_Spxxgl_Tj = nullptr;

namespace {

QDoubleSpinBox* numberBox(QWidget* parent, const QString& name, int decimals = 2, double max = ui::kMaxAmount)
{
    auto* s = new QDoubleSpinBox(parent);
    s->setObjectName(name);
    s->setDecimals(decimals);
    // The lower bound of 0 keeps negative figures out of these boxes, so the tests in btnSaveClick
    // really catch a 0.
    s->setRange(0, max);
    s->setButtonSymbols(QAbstractSpinBox::NoButtons);
    s->setAlignment(Qt::AlignRight);
    return s;
}

// A box shows the stored value rounded to its decimals; left as shown, the stored
// value stays, so opening and saving never rounds a price that was not touched.
double kept(const QDoubleSpinBox* box, double stored)
{
    // With two decimals a stored 3.333 shows as 3.33. Left alone, the box equals the rounded value
    // and 3.333 is returned; after typing 3.50 they differ and 3.5 is returned.
    return box->value() == db::roundHalfAway(stored, box->decimals()) ? stored : box->value();
}

// "yyyy-MM-dd HH:mm:ss" into a date and a time box.
void loadDateTime(const QString& text, ui::DateEdit* date, ui::TimeEdit* time)
{
    // Empty parts are skipped, so several blanks between date and time do no harm.
    const QStringList parts = text.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (!parts.isEmpty())
        date->setText(parts[0]);
    if (parts.size() > 1) {
        // The form with seconds is tried first, then the one without: "8:05" fails the first and
        // gives 08:05 from the second. If neither fits, the time box keeps what it showed, so the
        // caller sets a default beforehand.
        QTime t = QTime::fromString(parts[1], QStringLiteral("H:mm:ss"));
        if (!t.isValid())
            t = QTime::fromString(parts[1], QStringLiteral("H:mm"));
        if (t.isValid())
            time->setTime(t);
    }
}

} // namespace

TF_Spxxgl_Tj::TF_Spxxgl_Tj(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("F_Spxxgl_Tj"));
    setWindowTitle(QStringLiteral("调价管理"));

    auto* top = new QGridLayout;
    top->addWidget(new QLabel(QStringLiteral("商品名称："), this), 0, 0);
    g_name = new QLineEdit(this);
    g_name->setObjectName(QStringLiteral("g_name"));
    g_name->setReadOnly(true);
    top->addWidget(g_name, 0, 1, 1, 3);
    top->addWidget(new QLabel(QStringLiteral("商品编号："), this), 1, 0);
    // Unlike the name, the code can be edited. btnSaveClick still posts under m_sn, while
    // btnDxdzClick passes on the text of this box.
    g_sn = new QLineEdit(this);
    g_sn->setObjectName(QStringLiteral("g_sn"));
    top->addWidget(g_sn, 1, 1);
    top->addWidget(new QLabel(QStringLiteral("商品进价："), this), 2, 0);
    g_jj = numberBox(this, QStringLiteral("g_jj"));
    top->addWidget(g_jj, 2, 1);
    top->addWidget(new QLabel(QStringLiteral("商品售价："), this), 2, 2);
    g_sj = numberBox(this, QStringLiteral("g_sj"));
    top->addWidget(g_sj, 2, 3);
    top->addWidget(new QLabel(QStringLiteral("商品折扣："), this), 3, 0);
    g_dzll = numberBox(this, QStringLiteral("g_dzll"), 2, 9.99);
    top->addWidget(g_dzll, 3, 1);
    auto* zkNote = new QLabel(QStringLiteral("0.9为9折,1为不打折"), this);
    zkNote->setStyleSheet(QStringLiteral("color:#0050a0;"));
    top->addWidget(zkNote, 3, 2, 1, 2);
    chkJy = new QCheckBox(QStringLiteral("该商品停止使用"), this);
    chkJy->setObjectName(QStringLiteral("chkJy"));
    top->addWidget(chkJy, 4, 0, 1, 2);

    grpTjsp = new QGroupBox(QStringLiteral("该商品是特价商品"), this);
    grpTjsp->setObjectName(QStringLiteral("grpTjsp"));
    // Unticking a checkable group disables what is inside it, so the period group nested in this
    // one is blocked along with the prices.
    grpTjsp->setCheckable(true);
    auto* sp = new QGridLayout(grpTjsp);
    sp->addWidget(new QLabel(QStringLiteral("商品特价："), grpTjsp), 0, 0);
    g_tj = numberBox(grpTjsp, QStringLiteral("g_tj"));
    sp->addWidget(g_tj, 0, 1);
    sp->addWidget(new QLabel(QStringLiteral("会员特价："), grpTjsp), 0, 2);
    g_hyj = numberBox(grpTjsp, QStringLiteral("g_hyj"));
    sp->addWidget(g_hyj, 0, 3);
    grpTjqx = new QGroupBox(QStringLiteral("该商品有特价期限"), grpTjsp);
    grpTjqx->setObjectName(QStringLiteral("grpTjqx"));
    grpTjqx->setCheckable(true);
    auto* pe = new QGridLayout(grpTjqx);
    pe->addWidget(new QLabel(QStringLiteral("期限从："), grpTjqx), 0, 0);
    g_ks = new ui::DateEdit(grpTjqx);
    g_kstime = new ui::TimeEdit(grpTjqx);
    g_kstime->setDisplayFormat(QStringLiteral("HH:mm"));
    pe->addWidget(g_ks, 0, 1);
    pe->addWidget(g_kstime, 0, 2);
    pe->addWidget(new QLabel(QStringLiteral("至："), grpTjqx), 1, 0);
    g_js = new ui::DateEdit(grpTjqx);
    g_jstime = new ui::TimeEdit(grpTjqx);
    g_jstime->setDisplayFormat(QStringLiteral("HH:mm"));
    pe->addWidget(g_js, 1, 1);
    pe->addWidget(g_jstime, 1, 2);
    sp->addWidget(grpTjqx, 1, 0, 1, 4);

    btnDxdz = new QPushButton(QStringLiteral("单项打折(F3)"), this);
    auto* btnSave = new QPushButton(QStringLiteral("保存(F5)"), this);
    auto* btnExit = new QPushButton(QStringLiteral("退出(Esc)"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnDxdz);
    buttons->addStretch(1);
    buttons->addWidget(btnSave);
    buttons->addWidget(btnExit);
    for (QPushButton* b : {btnDxdz, btnSave, btnExit})
        b->setAutoDefault(false);

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(top);
    lay->addWidget(grpTjsp);
    lay->addLayout(buttons);
    resize(460, 380);

    // clicked comes only from the user. The setChecked calls in formActivate therefore do not run
    // chkTjspClick.
    connect(grpTjsp, &QGroupBox::clicked, this, [this] { chkTjspClick(); });
    connect(btnDxdz, &QPushButton::clicked, this, [this] { run([this] { btnDxdzClick(); }); });
    connect(btnSave, &QPushButton::clicked, this, [this] { run([this] { btnSaveClick(); }); });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
    bindKey(Qt::Key_F3, [this] { run([this] { btnDxdzClick(); }); });
    bindKey(Qt::Key_F5, [this] { run([this] { btnSaveClick(); }); });
}

void TF_Spxxgl_Tj::formActivate()
{
    m_sn = selGSn;
    m_old = PriceValues{};
    // When the code is not found, the form stays at its blank defaults and btnSaveClick posts
    // nothing.
    m_found = loadPriceValues(m_sn, m_old);
    g_name->clear();
    g_sn->clear();
    g_jj->setValue(0);
    g_sj->setValue(0);
    g_dzll->setValue(1);
    chkJy->setChecked(false);
    if (m_found) {
        g_name->setText(getSqlValue(QStringLiteral("select g_name from jxc_goods where g_sn=?"), {{QString(), m_sn}}));
        g_sn->setText(m_sn);
        g_jj->setValue(m_old.jj);
        g_sj->setValue(m_old.sj);
        g_dzll->setValue(m_old.dzll);
        chkJy->setChecked(m_old.jy);
    }
    // the special group starts unticked, its prices 0, the period today 00:00 to 23:59
    grpTjsp->setChecked(false);
    g_tj->setValue(0);
    g_hyj->setValue(0);
    grpTjqx->setChecked(false);
    g_ks->setText(ui::todayText());
    g_js->setText(ui::todayText());
    // These times also serve as the fallback for loadDateTime, which leaves a box alone when the
    // stored text has no readable time. A period stored as bare dates thus runs from 00:00 to
    // 23:59.
    g_kstime->setTime(QTime(0, 0));
    g_jstime->setTime(QTime(23, 59));
    // Stored special prices are shown only when the special flag is set, and the period only when
    // its own flag is set as well.
    if (m_found && m_old.tjsp) {
        grpTjsp->setChecked(true);
        g_tj->setValue(m_old.tj);
        g_hyj->setValue(m_old.hyj);
        if (m_old.tjqx) {
            grpTjqx->setChecked(true);
            loadDateTime(m_old.ks, g_ks, g_kstime);
            loadDateTime(m_old.js, g_js, g_jstime);
        }
    }
}

void TF_Spxxgl_Tj::chkTjspClick()
{
    // a goods item that is no longer special keeps no period either
    if (!grpTjsp->isChecked())
        grpTjqx->setChecked(false);
}

PriceValues TF_Spxxgl_Tj::values() const
{
    PriceValues v;
    // Each figure is compared with the same field of m_old, so m_old must stay as formActivate
    // loaded it until the save is done.
    v.jj = kept(g_jj, m_old.jj);
    v.sj = kept(g_sj, m_old.sj);
    v.dzll = kept(g_dzll, m_old.dzll);
    v.jy = chkJy->isChecked();
    v.tjsp = grpTjsp->isChecked();
    v.tj = kept(g_tj, m_old.tj);
    v.hyj = kept(g_hyj, m_old.hyj);
    // A period counts only together with the special offer, even if its own box were still ticked.
    // Without one, ks and js stay as a new PriceValues has them.
    v.tjqx = v.tjsp && grpTjqx->isChecked();
    if (v.tjqx) {
        const QString time = QStringLiteral("HH:mm:ss");
        // The boxes show hours and minutes, but the text is written with seconds: the default end
        // of 23:59 becomes "23:59:00" after the date and a blank.
        v.ks = g_ks->text() + QLatin1Char(' ') + g_kstime->time().toString(time);
        v.js = g_js->text() + QLatin1Char(' ') + g_jstime->time().toString(time);
    }
    return v;
}

void TF_Spxxgl_Tj::btnSaveClick()
{
    // The box has two decimals, so 0.01 is the smallest discount that passes; 1 means no discount.
    if (g_dzll->value() <= 0) {
        ui::showMsg(QStringLiteral("商品折扣必须大于0！"));
        return;
    }
    // One price above 0 is enough: a special price of 0 with a member price of 8.50 passes, and
    // only two zeros are refused.
    if (grpTjsp->isChecked() && g_tj->value() <= 0 && g_hyj->value() <= 0) {
        ui::showMsg(QStringLiteral("商品特价不能为0或负数！"));
        return;
    }
    // The old values go along with the new ones, under the code loaded at activation. An unknown
    // code skips this step and the dialog just closes.
    if (m_found)
        postPriceAdjustment(m_sn, m_old, values());
    accept();
}

void TF_Spxxgl_Tj::btnDxdzClick()
{
    // selGhsSn carries the code to the window only for this call; it is emptied once openWindow
    // returns, so the code does not linger in the shared variable.
    selGhsSn = g_sn->text();
    ui::openWindow(QStringLiteral("TF_Spxxgl_Dxdz"));
    selGhsSn.clear();
}
