/*
 * Sells what is still open on one loan line. formActivate takes the quantity as lent minus
 * returned and proposes a price and payment; from then on tdjChange recomputes both amounts
 * whenever the price is typed. btnOKClick checks the boxes, asks for confirmation and passes
 * everything to khjh::loanToSale in a SaleInput, so no sale is written in this form itself. The
 * quantity lives only as text in the jh_xssl label, which the later steps read back as a number.
 * Focus and mouse events decide when the account panel is seen.
 */
#include "customerdocs/tf_khjhgl_xs.h"
#include "customerdocs/khjh_post.h"

#include "foundation/combos.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/numbering.h"
#include "foundation/settings.h"
#include "platform/db/value.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"
#include "platform/ui/figure_limits.h"

#include <QDate>
#include <QDoubleValidator>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TF_Khjhgl_Xs* F_Khjhgl_Xs = nullptr;

namespace {

QLineEdit* moneyEdit(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    ui::takeAmounts(e, -ui::kMaxAmount);
    return e;
}

// Always two decimals, with halves rounded away from zero: 0.125 gives "0.13" and 5 gives "5.00".
QString roundedMoney(double v) { return QString::number(db::roundHalfAway(v, 2), 'f', 2); }

// A money box read as a number that may not be negative; false for anything else.
bool readMoney(QLineEdit* e, double& out)
{
    bool ok = false;
    out = e->text().trimmed().toDouble(&ok);
    return ok && out >= 0;
}

} // namespace

TF_Khjhgl_Xs::TF_Khjhgl_Xs(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("F_Khjhgl_Xs"));
    setWindowTitle(QStringLiteral("新增借货转销售"));
    resize(760, 600);
    auto* root = new QVBoxLayout(this);
    root->addLayout(buildLoanHead(this, tdate, gldjh, comUser, tnote));
    auto* goods = line.buildLabels(this);
    // A label takes no focus when clicked, so the goods block is watched for mouse presses, which
    // eventFilter uses to hide the account panel.
    goods->installEventFilter(this);
    root->addWidget(goods);

    auto* sale = new QGridLayout;
    sale->addWidget(new QLabel(QStringLiteral("销售数量："), this), 0, 0);
    jh_xssl = new QLabel(this);
    jh_xssl->setObjectName(QStringLiteral("jh_xssl"));
    jh_xssl->setStyleSheet(QStringLiteral("color:#c00000;font-weight:bold"));
    sale->addWidget(jh_xssl, 0, 1);
    auto* explain = new QLabel(QStringLiteral("转销售时当前的借货商品须全部销售，\r(销售数量等于尚未还货的数量)"), this);
    sale->addWidget(explain, 0, 2, 1, 2);
    sale->addWidget(new QLabel(QStringLiteral("销售单价："), this), 1, 0);
    tdj = moneyEdit(this, "tdj");
    sale->addWidget(tdj, 1, 1);
    labLsj = new QLabel(QStringLiteral("零售价："), this);
    sale->addWidget(labLsj, 1, 2);
    tlsj = moneyEdit(this, "tlsj");
    tlsj->setReadOnly(true);
    sale->addWidget(tlsj, 1, 3);
    sale->addWidget(new QLabel(QStringLiteral("应付金额："), this), 2, 0);
    tyfje = moneyEdit(this, "tyfje");
    // Read-only because the amount due follows from quantity and price; only the payment in tsfje
    // may be typed apart from it.
    tyfje->setReadOnly(true);
    sale->addWidget(tyfje, 2, 1);
    sale->addWidget(new QLabel(QStringLiteral("实付金额："), this), 2, 2);
    tsfje = moneyEdit(this, "tsfje");
    sale->addWidget(tsfje, 2, 3);
    sale->addWidget(new QLabel(QStringLiteral("结算方式："), this), 3, 0);
    comJsfs = new ui::ComboBoxSn(this);
    comJsfs->setObjectName(QStringLiteral("comJsfs"));
    sale->addWidget(comJsfs, 3, 1);
    root->addLayout(sale);

    panelYhzh = new QFrame(this);
    panelYhzh->setObjectName(QStringLiteral("panelYhzh"));
    panelYhzh->setFrameShape(QFrame::StyledPanel);
    auto* yrow = new QHBoxLayout(panelYhzh);
    yrow->addWidget(new QLabel(QStringLiteral("同时选择收款账户："), panelYhzh));
    comYhzh = new ui::ComboBoxSn(panelYhzh);
    comYhzh->setObjectName(QStringLiteral("comYhzh"));
    yrow->addWidget(comYhzh, 1);
    auto* closeYhzh = new QToolButton(panelYhzh);
    closeYhzh->setText(QStringLiteral("X"));
    yrow->addWidget(closeYhzh);
    root->addWidget(panelYhzh);

    root->addWidget(line.buildList(this, QStringLiteral("该客户尚未归还的商品l列表：")), 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(QStringLiteral("确定(F5)"), this);
    auto* exit = new QPushButton(QStringLiteral("退出(Esc)"), this);
    for (QPushButton* b : {ok, exit}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    root->addLayout(buttons);

    for (QWidget* w : {static_cast<QWidget*>(tdj), static_cast<QWidget*>(tyfje), static_cast<QWidget*>(tsfje),
                       static_cast<QWidget*>(line.grid->view())})
        w->installEventFilter(this);
    connect(closeYhzh, &QToolButton::clicked, this, [this] { hideYhzhPanel(); });
    // textEdited fires for typing but not for setText(), so filling the price in formActivate does
    // not start a second calculation.
    connect(tdj, &QLineEdit::textEdited, this, [this] { tdjChange(); });
    connect(ok, &QPushButton::clicked, this, [this] { run([this] { btnOKClick(); }); });
    connect(exit, &QPushButton::clicked, this, &QDialog::close);
    connect(tdate, &QDateEdit::dateChanged, this, [this] {
        if (isShowing())
            tdateChange();
    });
    bindKey(Qt::Key_F5, [this] { btnOKClick(); });
}

// Shows the account panel while the payment box has the focus and hides it when the focus goes to
// the price, the amount due or the list. The event is always passed on to the base form.
bool TF_Khjhgl_Xs::eventFilter(QObject* obj, QEvent* ev)
{
    if (ev->type() == QEvent::FocusIn) {
        if (obj == tsfje)
            showYhzhPanel();
        else if (obj == tdj || obj == tyfje || obj == line.grid->view())
            hideYhzhPanel();
    } else if (ev->type() == QEvent::MouseButtonPress && !qobject_cast<QLineEdit*>(obj)) {
        // Line edits are left out because their focus event decides. A press in tsfje while it
        // already has the focus brings no new FocusIn, so hiding here would lose the panel for
        // good.
        hideYhzhPanel();
    }
    return ui::BaseForm::eventFilter(obj, ev);
}

// When csXjyh is off the panel stays hidden, yet comYhzh is still filled and btnOKClick still
// passes its text on.
void TF_Khjhgl_Xs::showYhzhPanel()
{
    if (isParaTrue(csXjyh))
        panelYhzh->show();
}

void TF_Khjhgl_Xs::hideYhzhPanel() { panelYhzh->hide(); }

void TF_Khjhgl_Xs::formActivate()
{
    {
        // Blocked so that setting today's date does not run tdateChange; the slip number is
        // fetched once, further down.
        const QSignalBlocker b(tdate);
        tdate->setDate(QDate::currentDate());
    }
    fillCxComboBoxSnWhere(*comUser, QStringLiteral("jxc_user"), QStringLiteral("u_name"), QString(),
                          QStringLiteral("where u_name<>''"), QStringLiteral("id"), QStringLiteral("u_sn"));
    comUser->setCurrentIndex(comUser->count() > 0 ? 0 : -1);
    tnote->clear();
    gldjh->setText(getNewDjh(QStringLiteral("jxc_lsxsd"), QStringLiteral("gl_djh"), QStringLiteral("XS")));
    line.fill();
    // The whole open rest is sold: 10 lent and 3 returned leave 7, and at a price of 12.5 the
    // amount due is 87.50.
    const double q = LoanLinePanel::lentQty() - LoanLinePanel::returnedQty();
    // Rounding to six places removes binary noise: 0.3 minus 0.1 is 0.19999999999999998 as a
    // double and becomes 0.2.
    jh_xssl->setText(db::numberToText(db::roundHalfAway(q, 6)));
    const double sj = LoanLinePanel::text("g_sj").toDouble();
    tdj->setText(roundedMoney(sj));
    tlsj->setText(roundedMoney(LoanLinePanel::text("g_lsj").toDouble()));
    // Only the display depends on csLsj; btnOKClick reads the box whether it is shown or not.
    tlsj->setVisible(isParaTrue(csLsj));
    labLsj->setVisible(isParaTrue(csLsj));
    tyfje->setText(roundedMoney(q * sj));
    tsfje->setText(tyfje->text());
    fillCxComboBoxSn(*comYhzh, QStringLiteral("jxc_yhzh"), QStringLiteral("yh_name"), QString(), QStringLiteral("id"),
                     QStringLiteral("yh_sn"));
    comYhzh->setCurrentIndex(comYhzh->count() > 0 ? 0 : -1);
    fillJsfsComboBox(*comJsfs, QStringLiteral("xs"));
    const int jsfs = csActivatets.toInt();
    // A setting outside the list falls back to the first entry: 5 with three entries selects 0.
    // Text that is no number already became 0.
    comJsfs->setCurrentIndex(jsfs >= 0 && jsfs < comJsfs->count() ? jsfs : 0);
    panelYhzh->hide();
    tdj->setFocus();
}

// Never refuses: figures typed but not confirmed are dropped without a question.
bool TF_Khjhgl_Xs::formCloseQuery()
{
    line.close();
    return true;
}

void TF_Khjhgl_Xs::tdateChange()
{
    try {
        // If this throws, the label keeps the previous number. That number is only a preview,
        // since btnOKClick does not pass it on.
        gldjh->setText(getNewDjhByDate(QStringLiteral("jxc_lsxsd"), QStringLiteral("gl_djh"), QStringLiteral("XS"), tdate->text()));
    } catch (const std::exception&) {
    }
}

// Overwrites the payment along with the amount due, so a payment typed before the price is lost.
// With 7 pieces and a price of 9.9 both boxes show 69.30. The early return covers the time before
// formActivate has set a quantity.
void TF_Khjhgl_Xs::tdjChange()
{
    if (jh_xssl->text().isEmpty())
        return;
    const double amount = jh_xssl->text().toDouble() * tdj->text().trimmed().toDouble();
    tyfje->setText(roundedMoney(amount));
    tsfje->setText(roundedMoney(amount));
}

bool TF_Khjhgl_Xs::btnOKClick()
{
    // A price or payment that is no number (or below zero) would be booked as 0 or as
    // money flowing the wrong way: refused before anything is written.
    double dj = 0, sfje = 0;
    if (!readMoney(tdj, dj)) {
        ui::showMsg(QStringLiteral("销售单价必须是不小于0的数字，重新输入！"));
        return false;
    }
    if (!readMoney(tsfje, sfje)) {
        ui::showMsg(QStringLiteral("实付金额必须是不小于0的数字，重新输入！"));
        return false;
    }
    if (!ui::checkAmountBox(tsfje, QStringLiteral("实付金额")))
        return false;
    if (!ui::askYesNo(QStringLiteral("数据保存后不能再修改，是否确认保存！")))
        return false;
    khjh::SaleInput in;
    in.lineId = LoanLinePanel::lineId();
    in.date = tdate->text();
    in.uSn = comUser->currentSn();
    in.note = tnote->text();
    in.sl = jh_xssl->text().toDouble();
    in.dj = dj;
    in.lsj = tlsj->text().toDouble();
    // Computed again from quantity and price to six places, not read from tyfje, which holds two:
    // 3 at 0.333 books 0.999 where the box shows 1.00.
    in.yfje = db::roundHalfAway(in.sl * dj, 6);
    in.sfje = sfje;
    // Only the second entry gives 1; any other index, -1 for no choice included, gives 0.
    in.jsfs = comJsfs->currentIndex() == 1 ? 1 : 0;
    in.kmmc = comYhzh->currentText();
    const khjh::SaleResult r = khjh::loanToSale(in);
    // The label takes the number loanToSale returned, which may differ from the preview. If
    // loanToSale throws, accept() is not reached and the form stays open with its input.
    gldjh->setText(r.xsDjh);
    accept();
    return true;
}
