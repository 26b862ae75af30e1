/*
 * Takes payment of an amount, either in one tender or split over several. The amount due comes in
 * as text in editMode, and a successful save leaves "1" there instead. chooseTender shows the
 * panel that fits the tender, each edit recalculates the change, and saving is refused while the
 * change is negative. The caller collects the figures through payment().
 */
#include "retail/tf_hygl_sf.h"
#include "foundation/globals.h"
#include "platform/db/value.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"
#include "retail/retail_parts.h"

#include <QDoubleValidator>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TF_Hygl_Sf* F_Hygl_Sf = nullptr;

namespace {
using retailparts::num;
// Rounds to cents with halves going away from zero, so 0.125 gives "0.13". Adding 0.0 turns a
// negative zero into a plain one; -0.001 would otherwise show as "-0.00".
QString roundedMoney(double v) { return QLocale::c().toString(db::roundHalfAway(v, 2) + 0.0, 'f', 2); }
// The C locale fixes the point as decimal sign whatever the system's settings, matching the text
// that roundedMoney writes. Standard notation keeps out entries such as 1e5.
QLineEdit* amountBox(QWidget* parent, const char* name, bool readOnly = false)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setAlignment(Qt::AlignRight);
    e->setReadOnly(readOnly);
    auto* v = new QDoubleValidator(e);
    v->setLocale(QLocale::c());
    v->setNotation(QDoubleValidator::StandardNotation);
    e->setValidator(v);
    return e;
}
} // namespace

TF_Hygl_Sf::TF_Hygl_Sf(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("F_Hygl_Sf"));
    setWindowTitle(QStringLiteral("收费窗口"));

    auto* tenders = new QHBoxLayout;
    rXj = new QRadioButton(QStringLiteral("现金(F6)"), this);
    rCzk = new QRadioButton(QStringLiteral("储值卡(F7)"), this);
    rYhk = new QRadioButton(QStringLiteral("信用卡(F8)"), this);
    rDjq = new QRadioButton(QStringLiteral("代金券(F9)"), this);
    rLhjz = new QRadioButton(QStringLiteral("联合结账(F10)"), this);
    for (auto* r : {rXj, rCzk, rYhk, rDjq, rLhjz})
        tenders->addWidget(r);

    RzPanel_Fk = new QGroupBox(this);
    auto* f1 = new QFormLayout(RzPanel_Fk);
    yfje = new QLabel(RzPanel_Fk);
    tfkje = amountBox(RzPanel_Fk, "tfkje");
    tmlje = amountBox(RzPanel_Fk, "tmlje", true);
    tzlje = amountBox(RzPanel_Fk, "tzlje", true);
    lzffs = new QLabel(RzPanel_Fk);
    f1->addRow(QStringLiteral("应收金额："), yfje);
    f1->addRow(QStringLiteral("付款金额："), tfkje);
    f1->addRow(QStringLiteral("抹零金额："), tmlje);
    f1->addRow(QStringLiteral("找零金额："), tzlje);
    f1->addRow(QStringLiteral("支付方式："), lzffs);

    RzPanel_Fk2 = new QGroupBox(this);
    auto* f2 = new QFormLayout(RzPanel_Fk2);
    yfje2 = new QLabel(RzPanel_Fk2);
    tfkje2 = amountBox(RzPanel_Fk2, "tfkje2");
    tyhk = amountBox(RzPanel_Fk2, "tyhk");
    tdjq = amountBox(RzPanel_Fk2, "tdjq");
    tczk = amountBox(RzPanel_Fk2, "tczk");
    tmlje2 = amountBox(RzPanel_Fk2, "tmlje2", true);
    zlje = new QLabel(RzPanel_Fk2);
    zhje = new QLabel(RzPanel_Fk2);
    f2->addRow(QStringLiteral("应收金额："), yfje2);
    f2->addRow(QStringLiteral("现金金额："), tfkje2);
    f2->addRow(QStringLiteral("信 用  卡："), tyhk);
    f2->addRow(QStringLiteral("代 金  券："), tdjq);
    f2->addRow(QStringLiteral("储 值  卡："), tczk);
    f2->addRow(QStringLiteral("抹零金额："), tmlje2);
    f2->addRow(QStringLiteral("找零金额："), zlje);
    f2->addRow(QStringLiteral("账户余额："), zhje);

    btnSave = new QPushButton(QStringLiteral("确定(F5)"), this);
    btnExit = new QPushButton(QStringLiteral("取消(Esc)"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnSave);
    buttons->addWidget(btnExit);

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(tenders);
    lay->addWidget(RzPanel_Fk);
    lay->addWidget(RzPanel_Fk2);
    lay->addLayout(buttons);

    // Uses clicked and not toggled, because chooseTender checks the button itself and that must
    // not call it again.
    connect(rXj, &QRadioButton::clicked, this, [this] { chooseTender(HyTender::Cash); });
    connect(rYhk, &QRadioButton::clicked, this, [this] { chooseTender(HyTender::CreditCard); });
    connect(rDjq, &QRadioButton::clicked, this, [this] { chooseTender(HyTender::Voucher); });
    connect(rLhjz, &QRadioButton::clicked, this, [this] { chooseTender(HyTender::Combined); });
    // A single tender's amount and the combined cash part follow each other.
    connect(tfkje, &QLineEdit::textEdited, this, [this] {
        tfkje2->setText(tfkje->text());
        recompute();
    });
    // textEdited reports only what the user types, so the setText calls of these two handlers do
    // not set each other off.
    connect(tfkje2, &QLineEdit::textEdited, this, [this] {
        tfkje->setText(tfkje2->text());
        recompute();
    });
    for (auto* e : {tyhk, tdjq, tczk})
        connect(e, &QLineEdit::textEdited, this, [this] { recompute(); });
    connect(btnSave, &QPushButton::clicked, this, [this] { run([this] { btnSaveClick(); }); });
    connect(btnExit, &QPushButton::clicked, this, [this] { btnExitClick(); });

    bindKey(Qt::Key_F5, [this] { run([this] { btnSaveClick(); }); });
    bindKey(Qt::Key_Escape, [this] { btnExitClick(); });
    bindKey(Qt::Key_F2, [this] { chooseTender(HyTender::Cash); });
    bindKey(Qt::Key_F6, [this] { chooseTender(HyTender::Cash); });
    bindKey(Qt::Key_F8, [this] { chooseTender(HyTender::CreditCard); });
    bindKey(Qt::Key_F9, [this] { chooseTender(HyTender::Voucher); });
    bindKey(Qt::Key_F10, [this] { chooseTender(HyTender::Combined); });
}

// Starts each payment afresh in cash with the exact amount already entered, so a customer who pays
// it exactly needs only a confirmation.
void TF_Hygl_Sf::formActivate()
{
    m_init = true;
    // Text that is not a number gives an amount due of 0.
    m_due = QLocale::c().toDouble(editMode.trimmed());
    yfje->setText(roundedMoney(m_due));
    yfje2->setText(roundedMoney(m_due));
    tfkje->setText(roundedMoney(m_due));
    tfkje2->setText(roundedMoney(m_due));
    for (auto* e : {tmlje, tzlje, tmlje2, tyhk, tdjq, tczk})
        e->setText(roundedMoney(0));
    zlje->setText(QStringLiteral("0"));
    // No account balance to pay from: the stored-value tender is not offered.
    zhje->setText(QStringLiteral("0"));
    rCzk->setEnabled(false);
    tczk->setEnabled(false);
    // Must be cleared before the tender is chosen, or recompute would return at once and leave the
    // change uncalculated.
    m_init = false;
    chooseTender(HyTender::Cash);
}

// The one place where the tender changes, for clicks and keys alike. It keeps the button, the
// visible panel and m_tender in agreement, then recalculates, since the other panel adds up
// different boxes.
void TF_Hygl_Sf::chooseTender(HyTender t)
{
    m_tender = t;
    const bool combined = t == HyTender::Combined;
    RzPanel_Fk->setVisible(!combined);
    RzPanel_Fk2->setVisible(combined);
    switch (t) {
    case HyTender::Cash: rXj->setChecked(true); lzffs->setText(QStringLiteral("现金")); break;
    case HyTender::CreditCard: rYhk->setChecked(true); lzffs->setText(QStringLiteral("信用卡")); break;
    case HyTender::Voucher: rDjq->setChecked(true); lzffs->setText(QStringLiteral("代金券")); break;
    case HyTender::Combined: rLhjz->setChecked(true); break;
    }
    recompute();
}

double TF_Hygl_Sf::change() const
{
    if (m_tender == HyTender::Combined)
        return db::roundHalfAway(num(tmlje2) + num(tfkje2) + num(tyhk) + num(tdjq) + num(tczk) - m_due, 2);
    return db::roundHalfAway(num(tmlje) + num(tfkje) - m_due, 2);
}

void TF_Hygl_Sf::recompute()
{
    if (m_init)
        return;
    if (m_tender == HyTender::Combined)
        zlje->setText(roundedMoney(change()));
    else
        tzlje->setText(roundedMoney(change()));
}

// Hands over the figures of both panels whatever the tender, so p.tender tells which of them
// count: fkje for a single tender, the other three for a split payment.
HyPayment TF_Hygl_Sf::payment() const
{
    HyPayment p;
    p.tender = m_tender;
    p.fkje = num(tfkje);
    p.xj = num(tfkje2);
    p.yhk = num(tyhk);
    p.djq = num(tdjq);
    return p;
}

void TF_Hygl_Sf::btnSaveClick()
{
    // Only the boxes of the visible panel are checked; the user could not correct a figure in the
    // hidden one.
    if (m_tender == HyTender::Combined) {
        if (!ui::checkAmountBox(tfkje2, QStringLiteral("现金金额")) || !ui::checkAmountBox(tyhk, QStringLiteral("信用卡")) ||
            !ui::checkAmountBox(tdjq, QStringLiteral("代金券")) || !ui::checkAmountBox(tczk, QStringLiteral("储值卡")))
            return;
    } else if (!ui::checkAmountBox(tfkje, QStringLiteral("付款金额"))) {
        return;
    }
    // Comes after the box checks, as it calculates with their contents. A change of exactly 0
    // passes.
    if (change() < 0) {
        ui::showMsg(QStringLiteral("付款金额不足，不能保存！"));
        return;
    }
    // Replaces the amount that came in, so it must stay behind the checks: a refused save leaves
    // the text as it was.
    editMode = QStringLiteral("1");
    accept();
}

void TF_Hygl_Sf::btnExitClick() { reject(); }
