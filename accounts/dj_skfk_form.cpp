/*
 * The dialog that takes or pays money against one goods document; m_side picks the wording and
 * object names, so both directions share one class. formActivate loads the document named by
 * selGSn into the widgets and keeps the party code and document date for later. btnSaveClick
 * collects the widgets into a DjMoneyEntry and passes it to saveDjMoney, which does the writing.
 * The outstanding amount is only a proposal: the operator can type over it, and chkQkClick puts it
 * back.
 */
#include "accounts/dj_skfk_form.h"

#include "foundation/balances.h"
#include "foundation/combos.h"
#include "foundation/globals.h"
#include "foundation/rights.h"
#include "platform/db/value.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"
#include "platform/ui/figure_limits.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// "￥,0.00": two decimals, every amount a document holds, so a document's figures show whole.
QDoubleSpinBox* moneyBox(QWidget* parent, const char* name, bool readOnly)
{
    auto* b = new QDoubleSpinBox(parent);
    b->setObjectName(QLatin1String(name));
    // The lower bound is negative because returns hold negative amounts.
    ui::takeAmounts(b, -ui::kMaxAmount);
    b->setPrefix(QStringLiteral("￥"));
    b->setGroupSeparatorShown(true);
    b->setButtonSymbols(QAbstractSpinBox::NoButtons);
    b->setReadOnly(readOnly);
    // Read-only figures drop out of the tab order, so the keyboard moves through the inputs alone.
    if (readOnly)
        b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

DjMoneyForm::DjMoneyForm(DjMoneySide side, QWidget* parent) : ui::BaseForm(parent), m_side(side)
{
    const bool collect = side == DjMoneySide::Collect;
    setObjectName(collect ? QStringLiteral("TF_Yskgl_Sk") : QStringLiteral("TF_Yfkgl_Fk"));
    setWindowTitle(collect ? QStringLiteral("单据收款") : QStringLiteral("单据付款"));
    setMinimumWidth(460);
    auto* root = new QVBoxLayout(this);

    auto* doc = new QGroupBox(this);
    auto* info = new QFormLayout(doc);
    gldjh = new QLabel(doc);
    gldjh->setObjectName(QStringLiteral("gldjh"));
    gldjh->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    info->addRow(QStringLiteral("单据编号："), gldjh);
    dateCg = new ui::DateEdit(doc);
    dateCg->setObjectName(QStringLiteral("dateCg"));
    info->addRow(collect ? QStringLiteral("收款日期：") : QStringLiteral("付款日期："), dateCg);
    partyName = new QLabel(doc);
    partyName->setObjectName(collect ? QStringLiteral("kh_name") : QStringLiteral("ghs_name"));
    // a long name goes on over a second line where the dialog is narrow, never cut at its edge
    partyName->setWordWrap(true);
    info->addRow(collect ? QStringLiteral("客户名称：") : QStringLiteral("供货商名称："), partyName);
    kh_ye = new QLabel(doc);
    kh_ye->setObjectName(QStringLiteral("kh_ye"));
    // The party's balance over all its documents, apart from this document's amount due.
    info->addRow(collect ? QStringLiteral("客户应收款：") : QStringLiteral("供货商应付款："), kh_ye);
    tyfje = moneyBox(doc, "tyfje", true);
    info->addRow(collect ? QStringLiteral("应收金额：") : QStringLiteral("应付金额："), tyfje);
    tsfje = moneyBox(doc, "tsfje", true);
    info->addRow(collect ? QStringLiteral("实收金额：") : QStringLiteral("实付金额："), tsfje);
    thkje = moneyBox(doc, "thkje", true);
    info->addRow(collect ? QStringLiteral("回款金额：") : QStringLiteral("已付金额："), thkje);
    root->addWidget(doc);

    auto* input = new QFormLayout;
    comUser = new ui::ComboBoxSn(this);
    comUser->setObjectName(QStringLiteral("comUser"));
    input->addRow(QStringLiteral("经办人："), comUser);
    comYhzh = new ui::ComboBoxSn(this);
    comYhzh->setObjectName(QStringLiteral("comYhzh"));
    input->addRow(collect ? QStringLiteral("收款账户：") : QStringLiteral("付款账户："), comYhzh);
    tje = moneyBox(this, "tje", false);
    input->addRow(collect ? QStringLiteral("收款金额：") : QStringLiteral("付款金额："), tje);
    tnote = new QLineEdit(this);
    tnote->setObjectName(QStringLiteral("tnote"));
    // Limits just the typed part; saveDjMoney puts document number, date and amount text around
    // it.
    tnote->setMaxLength(64);
    input->addRow(QStringLiteral("备注："), tnote);
    root->addLayout(input);

    chkQk = new QCheckBox(collect ? QStringLiteral("该单据已收款，直接清除本单据的欠款(不改变该客户的应收款)")
                                  : QStringLiteral("该单据已付款，直接清除本单据的欠款(不改变该供货商的应付款)"),
                          this);
    chkQk->setObjectName(QStringLiteral("chkQk"));
    root->addWidget(chkQk);
    auto* notice = new QLabel(collect ? QStringLiteral("注：超出本单据应收金额部分，将计入该客户的应收账款，\n"
                                                       "该客户的应收款将减少。")
                                      : QStringLiteral("注：超出本单据应付金额部分，将计入该供货商的应付账款，\n"
                                                       "该供货商的应付款将减少。"),
                                this);
    notice->setStyleSheet(QStringLiteral("color: red;"));
    root->addWidget(notice);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btnSave = new QPushButton(QStringLiteral("保存(F5)"), this);
    btnSave->setObjectName(QStringLiteral("btnSave"));
    btnExit = new QPushButton(QStringLiteral("退出(Esc)"), this);
    btnExit->setObjectName(QStringLiteral("btnExit"));
    for (QPushButton* b : {btnSave, btnExit}) {
        // Keeps Enter in an input field from pressing Save or Exit.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    root->addLayout(buttons);

    // clicked, unlike toggled, is not emitted by setChecked, so clearing the box in formActivate
    // or chkQkClick does not call the handler again.
    connect(chkQk, &QCheckBox::clicked, this, [this] { run([this] { chkQkClick(); }); });
    connect(btnSave, &QPushButton::clicked, this, [this] { run([this] { btnSaveClick(); }); });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::close);
    bindKey(Qt::Key_F5, [this] { btnSaveClick(); });
}

void DjMoneyForm::formActivate()
{
    // Both lists must be filled before the selections below, which search them by text.
    fillComboBoxSn(*comUser, QStringLiteral("jxc_user"), QStringLiteral("u_name"), QStringLiteral("id"),
                   QStringLiteral("u_sn"));
    fillComboBoxSn(*comYhzh, QStringLiteral("jxc_yhzh"), QStringLiteral("yh_name"), QStringLiteral("id"),
                   QStringLiteral("yh_sn"));
    const QString djh = selGSn;
    const DjMoneyDoc d = readDjMoneyDoc(m_side, djh);
    gldjh->setText(djh);
    // Leftovers of an earlier activation are cleared, since a tick left standing would turn the
    // next save into a settlement without a registration.
    chkQk->setChecked(false);
    tnote->clear();
    dateCg->setDate(QDate::currentDate());
    partyName->setText(d.partyName);
    partyCode() = d.partySn;
    m_docDate = d.date;

    // findText gives -1 for a handler who is missing from the list; the first user is then chosen,
    // unless the list is empty.
    comUser->setCurrentIndex(comUser->findText(d.uName));
    if (comUser->count() > 0 && comUser->currentIndex() < 0)
        comUser->setCurrentIndex(0);
    if (comYhzh->count() > 0 && comYhzh->currentIndex() < 0)
        comYhzh->setCurrentIndex(0);
    // For a known prefix the document's own account replaces the default set above. If its name is
    // not in the list the index becomes -1 and no account is selected; an unknown prefix keeps the
    // first account.
    if (djMoneyColumns(m_side, djh).known)
        comYhzh->setCurrentIndex(comYhzh->findText(d.account));
    tyfje->setValue(d.yfje);
    tsfje->setValue(d.sfje);
    thkje->setValue(d.hkje);
    // Due 500, paid 200 at the time and 100 afterwards proposes 200. A return of -500 with -200
    // settled proposes -300.
    tje->setValue(d.outstanding());

    kh_ye->setText(getYsyfYe(d.partySn, m_side == DjMoneySide::Collect ? QStringLiteral("kh") : QStringLiteral("ghs")));
    tje->setFocus();
    tje->selectAll();
    // Without this right the date stays at today, set above, and is saved as such.
    dateCg->setEnabled(checkQx(qx::wlzk, 11));
}

// Unticking leaves the amount as it stands; the earlier typed figure is not brought back.
void DjMoneyForm::chkQkClick()
{
    if (!chkQk->isChecked())
        return;
    // Both figures are rounded to two decimals so that the comparison below is not upset by binary
    // remainders of the subtraction.
    const double outstanding = db::roundHalfAway(tyfje->value() - tsfje->value() - thkje->value(), 2);
    const double typed = db::roundHalfAway(amount(), 2);
    // An empty or zero amount is replaced without asking. With 150 typed and 200 outstanding the
    // operator is asked first, and a No removes the tick and keeps 150.
    if (typed != 0 && typed != outstanding) {
        const QString money = m_side == DjMoneySide::Collect ? QStringLiteral("收款") : QStringLiteral("付款");
        if (!ui::askYesNo(QStringLiteral("直接清除本单据的欠款，%1金额将由%2改为%3，是否继续？")
                              .arg(money, db::numberToText(typed), db::numberToText(outstanding)))) {
            chkQk->setChecked(false);
            return;
        }
    }
    tje->setValue(outstanding);
}

double DjMoneyForm::amount() const
{
    // A box emptied or left holding a lone sign reads as no amount.
    return tje->hasAcceptableInput() ? tje->value() : 0.0;
}

bool DjMoneyForm::btnSaveClick()
{
    DjMoneyEntry e;
    e.side = m_side;
    e.djh = gldjh->text();
    e.partySn = partyCode();
    e.partyName = partyName->text();
    e.date = dateCg->date();
    // With nobody selected the code is left empty, which djMoneyAcceptable refuses.
    e.uSn = comUser->currentIndex() >= 0 ? comUser->currentSn() : QString();
    e.account = comYhzh->currentText();
    e.amount = amount();
    e.note = tnote->text();
    e.settleOnly = chkQk->isChecked();
    // saveDjMoney makes the same test, but making it here first spares the operator a date
    // question about an entry that would be refused anyway.
    if (!djMoneyAcceptable(e))
        return false;
    // A document without a readable date skips the question, and a payment on the document's own
    // day passes without it.
    if (m_docDate.isValid() && e.date < m_docDate) {
        const QString money = m_side == DjMoneySide::Collect ? QStringLiteral("收款") : QStringLiteral("付款");
        if (!ui::askYesNo(QStringLiteral("%1日期%2早于单据日期%3，是否继续保存？")
                              .arg(money, e.date.toString(QStringLiteral("yyyy-MM-dd")),
                                   m_docDate.toString(QStringLiteral("yyyy-MM-dd")))))
            return false;
    }
    // On a refusal the dialog stays open with its input; accept closes it only once the save has
    // been committed.
    if (!saveDjMoney(e))
        return false;
    accept();
    return true;
}
